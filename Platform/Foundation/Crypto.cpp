/*
 * Computes digests with OpenSSL and writes them as hex text. In-memory input goes through a
 * one-shot call, while a file is fed to a digest context in blocks, so its size does not decide
 * the memory used. Library setup runs from a static initialiser here.
 */
#include "Platform/Foundation/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <fstream>
#include <memory>
#include <vector>

namespace kes {

bool Crypto::initialiseLibrary() {
  // The static runs the setup once, even with several threads calling; later calls return the
  // stored result.
  static const bool initialised = OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr) == 1;
  return initialised;
}

namespace {
// Exists for its initialiser, which runs the setup during static initialisation; the value itself
// is not read.
[[maybe_unused]] const bool cryptoReady = Crypto::initialiseLibrary();
}


namespace {
using DigestContext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

std::string toHex(const unsigned char* bytes, unsigned int length) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: 0x3C becomes "3c".
    hex.push_back(kDigits[bytes[i] >> 4]);
    hex.push_back(kDigits[bytes[i] & 0x0F]);
  }
  return hex;
}

std::string digestHex(const EVP_MD* type, const std::string& bytes) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // An empty result means failure; empty input still yields a full-length digest.
  if (EVP_Digest(bytes.data(), bytes.size(), out, &length, type, nullptr) != 1) return "";
  return toHex(out, length);
}
}  // namespace

std::string Crypto::md5Hex(const std::string& bytes) { return digestHex(EVP_md5(), bytes); }

std::string Crypto::sha1Hex(const std::string& bytes) { return digestHex(EVP_sha1(), bytes); }

std::optional<std::string> Crypto::md5FileHex(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  DigestContext context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1) return std::nullopt;
  std::vector<char> buffer(64 * 1024);
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    // The last block is usually short and sets the stream's fail state, so the bytes received are
    // hashed before the loop tests the stream again.
    std::streamsize got = in.gcount();
    if (got > 0 && EVP_DigestUpdate(context.get(), buffer.data(), static_cast<size_t>(got)) != 1) {
      return std::nullopt;
    }
  }
  // Reaching the end also sets failbit, so bad() is what tells a read error from a normal end.
  if (in.bad()) return std::nullopt;
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(context.get(), out, &length) != 1) return std::nullopt;
  return toHex(out, length);
}

}  // namespace kes
