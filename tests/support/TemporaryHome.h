// A throw-away application home for one test: the app folders (Documents,
// Caches) live below a fresh temporary folder, which is removed with all it
// holds when the home goes. Setting the home is process-wide, so one lives at
// a time.
#pragma once

#include <string>

namespace kes::test {

class TemporaryHome {
 public:
  TemporaryHome();
  ~TemporaryHome();
  TemporaryHome(const TemporaryHome&) = delete;
  TemporaryHome& operator=(const TemporaryHome&) = delete;

  const std::string& dir() const { return dir_; }
  std::string documents() const { return dir_ + "/Documents"; }
  std::string caches() const { return dir_ + "/Caches"; }

 private:
  std::string dir_;
};

}  // namespace kes::test
