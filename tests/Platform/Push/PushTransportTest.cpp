// The push transport between processes: notices read with limits, the
// device token kept per home, `kestrova --push` handing a notice to a client
// that runs on the same home (or launching one with it), and a socket that
// nobody but its user can reach.
#include "Platform/Push/PushTransport.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Foundation/AppFolders.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Push/PushService.h"
#include "tests/support/ClientProcess.h"
#include "tests/support/TemporaryHome.h"

namespace {

using kes::FileManager;
using kes::Json;
using kes::PushTransport;
using kes::test::ClientProcess;

TEST(PushTransport, ReadsANoticeWithinItsLimits) {
  struct Case { std::string text; bool ok; const char* error; };
  // One more bracket than the limit allows, and the object wrapped around them below adds another
  // level.
  std::string deep = std::string(PushTransport::kMaxDepth + 1, '[') + std::string(PushTransport::kMaxDepth + 1, ']');
  // In the last case the x's alone reach the size limit, and the JSON around them takes the text
  // over it. The messages spell out 32 and 65536, so changing either limit means changing them
  // here too.
  const Case cases[] = {
      {R"({"aps": {"badge": 3}, "customdata": {"msgID": 7}})", true, ""},
      {"{\"aps\": " + deep + "}", false, "notice nested deeper than 32"},
      {"[1]", false, "notice is not a JSON object"},
      {"{\"aps\":", false, "notice is not JSON"},
      {"{\"a\": \"" + std::string(PushTransport::kMaxNoticeBytes, 'x') + "\"}", false,
       "notice larger than 65536 bytes"},
  };
  for (const auto& c : cases) {
    std::string error;
    auto notice = PushTransport::parseNotice(c.text, error);
    // Only the first 40 characters go into the message, since one case is longer than 65536 bytes.
    EXPECT_EQ(notice.has_value(), c.ok) << c.text.substr(0, 40);
    if (!c.ok) {
      EXPECT_EQ(error, c.error) << c.text.substr(0, 40);
    }
  }
}

TEST(PushService, TheDeviceTokenStaysWithItsHome) {
  kes::test::TemporaryHome first;
  const std::string token = kes::PushService::deviceToken();
  EXPECT_EQ(token.size(), kes::PushService::kTokenBytes);
  EXPECT_EQ(kes::PushService::deviceToken(), token);
  {
    // Lives only in this block. A new home has to get a token of its own.
    kes::test::TemporaryHome second;
    EXPECT_NE(kes::PushService::deviceToken(), token);
  }
  // The first home is chosen again by hand after the second one. Getting the old token back shows
  // that it is kept with the home and not only in the running program.
  kes::AppFolders::setHome(first.dir());
  EXPECT_EQ(kes::PushService::deviceToken(), token);
}

// A client's folders and configuration; its servers point at a closed port,
// so nothing is contacted.
struct ClientRun : ::testing::Test {
  void SetUp() override {
    // This process and the clients it starts must work out the same socket path, so the folder
    // named here has to match the --home argument in common().
    kes::AppFolders::setHome(home.dir() + "/client");   // the socket path follows the home
    config = home.dir() + "/kestrova.conf";
    ClientProcess::writeConfiguration(config, "http://127.0.0.1:9");
    notice = home.dir() + "/notice.json";
    FileManager::writeFileAtomically(notice, R"({"aps": {"badge": 1}, "customdata": {"msgID": "m-1"}})");
  }
  // Shared by the client and the pushing process; the same --home is what makes them meet at one
  // socket.
  std::vector<std::string> common() const { return {"--config", config, "--home", home.dir() + "/client"}; }
  std::string file(const std::string& name) const { return home.dir() + "/" + name; }
  // Looks every 20 ms, 50 times a second, so 20 seconds make 1000 tries. It checks that the
  // socket's path exists and does not connect to it.
  bool socketListens(double seconds) const {
    for (int i = 0; i < seconds * 50; ++i) {
      if (FileManager::exists(PushTransport::socketPath())) return true;
      ::usleep(20000);
    }
    return false;
  }

