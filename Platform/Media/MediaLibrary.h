// The media library (libmpv.so.2) is loaded when the first player is made,
// not with the program: it brings some two hundred libraries of its own,
// and a start-up that shows no movie has no use for them. The program is not
// linked against it; this class opens it with dlopen and keeps a table of its
// functions, and the libmpv functions the players call (mpv_create,
// mpv_render_context_render, ...) are small forwarders of ours into that
// table, so the players use the library's own API as they would linked.
//
// When the library is missing, load() is false with one log line, the
// forwarders answer as libmpv does on failure (mpv_create gives null, the
// others an error or nothing) and no player is made. Loaded once for the
// life of the process (never closed); any thread.
#pragma once

#include <string>

namespace kes {

class MediaLibrary {
 public:
  static constexpr const char* kFileName = "libmpv.so.2";

  // Opens the library (fileName: for tests of a missing one) and finds its
  // functions, the first time; after that answers what the first time found.
  static bool load(const char* fileName = kFileName);
  // Whether a load() has succeeded; never loads.
  static bool isLoaded();
  // Why the library could not be loaded, once load() has answered false.
  static std::string error();
};

}  // namespace kes
