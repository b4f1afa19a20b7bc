// One answer of the file server on its way out: text (the head, small
// bodies, multipart boundaries) and byte spans of an open file, sent in
// order. Text is sent with MSG_MORE while more follows, so the head and
// the first file bytes leave in the same packets without corking the
// socket; file spans go by sendfile, straight from the page cache.
// Threads: used by the one server thread that owns the connection.
// Ownership: the answer owns the file descriptor it is given.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kes {

class HttpAnswer {
 public:
  enum class Progress { Done, Blocked, Failed };

  HttpAnswer() = default;
  ~HttpAnswer();
  HttpAnswer(HttpAnswer&& other) noexcept;
  HttpAnswer& operator=(HttpAnswer&& other) noexcept;
  HttpAnswer(const HttpAnswer&) = delete;
  HttpAnswer& operator=(const HttpAnswer&) = delete;

  // The file the spans are read from.
  void setFile(int fd);
  void addText(std::string text);
  void addFileSpan(uint64_t offset, uint64_t length);
  // The connection closes once this answer is out.
  void setClosesConnection(bool closes) { closes_ = closes; }
  bool closesConnection() const { return closes_; }

  // Sends as much as the socket takes now: Done when all is out, Blocked
  // when the socket is full (wait until it is writable), Failed when the
  // peer went or the file shrank below a span.
  Progress sendTo(int socket);

 private:
  struct Piece {
    std::string text;        // sent when length == 0
    uint64_t offset = 0;     // of the file, or of the text already sent
    uint64_t length = 0;     // file bytes still to send
  };
  Progress sendText(int socket, Piece& piece, bool more);
  Progress sendFileSpan(int socket, Piece& piece);

  std::vector<Piece> pieces_;
  size_t next_ = 0;
  int fd_ = -1;
  bool closes_ = false;
};

}  // namespace kes
