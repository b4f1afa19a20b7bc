// The HLS playlist reader of the downloads and the local-play duration read
// of a stored playlist. Properties: every segment name read is a plain file
// name that, joined to the task folder, stays inside it; the names come in
// playlist order from lines of the text; the playable duration is a whole,
// finite number of seconds, never negative.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/Download/DownloadManagerLocalPlay.h"
#include "Classes/Download/MediaDownloadUnit.h"
#include "tests/fuzz/FuzzCheck.h"

using kes::fuzz::check;

namespace {

bool staysInside(const std::filesystem::path& folder, const std::string& name) {
  const auto joined = (folder / name).lexically_normal();
  const auto relative = joined.lexically_relative(folder);
  return !relative.empty() && *relative.begin() != ".." && relative != "." && relative.has_filename() &&
         joined.parent_path() == folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  static const std::filesystem::path folder = "/tmp/kes-fuzz/Documents/Download/task";
  const std::vector<std::string> names = MediaDownloadUnit::segmentNamesInPlaylist(text);
  size_t searchFrom = 0;
  for (const auto& name : names) {
    check(!name.empty() && name.find('/') == std::string::npos && name.find('\0') == std::string::npos,
          "a segment name is one plain component: " + name);
    check(staysInside(folder, name), "a segment stays inside its task folder: " + name);
    size_t at = text.find(name, searchFrom);
    check(at != std::string::npos, "names come in playlist order from its text: " + name);
    searchFrom = at + name.size();
  }

  const std::vector<std::string> none;
  for (const auto* needed : {&none, &names}) {
    const double seconds = DownloadManagerLocalPlay::enabledDuration(text, *needed);
    check(std::isfinite(seconds) && seconds >= 0 && seconds == std::floor(seconds), "a whole, finite duration");
  }
  return 0;
}
