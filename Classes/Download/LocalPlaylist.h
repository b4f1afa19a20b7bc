// The playlist of a downloaded episode as the local server hands it to the
// player. The playlist a task fetched is kept as it came (kSourceFileName,
// beside it in the task folder) and the one under the task's playlist name is
// written from it: every segment line becomes the segment's plain file name
// (escaped as an address), and every "#EXT-X-KEY" names the local copy of its
// key, so the episode plays offline from the task folder alone.
//
// Pure functions of the playlist text; any thread.
#pragma once

#include <string>
#include <vector>

class LocalPlaylist {
 public:
  static constexpr const char* kSourceFileName = "playlist.source";

  // A key the playlist names: the file it is kept under in the task folder
  // ("key0.key", "key1.key", ... in order of first mention) and the address
  // it is fetched from (its URI, relative to the segment base address).
  struct Key {
    std::string name;
    std::string address;
    bool operator==(const Key&) const = default;
  };

  // The keys of the playlist, each once; a key of METHOD=NONE is none.
  static std::vector<Key> keysIn(const std::string& text, const std::string& baseAddress);
  // The playlist for local play (see above); other lines stay as they are.
  static std::string localText(const std::string& text);

 private:
  // The URI of a key line, "" when the line names no key to fetch.
  static std::string keyUri(const std::string& line);
  static std::vector<std::string> distinctKeyUris(const std::string& text);
  static std::string localKeyName(size_t index);
};
