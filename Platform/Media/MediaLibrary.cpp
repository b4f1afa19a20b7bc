/*
 * Opens libmpv while the program runs and defines functions with libmpv's own names that pass each
 * call on to it. One list, KES_MPV_FUNCTIONS, is expanded three times: into the pointers of Table,
 * into the lookups in open() and into the forwarders at the end. A forwarder asks loadedTable()
 * for the pointers, and that goes through MediaLibrary::load(), so the first libmpv call opens the
 * library even if nobody called load() before. The process-wide State holds the outcome; it is
 * decided once, and a failure stays for the rest of the run.
 */
#include "Platform/Media/MediaLibrary.h"

#include <dlfcn.h>
#include <mpv/client.h>
#include <mpv/render.h>

#include <atomic>
#include <mutex>
#include <type_traits>

#include "Platform/Foundation/Log.h"

// Every function of libmpv's client and render API: return type, name,
// parameters, and the call's arguments.
#define KES_MPV_FUNCTIONS(X)                                                                                  \
  X(unsigned long, mpv_client_api_version, (void), ())                                                        \
  X(const char*, mpv_error_string, (int error), (error))                                                      \
  X(void, mpv_free, (void* data), (data))                                                                     \
  X(const char*, mpv_client_name, (mpv_handle * ctx), (ctx))                                                  \
  X(int64_t, mpv_client_id, (mpv_handle * ctx), (ctx))                                                        \
  X(mpv_handle*, mpv_create, (void), ())                                                                      \
  X(int, mpv_initialize, (mpv_handle * ctx), (ctx))                                                           \
  X(void, mpv_destroy, (mpv_handle * ctx), (ctx))                                                             \
  X(void, mpv_terminate_destroy, (mpv_handle * ctx), (ctx))                                                   \
  X(mpv_handle*, mpv_create_client, (mpv_handle * ctx, const char* name), (ctx, name))                        \
  X(mpv_handle*, mpv_create_weak_client, (mpv_handle * ctx, const char* name), (ctx, name))                   \
  X(int, mpv_load_config_file, (mpv_handle * ctx, const char* filename), (ctx, filename))                     \
  X(int64_t, mpv_get_time_us, (mpv_handle * ctx), (ctx))                                                      \
  X(void, mpv_free_node_contents, (mpv_node * node), (node))                                                  \
  X(int, mpv_set_option, (mpv_handle * ctx, const char* name, mpv_format format, void* data),                 \
    (ctx, name, format, data))                                                                                \
  X(int, mpv_set_option_string, (mpv_handle * ctx, const char* name, const char* data), (ctx, name, data))    \
  X(int, mpv_command, (mpv_handle * ctx, const char** args), (ctx, args))                                     \
  X(int, mpv_command_node, (mpv_handle * ctx, mpv_node* args, mpv_node* result), (ctx, args, result))         \
  X(int, mpv_command_ret, (mpv_handle * ctx, const char** args, mpv_node* result), (ctx, args, result))       \
  X(int, mpv_command_string, (mpv_handle * ctx, const char* args), (ctx, args))                               \
  X(int, mpv_command_async, (mpv_handle * ctx, uint64_t reply_userdata, const char** args),                   \
    (ctx, reply_userdata, args))                                                                              \
  X(int, mpv_command_node_async, (mpv_handle * ctx, uint64_t reply_userdata, mpv_node* args),                 \
    (ctx, reply_userdata, args))                                                                              \
  X(void, mpv_abort_async_command, (mpv_handle * ctx, uint64_t reply_userdata), (ctx, reply_userdata))        \
  X(int, mpv_set_property, (mpv_handle * ctx, const char* name, mpv_format format, void* data),               \
    (ctx, name, format, data))                                                                                \
  X(int, mpv_set_property_string, (mpv_handle * ctx, const char* name, const char* data), (ctx, name, data))  \
  X(int, mpv_set_property_async,                                                                              \
    (mpv_handle * ctx, uint64_t reply_userdata, const char* name, mpv_format format, void* data),             \
    (ctx, reply_userdata, name, format, data))                                                                \
  X(int, mpv_get_property, (mpv_handle * ctx, const char* name, mpv_format format, void* data),               \
    (ctx, name, format, data))                                                                                \
  X(char*, mpv_get_property_string, (mpv_handle * ctx, const char* name), (ctx, name))                        \
  X(char*, mpv_get_property_osd_string, (mpv_handle * ctx, const char* name), (ctx, name))                    \
  X(int, mpv_get_property_async, (mpv_handle * ctx, uint64_t reply_userdata, const char* name, mpv_format format), \
    (ctx, reply_userdata, name, format))                                                                      \
  X(int, mpv_observe_property, (mpv_handle * mpv, uint64_t reply_userdata, const char* name, mpv_format format), \
    (mpv, reply_userdata, name, format))                                                                      \
  X(int, mpv_unobserve_property, (mpv_handle * mpv, uint64_t registered_reply_userdata),                      \
    (mpv, registered_reply_userdata))                                                                         \
  X(const char*, mpv_event_name, (mpv_event_id event), (event))                                               \
  X(int, mpv_event_to_node, (mpv_node * dst, mpv_event* src), (dst, src))                                     \
  X(int, mpv_request_event, (mpv_handle * ctx, mpv_event_id event, int enable), (ctx, event, enable))         \
  X(int, mpv_request_log_messages, (mpv_handle * ctx, const char* min_level), (ctx, min_level))               \
  X(mpv_event*, mpv_wait_event, (mpv_handle * ctx, double timeout), (ctx, timeout))                           \
  X(void, mpv_wakeup, (mpv_handle * ctx), (ctx))                                                              \
  X(void, mpv_set_wakeup_callback, (mpv_handle * ctx, void (*cb)(void* d), void* d), (ctx, cb, d))            \
  X(void, mpv_wait_async_requests, (mpv_handle * ctx), (ctx))                                                 \
  X(int, mpv_hook_add, (mpv_handle * ctx, uint64_t reply_userdata, const char* name, int priority),           \
    (ctx, reply_userdata, name, priority))                                                                    \
  X(int, mpv_hook_continue, (mpv_handle * ctx, uint64_t id), (ctx, id))                                       \
  X(int, mpv_get_wakeup_pipe, (mpv_handle * ctx), (ctx))                                                      \
  X(int, mpv_render_context_create, (mpv_render_context * *res, mpv_handle * mpv, mpv_render_param * params), \
    (res, mpv, params))                                                                                       \
  X(int, mpv_render_context_set_parameter, (mpv_render_context * ctx, mpv_render_param param), (ctx, param))  \
  X(int, mpv_render_context_get_info, (mpv_render_context * ctx, mpv_render_param param), (ctx, param))       \
  X(void, mpv_render_context_set_update_callback,                                                             \
    (mpv_render_context * ctx, mpv_render_update_fn callback, void* callback_ctx), (ctx, callback, callback_ctx)) \
  X(uint64_t, mpv_render_context_update, (mpv_render_context * ctx), (ctx))                                   \
  X(int, mpv_render_context_render, (mpv_render_context * ctx, mpv_render_param * params), (ctx, params))     \
  X(void, mpv_render_context_report_swap, (mpv_render_context * ctx), (ctx))                                  \
  X(void, mpv_render_context_free, (mpv_render_context * ctx), (ctx))

