// The request head reader of the loopback file server, fed whatever a
// client may send. Properties: the head found ends with its empty line
// inside the input; a head that reads names a method that is a token and a
// path no longer than what was sent; the reading is a function of its input.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Platform/Net/HttpRequestHead.h"
#include "tests/fuzz/FuzzCheck.h"

using kes::HttpRequestHead;
using kes::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(bytes), size);
  const size_t length = HttpRequestHead::length(input);
  check(length <= input.size(), "the head lies inside what was received");
  if (length) check(input[length - 1] == '\n', "the head ends with its empty line");
  const std::string_view head = length ? input.substr(0, length) : input;
  const auto parsed = HttpRequestHead::parse(head);
  if (parsed) {
    check(!parsed->method.empty(), "a request has a method");
    check(parsed->method.find_first_of(" \r\n/") == std::string::npos, "the method is a token");
    check(parsed->path.size() <= head.size(), "decoding never lengthens the path");
  }
  const auto again = HttpRequestHead::parse(head);
  check(bool(again) == bool(parsed), "the reading is a function of its input");
  if (parsed && again) check(again->path == parsed->path && again->range == parsed->range, "the same request twice");
  return 0;
}
