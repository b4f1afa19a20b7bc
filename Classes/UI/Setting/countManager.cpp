#include "Classes/UI/Setting/countManager.h"

countManager& countManager::getInstance() {
  static countManager* instance = new countManager();
  return *instance;
}
