/*
 * Plays through film sessions by calling the manager's event methods in sequence and checks the
 * reports that reach the fixture service. A session runs from begin to stopPlayer; the events in
 * between decide whether a wait is reported as first buffering (fbuffer), as buffering after a
 * drag (dbuffer) or as a stall (stuck), and the stop adds the watch-time report (playtm).
 * Durations come from the virtual clock, so an advance between two events sets the time a report
 * must carry. The table test covers which reports are sent and with which result, the others their
 * keys, values and server address.
 */
#include "Classes/UI/StatManager/PlayReportManager.h"

#include <algorithm>
#include <functional>

#include "Classes/UI/StatManager/PlayReportMoviePlayer.h"
#include "tests/UI/StatManager/ReportsTestSupport.h"

namespace reporttest {
namespace {

using Keys = std::vector<std::string>;
// Differences of wall-clock seconds since 1970 carry about 1e-7 s of rounding.
constexpr double kWallClockSlack = 0.001;

// Returns whatever the test has put into addresses, so the access log can change between two
// events of one play.
struct FakeMoviePlayer : PlayReportMoviePlayer {
  std::vector<std::string> addresses;
  std::vector<std::string> accessLogServerAddresses() const override { return addresses; }
};

class PlayQualityReports : public ReportTest {
 public:
  void advance(double seconds) { kes::RunLoop::main().advance(seconds); }

  // Every report sent, once all have reached the fixture.
  std::vector<Received> sent() {
    // Waiting for the transfers to end, not for an expected number of reports, lets a surplus
    // report show up as well.
    waitUntil([] { return AsynNetwork::sharedInstance().transfersInFlight() == 0; });
    return receivedReports();
  }

