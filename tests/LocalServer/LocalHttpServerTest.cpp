/*
 * Runs real servers over a temporary home and tells by fetching which media root they serve. The
 * fixture puts t1 only under the documents root and t2 only under the caches root, so the path
 * that answers names the root. The port is a static setting, so the fixture sets it before a test
 * builds its servers and puts the default back afterwards.
 */
#include "Classes/Download/LocalHttpServer.h"

#include <gtest/gtest.h>

#include "Classes/Utility/KesFilePathManager.h"
#include "LocalServerTestSupport.h"
#include "Platform/Foundation/Log.h"

using localserver::fetch;
using localserver::urlOf;

namespace {

class LocalHttpServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    localserver::writeFile(home.documents() + "/kestrovaVideo/t1/index.m3u8", "documents");
    localserver::writeFile(home.caches() + "/kestrovaVideo/t2/index.m3u8", "caches");
    LocalHttpServer::setPort(0);
  }
  void TearDown() override { LocalHttpServer::setPort(kes::HttpFileServer::kDefaultPort); }

  // Port 0 lets the system pick a free port, so the number is known only once the server listens;
  // call this after a successful start.
  static int portOf(const LocalHttpServer& server) { return server.localHttpServer->listeningPort(); }

  localserver::TemporaryHome home;
};

}  // namespace

// No fixture here: its SetUp would replace the default port with 0.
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
  // The first server still holds this port, so the second cannot bind it.
  LocalHttpServer::setPort(portOf(first));
  std::vector<std::string> lines;
  auto previous = kes::Log::setSink([&](const std::string& line) { lines.push_back(line); });
  LocalHttpServer second;
  EXPECT_FALSE(second.startHttpServer(false));
  // The sink refers to the local lines, so the previous one goes back before lines ends.
  kes::Log::setSink(previous);

  EXPECT_FALSE(second.isHttpServerOn);
  EXPECT_FALSE(second.localHttpServer->isRunning());
  const std::string prefix = "Error starting HTTP Server!Error Message:";
  auto logged = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
    return line.rfind(prefix, 0) == 0 && line.size() > prefix.size();   // with the reason
  });
  EXPECT_NE(logged, lines.end());
}

TEST_F(LocalHttpServerTest, StopClosesTheServer) {
  LocalHttpServer server;
  server.startHttpServer(false);
  // Read while the server still listens, as the fetch after the stop needs it; status 0 there
  // means no HTTP reply came at all.
  const int port = portOf(server);
  server.stopHttpServer();
  EXPECT_FALSE(server.isHttpServerOn);
  EXPECT_FALSE(server.localHttpServer->isRunning());
  EXPECT_EQ(fetch(urlOf(port, "/t1/index.m3u8")).status, 0);
}
