// The HLS playlist reader of the downloads, the playlist written for local
// play and the local-play duration read of a stored playlist. Properties:
// every segment name read is a plain file name that, joined to the task
// folder, stays inside it; the segments come in playlist order from lines of
// the text; the local playlist names the same segments and only local keys;
// the playable duration is a whole, finite number of seconds, never negative.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/Download/DownloadManagerLocalPlay.h"
#include "Classes/Download/LocalPlaylist.h"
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
  for (const auto& segment : MediaDownloadUnit::segmentsInPlaylist(text)) {
    const std::string& name = segment.name;
    check(!name.empty() && name.find('/') == std::string::npos && name.find('\0') == std::string::npos,
          "a segment name is one plain component: " + name);
    check(staysInside(folder, name), "a segment stays inside its task folder: " + name);
    check(MediaDownloadUnit::segmentNameOfLine(segment.line) == name, "the name is its line's: " + segment.line);
    size_t at = text.find(segment.line, searchFrom);
    check(at != std::string::npos, "segments come in playlist order from its lines: " + segment.line);
    searchFrom = at + segment.line.size();
  }

  const std::string local = LocalPlaylist::localText(text);
  check(MediaDownloadUnit::segmentNamesInPlaylist(local) == names, "the local playlist names the same segments");
  check(LocalPlaylist::localText(local) == local, "writing the local playlist again changes nothing");
  const auto keys = LocalPlaylist::keysIn(text, "http://h/ep/");
  for (size_t i = 0; i < keys.size(); ++i) {
    check(keys[i].name == "key" + std::to_string(i) + ".key", "keys are kept under plain local names");
    check(keys[i].address.find_first_of(" \t\r\n") == std::string::npos, "a key address is escaped");
  }
  const auto localKeys = LocalPlaylist::keysIn(local, "http://h/ep/");
  check(localKeys.size() == keys.size(), "the local playlist names every key");
  for (size_t i = 0; i < localKeys.size(); ++i)
    check(localKeys[i].address == "http://h/ep/" + keys[i].name, "and only their local copies");

  const std::vector<std::string> none;
  for (const auto* needed : {&none, &names}) {
    const double seconds = DownloadManagerLocalPlay::enabledDuration(text, *needed);
    check(std::isfinite(seconds) && seconds >= 0 && seconds == std::floor(seconds), "a whole, finite duration");
  }
  return 0;
}
