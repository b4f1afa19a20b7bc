// Where the application keeps its files: Documents, Caches and the package's
// resource folder. By default Documents is $XDG_DATA_HOME/kestrova/Documents
// and Caches $XDG_CACHE_HOME/kestrova/Caches; `--home DIR` (setHome) puts both
// under DIR for a throw-away run or a test.
#pragma once

#include <string>

namespace kes {

class AppFolders {
 public:
  static std::string documents();
  static std::string caches();
  static std::string resources();
  static std::string temporary();   // Caches/tmp, for files written then moved

  // Documents = DIR/Documents, Caches = DIR/Caches.
  static void setHome(const std::string& dir);
  static void setResources(const std::string& dir);
  // Creates Documents, Caches and the temporary folder when missing.
  static void ensureExist();
};

}  // namespace kes
