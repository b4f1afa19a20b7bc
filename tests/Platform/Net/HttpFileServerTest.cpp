/*
 * Runs a real file server on a loopback port over a temporary directory and checks its answers
 * from the client's side. The fixture builds a small tree with a secret file beside the root and
 * links leading in and out, then starts the server on a free port. Plain requests go through
 * fetch(); tests about connection reuse, limits, pipelining or broken requests write raw bytes to
 * a socket from connectTo() and read until a marker or the close. Some tests change the root, stop
 * the server or start another one, which is why each test gets a fresh fixture.
 */
#include "Platform/Net/HttpFileServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "tests/support/LocalServerTestSupport.h"

using kes::HttpFileServer;
using localserver::fetch;
using localserver::urlOf;

namespace {

// Byte i is the letter at i % 26, so a slice from the wrong offset shows unless it is off by a
// multiple of 26: byte 50000 is 'c', since 50000 = 26 * 1923 + 2.
std::string pattern(size_t size) {
  std::string s(size, '\0');
  for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>('a' + i % 26);
  return s;
}

// receiveBuffer > 0 makes the socket take little at a time, so the server's
// sends wait for the reader.
int connectTo(const char* address, int port, int receiveBuffer = 0) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  // Set before connect(), because the window TCP offers is settled during the handshake.
  if (receiveBuffer > 0) setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(port));
  inet_pton(AF_INET, address, &to.sin_addr);
  if (connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
    close(fd);
    // Failure is -1 with the socket already closed, so callers check the result and close just the
    // good ones.
    return -1;
  }
  timeval bound{20, 0};   // a bound, so a server that keeps the connection fails the test
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
  return fd;
}

// Tries the bind and gives the port straight back. SO_REUSEADDR is left unset, so a port in use on
// the same address makes it fail.
bool canBind(const char* address, int port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_port = htons(static_cast<uint16_t>(port));
  inet_pton(AF_INET, address, &at.sin_addr);
  bool bound = bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0;
  close(fd);
  return bound;
}

// The root is a subdirectory of the temporary home, so secret.txt lies one ".." above it. The
// server is declared after home and is therefore destroyed before it.
class HttpFileServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = home.dir() + "/root";
    localserver::writeFile(root + "/task/index.m3u8", "#EXTM3U\n");
    localserver::writeFile(root + "/task/seg.ts", body);
    localserver::writeFile(root + "/empty.txt", "");
    localserver::writeFile(home.dir() + "/secret.txt", "outside");
    // Two links for the same check: this one has its target outside the root and must not be
    // served, alias.ts has its target inside and may be.
    std::filesystem::create_symlink(home.dir() + "/secret.txt", root + "/escape.txt");
    std::filesystem::create_symlink(root + "/task/seg.ts", root + "/alias.ts");
    // Port 0 lets the system pick a free port; the real number is known after start(), from
    // listeningPort().
    server.setPort(0);
    server.setDocumentRoot(root);
    std::string error;
    ASSERT_TRUE(server.start(error)) << error;
    port = server.listeningPort();
  }

  std::string url(const std::string& path) const { return urlOf(port, path); }

  localserver::TemporaryHome home;
  std::string root;
  const std::string body = pattern(100000);
  HttpFileServer server;
  int port = 0;
};

}  // namespace

