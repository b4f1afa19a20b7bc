/*
 * Checks the playing of downloaded episodes through a local HTTP server: how many seconds of an
 * unfinished download can be played, which address a task gets, which folder the server runs on,
 * and how a preview borrows the downloading slot and gives it back. FakeTasks takes the place of
 * the download manager and keeps a state in memory apart from the stored one, because a preview
 * makes the two differ. The restore after a preview is delayed, so the tests move a virtual clock
 * forward to let it run.
 */
#include "Classes/Download/DownloadManagerLocalPlay.h"

#include <map>

#include <gtest/gtest.h>

#include "tests/support/LocalServerTestSupport.h"
#include "Platform/Foundation/RunLoop.h"

using localserver::fetch;
using localserver::urlOf;

namespace {

// The download manager's tasks as the local play sees them; downloadUncompletedTS
// starts a task at once, as if its set-up thread had run.
struct FakeTasks : LocalPlayTaskSource {
  // The downloadState in here is the state in memory. Pausing and resuming change it together with
  // `rows`, whereas setDownloadStateInMemory leaves the row alone.
  std::map<std::string, Task> tasks;
  std::map<std::string, int> rows;   // the stored state
  std::map<std::string, std::vector<std::string>> needed;
  std::vector<std::string> calls;
  std::vector<LocalPlayTitle> played;
  // Only the identity of this object matters; the tests compare the pointer and do not look
  // inside.
  std::shared_ptr<void> manager = std::make_shared<int>(0);   // the play, as the player side answers it

  void add(const std::string& hash, int state) {
    Task task;
    task.hashID = task.localDirName = hash;
    task.M3U8FileName = "index.m3u8";
    task.mediaID = "m-" + hash;
    task.mediaName = "Name " + hash;
    task.mediaType = "tv";
    task.taskID = "Episode " + hash;
    task.downloadState = state;
    tasks[hash] = task;
    rows[hash] = state;
  }
  int state(const std::string& hash) const { return tasks.at(hash).downloadState; }

  // Hands out a copy, so a state changed later does not show in a task obtained earlier.
  std::optional<Task> taskWithHashId(const std::string& hash) const override {
    auto it = tasks.find(hash);
    return it == tasks.end() ? std::nullopt : std::optional<Task>(it->second);
  }
  // With several downloading tasks the first in key order would be returned.
  std::optional<std::string> downloadingTaskHashId() const override {
    for (const auto& [hash, task] : tasks)
      if (task.downloadState == 1) return hash;
    return std::nullopt;
  }
  // An unknown task gives an empty list, the same answer as a task with no segment missing.
  std::vector<std::string> copyNeededList(const std::string& hash) const override {
    auto it = needed.find(hash);
    return it == needed.end() ? std::vector<std::string>{} : it->second;
  }
  void setDownloadStateInMemory(const std::string& hash, int state) override { tasks[hash].downloadState = state; }
  void pauseDownloadWithOutStratingNext(const std::string& hash) override {
    calls.push_back("pause " + hash);
    tasks[hash].downloadState = rows[hash] = 2;
  }
  void downloadUncompletedTS(const std::string& hash) override {
    calls.push_back("resume " + hash);
    tasks[hash].downloadState = rows[hash] = 1;
  }
  std::shared_ptr<void> playLocalTitle(const LocalPlayTitle& title) override {
    played.push_back(title);
    return manager;
  }
};

// The port is a setting of the class and outlives a test, so the destructor puts the default back
// even when an ASSERT ends the test early.
struct PortSetting {
  explicit PortSetting(int port) { LocalHttpServer::setPort(port); }
  ~PortSetting() { LocalHttpServer::setPort(kes::HttpFileServer::kDefaultPort); }
};

class DownloadManagerLocalPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kes::RunLoop::main().bindToCurrentThread();
    // With the virtual clock, delayed work runs when a test calls advance, without real waiting.
    kes::RunLoop::main().useVirtualClock();
    tasks.add("docs", 4);
    tasks.add("caches", 4);
    // "gone" is a finished task for which no folder is written below, while "partial" has a folder
    // but is not finished. The last name is made of characters that need encoding in a URL.
    tasks.add("gone", 4);
    tasks.add("partial", 3);
    tasks.add("a b#?%", 4);
    localserver::writeFile(home.documents() + "/kestrovaVideo/docs/index.m3u8", "docs playlist");
    localserver::writeFile(home.caches() + "/kestrovaVideo/caches/index.m3u8", "caches playlist");
    localserver::writeFile(home.documents() + "/kestrovaVideo/partial/index.m3u8", "");
    localserver::writeFile(home.documents() + "/kestrovaVideo/a b#?%/index.m3u8", "odd playlist");
  }
  void TearDown() override {
    kes::RunLoop::main().reset();
    kes::RunLoop::main().useRealClock();
  }

  localserver::TemporaryHome home;
  FakeTasks tasks;
  // Built last because it works on `tasks` by reference; members are destroyed in reverse order,
  // so it is also gone before them.
  std::shared_ptr<DownloadManagerLocalPlay> play = std::make_shared<DownloadManagerLocalPlay>(tasks);
};

