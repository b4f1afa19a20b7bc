// Helpers of the request-road tests: a throw-away home, captured log lines,
// the fixture service shared by a suite with every server role pointed at it,
// and delegates that write down what reaches them.
#pragma once

#include <any>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/DataCenter/DisToUIDelegateEntity.h"
#include "Classes/DataCenter/EntityBase.h"
#include "Classes/DataCenter/RequestDelegate.h"
#include "Classes/DataCenter/ResponseEntity.h"
#include "Classes/DataCenter/UIReloadDataDelegate.h"
#include "Platform/Foundation/RunLoop.h"
#include "tests/support/ClientFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryHome.h"

namespace roadtest {

using kes::test::fixture;
using kes::test::LogCapture;
using kes::test::TemporaryHome;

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