// "." and doubled slashes are tolerated, but a ".." is refused even where the path would end
// inside the root, as in /task/../task/seg.ts. A path must also begin with a slash.
TEST_F(HttpFileServerTest, ResolvesOnlyFilesInsideTheRoot) {
  struct Case { std::string path; bool found; };
  const Case cases[] = {
      {"/task/seg.ts", true},   {"/task/./seg.ts", true},  {"//task//seg.ts", true},
      {"/alias.ts", true},      // a link that stays inside
      {"/escape.txt", false},   // a link that leads out
      {"/../secret.txt", false}, {"/task/../../secret.txt", false}, {"/task/../task/seg.ts", false},
      {"/missing.ts", false},   {"task/seg.ts", false},    {"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HttpFileServer::resolve(root, c.path).has_value(), c.found) << c.path;
  // An empty root resolves nothing, rather than standing for the file system's root or the working
  // directory.
  EXPECT_FALSE(HttpFileServer::resolve("", "/task/seg.ts"));
}

TEST_F(HttpFileServerTest, ServesWholeFilesWithTypeAndRangeSupport) {
  auto reply = fetch(url("/task/seg.ts"));
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.body, body);
  EXPECT_EQ(reply.header("content-type"), "video/MP2T");
  EXPECT_EQ(reply.header("accept-ranges"), "bytes");

  auto playlist = fetch(url("/task/index.m3u8"));
  EXPECT_EQ(playlist.body, "#EXTM3U\n");
  EXPECT_EQ(playlist.header("content-type"), "application/x-mpegURL");

  // A file of no bytes is still a found file: 200 with an empty body.
  auto empty = fetch(url("/empty.txt"));
  EXPECT_EQ(empty.status, 200);
  EXPECT_EQ(empty.body, "");
}

TEST_F(HttpFileServerTest, HeadAnswersTheHeadersWithoutTheBody) {
  auto reply = fetch(url("/task/seg.ts"), "HEAD");
  EXPECT_EQ(reply.status, 200);
  // The length is that of the body a GET would bring, 100000, though none follows.
  EXPECT_EQ(reply.header("content-length"), std::to_string(body.size()));
  EXPECT_EQ(reply.body, "");

  // A range counts for HEAD as well: 10-19 gives 206 and a length of 10.
  auto part = fetch(url("/task/seg.ts"), "HEAD", {"Range: bytes=10-19"});
  EXPECT_EQ(part.status, 206);
  EXPECT_EQ(part.header("content-length"), "10");
  EXPECT_EQ(part.header("content-range"), "bytes 10-19/100000");
}

TEST_F(HttpFileServerTest, AnswersSingleRanges) {
  struct Case { const char* range; long status; std::string body; std::string contentRange; };
  // The suffix "-4" starts at 100000 - 4 = 99996. A start of 100000 is one past the last byte, so
  // it is unsatisfiable, while 5-1 is malformed and the header is ignored.
  const Case cases[] = {
      {"bytes=0-9", 206, body.substr(0, 10), "bytes 0-9/100000"},
      {"bytes=99990-", 206, body.substr(99990), "bytes 99990-99999/100000"},
      {"bytes=-4", 206, body.substr(99996), "bytes 99996-99999/100000"},
      {"bytes=50000-50000", 206, body.substr(50000, 1), "bytes 50000-50000/100000"},
      {"bytes=100000-", 416, "", "bytes */100000"},
      {"bytes=5-1", 200, body, ""},   // malformed: the whole file
  };
  for (const auto& c : cases) {
    auto reply = fetch(url("/task/seg.ts"), "GET", {std::string("Range: ") + c.range});
    EXPECT_EQ(reply.status, c.status) << c.range;
    if (c.status != 416) {
      EXPECT_EQ(reply.body, c.body) << c.range;
    }
    EXPECT_EQ(reply.header("content-range"), c.contentRange) << c.range;
  }
}

// Parts come sorted, overlapping ones merged; a flood of ranges cannot make
// the answer larger than the file.
TEST_F(HttpFileServerTest, AnswersMultipleRangesAsMultipartByteranges) {
  // Four ranges become three parts: 2-3 disappears into 0-4, and -3 becomes 99997-99999 and moves
  // behind 1000-1009.
  auto reply = fetch(url("/task/seg.ts"), "GET", {"Range: bytes=0-4,-3,1000-1009,2-3"});
  ASSERT_EQ(reply.status, 206);
  const std::string type = reply.header("content-type");
  const std::string key = "multipart/byteranges; boundary=";
  // rfind(key, 0) can match at position 0 alone, so this is a prefix test. The server picks the
  // boundary, so the expected body is built from the one it announced.
  ASSERT_EQ(type.rfind(key, 0), 0u) << type;
  const std::string boundary = type.substr(key.size());
  // The exact bytes: each part's headers end with an empty line, a line break precedes every later
  // boundary, and the last boundary has "--" after it as well. Content-Length must cover all of
  // this framing, not just the 18 bytes of file data.
  const std::string want = "--" + boundary + "\r\nContent-Type: video/MP2T\r\nContent-Range: bytes 0-4/100000\r\n\r\n" +
                           body.substr(0, 5) + "\r\n--" + boundary +
                           "\r\nContent-Type: video/MP2T\r\nContent-Range: bytes 1000-1009/100000\r\n\r\n" +
                           body.substr(1000, 10) + "\r\n--" + boundary +
                           "\r\nContent-Type: video/MP2T\r\nContent-Range: bytes 99997-99999/100000\r\n\r\n" +
                           body.substr(99997) + "\r\n--" + boundary + "--\r\n";
  EXPECT_EQ(reply.body, want);
  EXPECT_EQ(reply.header("content-length"), std::to_string(want.size()));

  // The header line is 15 + 8000 * 3 = 24015 characters, long but still accepted; the 40000
  // characters sent in a later test are answered with 431.
  std::string flood = "Range: bytes=0-";
  for (int i = 0; i < 8000; ++i) flood += ",0-";
  auto whole = fetch(url("/task/seg.ts"), "GET", {flood});
  EXPECT_EQ(whole.body, body);
}

TEST_F(HttpFileServerTest, RefusesOtherMethodsAndPathsOutsideTheRoot) {
  for (const char* method : {"POST", "PUT", "DELETE", "OPTIONS"}) {
    auto reply = fetch(url("/task/seg.ts"), method);
    EXPECT_EQ(reply.status, 405) << method;
    EXPECT_EQ(reply.header("allow"), "GET, HEAD") << method;
  }
  // %2e is a dot and %2f a slash, so these check that the path is judged after decoding. /task and
  // / are directories, which get 404 and no listing.
  for (const char* path : {"/../secret.txt", "/%2e%2e/secret.txt", "/task/%2E%2E/%2e%2e/secret.txt",
                           "/task/..%2f..%2fsecret.txt", "/escape.txt", "/task", "/", "/missing.ts"}) {
    auto reply = fetch(url(path));
    EXPECT_EQ(reply.status, 404) << path;
    // "outside" is the content of secret.txt, so this catches a leak whatever the status says.
    EXPECT_EQ(reply.body.find("outside"), std::string::npos) << path;
  }
}

// A decoded NUL would cut the path short and name another file.
TEST_F(HttpFileServerTest, RefusesAnEncodedNulInThePath) {
  for (const char* path : {"/task/seg.ts%00.txt", "/task/index.m3u8%00", "/task%00/seg.ts"}) {
    auto reply = fetch(url(path));
    EXPECT_EQ(reply.status, 400) << path;
    // The first 26 letters of the pattern would show that seg.ts was served under the cut name.
    EXPECT_EQ(reply.body.find(body.substr(0, 26)), std::string::npos) << path;
  }
  // The rule is for the path; a %00 in the query does not spoil the request.
  EXPECT_EQ(fetch(url("/task/index.m3u8?x=%00")).status, 200);
}

// Two requests answered on one connection.
TEST_F(HttpFileServerTest, KeepsTheConnectionAlive) {
  int fd = connectTo("127.0.0.1", port);
  ASSERT_GE(fd, 0);
  const std::string request = "GET /task/index.m3u8 HTTP/1.1\r\nHost: x\r\n\r\n";
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(send(fd, request.data(), request.size(), MSG_NOSIGNAL), static_cast<ssize_t>(request.size())) << round;
    std::string answer;
    char chunk[4096];
    // An answer may arrive in several pieces. The playlist's text is its last part, so once it is
    // seen the answer is complete and the next round starts clean.
    while (answer.find("#EXTM3U\n") == std::string::npos) {
      ssize_t n = recv(fd, chunk, sizeof chunk, 0);
      if (n <= 0) break;
      answer.append(chunk, static_cast<size_t>(n));
    }
    // The answer must begin with the status line, so bytes left over from the round before would
    // fail here.
    EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << round << answer;
    EXPECT_NE(answer.find("#EXTM3U\n"), std::string::npos) << round;
  }
  close(fd);
}

