// The playlist written for local play: keys named by their local copies,
// segment lines by their plain names, everything else as it came.
#include "Classes/Download/LocalPlaylist.h"

#include <gtest/gtest.h>

#include "Classes/Download/MediaDownloadUnit.h"

namespace {

using Key = LocalPlaylist::Key;

TEST(LocalPlaylist, KeysAreFetchedOnceEachAndKeptUnderLocalNames) {
  struct Case { const char* text; std::vector<Key> want; };
  // A NONE method, an empty URI and an unclosed quote each give no key, while leading spaces and a
  // carriage return do no harm.
  const Case cases[] = {
      {"#EXT-X-KEY:METHOD=AES-128,URI=\"enc.key\",IV=0x01\n", {{"key0.key", "http://h/ep/enc.key"}}},
      {"#EXT-X-KEY:METHOD=AES-128,URI=\"https://k/a b?t=1\"\na.ts\n#EXT-X-KEY:METHOD=AES-128,URI=\"k2\"\n"
       "#EXT-X-KEY:METHOD=AES-128,URI=\"https://k/a b?t=1\"\n",
       {{"key0.key", "https://k/a%20b?t=1"}, {"key1.key", "http://h/ep/k2"}}},
      {"#EXT-X-KEY:METHOD=NONE\n#EXT-X-KEY:METHOD=AES-128,URI=\"\"\n#EXT-X-KEY:URI=\"open\n", {}},
      {"  #EXT-X-KEY:METHOD=AES-128,URI=\"k\"\r\n", {{"key0.key", "http://h/ep/k"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(LocalPlaylist::keysIn(c.text, "http://h/ep/"), c.want) << c.text;
}

TEST(LocalPlaylist, TheLocalTextNamesOnlyTheTaskFoldersFiles) {
  struct Case { const char* text; const char* want; };
  // The second case drops host and query, and turns CRLF into LF. A space becomes %20, but
  // seg%203.ts is not escaped again to %2520.
  const Case cases[] = {
      {"#EXTM3U\n#EXT-X-KEY:METHOD=AES-128,URI=\"http://k/x.key\",IV=0x1\n#EXTINF:1,\nseg0.ts\n",
       "#EXTM3U\n#EXT-X-KEY:METHOD=AES-128,URI=\"key0.key\",IV=0x1\n#EXTINF:1,\nseg0.ts\n"},
      {"http://cdn/ep/a.ts?sig=1\r\nSEG1.TS\nseg 2.ts\nseg%203.ts\n", "a.ts\nSEG1.TS\nseg%202.ts\nseg%203.ts\n"},
      {"sub/x.ts\n#EXT-X-ENDLIST", "sub/x.ts\n#EXT-X-ENDLIST"},
      {"", ""},
  };
  for (const auto& c : cases) {
    const std::string local = LocalPlaylist::localText(c.text);
    EXPECT_EQ(local, c.want) << c.text;
    // A second pass must change nothing, so text that is already local can go through again.
    EXPECT_EQ(LocalPlaylist::localText(local), local) << "written again it stays: " << c.text;
    // Both texts must name the same segments, or the files a task needs would change with the
    // rewrite.
    EXPECT_EQ(MediaDownloadUnit::segmentNamesInPlaylist(local), MediaDownloadUnit::segmentNamesInPlaylist(c.text))
        << "the same segments: " << c.text;
  }
}

}  // namespace