  // "fbuffer 0", "dbuffer -1", ... sorted, since parallel transfers may
  // reach the fixture in any order; the watch-time report has no ok.
  static Keys summary(const std::vector<Received>& reports) {
    Keys out;
    for (const auto& r : reports) {
      // receivedReports keeps only paths with this prefix, so the cut cannot miss:
      // "/ecom_mobile/fbuffer" with ok 0 becomes "fbuffer 0".
      std::string name = r.path.substr(std::string("/ecom_mobile/").size());
      out.push_back(name == "playtm" ? name : name + " " + r["ok"]);
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  static Keys sorted(Keys keys) {
    std::sort(keys.begin(), keys.end());
    return keys;
  }
  // The name alone is not enough, since a test may send the same kind of report for two plays.
  // Without a match the test is marked as failed and an empty report returned, whose values all
  // read "<absent>".
  static Received find(const std::vector<Received>& reports, const std::string& name, const std::string& ih) {
    for (const auto& r : reports)
      if (r.path == "/ecom_mobile/" + name && r["ih"] == ih) return r;
    ADD_FAILURE() << "no " << name << " report of " << ih;
    return {};
  }

  // Opens a play with reporting on. The fixture keeps its own pointer to the player, so a test can
  // still change the addresses after the manager has received it.
  void begin(PlayReportManager& m, double position = 0) {
    m.setValidate(true);
    m.reset();
    m.startPlay(position, "task-hash");
    m.setMoviePlayer(player);
  }

  std::shared_ptr<FakeMoviePlayer> player = std::make_shared<FakeMoviePlayer>();
};

TEST_F(PlayQualityReports, EachPlayEndsInTheReportsItsEventsCallFor) {
  using Script = std::function<void(PlayQualityReports&, PlayReportManager&)>;
  // The number in a wanted text is the report's ok value: 0 when the buffering ended, -1 when an
  // error, a new drag or the stop cut it short, -3 when the player was closed during the first
  // buffering, -7 when the background came first.
  struct Case { const char* name; Script events; Keys want; };
  const Case cases[] = {
      {"first buffering ends, later ends send nothing more",
       [](auto& t, auto& m) { t.begin(m); m.endBuffering(); m.endBuffering(); }, {"fbuffer 0"}},
      {"closed before the first buffering ended",
       [](auto& t, auto& m) { t.begin(m); m.stopPlayer(4); }, {"fbuffer -3", "playtm"}},
      {"a playback error", [](auto& t, auto& m) { t.begin(m); m.playFailed(4); m.stopPlayer(4); },
       {"fbuffer -1", "playtm"}},
      {"the background first", [](auto& t, auto& m) { t.begin(m); m.onAppEnterBack(); m.endBuffering(); },
       {"fbuffer -7"}},
      {"a drag to below 3 s is not reported",
       [](auto& t, auto& m) {
         // The drags land at 2.5 and 2.9 s. The first one's buffering ends, the second one's is
         // cut off by the stop, and neither gives a dbuffer.
         t.begin(m); m.endBuffering();
         m.beginDragLastPos(10, 20); m.onDragPlay(2.5f); m.dragEnd(); m.endBuffering();
         m.beginDragLastPos(2.5f, 20); m.onDragPlay(2.9f); m.dragEnd(); m.stopPlayer(3);
       },
       {"fbuffer 0", "playtm"}},
      {"a second drag before the first one's buffering ended",
       [](auto& t, auto& m) {
         // The second beginDragLastPos closes the first drag's open buffering with -1; the final
         // endBuffering then belongs to the drag to 60 and gives 0.
         t.begin(m); m.endBuffering();
         m.beginDragLastPos(10, 20); m.onDragPlay(30); m.dragEnd();
         m.beginDragLastPos(30, 31); m.onDragPlay(60); m.dragEnd(); m.endBuffering();
       },
       {"fbuffer 0", "dbuffer -1", "dbuffer 0"}},
      {"buffering during or after a drag is no stall",
       [](auto& t, auto& m) {
         // Buffering starts once while the drag is under way and once right after it at the
         // target, 30; together they give a single dbuffer and no stuck.
         t.begin(m); m.endBuffering();
         m.beginDragLastPos(10, 20); m.beginBuffering(10); m.onDragPlay(30); m.endBuffering(); m.dragEnd();
         m.beginBuffering(30); m.endBuffering();
       },
       {"fbuffer 0", "dbuffer 0"}},
      {"a stall during normal playback",
       [](auto& t, auto& m) { t.begin(m); m.beginBuffering(0); m.endBuffering(); m.beginBuffering(8); m.endBuffering(); },
       {"fbuffer 0", "stuck 0"}},
      {"a drag closes an open stall",
       [](auto& t, auto& m) { t.begin(m); m.endBuffering(); m.beginBuffering(8); m.beginDragLastPos(8, 9); },
       {"fbuffer 0", "stuck -1"}},
      {"switched off: nothing at all",
       [](auto& t, auto& m) {
         // begin has already opened a play here, so its pending first buffering must go unreported
         // along with the later events.
         t.begin(m); m.setValidate(false);
         m.reset(); m.startPlay(0, "ad"); m.beginBuffering(0); m.endBuffering(); m.stopPlayer(5);
       },
       {}},
      {"the background before the first film", [](auto&, auto& m) { m.onAppEnterBack(); m.stopPlayer(0); }, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An emptied fixture and a new manager per case keep reports and open plays from carrying
    // over.
    fixture().reset();
    PlayReportManager manager;
    c.events(*this, manager);
    EXPECT_EQ(summary(sent()), sorted(c.want));
  }
}

TEST_F(PlayQualityReports, ReportsCarryTheirKeysInOrderAndTimesInMilliseconds) {
  PlayReportManager m;
  // The play starts at 0 s on the clock. The first buffering ends at 1.25, where the drag also
  // begins; the seek comes at 1.75 and the drag's buffering ends at 2. The stall opens at 12 and
  // the stop closes it at 14.
  begin(m, 1.5);
  advance(1.25);
  m.endBuffering();
  m.beginDragLastPos(10, 20);
  advance(0.5);
  m.onDragPlay(30);
  m.dragEnd();
  advance(0.25);
  m.endBuffering();
  advance(10);
  m.beginBuffering(40);
  advance(2);
  m.stopPlayer(42.5);
  auto got = sent();
  ASSERT_EQ(summary(got), sorted({"fbuffer 0", "dbuffer 0", "stuck -1", "playtm"}));
  const Received first = find(got, "fbuffer", "task-hash"), drag = find(got, "dbuffer", "task-hash"),
                 stall = find(got, "stuck", "task-hash"), watch = find(got, "playtm", "task-hash");

  // Every report opens with these keys and closes with jk and rt; only the middle differs. Whole
  // lists are compared, so a change of order fails as well.
  const Keys head = {"dev", "mac", "ver", "nt", "ih"};
  auto with = [&](Keys middle) {
    Keys all = head;
    all.insert(all.end(), middle.begin(), middle.end());
    all.push_back("jk");
    all.push_back("rt");
    return all;
  };
  EXPECT_EQ(first.keys(), with({"svr", "ok", "bpos", "btm", "drate"}));
  // Positions go in as seconds and come out as milliseconds with six decimals, so 1.5 becomes
  // 1500.000000.
  EXPECT_EQ(first["bpos"], "1500.000000");
  EXPECT_NEAR(std::stod(first["btm"]), 1250, kWallClockSlack);
  EXPECT_EQ(first["drate"], "-1.000000");
  EXPECT_EQ(first["ih"], "task-hash");

  EXPECT_EQ(drag.keys(), with({"svr", "ok", "dpos", "spos", "bpos", "btm", "drate"}));
  EXPECT_EQ(drag["dpos"], "20000.000000") << "the playable position when the drag began";
  // spos is the first argument of beginDragLastPos, 10 s, and bpos the target given to onDragPlay,
  // 30 s.
  EXPECT_EQ(drag["spos"], "10000.000000");
  EXPECT_EQ(drag["bpos"], "30000.000000");
  // 0.5 s from touch to seek and 0.25 s until the buffering ended make 750 ms.
  EXPECT_NEAR(std::stod(drag["btm"]), 750, kWallClockSlack) << "from the touch, not the seek";

  EXPECT_EQ(stall.keys(), with({"svr", "ok", "stkpos", "stktm", "drate"}));
  EXPECT_EQ(stall["stkpos"], "40000.000000");
  EXPECT_NEAR(std::stod(stall["stktm"]), 2000, kWallClockSlack);

  EXPECT_EQ(watch.keys(), with({"spos", "epos", "vtm", "pn", "tu"}));
  EXPECT_EQ(watch["spos"], "1500.000000");
  EXPECT_EQ(watch["epos"], "42500.000000");
  // The span covers the whole play, waits included: 1.25 + 0.5 + 0.25 + 10 + 2 = 14 s.
  EXPECT_NEAR(std::stod(watch["vtm"]), 14000, kWallClockSlack);
  EXPECT_EQ(watch["pn"], "1") << "the stall closed by the stop counts";
  // Only the stall's 2 s are in this sum, not the 1250 ms of first buffering or the 750 ms of the
  // drag.
  EXPECT_NEAR(std::stod(watch["tu"]), 2000, kWallClockSlack);
}

// The second is measured in film position, not on the clock: 3 s pass, but the position moves only
// from 100 to 100.6. The start is then reported as the end position.
TEST_F(PlayQualityReports, AWatchOfLessThanASecondStartsWhereItEnded) {
  PlayReportManager m;
  begin(m, 100);
  advance(3);
  m.stopPlayer(100.6);
  auto got = sent();
  ASSERT_EQ(summary(got), sorted({"fbuffer -3", "playtm"}));
  const Received watch = find(got, "playtm", "task-hash");
  EXPECT_EQ(watch["spos"], watch["epos"]);
  EXPECT_EQ(watch["epos"], "100600.000000");
}

TEST_F(PlayQualityReports, TheServerIsNullUntilKnownAndKeptUntilTheNextReset) {
  PlayReportManager m;
  begin(m);
  m.endBuffering();                                   // the access log is still empty
  player->addresses = {"10.0.0.1", "10.0.0.5"};
  // The address is looked up at this event, when the log has two entries. The change made before
  // endBuffering therefore has no effect on the stall's report.
  m.beginBuffering(8);
  player->addresses = {"10.9.9.9"};
  m.endBuffering();
  // No setMoviePlayer follows: the reset forgets the address but not the player, which is asked
  // again for the next play.
  m.reset();
  m.startPlay(0, "next");
  m.stopPlayer(0);
  auto got = sent();
  ASSERT_EQ(summary(got), sorted({"fbuffer 0", "stuck 0", "fbuffer -3", "playtm"}));
  EXPECT_EQ(find(got, "fbuffer", "task-hash")["svr"], "(null)");
  EXPECT_EQ(find(got, "stuck", "task-hash")["svr"], "10.0.0.5") << "the last event of the log, kept once known";
  EXPECT_EQ(find(got, "fbuffer", "next")["svr"], "10.9.9.9") << "asked again after the reset";
}

}  // namespace
}  // namespace reporttest
