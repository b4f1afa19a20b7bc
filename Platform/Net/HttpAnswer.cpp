#include "Platform/Net/HttpAnswer.h"

#include <sys/sendfile.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace kes {
namespace {

// sendfile moves a little under 2 GB a call at most; 1 GB steps stay well inside.
constexpr uint64_t kMostPerSendfile = uint64_t(1) << 30;

bool wouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

}  // namespace

HttpAnswer::~HttpAnswer() {
  if (fd_ >= 0) ::close(fd_);
}

HttpAnswer::HttpAnswer(HttpAnswer&& other) noexcept
    : pieces_(std::move(other.pieces_)),
      next_(std::exchange(other.next_, 0)),
      fd_(std::exchange(other.fd_, -1)),
      closes_(other.closes_) {
  other.pieces_.clear();
}

HttpAnswer& HttpAnswer::operator=(HttpAnswer&& other) noexcept {
  if (this == &other) return *this;
  if (fd_ >= 0) ::close(fd_);
  pieces_ = std::move(other.pieces_);
  other.pieces_.clear();
  next_ = std::exchange(other.next_, 0);
  fd_ = std::exchange(other.fd_, -1);
  closes_ = other.closes_;
  return *this;
}

void HttpAnswer::setFile(int fd) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

void HttpAnswer::addText(std::string text) {
  if (text.empty()) return;
  // Text after text joins it: one send instead of two.
  if (!pieces_.empty() && pieces_.back().length == 0) {
    pieces_.back().text += text;
    return;
  }
  pieces_.push_back(Piece{std::move(text), 0, 0});
}

void HttpAnswer::addFileSpan(uint64_t offset, uint64_t length) {
  if (length) pieces_.push_back(Piece{{}, offset, length});
}

HttpAnswer::Progress HttpAnswer::sendTo(int socket) {
  while (next_ < pieces_.size()) {
    Piece& piece = pieces_[next_];
    const bool more = next_ + 1 < pieces_.size();
    const Progress progress = piece.length ? sendFileSpan(socket, piece) : sendText(socket, piece, more);
    if (progress != Progress::Done) return progress;
    ++next_;
  }
  return Progress::Done;
}

HttpAnswer::Progress HttpAnswer::sendText(int socket, Piece& piece, bool more) {
  while (piece.offset < piece.text.size()) {
    const ssize_t sent = ::send(socket, piece.text.data() + piece.offset, piece.text.size() - piece.offset,
                                MSG_NOSIGNAL | (more ? MSG_MORE : 0));
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0) return wouldBlock(errno) ? Progress::Blocked : Progress::Failed;
    piece.offset += static_cast<uint64_t>(sent);
  }
  return Progress::Done;
}

HttpAnswer::Progress HttpAnswer::sendFileSpan(int socket, Piece& piece) {
  while (piece.length) {
    off_t offset = static_cast<off_t>(piece.offset);
    const size_t most = static_cast<size_t>(std::min(piece.length, kMostPerSendfile));
    const ssize_t sent = ::sendfile(socket, fd_, &offset, most);
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0) return wouldBlock(errno) ? Progress::Blocked : Progress::Failed;
    if (sent == 0) return Progress::Failed;   // the file ends before the span does
    piece.offset += static_cast<uint64_t>(sent);
    piece.length -= static_cast<uint64_t>(sent);
  }
  return Progress::Done;
}

}  // namespace kes
