/*
 * Shows one notice at a time from a queue worked on the main thread. A request passes the filters,
 * joins the waiting list and starts at once if no prompt is current; otherwise it waits until
 * hudWasHidden, called when the panel has faded, frees the slot and starts the next. One mask, one
 * panel and one picture view are built on first use and restyled for each prompt, so hudWasHidden
 * has to put the panel back to an empty spinner before the next style is laid on.
 */
#include "Classes/Common/KesPrompt.h"

#include <cmath>
#include <cstdio>

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/ViewController.h"
#include "Platform/UIKit/Window.h"
#include "Platform/Foundation/ThreadCheck.h"

namespace {
constexpr unsigned kNetworkUnavailable = promptNumber(KesPromptType::NoNetwork);
constexpr unsigned kFirstPlaybackType = promptNumber(KesPromptType::Buffering);
constexpr double kPanelFontSize = 16;
// The centre of the window's root view in the window (portrait) when there
// is no window to ask: the landscape screen's centre (512, 384) turned.
constexpr kes::Point kPortraitRootCentre{384, 512};

// A value that is not a number counts as 0. The size gets one decimal, so 12 gives "还需要12.0M空间" on
// the second line; snprintf cuts anything longer than the buffer.
std::string formatMissingSpace(const kes::Json& subInfo) {
  const double megabytes = subInfo.is_number() ? subInfo.get<double>() : 0.0;
  char number[64];
  std::snprintf(number, sizeof number, "%.1f", megabytes);
  return std::string("下载任务添加失败，\n还需要") + number + "M空间";
}
}  // namespace

// The constructor is private, so std::make_shared cannot reach it and the object is made with new.
// The static is set up once even if two threads come first together, and creation touches no
// views, so it may happen off the main thread.
std::shared_ptr<KesPrompt>& KesPrompt::holder() {
  // Never freed: the panel's delegate pointer to it stays good for the process.
  static auto* shared = new std::shared_ptr<KesPrompt>(new KesPrompt());
  return *shared;
}

KesPrompt& KesPrompt::sharedInstance() { return *holder(); }

// --- Asking ---

void KesPrompt::showPromptWithType(KesPromptType type, kes::Json subInfo) {
  // Only type 0 gets the endless time. The small spinner and the playback prompts also go after 2
  // seconds unless the caller passes a time.
  const double forTime = type == KesPromptType::Waiting ? kUntilHiddenSeconds : kPromptSeconds;
  showPromptWithType(type, forTime, std::move(subInfo));
}

// The closure owns the extra value, as the caller may be gone when it runs. It is mutable so that
// the value can be moved on; in a const closure std::move would copy it.
void KesPrompt::showPromptWithType(KesPromptType kind, double forTime, kes::Json subInfo) {
  const unsigned type = promptNumber(kind);
  kes::RunLoop::main().runOrPost([type, forTime, subInfo = std::move(subInfo)]() mutable {
    sharedInstance().showOnMainThread(type, forTime, std::move(subInfo));
  });
}

void KesPrompt::hidePromptWithType(KesPromptType kind) {
  const unsigned type = promptNumber(kind);
  kes::RunLoop::main().runOrPost([type] { sharedInstance().hideOnMainThread(type); });
}

void KesPrompt::firstBootPrompt(bool networkOrTasksAvailable) {
  kes::RunLoop::main().runOrPost([networkOrTasksAvailable] {
    KesPrompt& prompt = sharedInstance();
    // Cleared before the show below, or isDropped would still throw type 2 away.
    prompt.isFirstBoot_ = false;
    if (!networkOrTasksAvailable) prompt.showPromptWithType(KesPromptType::NoNetwork, nullptr);
  });
}

// The flag is read only when a prompt is asked for: prompts already waiting or on screen are not
// affected by it.
void KesPrompt::setPlayingNoDisturbing(bool quiet) {
  kes::RunLoop::main().runOrPost([quiet] { sharedInstance().playingNoDisturbing_ = quiet; });
}

// --- The queue (main thread) ---

void KesPrompt::showOnMainThread(unsigned type, double forTime, kes::Json subInfo) {
  KES_CHECK_MAIN_THREAD();
  if (subInfo.is_null()) kes::Log::format("KesPrompt show %u", type);
  else kes::Log::format("KesPrompt show %u %s", type, subInfo.dump().c_str());
  if (isDropped(type)) return;
  promptWaitingList_.push_back({type, forTime, std::move(subInfo)});
  // With a prompt on screen the new one just waits; hudWasHidden will start it.
  if (!currentPromptInfo_) showFirstWaitingPrompt();
}

