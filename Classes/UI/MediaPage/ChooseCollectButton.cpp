/*
 * Gives an episode button its look and turns its taps into requests to the host. showType, channel
 * and data have to be set before createbutton, which reads them to choose the images, the title
 * layout and the tap handler. A watch tap reaches the host directly or after the resolver has
 * answered; a download tap reaches it after the network and list checks. The download list decides
 * on the taken look, both at creation and in updateBkGroundToPressed.
 */
#include "Classes/UI/MediaPage/ChooseCollectButton.h"

#include "Classes/Download/DownloadManager.h"
#include "Classes/Common/KesPrompt.h"
#include "Classes/UI/MediaPage/MediaPageTaskBaseInfoEntity.h"
#include "Classes/UI/Player/PlayLinkResolver.h"
#include "Classes/Utility/CurrentNetType.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Graphics/Font.h"

namespace {
// The greys are 82/256 for a normal title and 177/256, which is paler, for a taken one.
constexpr double kTitleGrey = 0.3203125;
constexpr double kDownedGrey = 0.69140625;
kes::Color grey(double g) { return {g, g, g, 1}; }
}  // namespace

ChooseCollectButton::ChooseCollectButton(const kes::Rect& frame) : kes::Button(frame) {}

ChooseCollectButton::~ChooseCollectButton() {
  // The prompt is shared by the whole app, so it is hidden only if this button's own look-up is
  // still running.
  if (kspDistribute && kspDistribute->isResolving()) KesPrompt::sharedInstance().hidePromptWithType(KesPromptType::Waiting);
}

std::shared_ptr<ChooseCollectButton> ChooseCollectButton::self() {
  return std::static_pointer_cast<ChooseCollectButton>(shared_from_this());
}

bool ChooseCollectButton::isMovieInDownloadList(const std::string& hashId) {
  return DownloadManager::sharedInstance().isMovieInDownloadList(hashId);
}

void ChooseCollectButton::createbutton(const std::string& lastPlayedHashId) {
  // showType starts at 0, so a button whose type was not set stays bare and gets no tap handler.
  if (showType != kWatch && showType != kDownload) return;
  setBackgroundColor(kes::Color::clearColor());
  setBackgroundImage(kes::Image::imageNamed(isVariety() ? "sel_variety" : "sel_item"), kes::ControlStateNormal);
  setBackgroundImage(kes::Image::imageNamed(isVariety() ? "sel_variety_press" : "sel_item_press"),
                     kes::ControlStateHighlighted);
  if (isVariety()) {
    titleLabel().setFont(kes::Font::fontWithName("HelveticaNeue", 15));
    titleLabel().setLineBreakMode(kes::LineBreakMode::WordWrap);
    titleLabel().setNumberOfLines(2);
    setContentHorizontalAlignment(kes::ControlContentHorizontalAlignment::Left);
    setContentVerticalAlignment(kes::ControlContentVerticalAlignment::Top);
    setContentEdgeInsets({9, 14, 0, 10});
  } else {
    titleLabel().setFont(kes::Font::fontWithName("HelveticaNeue", 18));
  }
  setTitleColor(grey(kTitleGrey), kes::ControlStateNormal);
  setTitleColor(grey(kTitleGrey), kes::ControlStateHighlighted);
  std::weak_ptr<kes::View> weakSelf = weak_from_this();
  if (showType == kWatch) {
    // The handler captures a plain this; a shared pointer stored in the button's own handler would
    // keep the button alive for good.
    addTarget(weakSelf, kes::ControlEventTouchUpInside, [this](kes::Control&) { buttonPressDown(); });
    // The empty check matters: without a last-played episode, a task with an empty hashid would
    // otherwise match and turn orange.
    if (data && !lastPlayedHashId.empty() && data->hashid == lastPlayedHashId) {
      setTitleColor(kes::Color::orangeColor(), kes::ControlStateNormal);
      setTitleColor(kes::Color::orangeColor(), kes::ControlStateHighlighted);
    }
    return;
  }
  setExclusiveTouch(true);
  addTarget(weakSelf, kes::ControlEventTouchUpInside, [this](kes::Control&) { buttonDownloadPressDown(); });
  if (data && isMovieInDownloadList(data->hashid)) applyDownedLook();
}

void ChooseCollectButton::applyDownedLook() {
  kes::Image downed = kes::Image::imageNamed("sel_item_downed");
  if (isVariety()) downed = downed.stretchableImageWithLeftCapWidth(40, 10);
  // Both states get the same image, so a press shows no change. The button still receives taps;
  // buttonDownloadPressDown turns them away through the list check.
  setBackgroundImage(downed, kes::ControlStateNormal);
  setBackgroundImage(downed, kes::ControlStateHighlighted);
  setTitleColor(grey(kDownedGrey), kes::ControlStateNormal);
  setTitleColor(grey(kDownedGrey), kes::ControlStateHighlighted);
  isDowned = true;
}

// Works in one direction only: a task that has left the list does not get its normal look back.
void ChooseCollectButton::updateBkGroundToPressed() {
  if (data && isMovieInDownloadList(data->hashid)) applyDownedLook();
}

void ChooseCollectButton::buttonPressDown() {
  if (!data) return;
  if (PlayLinkResolver::needsLink(*data)) {
    downKsp();
    return;
  }
  if (auto host = mediaViewDelegate.lock()) host->mediaTaskWatchClicked(data);
}

// The wait prompt stays up until the link answers; a failure says so.
void ChooseCollectButton::downKsp() {
  // Shown before resolve starts, so that an immediate answer hides a prompt that is already up.
  KesPrompt::sharedInstance().showPromptWithType(KesPromptType::Waiting, 10000, nullptr);
  if (!kspDistribute) kspDistribute = std::make_shared<PlayLinkResolver>();
  std::weak_ptr<ChooseCollectButton> weak = self();
  kspDistribute->resolve(data, [weak](bool playable) {
    // Hidden before the button is checked, because the prompt has to go even when the button no
    // longer exists.
    KesPrompt::sharedInstance().hidePromptWithType(KesPromptType::Waiting);
    auto button = weak.lock();
    if (!button) return;
    if (!playable) {
      PlayLinkResolver::tellFailure();
      return;
    }
    if (auto host = button->mediaViewDelegate.lock()) host->mediaTaskWatchClicked(button->data);
  });
}

void ChooseCollectButton::buttonDownloadPressDown() {
  if (!data) return;
  if (!CurrentNetType::netWorkAccessable()) {
    KesPrompt::sharedInstance().showPromptWithType(KesPromptType::NoNetwork);
    return;
  }
  if (isMovieInDownloadList(data->hashid)) {
    kes::Log::line("can show download manager");
    return;
  }
  // The look is not changed here. The host also receives the button, whose updateBkGroundToPressed
  // applies the taken look once the task is listed.
  if (auto host = mediaViewDelegate.lock()) host->mediaTaskDownloadClicked(data, self());
}
