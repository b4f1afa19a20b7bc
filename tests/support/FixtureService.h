// The loopback fixture service for tests: start() runs
// tools/fixture-service/kestrova-fixture-service on an ephemeral port with its
// request log in a fresh temporary folder; stop() (also run by the destructor)
// ends and reaps it and removes the folder. The control calls (requests(),
// reset(), fault()) are plain blocking HTTP calls made on the calling thread;
// they throw std::runtime_error when the service does not answer, so a test
// fails loudly instead of asserting on nothing.
#pragma once

#include <string>
#include <sys/types.h>

#include "Platform/Foundation/JsonValue.h"

namespace kes::test {

class FixtureService {
 public:
  FixtureService() = default;
  ~FixtureService();
  FixtureService(const FixtureService&) = delete;
  FixtureService& operator=(const FixtureService&) = delete;

  // Spawns the service and waits (10 s at most) for its "listening on" line.
  // Throws std::runtime_error when it does not come up.
  void start();
  void stop();
  bool running() const { return pid_ > 0; }

  std::string baseUrl() const;   // "http://127.0.0.1:PORT"
  int port() const { return port_; }
  std::string logPath() const { return logPath_; }   // one JSON line per request

  kes::Json requests();          // every request recorded since the last reset
  void reset();                  // forget the requests and every fault, ad and update switches back
  // The ad server's switches: {"enabled": false} turns pre-rolls off,
  // {"order": ["video", "picture"]} orders the delivered units.
  void ads(const kes::Json& switches);
  // The size in bytes every download information announces until the next
  // reset (nullptr: the episode's own).
  void downloadSize(const kes::Json& bytes);
  // The update check's switch: {"offer": "V"} offers version V to every
  // check (as offer=V in its query does), {"offer": null} none again.
  void update(const kes::Json& switches);
  // Faults for requests whose path equals `path` ("*": every path), for the
  // next `times` of them (< 0: no limit). kind and value:
  //   "status500"    a 500 reply with an HTML page
  //   "status"       the normal body under status value (default 500)
  //   "delay"        value seconds before the normal reply
  //   "cutoff"       the full Content-Length announced, value bytes sent, closed
  //   "stall"        the full Content-Length announced, value bytes sent, then
  //                  nothing for a minute with the connection open
  //   "badEnvelope"  {"return":"fail","errinfo":"bad envelope"}; value "text":
  //                  a body that is no JSON at all
  //   "wrongServer"  value as the "Server" header instead of "KesFixture"
  //   "clear"        drops the faults of that path ("*": all of them)
  void fault(const std::string& path, const std::string& kind, kes::Json value = nullptr, int times = -1);

 private:
  std::string control(const std::string& method, const std::string& path, const std::string& body);

  pid_t pid_ = -1;
  int port_ = 0;
  int stdoutFd_ = -1;
  std::string dir_;
  std::string logPath_;
};

}  // namespace kes::test