namespace kes {

namespace {

// One pointer for each entry of the list. After open() either every pointer is set or every one is
// null, so a caller that has the table need not test single entries.
struct Table {
// The parameters come with their own parentheses, so the commas between them do not split the
// macro's arguments. The entry for mpv_initialize becomes int (*mpv_initialize)(mpv_handle * ctx)
// = nullptr.
#define KES_MPV_FIELD(ret, name, params, args) ret(*name) params = nullptr;
  KES_MPV_FUNCTIONS(KES_MPV_FIELD)
#undef KES_MPV_FIELD
};

// The error and the table are written only by open(), inside the once flag. A thread that has
// returned from load() may therefore read both without a lock.
struct State {
  std::once_flag once;
  std::atomic<bool> loaded{false};   // read by isLoaded() without the once flag
  // Stays empty when the load succeeds. It has no lock of its own, so it is to be read after
  // load() has returned.
  std::string error;
  Table table;
};

// The language makes the first call build the State exactly once, even when several threads arrive
// together. Being made on first use, it also serves a call from another file's static initialiser.
State& state() {
  static State* s = new State();   // never freed: players on other threads may outlive main()
  return *s;
}

// Runs inside the once flag, so it needs no lock. It leaves its result in s: loaded set and the
// table full, or loaded false, the table empty and a reason in error.
void open(State& s, const char* fileName) {
  // Clears any earlier message, so that the text read after a failed dlopen() belongs to that
  // call.
  dlerror();
  // RTLD_NOW resolves the library's own symbols here, so an unresolved function shows up as a
  // failed load and not in the middle of a movie. RTLD_LOCAL keeps its names out of the lookup for
  // libraries loaded later.
  void* library = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    // dlerror() hands a message out once and then answers null, so it is kept in a variable; a
    // null must not reach the std::string.
    const char* why = dlerror();
    s.error = why ? why : "not found";
  } else {
    const char* missing = nullptr;
// The lookup uses the library's handle, not the whole program: there the forwarder of the same
// name could be found, and it would call itself without end. The first name not found is kept for
// the message, while the other lookups still run.
#define KES_MPV_RESOLVE(ret, name, params, args)                                  \
  s.table.name = reinterpret_cast<ret(*) params>(dlsym(library, #name));          \
  if (!s.table.name && !missing) missing = #name;
    KES_MPV_FUNCTIONS(KES_MPV_RESOLVE)
#undef KES_MPV_RESOLVE
    if (missing) {
      // For example "libmpv.so.2 has no mpv_hook_add", when that is the first absent function in
      // the order of the list.
      s.error = std::string(fileName) + " has no " + missing;
      // Drops the pointers that were found, so that a library lacking one function counts as not
      // loaded at all.
      s.table = Table{};
    } else {
      // Set after the last pointer is stored, so a thread that sees isLoaded() answer true also
      // sees the full table.
      s.loaded = true;
    }
  }
  // Covers both ways to fail, a library that does not open and one that lacks a function. Since
  // open() runs once, the line appears at most once.
  if (!s.loaded) Log::line("movie player: cannot load the media library (" + s.error + "); no movie can play");
}

// Null means that no libmpv call can be made. The pointer stays good for the rest of the process
// because the State is never freed. After the first call this costs only a check of the once flag
// and of loaded.
const Table* loadedTable() { return MediaLibrary::load() ? &state().table : nullptr; }

// What a forwarder answers while the library is missing.
template <typename R>
R unavailable() {
  // The int error is negative, so callers that test for a result below 0 take it as a failure. A
  // const char* gets real text because callers such as the END_FILE log line build a std::string
  // from it. Other types give null or zero, so mpv_get_property_string, which returns a plain
  // char*, answers null.
  if constexpr (std::is_same_v<R, int>) return MPV_ERROR_UNINITIALIZED;
  else if constexpr (std::is_same_v<R, const char*>) return "the media library is not loaded";
  else if constexpr (!std::is_void_v<R>) return R{};
}

}  // namespace

// Only the first caller's fileName counts: after load("absent.so") has failed, load() with the
// default name is false too. Threads that call during the first load wait in call_once until it is
// finished, so none sees a half-filled table.
bool MediaLibrary::load(const char* fileName) {
  State& s = state();
  std::call_once(s.once, [&s, fileName] { open(s, fileName); });
  return s.loaded;
}

// Also false while another thread is still inside the first load(), as it does not wait for it.
bool MediaLibrary::isLoaded() { return state().loaded; }

std::string MediaLibrary::error() { return state().error; }

}  // namespace kes

extern "C" {
// One body serves functions with and without a result, because C++ lets a void function return a
// void expression. The args carry their parentheses, so table->name args becomes
// table->mpv_initialize(ctx). The macro is used outside the namespace, hence the kes:: in front of
// the names.
#define KES_MPV_FORWARD(ret, name, params, args)                  \
  ret name params {                                               \
    const kes::Table* table = kes::loadedTable();                 \
    if (!table) return kes::unavailable<ret>();                   \
    return table->name args;                                      \
  }
// These definitions must agree with the declarations in the mpv headers. Two C functions of one
// name cannot be overloads, so an entry with a wrong type fails to compile.
KES_MPV_FUNCTIONS(KES_MPV_FORWARD)
#undef KES_MPV_FORWARD
}