bool KesPrompt::isDropped(unsigned type) const {
  // In quiet, type 7 is dropped while 10003 passes.
  if (playingNoDisturbing_ && type < kFirstPlaybackType) return true;
  // The prompt on screen has already left the list, so its type can wait once more behind it. Of
  // three quick requests for type 0, the first shows, the second waits and the third is dropped.
  if (isPromptInfoInWaittingList(type)) return true;
  return isFirstBoot_ && type == kNetworkUnavailable;
}

bool KesPrompt::isPromptInfoInWaittingList(unsigned type) const {
  for (const PromptEntity& waiting : promptWaitingList_)
    if (waiting.type == type) return true;
  return false;
}

// Moves the head of the list into the current slot and puts it on screen. To be called only when
// the slot is free, since it overwrites it.
void KesPrompt::showFirstWaitingPrompt() {
  if (promptWaitingList_.empty()) return;
  currentPromptInfo_ = promptWaitingList_.front();
  currentIsFading_ = false;
  // The views must exist before the mask can be placed, and the style must set frames and texts
  // before the panel is shown.
  makeViewsIfNeeded();
  placeMaskOnRootView();
  prepareMaskViewAndHudWithType(currentPromptInfo_->type, currentPromptInfo_->subInfo);
  maskView_->setHidden(false);
  hud_->show(true);
  // The time counts from now, not from when the prompt was asked for.
  hud_->hide(true, currentPromptInfo_->showForTime);
  promptWaitingList_.pop_front();
}

// Frees the slot and undoes what the last style set, then goes on with the queue. The spinner
// styles set no mode, and types 0 and 1 no text either, so without this they would show the
// leftovers of the prompt before. The empty mask frame stops it from taking touches between
// prompts.
void KesPrompt::hudWasHidden(kes::ProgressHUD&) {
  currentPromptInfo_.reset();
  currentIsFading_ = false;
  maskView_->setHidden(true);
  maskView_->setFrame({});
  hud_->setLabelText("");
  hud_->setDetailsLabelText("");
  hud_->setFrame({});
  hud_->setMode(kes::ProgressHUDMode::Spinner);
  showFirstWaitingPrompt();
}

void KesPrompt::hideOnMainThread(unsigned type) {
  KES_CHECK_MAIN_THREAD();
  kes::Log::format("KesPrompt hide %u", type);
  // A prompt already fading counts as hidden. With type 0 fading and another type 0 waiting, a
  // second hide goes on to the list and removes the waiting one.
  if (currentPromptInfo_ && currentPromptInfo_->type == type && !currentIsFading_) {
    // The rest follows in hudWasHidden once the panel has faded.
    currentIsFading_ = true;
    hud_->hide(true);
    // The panel is shared by all prompts, so the timed hide set in showFirstWaitingPrompt is
    // called off here, or it could cut a later prompt short.
    hud_->cancelAutoHideEvent();
    return;
  }
  // isDropped keeps a type from waiting twice, so one erase is enough, and returning at once
  // avoids using the erased iterator. A type that is not found is ignored.
  for (auto it = promptWaitingList_.begin(); it != promptWaitingList_.end(); ++it) {
    if (it->type != type) continue;
    promptWaitingList_.erase(it);
    return;
  }
}

void KesPrompt::reset() {
  // The mask is null until the first use of the views. It has to leave the root view, or the old
  // one would stay there beside the new one.
  if (maskView_) maskView_->removeFromSuperview();
  maskView_.reset();
  hud_.reset();
  promptImageView_.reset();
  promptWaitingList_.clear();
  currentPromptInfo_.reset();
  isFirstBoot_ = true;
  playingNoDisturbing_ = false;
}

// --- Views ---

const std::shared_ptr<kes::ProgressHUD>& KesPrompt::hud() {
  makeViewsIfNeeded();
  return hud_;
}

const std::shared_ptr<kes::View>& KesPrompt::maskView() {
  makeViewsIfNeeded();
  return maskView_;
}

// Falls back to the application delegate's window when no window is key yet, and gives null if any
// link of the chain is absent. The pointer is not owned, so callers fetch it anew and do not keep
// it.
kes::View* KesPrompt::rootView() {
  kes::Application* application = kes::Application::sharedApplication();
  if (!application) return nullptr;
  kes::Window* window = application->keyWindow();
  if (!window && application->delegate()) window = application->delegate()->window();
  if (!window || !window->rootViewController()) return nullptr;
  return window->rootViewController()->view().get();
}

void KesPrompt::makeViewsIfNeeded() {
  // The panel stands for all three views: they are made together here and dropped together in
  // reset().
  if (hud_) return;
  maskView_ = std::make_shared<kes::View>(kes::Rect());
  maskView_->setBackgroundColor(kes::Color::clearColor());
  maskView_->setHidden(true);
  kes::View* root = rootView();
  hud_ = root ? std::make_shared<kes::ProgressHUD>(*root) : std::make_shared<kes::ProgressHUD>(kes::Rect());
  hud_->delegate = holder();
  maskView_->addSubview(hud_);
  promptImageView_ = std::make_shared<kes::ImageView>();
}

