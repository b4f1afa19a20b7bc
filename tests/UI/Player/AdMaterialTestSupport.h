// The ad-material cache in a temporary home, with a fresh table and an idle
// manager, on the main run loop with the real clock (the fetches cross to the
// fixture service; every wait is bounded).
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Classes/UI/Player/AdMaterialManager.h"
#include "Classes/UI/Player/DBServiceADMaterial.h"
#include "Classes/Utility/KesFilePathManager.h"
#include "Classes/Utility/Utility_File.h"
#include "Platform/Foundation/RunLoop.h"
#include "tests/support/ClientFixture.h"
#include "tests/support/TemporaryHome.h"

class AdMaterialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kes::RunLoop::main().bindToCurrentThread();
    kes::RunLoop::main().reset();
    kes::RunLoop::main().useRealClock();
    KesFilePathManager::sharedInstance().createPathsIfNotExists();
    table().reinitialize();
    manager().reset();
  }
  void TearDown() override {
    manager().reset();
    kes::RunLoop::main().reset();
  }

  static AdMaterialManager& manager() { return AdMaterialManager::sharedInstance(); }
  static DBServiceADMaterial& table() { return DBServiceADMaterial::sharedInstance(); }
  static bool waitFor(const std::function<bool()>& done, double seconds = 20) {
    return kes::RunLoop::main().runUntil(done, seconds);
  }

  static ADMaterialEntity material(const std::string& url, const std::string& checkSum = "") {
    ADMaterialEntity m;
    m.adID = "id-" + url;
    m.downloadUrl = url;
    m.playTime = 15.7;
    m.size = 1000;
    m.checkSum = checkSum;
    m.adWidth = 640;
    m.adHeight = 480;
    return m;
  }
  static std::string cachePath(const std::string& name) {
    return *KesFilePathManager::sharedInstance().adMaterialFullFileName(name);
  }
  static void writeCacheFile(const std::string& name) { std::ofstream(cachePath(name)) << "material"; }

  kes::test::TemporaryHome home;
};
