/*
 * Compresses and expands whole strings in memory with zlib, passing output through a 64 KiB stack
 * buffer. Expanding first lets zlib recognise a gzip or zlib header, then retries the same bytes
 * as headerless deflate. Input lengths reach zlib as 32-bit counts, so expanding refuses longer
 * input while compressing and the checksum split it.
 */
#include "Platform/Foundation/Gzip.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace kes {

namespace {
constexpr size_t kChunk = 64 * 1024;
constexpr int kGzipOrZlib = MAX_WBITS + 32;   // zlib detects the header itself
constexpr int kRawDeflate = -MAX_WBITS;

bool startsGzipMember(const z_stream& stream) {
  return stream.avail_in >= 2 && stream.next_in[0] == 0x1f && stream.next_in[1] == 0x8b;
}

std::optional<std::string> inflateWith(const std::string& compressed, int windowBits) {
  z_stream stream{};
  if (inflateInit2(&stream, windowBits) != Z_OK) return std::nullopt;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  stream.avail_in = static_cast<uInt>(compressed.size());
  std::string out;
  char buffer[kChunk];
  int status = Z_OK;
  while (status == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof(buffer);
    status = ::inflate(&stream, Z_NO_FLUSH);
    // Input that ends too early stops here with Z_BUF_ERROR, and since the status is then not
    // Z_STREAM_END the partial output is dropped.
    if (status != Z_OK && status != Z_STREAM_END) break;
    out.append(buffer, sizeof(buffer) - stream.avail_out);
    // Concatenated gzip members are legal: carry on with the next one. Other
    // bytes after a complete stream are ignored, as gzip(1) does.
    if (status == Z_STREAM_END && windowBits == kGzipOrZlib && startsGzipMember(stream)) {
      if (inflateReset(&stream) != Z_OK) break;
      status = Z_OK;
    }
  }
  inflateEnd(&stream);
  if (status != Z_STREAM_END) return std::nullopt;
  return out;
}
}  // namespace

std::optional<std::string> Gzip::inflate(const std::string& compressed) {
  if (compressed.empty() || compressed.size() > std::numeric_limits<uInt>::max()) return std::nullopt;
  if (auto out = inflateWith(compressed, kGzipOrZlib)) return out;
  // A damaged gzip body does not slip through here: its first byte 0x1f reads as a block of the
  // reserved type 3, which inflate refuses.
  return inflateWith(compressed, kRawDeflate);
}

std::string Gzip::deflateGzip(const std::string& bytes) {
  z_stream stream{};
  // Adding 16 asks for a gzip wrapper.
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, MAX_WBITS + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    return "";
  }
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  size_t left = bytes.size();
  std::string out;
  char buffer[kChunk];
  int status = Z_OK;
  while (status == Z_OK || status == Z_BUF_ERROR) {
    // avail_in is 32 bits wide: hand over very large inputs in pieces.
    if (stream.avail_in == 0 && left > 0) {
      stream.avail_in = static_cast<uInt>(std::min<size_t>(left, 1u << 30));
      left -= stream.avail_in;
    }
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof(buffer);
    // left counts what zlib has not been given yet, so Z_FINISH starts with the last piece: 2.5
    // GiB go in as 1, 1 and 0.5 GiB, and only the third is finished.
    status = ::deflate(&stream, left == 0 ? Z_FINISH : Z_NO_FLUSH);
    out.append(buffer, sizeof(buffer) - stream.avail_out);
    if (status == Z_BUF_ERROR && stream.avail_in == 0 && left == 0) break;
  }
  deflateEnd(&stream);
  return status == Z_STREAM_END ? out : "";
}

uint32_t Gzip::crc32(const std::string& bytes) { return crc32(bytes.data(), bytes.size()); }

uint32_t Gzip::crc32(const char* bytes, size_t size) {
  // This call yields the starting value, 0, which is also the result for empty input.
  uLong crc = ::crc32(0L, Z_NULL, 0);
  const auto* data = reinterpret_cast<const Bytef*>(bytes);
  size_t left = size;
  while (left > 0) {
    uInt piece = static_cast<uInt>(std::min<size_t>(left, 1u << 30));
    crc = ::crc32(crc, data, piece);
    data += piece;
    left -= piece;
  }
  return static_cast<uint32_t>(crc);
}

}  // namespace kes
