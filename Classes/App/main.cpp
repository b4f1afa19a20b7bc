// The process entry of the client.
#include <cstring>
#include <iostream>

namespace {
constexpr const char* kAppVersion = "1.2.2.2";
}

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::cout << kAppVersion << "\n";
      return 0;
    }
  }
  std::cout << "kestrova " << kAppVersion << "\n";
  return 0;
}
