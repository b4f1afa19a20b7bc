// Helpers of the request-road tests: a throw-away home, captured log lines,
// the fixture service shared by a suite with every server role pointed at it,
// and delegates that write down what reaches them.
#pragma once

#include <any>
#include <cstdlib>
#include <functional>
#include <optional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/DataCenter/DisToUIDelegateEntity.h"
#include "Classes/DataCenter/EntityBase.h"
#include "Classes/DataCenter/KesServerSettings.h"
#include "Classes/DataCenter/RequestDelegate.h"
#include "Classes/DataCenter/ResponseEntity.h"
#include "Classes/DataCenter/UIReloadDataDelegate.h"
#include "Platform/Foundation/AppFolders.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "tests/support/FixtureService.h"

namespace roadtest {

struct TemporaryHome {
  std::string path;
  TemporaryHome() {
    char pattern[] = "/tmp/kes-road-XXXXXX";
    path = ::mkdtemp(pattern);
    kes::AppFolders::setHome(path);
    kes::AppFolders::ensureExist();
  }
  ~TemporaryHome() { kes::FileManager::remove(path); }
};

// Collects log lines for as long as it lives.
class LogCapture {
 public:
  LogCapture() {
    previous_ = kes::Log::setSink([this](const std::string& line) {
      std::lock_guard<std::mutex> lock(mutex_);
      lines_.push_back(line);
    });
  }
  ~LogCapture() { kes::Log::setSink(previous_); }
  bool contains(const std::string& part) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& line : lines_)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
  kes::Log::Sink previous_;
};

// What one outcome looked like when it reached a delegate.
struct Outcome {
  int requestType = 0;
  int state = -1;
  std::string desc;
  std::string url;
  std::string requestID;
  std::optional<ResponseEntity::Error> error;
  std::shared_ptr<EntityBase> model;
  std::any returnObj;
  bool onMainThread = false;
};

struct RecordingRequestDelegate : RequestDelegate {
  std::vector<Outcome> outcomes;
  void RequestFinish(const ResponseEntity& r) override {
    Outcome o;
    o.requestType = r.requestType;
    o.state = r.requestState;
    o.desc = r.requestDesc;
    o.url = r.requestUrl;
    o.requestID = r.requestID;
    o.error = r.error;
    o.model = r.returnModel<EntityBase>();
    o.returnObj = r.returnObj;
    o.onMainThread = kes::RunLoop::isMainThread();
    outcomes.push_back(std::move(o));
  }
};

struct RecordingScreen : UIReloadDataDelegate {
  std::vector<std::shared_ptr<DisToUIDelegateEntity>> received;
  void ReloadDataWithType(const std::shared_ptr<DisToUIDelegateEntity>& entity) override { received.push_back(entity); }
};

// One fixture service for the whole program (stopped when it exits), every
// role pointed at it.
inline kes::test::FixtureService& fixture() {
  static kes::test::FixtureService service;
  static const bool started = (service.start(), true);
  (void)started;
  KesServerSettings::shared().setAllBaseAddresses(service.baseUrl());
  return service;
}

inline bool waitFor(const std::function<bool()>& done, double seconds = 20) {
  return kes::RunLoop::main().runUntil(done, seconds);
}

// The main loop on the real clock, for tests that wait on the network.
struct NetworkTest : ::testing::Test {
  void SetUp() override {
    kes::RunLoop::main().bindToCurrentThread();
    kes::RunLoop::main().useRealClock();
    fixture().reset();
  }
  void TearDown() override { kes::RunLoop::main().runFor(0.05); }
  TemporaryHome home;
};

// A model with a property of every kind, registered under its own name.
class RoadSampleItem : public EntityBase {
 public:
  std::string mid;
  std::string name;
  void describe(PropertyVisitor& v) override {
    v.text("mid", mid);
    v.text("name", name);
  }
};

class RoadSampleModel : public EntityBase {
 public:
  std::string title;
  std::optional<double> score;
  kes::Json tags;
  kes::Json extra;
  std::shared_ptr<EntityBase> detail;
  std::vector<std::shared_ptr<EntityBase>> items;
  int count = 0;
  bool flag = false;
  std::string blob;
  void describe(PropertyVisitor& v) override {
    v.text("title", title, "page_title");
    v.number("score", score);
    v.array("tags", tags);
    v.dictionary("extra", extra);
    v.model("detail", detail, "detail", "RoadSampleItem");
    v.models("items", items, "media_list", "RoadSampleItem");
    v.scalar("count", count);
    v.scalar("flag", flag);
    v.bytes("blob", blob);
  }
};

inline void registerSampleModels() {
  EntityBase::registerClass<RoadSampleItem>("RoadSampleItem");
  EntityBase::registerClass<RoadSampleModel>("RoadSampleModel");
}

}  // namespace roadtest