  kes::test::TemporaryHome home;
  std::string config;
  std::string notice;
};

TEST_F(ClientRun, PushHandsTheNoticeToTheRunningClient) {
  const std::string script = file("stay.script");
  // Keeps the client alive in the background while the push is made, and ends it after the wait if
  // nothing else does.
  FileManager::writeFileAtomically(script, "background\nwait 60\nquit\n");
  auto args = common();
  args.insert(args.end(), {"--headless", "--script", script});
  ClientProcess client;
  client.start(args, file("client.err"));
  // Without this wait the push could find no client and take the launching path that the next test
  // covers.
  ASSERT_TRUE(socketListens(20)) << client.errorOutput();

  auto push = common();
  push.insert(push.end(), {"--push", notice});
  EXPECT_EQ(ClientProcess::run(push, file("push.err")), 0) << FileManager::readFile(file("push.err")).value_or("");
  EXPECT_NE(FileManager::readFile(file("push.err"))->find("push: notice handed to the running client"),
            std::string::npos);
  // The sender's exit code and output tell its side only; this waits for the client's own word
  // that the notice came in.
  EXPECT_TRUE(client.waitForOutput("push: notice received", 20)) << client.errorOutput();
}

TEST_F(ClientRun, PushWithoutARunningClientLaunchesOneWithTheNotice) {
  const std::string script = file("quit.script");
  // The pushing process becomes the client itself here, so its script quits at once to let the run
  // end.
  FileManager::writeFileAtomically(script, "quit\n");
  auto args = common();
  args.insert(args.end(), {"--headless", "--virtual-clock", "--script", script, "--push", notice});
  EXPECT_EQ(ClientProcess::run(args, file("client.err")), 0);
  EXPECT_NE(FileManager::readFile(file("client.err"))->find("push: no client runs; launching with the notice"),
            std::string::npos);

  // The arguments stay the same and only the notice file changes, so the exit code 1 is due to its
  // content.
  FileManager::writeFileAtomically(notice, "not json");
  EXPECT_EQ(ClientProcess::run(args, file("bad.err")), 1);
  EXPECT_NE(FileManager::readFile(file("bad.err"))->find("kestrova: --push: notice is not JSON"), std::string::npos);
}

// A connection to the socket that sends `bytes` and then stays open, saying nothing more.
int silentSender(const std::string& path, const std::string& bytes = "") {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Copies at most one byte less than the field holds; the address was zeroed, so the path stays
  // terminated.
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  // MSG_NOSIGNAL turns a closed peer into an error return; otherwise SIGPIPE would end the test
  // program. A partial send counts as a failure too.
  if (!bytes.empty() && ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(bytes.size())) {
    ::close(fd);
    return -1;
  }
  // The caller owns the descriptor and has to close it.
  return fd;
}

// Senders that never finish hold up nobody: a notice sent after them (and
// after more of them than the listener serves at once) is delivered.
TEST_F(ClientRun, SilentSendersDoNotHoldUpAGoodOne) {
  // The notices are waited for by running the main loop on this thread further down, so the loop
  // is tied to it first.
  kes::RunLoop::main().bindToCurrentThread();
  std::vector<Json> delivered;
  PushTransport transport;
  ASSERT_TRUE(transport.listen([&](const Json& notice) { delivered.push_back(notice); }));
  std::vector<int> silent;
  // Four connections more than are served at once, so the first ones have to give way. Even ones
  // send nothing and odd ones stop in the middle of a notice, which covers both kinds of waiting.
  for (size_t i = 0; i < PushTransport::kMaxSenders + 4; ++i) {
    silent.push_back(silentSender(transport.path(), i % 2 ? R"({"aps": {"ba)" : ""));
    ASSERT_GE(silent.back(), 0) << i;
  }
  for (int round = 0; round < 3; ++round) {
    std::string error;
    EXPECT_EQ(PushTransport::send({{"aps", {{"badge", round}}}}, error), PushTransport::SendResult::Delivered)
        << round << ": " << error;
  }
  // "Delivered" is the answer to the sender; the callbacks are waited for separately by running
  // the loop.
  kes::RunLoop::main().runUntil([&] { return delivered.size() == 3; }, 10);
  ASSERT_EQ(delivered.size(), 3u);
  // The last notice sent is also the last received, so the order was kept.
  EXPECT_EQ(delivered[2]["aps"]["badge"], 2);

  // The oldest silent senders made room and were told why.
  char reply[128] = {};
  // The first connection made is the first to be put out. On an error or a closed connection n is
  // not positive, and the empty string then fails the comparison.
  const ssize_t n = ::recv(silent.front(), reply, sizeof reply - 1, 0);
  EXPECT_EQ(std::string(reply, n > 0 ? static_cast<size_t>(n) : 0), "error: too many senders at once\n");
  for (int fd : silent) ::close(fd);
}

// Connects as another user (root can become one): 0 when it got through,
// else the errno.
int connectAsOtherUser(const std::string& path) {
  // Done in a child process because a user id given up cannot be taken back by the test program.
  const pid_t child = ::fork();
  if (child == 0) {
    // The group goes first: once root is given up, the process may no longer change it. Exit code
    // 200 marks a failure of this step, apart from an errno of connect(). _exit leaves the
    // parent's exit handlers and buffered output alone.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(200);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const int rc = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::_exit(rc == 0 ? 0 : errno);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // -1 stands for a child that was ended by a signal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(ClientRun, TheSocketIsTheUsersAlone) {
  kes::RunLoop::main().bindToCurrentThread();
  PushTransport transport;
  ASSERT_TRUE(transport.listen([](const Json&) {}));
  // The keyword is needed because stat is the name of a function as well as of the type.
  struct stat socket {}, folder {};
  ASSERT_EQ(::stat(transport.path().c_str(), &socket), 0);
  ASSERT_EQ(::stat(FileManager::deletingLastComponent(transport.path()).c_str(), &folder), 0);
  // The mask drops the file type bits and leaves the permissions. The folder is checked as well,
  // since reaching the socket requires passing through it.
  EXPECT_EQ(socket.st_mode & 0777, 0600u);
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
  EXPECT_EQ(socket.st_uid, ::getuid());

  PushTransport second;
  // The first transport is still listening, so the path is taken.
  EXPECT_FALSE(second.listen([](const Json&) {})) << "a second listener on one home";

  // Placed after the permission checks so that they run for an ordinary user too; changing user
  // needs root.
  if (::geteuid() != 0) GTEST_SKIP() << "only root can try as another user";
  EXPECT_EQ(connectAsOtherUser(transport.path()), EACCES);
}

}  // namespace
