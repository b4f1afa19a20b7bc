/*
 * Counts each launch in the preference tree, copies the counters into a plain struct, and answers
 * from that struct whether a new user's menus, guides and touch-blocking buttons should appear.
 * The answers combine the stored count with two flags that last for this run. Asking
 * isShowKesShowNavigation or isShowKesCommonMenu sets its flag, so the const questions about the
 * same menu must come first; afterwards they answer false.
 */
#include "Classes/UI/Setting/countManager.h"

#include "Classes/UI/Setting/PreferenceManager.h"
#include "Classes/UI/Setting/newUserGuide.h"
#include "Platform/Foundation/AppFolders.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"

namespace {

using kes::Json;

// The dictionary under key, made (empty) when missing or of another kind.
Json& branch(Json& parent, const char* key) {
  // A value of another kind, such as a number, is replaced by an empty object and lost.
  if (!parent.contains(key) || !parent[key].is_object()) parent[key] = Json::object();
  return parent[key];
}

uint32_t counter(const Json& dictionary, const char* key) {
  return static_cast<uint32_t>(kes::JsonValue::integer(dictionary, key, 0));
}

// A missing counter reads as 0, so its first raise creates it with the value 1.
void raise(Json& dictionary, const char* key) { dictionary[key] = counter(dictionary, key) + 1; }

// Root / Preference, made when missing; nullptr without a preference file.
Json* preferences() {
  auto root = PreferenceManager::getInstance().plistRoot();
  if (!root || !root->is_object()) return nullptr;
  return &branch(branch(*root, "Root"), "Preference");
}

Json& countBranch(Json& prefs) { return branch(prefs, "Count"); }

}  // namespace

countManager& countManager::getInstance() {
  // Made once under the compiler's lock for statics.
  static countManager* instance = new countManager();
  return *instance;
}

// This runs while getInstance initialises its static, so nothing called from countLaunch may call
// getInstance: entering it again there is undefined behaviour.
countManager::countManager() { countLaunch(); }

void countManager::relaunchForTesting() {
  PreferenceManager::getInstance().reload();
  isHaveShowNavigation = isHaveShowCommonMenu = false;
  hideButtonLockScreen();
  countLaunch();
}

void countManager::pastIntroductionForTesting() {
  // Six is past every limit below. Only the copy in memory changes, so the next refresh brings the
  // stored counts back.
  hideButtonLockScreen();
  displayCount_.navigationCount.kesDisplayNavigationCount = kIntroductionLaunches + 1;
  displayCount_.menuCount.kesDisplayCommonMenuCount = kIntroductionLaunches + 1;
}

void countManager::countLaunch() {
  // Without a preference tree the launch ends with this refresh, which leaves the counts at 0, and
  // the questions below then answer as for a new user.
  refreshDisplayCount();
  Json* prefs = preferences();
  if (!prefs) return;
  Json& count = countBranch(*prefs);
  raise(count, "LauchCount");
  PreferenceManager::getInstance().synchronize();
  // The count is 1 here only if it was missing or 0 before the raise.
  if (counter(count, "LauchCount") == 1) writeDefaultFilters();
  Json& navigation = branch(count, "NavigationCount");
  raise(navigation, "kesDisplayNavigationCount");
  raise(navigation, "displayNavigationCount");
  PreferenceManager::getInstance().synchronize();
  Json& menu = branch(count, "MenuCount");
  raise(menu, "kesDisplayCommonMenuCount");
  raise(menu, "kesDisplayMenuCount");
  raise(menu, "displayMenuCount");
  PreferenceManager::getInstance().synchronize();
  // The questions must see this launch included: a stored 4 becomes 5 and still gets the
  // introduction, while 5 becomes 6 and does not.
  refreshDisplayCount();
}

void countManager::writeDefaultFilters() {
  Json* prefs = preferences();
  if (!prefs) return;
  const Json filters = kes::JsonValue::object(kes::JsonValue::object(*prefs, "DefaultSettings"), "CommonFilter");
  kes::Log::line("CommonFilter: " + filters.dump());
  for (const char* name : kCommonFilterFiles) {
    const kes::Json* text = kes::JsonValue::find(filters, name);
    // A missing or non-text entry is skipped, and the other files are still written.
    if (!text || !text->is_string()) continue;
    kes::FileManager::writeFileAtomically(kes::FileManager::join(kes::AppFolders::documents(), name),
                                          text->get<std::string>());
  }
}