// The window may come after the first prompt, and screens pushed since the
// last prompt must not cover it: the mask goes on top of the current root view.
void KesPrompt::placeMaskOnRootView() {
  kes::View* root = rootView();
  // With no root view the mask stays out of any tree, and the prompt still runs its time.
  if (!root) return;
  if (maskView_->superview() == root) root->bringSubviewToFront(maskView_.get());
  else root->addSubview(maskView_);
}

// --- Geometry ---

kes::Rect KesPrompt::frameWithSize(double width, double height) const {
  // With the default centre (384, 512), a size of 243 by 170 gives x = floor(512 - 121.5) = 390
  // and y = 384 - 85 = 299. The floor keeps the edges on whole points.
  kes::Point centre = kPortraitRootCentre;
  if (kes::View* root = rootView()) centre = root->center();
  // The root view lies in the window's portrait space: its y is the screen's x.
  return {std::floor(centre.y - width * 0.5), std::floor(centre.x - height * 0.5), width, height};
}

kes::Size KesPrompt::getStringRect(const std::string& text) {
  return kes::Font::fontWithName("HelveticaNeue", kPanelFontSize).sizeWithText(text);
}

// --- Styles ---

void KesPrompt::disableUserInterAction() {
  // The mask takes the whole landscape screen, so nothing below it can be touched. Its centre is
  // read after the frame is set: (512, 384) puts the panel at (427, 324).
  maskView_->setFrame({0, 0, 1024, 768});
  const kes::Point centre = maskView_->center();
  hud_->setFrame({centre.x - 85, centre.y - 60, 170, 120});
  finishStyle();
}

void KesPrompt::setStyle_SingleLineText(kes::Size textSize) {
  // The panel grows with the text: 160 by 19 gives 224 by 88.
  setMaskAndFillingPanel(frameWithSize(textSize.width + 64, textSize.height + 69));
}

// A fixed size, as getStringRect measures a single line only; a longer text does not widen the
// mask.
void KesPrompt::setStyle_TwoLinesOfText() { setMaskAndFillingPanel(frameWithSize(223, 123)); }

void KesPrompt::setImagePrompt() { setMaskAndFillingPanel(frameWithSize(243, 170)); }

void KesPrompt::setSpecial() { setMaskAndFillingPanel(frameWithSize(80, 80)); }

// The panel lies inside the mask, so its origin is (0, 0) in the mask's own coordinates. Touches
// outside this small mask still reach the screen below.
void KesPrompt::setMaskAndFillingPanel(const kes::Rect& maskFrame) {
  maskView_->setFrame(maskFrame);
  hud_->setFrame({0, 0, maskFrame.width(), maskFrame.height()});
  finishStyle();
}

void KesPrompt::finishStyle() { hud_->setLabelFont(kes::Font::systemFontOfSize(kPanelFontSize)); }

// --- Text layouts ---

void KesPrompt::onlyLineTextPrompt(const std::string& text, double withMargin) {
  setStyle_SingleLineText(getStringRect(text));
  hud_->setMargin(withMargin);
  hud_->setMode(kes::ProgressHUDMode::TextOnly);
  hud_->setLabelText(text);
}

// The one picture view is reused, so it gets both the new image and that image's size each time.
void KesPrompt::imagePrompt(const std::string& text, double withMargin, const std::string& withImageName) {
  setImagePrompt();
  hud_->setMargin(withMargin);
  const kes::Image picture = kes::Image::imageNamed(withImageName);
  promptImageView_->setImage(picture);
  promptImageView_->setFrame({{0, 0}, picture.size()});
  hud_->setCustomView(promptImageView_);
  hud_->setMode(kes::ProgressHUDMode::CustomView);
  hud_->setLabelText(text);
}

// Sets no mode on purpose of the layout: the panel keeps the spinner mode that hudWasHidden
// restored, and the text joins the spinner.
void KesPrompt::preparePrompt(const std::string& text, double withMargin) {
  setSpecial();
  hud_->setMargin(withMargin);
  hud_->setLabelText(text);
}

void KesPrompt::twoLinesTextPrompt(const std::string& text, double withMargin) {
  setStyle_TwoLinesOfText();
  hud_->setMargin(withMargin);
  hud_->setMode(kes::ProgressHUDMode::TextOnly);
  hud_->setLabelText(text);
}

// --- By type ---

