// Writes CBOR straight into a byte string, item by item, for archives that
// are made from live objects without building a Json tree first. Maps and
// arrays of unknown length are opened and closed (indefinite length);
// ready-made Json values are appended whole. What it writes reads back with
// JsonValue::parseCbor. Not thread-safe; the caller owns the string.
#pragma once

#include <cstdint>
#include <string>

#include "Platform/Foundation/JsonValue.h"

namespace kes {

class CborWriter {
 public:
  explicit CborWriter(std::string& out) : out_(out) {}

  void beginMap() { out_.push_back(static_cast<char>(0xBF)); }
  void beginArray() { out_.push_back(static_cast<char>(0x9F)); }
  void end() { out_.push_back(static_cast<char>(0xFF)); }

  void text(const std::string& value);
  void text(const char* value);
  void integer(int64_t value);
  void number(double value);   // always eight bytes: exact for every double
  void boolean(bool value) { out_.push_back(static_cast<char>(value ? 0xF5 : 0xF4)); }
  void null() { out_.push_back(static_cast<char>(0xF6)); }
  void bytes(const std::string& value);
  void json(const Json& value);

 private:
  void head(uint8_t major, uint64_t value);

  std::string& out_;
};

}  // namespace kes