// An HTTP/1.0 client that asks to keep its connection is told it is kept.
TEST_F(HttpFileServerTest, KeepsAnHttp10ConnectionAliveWhenAskedAndSaysSo) {
  int fd = connectTo("127.0.0.1", port);
  ASSERT_GE(fd, 0);
  // HTTP/1.0 closes after an answer unless asked otherwise, so such a client relies on the header
  // in the reply to know it may send again.
  const std::string request = "GET /task/index.m3u8 HTTP/1.0\r\nConnection: keep-alive\r\n\r\n";
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(send(fd, request.data(), request.size(), MSG_NOSIGNAL), ssize_t(request.size())) << round;
    std::string answer;
    char chunk[4096];
    while (answer.find("#EXTM3U\n") == std::string::npos) {
      const ssize_t n = recv(fd, chunk, sizeof chunk, 0);
      if (n <= 0) break;
      answer.append(chunk, size_t(n));
    }
    EXPECT_NE(answer.find("\r\nConnection: keep-alive\r\n"), std::string::npos) << round << answer;
    EXPECT_NE(answer.find("#EXTM3U\n"), std::string::npos) << round;
  }
  close(fd);
}

// Idle sockets past the library's default limit still leave room for a request.
TEST_F(HttpFileServerTest, IdleConnectionsDoNotStopANewRequest) {
  std::vector<int> idle;
  // The server runs in this process, so each connection takes two descriptors here, about 2200 in
  // all. A failed connect ends the loop and shows in the size check below.
  for (int i = 0; i < 1100; ++i) {
    int fd = connectTo("127.0.0.1", port);
    if (fd < 0) break;
    idle.push_back(fd);
  }
  EXPECT_EQ(idle.size(), 1100u);
  EXPECT_GT(server.connectionLimit(), 2000u);
  EXPECT_EQ(fetch(url("/task/index.m3u8")).status, 200);
  for (int fd : idle) close(fd);
}