void KesPrompt::prepareMaskViewAndHudWithType(unsigned type, const kes::Json& subInfo) {
  // The cases are the numbers of KesPromptType, as a PromptEntity stores the plain number; a new
  // kind needs a case here too. Only types 8 and 10003 read the extra value.
  switch (type) {
    case 0: preparePrompt_WaitingViewOnly(); break;
    case 1: preparePrompt_WaitingViewOnlyForSpecial(); break;
    case 2: preparePrompt_NetWorkUnAccessable(); break;
    case 3: preparePrompt_ConnectionFailed(); break;
    case 4: preparePrompt_WifiConnected(); break;
    case 5: preparePrompt_IsUsing3GWLAN(); break;
    case 6: preparePrompt_TaskAddingSucceeded(); break;
    case 7: preparePrompt_TaskAddingFailed(); break;
    case 8: preparePrompt_TaskAddingNoDiskRoom(subInfo); break;
    case 9: preparePrompt_ImageSucceededDownloaded(); break;
    case 10: preparePrompt_ImageFailedDownloaded(); break;
    case 11: preparePrompt_CurrentIsNewVersion(); break;
    case 12: preparePrompt_ItIsTheLastPage(); break;
    case 13: preparePrompt_WriteRightContactInfo(); break;
    case 14: preparePrompt_WriteDescriptionInfo(); break;
    case 10000: preparePrompt_PlayBuffring(); break;
    case 10001: preparePrompt_PlayLoading(); break;
    case 10002: preparePrompt_PlayLocatingToHistoryPoint(); break;
    case 10003: preparePrompt_PlayNextEpisodeOnTheWay(subInfo); break;
    case 10004: preparePrompt_PlayAdviseToWaitForBuffering(); break;
    default: break;   // nothing shows, but the prompt holds the queue for its time
  }
}

// The spinner: hudWasHidden left the panel in spinner mode with empty texts.
void KesPrompt::preparePrompt_WaitingViewOnly() { disableUserInterAction(); }
// Unlike type 0 the mask is only 80 by 80, so the rest of the screen stays usable.
void KesPrompt::preparePrompt_WaitingViewOnlyForSpecial() { setSpecial(); }

void KesPrompt::preparePrompt_NetWorkUnAccessable() {
  imagePrompt("网络不可用，请检查后重试", 10, "NetworkUnavilable");
}
void KesPrompt::preparePrompt_ConnectionFailed() { onlyLineTextPrompt("无法获取数据，请稍后再试", 12); }
void KesPrompt::preparePrompt_WifiConnected() { imagePrompt("Wi-fi已连接", 10, "wifi.png"); }
void KesPrompt::preparePrompt_IsUsing3GWLAN() { twoLinesTextPrompt("正在使用3G网络，可能产生较大流量", 16); }
void KesPrompt::preparePrompt_TaskAddingSucceeded() { imagePrompt("下载任务添加成功！", 10, "succeed.png"); }
void KesPrompt::preparePrompt_TaskAddingFailed() { onlyLineTextPrompt("下载任务添加失败！", 12); }
void KesPrompt::preparePrompt_TaskAddingNoDiskRoom(const kes::Json& subInfo) {
  twoLinesTextPrompt(formatMissingSpace(subInfo), 12);
}
void KesPrompt::preparePrompt_ImageSucceededDownloaded() { imagePrompt("已成功保存到相册！", 10, "succeed.png"); }
void KesPrompt::preparePrompt_ImageFailedDownloaded() { onlyLineTextPrompt("图片保存失败!", 10); }
void KesPrompt::preparePrompt_CurrentIsNewVersion() { imagePrompt("当前已经是最新版本", 10, "succeed.png"); }
void KesPrompt::preparePrompt_ItIsTheLastPage() { onlyLineTextPrompt("已经是最后一页了", 10); }
void KesPrompt::preparePrompt_WriteRightContactInfo() { onlyLineTextPrompt("请您填写正确的联系方式", 10); }
void KesPrompt::preparePrompt_WriteDescriptionInfo() { onlyLineTextPrompt("需要填写问题描述", 10); }
void KesPrompt::preparePrompt_PlayBuffring() { preparePrompt("正在缓冲...", 10); }
void KesPrompt::preparePrompt_PlayLoading() { preparePrompt("正在加载...", 10); }
void KesPrompt::preparePrompt_PlayLocatingToHistoryPoint() { onlyLineTextPrompt("正在跳转到上次观看位置", 10); }
void KesPrompt::preparePrompt_PlayNextEpisodeOnTheWay(const kes::Json& subInfo) {
  // A value that is not a text leaves the second line empty rather than failing in get().
  const std::string episode = subInfo.is_string() ? subInfo.get<std::string>() : std::string();
  twoLinesTextPrompt("即将为您播放\n" + episode, 16);
}
void KesPrompt::preparePrompt_PlayAdviseToWaitForBuffering() {
  twoLinesTextPrompt("正在边下边看，\n建议等待一会观看", 16);
}
