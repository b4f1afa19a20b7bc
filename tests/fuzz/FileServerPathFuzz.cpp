// The request path reader of the loopback file server: the path a client
// asks for, resolved below the document root. The root holds a file, a
// folder, a link to a file inside it and links that point out of it (one
// relative, one absolute) to a secret beside the root. Properties: a path
// that resolves lies inside the real root and is never the secret; a path
// with a ".." part never resolves; the answer is a function of the path.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Platform/Net/HttpFileServer.h"
#include "Platform/Net/MimeType.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

namespace fs = std::filesystem;
using kes::fuzz::check;

struct Tree {
  std::string root, secret;

  Tree() {
    std::string pattern = (fs::temp_directory_path() / "kes-fuzz-XXXXXX").string();
    const std::string top = ::mkdtemp(pattern.data()) ? pattern : "/tmp";
    root = fs::canonical(top).string() + "/root";
    secret = fs::canonical(top).string() + "/secret.txt";
    fs::create_directories(root + "/ep1");
    write(root + "/ep1/index.m3u8");
    write(root + "/ep1/seg 1.ts");
    write(secret);
    std::error_code ignored;
    fs::create_symlink("ep1/index.m3u8", root + "/inside", ignored);
    fs::create_symlink("../secret.txt", root + "/ep1/out", ignored);
    fs::create_symlink(secret, root + "/abs", ignored);
  }
  static void write(const std::string& path) {
    if (FILE* f = std::fopen(path.c_str(), "w")) std::fclose(f);
  }
};

const Tree& tree() {
  static const Tree* made = new Tree();
  return *made;
}

bool hasDotDotPart(const std::string& path) {
  size_t at = 0;
  while (at <= path.size()) {
    size_t slash = path.find('/', at);
    if (slash == std::string::npos) slash = path.size();
    if (path.compare(at, slash - at, "..") == 0 && slash - at == 2) return true;
    at = slash + 1;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size > 4096) return 0;
  const std::string path(reinterpret_cast<const char*>(bytes), size);
  if (path.find('\0') != std::string::npos) return 0;   // a request path never holds one
  const Tree& t = tree();
  const auto resolved = kes::HttpFileServer::resolve(t.root, path);
  kes::MimeType::forPath(path);
  check(resolved == kes::HttpFileServer::resolve(t.root, path), "the answer is a function of the path");
  if (!resolved) return 0;
  check(!hasDotDotPart(path), "a path with a \"..\" part is refused");
  check(*resolved == t.root || resolved->starts_with(t.root + "/"), "a resolved path lies inside the root");
  check(*resolved != t.secret, "the secret beside the root is never reached");
  return 0;
}