void countManager::refreshDisplayCount() {
  Json* prefs = preferences();
  const Json count = prefs ? kes::JsonValue::object(*prefs, "Count") : Json::object();
  const Json menu = kes::JsonValue::object(count, "MenuCount");
  const Json navigation = kes::JsonValue::object(count, "NavigationCount");
  DisplayCount& d = displayCount_;
  d.launchCount = counter(count, "LauchCount");
  // The values must follow the field order of the struct. All are the same type, so a swapped pair
  // would compile without complaint.
  d.menuCount = {counter(menu, "displayMenuCount"),       counter(menu, "kesDisplayCommonMenuCount"),
                 counter(menu, "displayCommonMenuCount"), counter(menu, "displayFilterMenuCount"),
                 counter(menu, "displayOrderMenuCount"),  counter(menu, "userDisplayMenuCount"),
                 counter(menu, "kesDisplayMenuCount")};
  d.navigationCount = {counter(navigation, "displayNavigationCount"), counter(navigation, "kesDisplayNavigationCount"),
                       counter(navigation, "userDisplayNavigationCount")};
  kes::Log::format("launch %u, navigation %u, common menu %u", d.launchCount,
                   d.navigationCount.kesDisplayNavigationCount, d.menuCount.kesDisplayCommonMenuCount);
}

bool countManager::isShowKesShowNavigation() {
  const uint32_t cn = displayCount_.navigationCount.kesDisplayNavigationCount;
  if (cn > kIntroductionLaunches || isHaveShowNavigation) return false;
  isHaveShowNavigation = true;
  // The guide waits for the main run loop instead of appearing inside this call, so the caller can
  // finish its own work first.
  if (cn <= 1) kes::RunLoop::main().schedule(0, false, [] { countManager::getInstance().showGuide(true); });
  return true;
}

bool countManager::isShowKesCommonMenu() {
  const uint32_t cm = displayCount_.menuCount.kesDisplayCommonMenuCount;
  if (cm > kIntroductionLaunches || isHaveShowCommonMenu) return false;
  isHaveShowCommonMenu = true;
  if (cm <= 1) kes::RunLoop::main().schedule(0, false, [] { countManager::getInstance().showGuide(false); });
  return true;
}

bool countManager::isShowNavigationLockScreenButton() const {
  return displayCount_.navigationCount.kesDisplayNavigationCount <= kIntroductionLaunches && !isHaveShowNavigation;
}

// The limit here is 1, not 5: the guide belongs to the first launch, while the lock-screen button
// keeps appearing through the fifth.
bool countManager::isShowCommonMenuGuide() const {
  return displayCount_.menuCount.kesDisplayCommonMenuCount <= 1 && !isHaveShowCommonMenu;
}

bool countManager::isShowCommonMenuLockScreenButton() const {
  return displayCount_.menuCount.kesDisplayCommonMenuCount <= kIntroductionLaunches && !isHaveShowCommonMenu;
}

void countManager::showGuide(bool navigation) {
  if (!NUGuide) NUGuide = std::make_shared<newUserGuide>();
  NUGuide->setSuperView(superView_);
  if (navigation) NUGuide->showNavigationGuide();
  else NUGuide->showCommonMenuGuide();
}

void countManager::showButtonLockScreen() {
  // Taking away an earlier pair first keeps a second call from leaving buttons on screen that no
  // field refers to.
  hideButtonLockScreen();
  if (!superView_) return;
  auto make = [this](const kes::Rect& frame) {
    auto button = std::make_shared<kes::Button>(frame);
    button->setBackgroundColor(kes::Color::clearColor());
    button->addTarget(kes::ControlEventTouchUpInside, [](kes::Control&) { getInstance().pressButtonLockScreen(); });
    superView_->addSubview(button);
    return button;
  };
  // The first button covers everything below the top 48 points (48 + 720 = 768). The second covers
  // the top strip from 271 to the right edge (271 + 753 = 1024), leaving its left 271 points open
  // to touches.
  buttonLockScreen = make(kes::Rect(0, 48, 1024, 720));
  buttonLockScreenTitle = make(kes::Rect(271, 0, 753, 48));
}

void countManager::hideButtonLockScreen() {
  for (auto* button : {&buttonLockScreen, &buttonLockScreenTitle}) {
    if (*button) (*button)->removeFromSuperview();
    button->reset();
  }
}

void countManager::pressButtonLockScreen() { kes::Log::line("buttonLockScreen has been pressed!"); }