// At its limit the server still takes a newcomer: the connection idle the
// longest is closed for it (with one thread the oldest silent one; with a
// pool, whichever thread took it, one of them), not left to its time-out.
TEST_F(HttpFileServerTest, ANewConnectionAtTheLimitClosesTheLongestIdleOne) {
  // The limit is four in both runs, so the four silent connections fill it and the newcomer is the
  // fifth.
  for (int threads : {1, 4}) {
    HttpFileServer capped;
    capped.setPort(0);
    capped.setWorkerThreads(threads);
    capped.setConnectionLimit(4);
    capped.setDocumentRoot(root);
    std::string error;
    ASSERT_TRUE(capped.start(error)) << error;
    std::vector<int> idle;
    for (int i = 0; i < 4; ++i) idle.push_back(connectTo("127.0.0.1", capped.listeningPort()));
    // connectTo() gives -1 on failure; one missing connection would leave room and the limit would
    // not be reached.
    ASSERT_EQ(std::count(idle.begin(), idle.end(), -1), 0);

    const int newcomer = connectTo("127.0.0.1", capped.listeningPort());
    ASSERT_GE(newcomer, 0);
    timeval bound{5, 0};   // well inside the 30 s idle time-out
    setsockopt(newcomer, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
    const std::string request = "GET /task/index.m3u8 HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    ASSERT_EQ(send(newcomer, request.data(), request.size(), MSG_NOSIGNAL), ssize_t(request.size()));
    std::string answer;
    char chunk[4096];
    // "Connection: close" in the request makes the server end the connection, which is what ends
    // this loop.
    for (ssize_t n; (n = recv(newcomer, chunk, sizeof chunk, 0)) > 0;) answer.append(chunk, size_t(n));
    EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << threads << " threads: " << answer;
    close(newcomer);

    std::vector<int> closed;
    for (size_t i = 0; i < idle.size(); ++i) {
      // The server shut the socket before it read the newcomer's request, so
      // the end is here already; an open one has nothing to read.
      char byte;
      // Zero means the other side has closed. On an open, silent connection MSG_DONTWAIT makes
      // recv return -1 at once instead of waiting out the time-out.
      if (recv(idle[i], &byte, 1, MSG_DONTWAIT) == 0) closed.push_back(int(i));
    }
    // Index 0 connected first and has been idle the longest. With four threads the test asks just
    // that exactly one was closed, not which.
    if (threads == 1) EXPECT_EQ(closed, std::vector<int>{0});
    else EXPECT_EQ(closed.size(), 1u) << threads << " threads";
    for (int fd : idle) close(fd);
  }
}

TEST_F(HttpFileServerTest, ListensOnTheLoopbackAddressOnly) {
  // Were it bound to every address, this specific bind on its port would fail.
  EXPECT_TRUE(canBind("127.0.0.2", port));
  // The counterpart: it shows that canBind() does notice a port in use, so the success above means
  // something.
  EXPECT_FALSE(canBind("127.0.0.1", port));
}

TEST_F(HttpFileServerTest, ANewRootAppliesToTheNextRequests) {
  localserver::writeFile(home.dir() + "/other/task/index.m3u8", "#EXTM3U other\n");
  server.setDocumentRoot(home.dir() + "/other");
  EXPECT_EQ(fetch(url("/task/index.m3u8")).body, "#EXTM3U other\n");
  // seg.ts exists under the old root alone, so 404 shows that the old root is no longer consulted.
  EXPECT_EQ(fetch(url("/task/seg.ts")).status, 404);
}

TEST_F(HttpFileServerTest, StartOnABusyPortFailsWithItsReason) {
  HttpFileServer second;
  second.setPort(port);
  second.setDocumentRoot(root);
  std::string error;
  EXPECT_FALSE(second.start(error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(second.isRunning());
  EXPECT_EQ(second.listeningPort(), 0);
  EXPECT_TRUE(server.isRunning());
  // The failed start must leave the server that owns the port untouched and answering.
  EXPECT_EQ(fetch(url("/task/index.m3u8")).status, 200);

  HttpFileServer badPort;
  // Ports end at 65535, so 70000 must be refused, not cut down to 16 bits.
  badPort.setPort(70000);
  EXPECT_FALSE(badPort.start(error));
}

TEST_F(HttpFileServerTest, StopDropsOpenConnectionsAndTheListener) {
  int fd = connectTo("127.0.0.1", port);
  ASSERT_GE(fd, 0);
  // The empty line that ends the headers is missing, so the server is still waiting for the rest
  // when it is stopped.
  const char* partial = "GET /task/seg.ts HTTP/1.1\r\nHost: x\r\n";   // a request still being sent
  ASSERT_GT(send(fd, partial, strlen(partial), MSG_NOSIGNAL), 0);
  server.stop();
  EXPECT_FALSE(server.isRunning());
  char byte;
  EXPECT_LE(recv(fd, &byte, 1, 0), 0);   // closed or reset, not left hanging
  close(fd);
  // Status 0 stands for no HTTP answer at all.
  EXPECT_EQ(fetch(url("/task/index.m3u8")).status, 0);

  std::string error;
  // The fixture asked for port 0; naming the old number checks that stop() really released it.
  server.setPort(port);
  ASSERT_TRUE(server.start(error)) << error;   // the same port is free again
  EXPECT_EQ(fetch(url("/task/index.m3u8")).status, 200);
}

namespace {

// Everything the server sends on fd until it closes the connection.
std::string readToTheEnd(int fd) {
  // The loop also ends on an error or on the 20 s bound from connectTo(), with whatever has
  // arrived so far.
  std::string answer;
  char chunk[65536];
  for (ssize_t n; (n = recv(fd, chunk, sizeof chunk, 0)) > 0;) answer.append(chunk, size_t(n));
  return answer;
}

size_t countOf(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

}  // namespace

// Requests sent back to back are answered in order, also when the first
// answer is larger than the socket takes at once and waits for the reader.
TEST_F(HttpFileServerTest, AnswersPipelinedRequestsInOrderAroundAFullSocket) {
  const std::string large = pattern(8 * 1024 * 1024);
  localserver::writeFile(root + "/task/large.ts", large);
  // With a 4096-byte receive buffer and nothing read until all three requests are sent, 8 MiB
  // cannot fit in the sockets, so the server has to pause in the middle of the first answer.
  int fd = connectTo("127.0.0.1", port, 4096);
  ASSERT_GE(fd, 0);
  const std::string requests = "GET /task/large.ts HTTP/1.1\r\nHost: x\r\n\r\n"
                               "GET /task/index.m3u8 HTTP/1.1\r\nHost: x\r\n\r\n"
                               "GET /task/seg.ts HTTP/1.1\r\nHost: x\r\nRange: bytes=0-9\r\nConnection: close\r\n\r\n";
  ASSERT_EQ(send(fd, requests.data(), requests.size(), MSG_NOSIGNAL), ssize_t(requests.size()));
  const std::string answer = readToTheEnd(fd);
  close(fd);
  // The body starts after the empty line that ends the headers, four characters long.
  const size_t first = answer.find("\r\n\r\n") + 4;
  ASSERT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u);
  ASSERT_GE(answer.size(), first + large.size());
  // compare() inside EXPECT_TRUE keeps a mismatch from printing 8 MiB of text.
  EXPECT_TRUE(answer.compare(first, large.size(), large) == 0);
  // What follows the large body must be the second answer's status line at once; a byte too many
  // or too few shows here.
  const std::string rest = answer.substr(first + large.size());
  EXPECT_EQ(rest.rfind("HTTP/1.1 200", 0), 0u) << rest.substr(0, 200);
  EXPECT_NE(rest.find("\r\n\r\n#EXTM3U\n"), std::string::npos);
  EXPECT_NE(rest.find("HTTP/1.1 206"), std::string::npos);
  EXPECT_EQ(rest.substr(rest.size() - 10), body.substr(0, 10));   // and then the server closed
}

// What is not a request we can answer gets its status, and the connection
// closes where its end cannot be known or was asked for.
TEST_F(HttpFileServerTest, AnswersBadOrClosingRequestsAndClosesTheirConnection) {
  // HTTP/1.0 without keep-alive and an explicit close end the connection after a normal answer.
  // The others are a request line without a version, a method not served that carries a body, and
  // headers too large.
  const struct {
    std::string request;
    const char* status;
  } cases[] = {
      {"GET /task/index.m3u8 HTTP/1.0\r\n\r\n", "HTTP/1.1 200"},
      {"GET /task/index.m3u8 HTTP/1.1\r\nConnection: close\r\n\r\n", "HTTP/1.1 200"},
      {"GET /task/index.m3u8\r\n\r\n", "HTTP/1.1 400"},
      {"BREW /pot HTTP/1.1\r\nContent-Length: 4\r\n\r\ntea!", "HTTP/1.1 405"},
      {"GET /task/index.m3u8 HTTP/1.1\r\nX-Long: " + std::string(40000, 'x') + "\r\n\r\n", "HTTP/1.1 431"},
  };
  for (const auto& c : cases) {
    int fd = connectTo("127.0.0.1", port);
    ASSERT_GE(fd, 0);
    send(fd, c.request.data(), c.request.size(), MSG_NOSIGNAL);
    const std::string answer = readToTheEnd(fd);   // ends: the server closed
    close(fd);
    EXPECT_EQ(answer.rfind(c.status, 0), 0u) << c.request.substr(0, 40) << " -> " << answer.substr(0, 40);
    // One status line in all: the "tea!" behind the refused request must not be read and answered
    // as another request.
    EXPECT_EQ(countOf(answer, "HTTP/1.1 "), 1u);
  }
}