// A playlist of `count` segments of the given duration text, with a header.
std::string playlist(int count, const std::string& duration = "10", const std::string& eol = "\n") {
  std::string text = "#EXTM3U" + eol + "#EXT-X-TARGETDURATION:10" + eol + "#EXT-X-MEDIA-SEQUENCE:0" + eol;
  for (int i = 0; i < count; ++i) text += "#EXTINF:" + duration + "," + eol + "seg" + std::to_string(i) + ".ts" + eol;
  return text + "#EXT-X-ENDLIST" + eol;
}

std::vector<std::string> neededFrom(int first, int count) {
  std::vector<std::string> names;
  for (int i = first; i < count; ++i) names.push_back("seg" + std::to_string(i) + ".ts");
  return names;
}

// Two examined "#EXTINF:150," lines sharing slot 0 (lines 0 and 8), padded to `lines` lines.
std::string twoSegmentsIn(int lines) {
  std::string text = "#EXTINF:150,\na.ts\n#1\n#2\n#3\n#4\n#5\n#6\n#EXTINF:150,\nb.ts";
  for (int i = 10; i < lines; ++i) text += "\n#pad";
  return text;
}

}  // namespace

TEST(DownloadManagerLocalPlayDuration, CountsTheLeadingSegmentsOnDiskLessTheMargin) {
  // `needed` lists the segments still missing, and counting stops at the first of them. Thirty
  // segments of 10 seconds are 300 on disk, of which 200 count as playable; three segments are
  // only 30, less than the margin, and the result stays at 0 instead of going negative. A duration
  // of 10.5 counts as 10, so that case gives 200 as well.
  struct Case { const char* name; std::string text; std::vector<std::string> needed; double want; };
  const Case cases[] = {
      {"three on disk", playlist(40), neededFrom(3, 40), 0},
      {"thirty on disk", playlist(40), neededFrom(30, 40), 200},
      {"durations are truncated", playlist(40, "10.5"), neededFrom(30, 40), 200},
      {"lines may end in CR LF", playlist(40, "10", "\r\n"), neededFrom(30, 40), 200},
      {"all on disk: the last 15 lines are not examined", playlist(40), {}, 240},
      {"nothing on disk", playlist(40), neededFrom(0, 40), 0},
      {"24 lines examine both", twoSegmentsIn(24), {}, 150},
      {"23 lines examine the first only", twoSegmentsIn(23), {}, 0},
      {"a segment not ending in .ts stops the scan", "#EXTINF:500,\na.mp4\n" + playlist(40), {}, 0},
      {"empty", "", {}, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DownloadManagerLocalPlay::enabledDuration(c.text, c.needed), c.want) << c.name;
}

TEST_F(DownloadManagerLocalPlayTest, ReadsThePlaylistOfTheFolderThatExists) {
  localserver::writeFile(home.caches() + "/kestrovaVideo/caches/index.m3u8", playlist(40));
  tasks.needed["caches"] = neededFrom(30, 40);
  EXPECT_EQ(play->getEnabledLocalDuration("caches"), 200);

  localserver::writeFile(home.documents() + "/kestrovaVideo/caches/index.m3u8", playlist(40));
  // Two more segments are on disk than before: 320 - 100 = 220.
  tasks.needed["caches"] = neededFrom(32, 40);
  EXPECT_EQ(play->getEnabledLocalDuration("caches"), 220);   // the Documents folder comes first

  EXPECT_EQ(play->getEnabledLocalDuration("gone"), 0);
  EXPECT_EQ(play->getEnabledLocalDuration("unknown"), 0);
  EXPECT_EQ(play->getEnabledLocalDuration(""), 0);
  // The emptied folder remains in Documents and still takes precedence, so the playlist in Caches
  // is not used in its place.
  std::filesystem::remove(home.documents() + "/kestrovaVideo/caches/index.m3u8");
  EXPECT_EQ(play->getEnabledLocalDuration("caches"), 0);    // the folder holds no playlist
}

TEST_F(DownloadManagerLocalPlayTest, AddressesTasksWhoseFolderExists) {
  EXPECT_EQ(DownloadManagerLocalPlay::localHTTPServerAddress(), "http://127.0.0.1:12345");
  // The address depends on the folder, so "partial" has one without being complete. A finished
  // state is not enough either: "gone" has state 4 but no folder and gets neither. A bare # or ?
  // would end the path part of the URL, hence %23 and %3F.
  struct Case { const char* hash; std::optional<std::string> url; bool complete; };
  const Case cases[] = {
      {"", std::nullopt, false},
      {"unknown", std::nullopt, false},
      {"gone", std::nullopt, false},
      {"docs", "http://127.0.0.1:12345/docs/index.m3u8", true},
      {"caches", "http://127.0.0.1:12345/caches/index.m3u8", true},
      {"partial", "http://127.0.0.1:12345/partial/index.m3u8", false},
      {"a b#?%", "http://127.0.0.1:12345/a%20b%23%3F%25/index.m3u8", true},   // names percent-encoded
  };
  for (const auto& c : cases) {
    EXPECT_EQ(play->getLocalMediaURL(c.hash), c.url) << c.hash;
    EXPECT_EQ(play->isDownLoadComplate(c.hash), c.complete) << c.hash;
  }
}

TEST_F(DownloadManagerLocalPlayTest, StartsTheServerOnTheRootThatHoldsTheTask) {
  // Port 0 lets the system choose a free port, so the tests ask listeningPort for the real one. It
  // must be set before a server starts.
  PortSetting anyPort(0);
  for (const char* refused : {"", "unknown", "gone"}) {
    EXPECT_FALSE(play->startLocalServer(refused)) << refused;
    EXPECT_EQ(play->localServer(), nullptr) << refused;
  }
  ASSERT_TRUE(play->startLocalServer("docs"));
  // Holding on to the first server allows its state to be checked after it has been replaced.
  auto first = play->localServer();
  EXPECT_EQ(fetch(urlOf(first->localHttpServer->listeningPort(), "/docs/index.m3u8")).body, "docs playlist");

  ASSERT_TRUE(play->startLocalServer("caches"));
  auto second = play->localServer();
  EXPECT_NE(second, first);
  EXPECT_FALSE(first->isHttpServerOn);   // the previous server is stopped and replaced
  EXPECT_FALSE(first->localHttpServer->isRunning());
  EXPECT_EQ(fetch(urlOf(second->localHttpServer->listeningPort(), "/caches/index.m3u8")).body, "caches playlist");

  {
    // A start that cannot listen answers NO and leaves the server off.
    kes::HttpFileServer occupier;
    occupier.setPort(0);
    std::string error;
    ASSERT_TRUE(occupier.start(error)) << error;
    // Pointing the setting at a port already in use is what makes the next start fail.
    LocalHttpServer::setPort(occupier.listeningPort());
    EXPECT_FALSE(play->startLocalServer("docs"));
    // After a failed start there is still a server object, so its flag has to be asked and not
    // merely whether the pointer is set.
    EXPECT_FALSE(play->localServer()->isHttpServerOn);
    LocalHttpServer::setPort(0);
  }
  ASSERT_TRUE(play->startLocalServer("caches"));
  second = play->localServer();
  // An empty name is refused and the running server is left alone.
  EXPECT_FALSE(play->stopLocalServer(""));
  EXPECT_TRUE(second->isHttpServerOn);
  EXPECT_TRUE(play->stopLocalServer("caches"));
  EXPECT_FALSE(second->isHttpServerOn);
  EXPECT_FALSE(second->localHttpServer->isRunning());
}

TEST_F(DownloadManagerLocalPlayTest, PlaysATaskAsAOneTaskTitle) {
  play->playTask("unknown");
  EXPECT_TRUE(tasks.played.empty());

  play->playTask("gone");   // the folder is not checked here
  ASSERT_EQ(tasks.played.size(), 1u);
  const LocalPlayTitle& title = tasks.played[0];
  EXPECT_EQ(title.mediaid, "m-gone");
  EXPECT_EQ(title.mid, "m-gone");
  EXPECT_EQ(title.name, "Name gone");
  EXPECT_EQ(title.mtype, "tv");
  EXPECT_EQ(title.medianame, "Name gone");
  EXPECT_EQ(title.purl, "http://127.0.0.1:12345/gone/index.m3u8");
  EXPECT_EQ(title.hashid, "gone");
  EXPECT_EQ(title.taskname, "Episode gone");
  EXPECT_EQ(title.uinfo, "");
  // The object returned by the player side is kept; a preview hands it back later to report the
  // end of the play.
  EXPECT_EQ(play->playManager, tasks.manager);
}

TEST_F(DownloadManagerLocalPlayTest, PreviewMovesTheDownloadingSlotAndRestoresItAfterThePlay) {
  struct Case {
    const char* name;
    int previewed;        // T's state before the preview
    bool otherDownloads;  // D downloading when it begins
    int tDuring, dDuring, dRowDuring;
    int tAfter, tRowAfter, dAfter;
  };
  // The first case traced: T goes from 2 to 1, and D is paused, so its row says 2 while memory
  // says 3, waiting. Afterwards T is back at 2 and D downloads again. A failed T returns to 5 in
  // memory, but its row keeps the 2 from being paused. A complete T needs no slot, so D is not
  // disturbed. The -1 entries mark cases without D and are not compared.
  const Case cases[] = {
      {"paused T while D downloads", 2, true, 1, 3, 2, 2, 2, 1},
      {"waiting T while D downloads", 3, true, 1, 3, 2, 3, 2, 1},
      {"failed T while D downloads", 5, true, 1, 3, 2, 5, 2, 1},
      {"complete T", 4, true, 4, 1, 1, 4, 4, 1},
      {"downloading T", 1, false, 1, -1, -1, 1, 1, -1},
      {"paused T alone", 2, false, 1, -1, -1, 2, 2, -1},
      // Its run is stopped too, so it does not keep downloading as "waiting".
      {"waiting T alone", 3, false, 1, -1, -1, 3, 2, -1},
  };
  for (const auto& c : cases) {
    // Each case has its own tasks, so states left by one preview cannot affect the next.
    FakeTasks fake;
    fake.add("T", c.previewed);
    if (c.otherDownloads) fake.add("D", 1);
    auto preview = std::make_shared<DownloadManagerLocalPlay>(fake);

    preview->previewTask("T");
    EXPECT_EQ(fake.played.size(), 1u) << c.name;
    EXPECT_EQ(fake.state("T"), c.tDuring) << c.name;
    if (c.otherDownloads) {
      EXPECT_EQ(fake.state("D"), c.dDuring) << c.name;
      EXPECT_EQ(fake.rows["D"], c.dRowDuring) << c.name;
    }

    preview->didMoviePlayerExist(preview->playManager, true);
    EXPECT_EQ(preview->playManager, nullptr) << c.name;
    // The restore does not happen inside didMoviePlayerExist but in a later turn of the run loop,
    // so the states are checked only after the clock has moved.
    kes::RunLoop::main().advance(0.01);
    EXPECT_EQ(fake.state("T"), c.tAfter) << c.name;
    EXPECT_EQ(fake.rows["T"], c.tRowAfter) << c.name;
    if (c.otherDownloads) {
      EXPECT_EQ(fake.state("D"), c.dAfter) << c.name;
    }
    // Both marks have to be cleared, or a later end of play could be taken for the end of this
    // preview.
    EXPECT_FALSE(preview->needOrderControl) << c.name;
    EXPECT_FALSE(preview->HashIdOfPriorityTask) << c.name;
  }
}

TEST_F(DownloadManagerLocalPlayTest, TheDelayedRestoreIsDroppedWithItsOwner) {
  FakeTasks fake;
  fake.add("T", 2);
  fake.add("D", 1);
  auto preview = std::make_shared<DownloadManagerLocalPlay>(fake);
  preview->previewTask("T");
  preview->didMoviePlayerExist(preview->playManager, false);
  // The owner goes away while the restore is still pending. T staying at 1 below shows that the
  // delayed call was dropped.
  preview.reset();
  kes::RunLoop::main().advance(0.01);
  EXPECT_EQ(fake.state("T"), 1);   // nothing ran on a gone object
}

TEST_F(DownloadManagerLocalPlayTest, SwitchingNeedsATaskToDownloadThatIsNotDownloading) {
  // `a` is the state of the task giving up the slot and `b` that of the task taking it. When the
  // first is not downloading, or the second already is, neither is touched. Otherwise the pause
  // comes before the resume, so two tasks do not download at once.
  struct Case { const char* name; int a; int b; std::vector<std::string> calls; };
  const Case cases[] = {
      {"hands the slot over", 1, 3, {"pause A", "resume B"}},
      {"B downloading already", 3, 1, {}},
      {"A paused", 2, 3, {}},
  };
  for (const auto& c : cases) {
    FakeTasks fake;
    fake.add("A", c.a);
    fake.add("B", c.b);
    DownloadManagerLocalPlay switcher(fake);
    switcher.switchFromDownloadingTask("A", "B");
    EXPECT_EQ(fake.calls, c.calls) << c.name;
  }
  FakeTasks fake;
  fake.add("B", 3);
  DownloadManagerLocalPlay switcher(fake);
  switcher.switchFromDownloadingTask("", "missing");
  // An empty first name means there is no download to pause, so B simply starts. The call before
  // it names an unknown task and adds nothing to the list.
  switcher.switchFromDownloadingTask("", "B");
  EXPECT_EQ(fake.calls, std::vector<std::string>{"resume B"});
  switcher.switchBackPriorityTaskDownloading();   // no preview pending: nothing
  EXPECT_EQ(fake.state("B"), 1);
}
