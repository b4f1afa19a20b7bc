// `kestrova --push FILE` to a client running headless against the fixture
// service: a stream address is played, a title's page is asked for and shown,
// and a notice while the client is active is dropped.
#include <gtest/gtest.h>

#include "Platform/Foundation/AppFolders.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Push/PushTransport.h"
#include "tests/support/ClientProcess.h"
#include "tests/support/FixtureService.h"
#include "tests/support/TemporaryHome.h"

namespace {

using kes::FileManager;
using kes::test::ClientProcess;

struct PushToClient : ::testing::Test {
  // The service must run before its address can go into the configuration. The home is set in the
  // test process too, so that socketPath() gives the path the client will use.
  void SetUp() override {
    service.start();
    clientHome = home.dir() + "/client";
    kes::AppFolders::setHome(clientHome);   // the socket follows the home
    const std::string base = service.baseUrl();
    config = home.dir() + "/kestrova.conf";
    ClientProcess::writeConfiguration(config, base);
  }
  // The client and the pushing process get the same configuration and home, which is how the
  // second one finds the socket of the first.
  std::vector<std::string> common() const { return {"--config", config, "--home", clientHome}; }
  std::string file(const std::string& name) const { return home.dir() + "/" + name; }
  // Returns the full path so that a call can stand directly in an argument list.
  std::string write(const std::string& name, const std::string& text) const {
    FileManager::writeFileAtomically(file(name), text);
    return file(name);
  }
  void startClient(const std::string& script) {
    auto args = common();
    args.insert(args.end(), {"--headless", "--script", write("client.script", script)});
    client.start(args, file("client.err"));
    // The socket file shows that the client can be reached. The loop looks every 20 ms, at most
    // 1000 times, so it gives up after about 20 seconds.
    for (int i = 0; i < 1000 && !FileManager::exists(kes::PushTransport::socketPath()); ++i) ::usleep(20000);
    ASSERT_TRUE(FileManager::exists(kes::PushTransport::socketPath())) << client.errorOutput();
  }
  // Runs the program a second time as the sender and returns its exit code. The msgID is pasted
  // into the JSON text unescaped, so it must not contain quotes or backslashes.
  int push(const std::string& msgID) {
    auto args = common();
    args.insert(args.end(), {"--push", write("notice.json", R"({"aps": {"badge": 1}, "customdata": {"msgID": ")" +
                                                                 msgID + "\"}}")});
    return ClientProcess::run(args, file("push.err"));
  }
  size_t requestsTo(const std::string& path) {
    size_t n = 0;
    for (const auto& r : service.requests()) n += r["path"] == path ? 1 : 0;
    return n;
  }

  // Members are destroyed in reverse order, so the client goes before the service it talks to and
  // the home it writes in.
  kes::test::TemporaryHome home;
  kes::test::FixtureService service;
  ClientProcess client;
  std::string clientHome, config;
};

TEST_F(PushToClient, AStreamNoticePlaysItsAddress) {
  // The script goes to the background first, as an active client drops the notice. Its wait is
  // longer than the 20 seconds allowed below, so the client does not quit while the test is
  // looking.
  startClient("background\nwait 60\nquit\n");
  EXPECT_EQ(push("purl-50001"), 0);
  EXPECT_TRUE(client.waitForOutput("PlayManager: startPlayWithMediaId type=8", 20)) << client.errorOutput();
  EXPECT_NE(client.errorOutput().find(service.baseUrl() + "/hls/50001/index.m3u8"), std::string::npos);
}

TEST_F(PushToClient, ANoticeWhileActiveIsDropped) {
  startClient("wait 60\nquit\n");
  // The sender still succeeds: its exit code speaks for the delivery, not for what the client does
  // with the notice.
  EXPECT_EQ(push("purl-50001"), 0);
  // Waiting for the log line proves that the notice arrived. Without it, zero requests could just
  // mean that the client had not read it yet.
  ASSERT_TRUE(client.waitForOutput("push: notice received", 20));
  ::usleep(500000);
  EXPECT_EQ(requestsTo("/api/loadcustomdata.php"), 0u);
}

TEST_F(PushToClient, ATitleNoticeOpensItsDetailPage) {
  const std::string shot = file("detail-page.png");
  // The three seconds are all the time the notice and the page have before the picture is taken.
  // The longer wait afterwards keeps the client running for the checks.
  startClient("background\nwait 3\nscreenshot " + shot + "\nwait 60\nquit\n");
  EXPECT_EQ(push("mid-10001"), 0);
  // Up to 500 looks at 20 ms each, about ten seconds, which covers the script's own wait.
  for (int i = 0; i < 500 && !FileManager::exists(shot); ++i) ::usleep(20000);
  ASSERT_TRUE(FileManager::exists(shot)) << client.errorOutput();
  EXPECT_GE(requestsTo("/media/"), 1u);
  // The home is temporary, so the picture is copied to the build folder, where it can be looked at
  // after the run.
  FileManager::copy(shot, std::string(KES_BINARY_DIR) + "/tests/Push/detail-page-from-push.png");
  const kes::Image picture = kes::Image::imageWithContentsOfFile(shot);
  EXPECT_EQ(picture.pixelWidth(), 1024);
}

}  // namespace
