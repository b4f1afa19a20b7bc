// The head of one HTTP/1.x request as the file server reads it off a socket:
// where it ends in the bytes received so far, and what it asks for. Pure
// functions of their arguments, usable from any thread.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kes {

struct HttpRequestHead {
  // Heads longer than this are refused rather than buffered without end.
  static constexpr size_t kMaxBytes = 32 * 1024;

  std::string method;
  std::string path;              // percent-decoded, without the query
  bool pathHoldsNul = false;     // "%00" before the query: the decoded path would be cut short
  std::string range;             // the Range header's value, empty when absent
  bool keepAlive = true;         // HTTP/1.1 unless "Connection: close"; HTTP/1.0 only with "keep-alive"
  bool isHttp10 = false;         // such a client keeps its connection only when the answer says so
  bool hasBody = false;          // a Content-Length above 0 or a Transfer-Encoding

  // The length of the head (through its empty line) at the start of bytes,
  // or 0 while it is still incomplete. A lone LF ends lines as CRLF does.
  static size_t length(std::string_view bytes);
  // The request of a complete head, or nullopt when it is not HTTP/1.0 or
  // HTTP/1.1 or its request line is malformed.
  static std::optional<HttpRequestHead> parse(std::string_view head);
};

}  // namespace kes
