/*
 * Runs LocalHttpServer against a temporary home folder and checks it through real requests to the
 * port it bound. The port is a setting of the class, not of one server: a server picks it up when
 * it is constructed, so tests set it first and put the default back when they finish. The fixture
 * places one file under Documents and another under Caches, so a reply's text or its 404 tells
 * which media root is being served. The remaining tests cover a failed start, a stop and the port
 * named by a run configuration.
 */
#include "Classes/Download/LocalHttpServer.h"

#include <gtest/gtest.h>

#include "Classes/Utility/KesFilePathManager.h"
#include "tests/support/LocalServerTestSupport.h"
#include "Platform/Foundation/Log.h"

using localserver::fetch;
using localserver::urlOf;

namespace {

class LocalHttpServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    localserver::writeFile(home.documents() + "/kestrovaVideo/t1/index.m3u8", "documents");
    localserver::writeFile(home.caches() + "/kestrovaVideo/t2/index.m3u8", "caches");
    // Port 0 lets the system pick a free port, so servers in one test or in parallel runs do not
    // collide.
    LocalHttpServer::setPort(0);
  }
  void TearDown() override { LocalHttpServer::setPort(kes::HttpFileServer::kDefaultPort); }

  // The setting stays 0 in these tests, so request addresses need the port that was really bound.
  static int portOf(const LocalHttpServer& server) { return server.localHttpServer->listeningPort(); }

  localserver::TemporaryHome home;
};

}  // namespace

// Uses no fixture, because its SetUp would replace the default port that is checked here.
TEST(LocalHttpServerSettings, StartsOutStoppedOnPort12345WithTheDocumentsMediaRoot) {
  localserver::TemporaryHome home;
  LocalHttpServer server;
  EXPECT_EQ(server.localHttpServer->port(), 12345);
  EXPECT_EQ(server.localHttpServer->documentRoot(), KesFilePathManager::sharedInstance().mediaRootDirectory());
  EXPECT_FALSE(server.isHttpServerOn);
  EXPECT_FALSE(server.localHttpServer->isRunning());
}

TEST_F(LocalHttpServerTest, ServesTheChosenMediaRoot) {
  LocalHttpServer documents;
  documents.startHttpServer(false);
  EXPECT_TRUE(documents.isHttpServerOn);
  EXPECT_EQ(fetch(urlOf(portOf(documents), "/t1/index.m3u8")).body, "documents");
  EXPECT_EQ(fetch(urlOf(portOf(documents), "/t2/index.m3u8")).status, 404);

  // Runs beside the first server, which still holds its own system-chosen port.
  LocalHttpServer caches;
  caches.startHttpServer(true);
  EXPECT_EQ(fetch(urlOf(portOf(caches), "/t2/index.m3u8")).body, "caches");
}

TEST_F(LocalHttpServerTest, StartingARunningServerOnlyChangesItsRoot) {
  LocalHttpServer server;
  server.startHttpServer(false);
  const int port = portOf(server);
  server.startHttpServer(true);
  EXPECT_EQ(portOf(server), port);
  EXPECT_EQ(fetch(urlOf(port, "/t2/index.m3u8")).body, "caches");
}

TEST_F(LocalHttpServerTest, AFailedStartIsLoggedAndCountsAsOff) {
  LocalHttpServer first;
  first.startHttpServer(false);
  // The first server still listens on this port, so the second, built after this line, cannot bind
  // it.
  LocalHttpServer::setPort(portOf(first));
  std::vector<std::string> lines;
  // The sink writes into the local vector, so the previous sink has to return before the vector
  // goes away.
  auto previous = kes::Log::setSink([&](const std::string& line) { lines.push_back(line); });
  LocalHttpServer second;
  EXPECT_FALSE(second.startHttpServer(false));
  kes::Log::setSink(previous);

  EXPECT_FALSE(second.isHttpServerOn);
  EXPECT_FALSE(second.localHttpServer->isRunning());
  const std::string prefix = "Error starting HTTP Server!Error Message:";
  auto logged = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // prefix test.
    return line.rfind(prefix, 0) == 0 && line.size() > prefix.size();   // with the reason
  });
  EXPECT_NE(logged, lines.end());
}

TEST_F(LocalHttpServerTest, StopClosesTheServer) {
  LocalHttpServer server;
  server.startHttpServer(false);
  // Read while the server still listens, because the request after the stop needs it.
  const int port = portOf(server);
  server.stopHttpServer();
  EXPECT_FALSE(server.isHttpServerOn);
  EXPECT_FALSE(server.localHttpServer->isRunning());
  // Status 0 means no HTTP reply came at all, unlike the 404 of a running server.
  EXPECT_EQ(fetch(urlOf(port, "/t1/index.m3u8")).status, 0);
}

// A run configuration may name the port (clients side by side each need
// their own); anything else leaves the setting as it was.
TEST(LocalHttpServerSettings, ThePortComesFromTheRunConfigurationWhenItNamesOne) {
  localserver::TemporaryHome home;
  const std::string file = home.dir() + "/run.conf";
  const char* previous = std::getenv("KES_CONFIG");
  // Copied because setenv may invalidate the pointer from getenv; afterwards the pointer only
  // tells whether the variable was set.
  const std::string saved = previous ? previous : "";
  ::setenv("KES_CONFIG", file.c_str(), 1);
  struct Case { const char* content; int want; };
  const Case cases[] = {
      {R"({"download": {"localServerPort": 23456}})", 23456},
      {R"({"download": {"localServerPort": "23457"}})", 23457},
      {R"({"download": {"localServerPort": 0}})", 4321},
      {R"({"download": {"localServerPort": 70000}})", 4321},
      {R"({"download": {"serverToken": "KesFixture"}})", 4321},
      {"not json", 4321},
      {nullptr, 4321},
  };
  for (const auto& c : cases) {
    // Each round starts without a file, so the last case really finds none.
    std::filesystem::remove(file);
    if (c.content) localserver::writeFile(file, c.content);
    // Without this reset, the case with port 0 would still see 23457 from the round before, and a
    // kept setting could not be told from a stale one.
    LocalHttpServer::setPort(4321);
    LocalHttpServer::applyConfiguredPort();
    EXPECT_EQ(LocalHttpServer::port(), c.want) << (c.content ? c.content : "(no file)");
    EXPECT_EQ(LocalHttpServer().localHttpServer->port(), c.want) << "a new server listens there";
  }
  if (previous) ::setenv("KES_CONFIG", saved.c_str(), 1); else ::unsetenv("KES_CONFIG");
  LocalHttpServer::setPort(kes::HttpFileServer::kDefaultPort);
}
