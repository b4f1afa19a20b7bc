// The one place that shows short on-screen notices and the blocking wait
// spinner, chosen by a type number (0 to 14 general, 10000 to 10004 for
// playback). Prompts queue and show one at a time in a progress panel that
// lies in a clear mask view on the root view of the key window's root
// controller; the mask's frame is the part of the screen that swallows
// touches while a prompt shows (the whole screen for the spinner, type 0).
// A prompt hides itself after its time (2 s; type 0 stays until hidden) or
// when hidden by type. A type already waiting is not queued twice; while
// the player asks for quiet, types below 10000 are dropped; until the main
// screen's first-start check, type 2 is dropped.
//
// The queue lives on the main thread: a call from any other thread is
// carried there first. Without a window the queue works the same with its
// views off screen. The singleton lives for the whole process.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "Classes/Common/KesPromptType.h"
#include "Classes/Common/PromptEntity.h"
#include "Platform/Foundation/JsonValue.h"
#include "Platform/Graphics/Rect.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/ProgressHUD.h"
#include "Platform/UIKit/ProgressHUDDelegate.h"
#include "Platform/UIKit/View.h"

class KesPrompt : public kes::ProgressHUDDelegate {
 public:
  static KesPrompt& sharedInstance();
  KesPrompt(const KesPrompt&) = delete;
  KesPrompt& operator=(const KesPrompt&) = delete;

  static constexpr double kPromptSeconds = 2.0;
  static constexpr double kUntilHiddenSeconds = 2147483647.0;   // type 0

  // subInfo: the type's extra value (a number for type 8, a text for 10003), else null.
  void showPromptWithType(KesPromptType type, kes::Json subInfo = nullptr);
  void showPromptWithType(KesPromptType type, double forTime, kes::Json subInfo);
  // Hides the prompt on screen when it has the type and is not already
  // fading out, else drops the first waiting prompt of the type (so two
  // screens that each show and hide the spinner leave none behind).
  void hidePromptWithType(KesPromptType type);
  // Ends the start-up hold of type 2; false then shows type 2 at once.
  void firstBootPrompt(bool networkOrTasksAvailable);
  bool playingNoDisturbing() const { return playingNoDisturbing_; }
  void setPlayingNoDisturbing(bool quiet);

  void hudWasHidden(kes::ProgressHUD& hud) override;

  // --- Looking in (main thread) ---
  const std::shared_ptr<kes::ProgressHUD>& hud();
  const std::shared_ptr<kes::View>& maskView();
  const std::deque<PromptEntity>& promptWaitingList() const { return promptWaitingList_; }
  const std::optional<PromptEntity>& currentPromptInfo() const { return currentPromptInfo_; }
  bool isFirstBoot() const { return isFirstBoot_; }

  // A rectangle of the size centred on the landscape screen.
  kes::Rect frameWithSize(double width, double height) const;
  // The size of one line of text in the prompts' measuring font.
  static kes::Size getStringRect(const std::string& text);

  // Back to the state of creation with fresh views (tests only).
  void reset();

 private:
  KesPrompt() = default;
  static std::shared_ptr<KesPrompt>& holder();

  void showOnMainThread(unsigned type, double forTime, kes::Json subInfo);
  void hideOnMainThread(unsigned type);
  bool isDropped(unsigned type) const;
  void showFirstWaitingPrompt();
  bool isPromptInfoInWaittingList(unsigned type) const;
  void makeViewsIfNeeded();
  void placeMaskOnRootView();
  static kes::View* rootView();

  // --- By type ---
  void prepareMaskViewAndHudWithType(unsigned type, const kes::Json& subInfo);
  void preparePrompt_WaitingViewOnly();
  void preparePrompt_WaitingViewOnlyForSpecial();
  void preparePrompt_NetWorkUnAccessable();
  void preparePrompt_ConnectionFailed();
  void preparePrompt_WifiConnected();
  void preparePrompt_IsUsing3GWLAN();
  void preparePrompt_TaskAddingSucceeded();
  void preparePrompt_TaskAddingFailed();
  void preparePrompt_TaskAddingNoDiskRoom(const kes::Json& subInfo);
  void preparePrompt_ImageSucceededDownloaded();
  void preparePrompt_ImageFailedDownloaded();
  void preparePrompt_CurrentIsNewVersion();
  void preparePrompt_ItIsTheLastPage();
  void preparePrompt_WriteRightContactInfo();
  void preparePrompt_WriteDescriptionInfo();
  void preparePrompt_PlayBuffring();
  void preparePrompt_PlayLoading();
  void preparePrompt_PlayLocatingToHistoryPoint();
  void preparePrompt_PlayNextEpisodeOnTheWay(const kes::Json& subInfo);
  void preparePrompt_PlayAdviseToWaitForBuffering();

  // --- Text layouts ---
  void onlyLineTextPrompt(const std::string& text, double withMargin);
  void imagePrompt(const std::string& text, double withMargin, const std::string& withImageName);
  void preparePrompt(const std::string& text, double withMargin);
  void twoLinesTextPrompt(const std::string& text, double withMargin);

  // --- Styles ---
  void disableUserInterAction();
  void setStyle_SingleLineText(kes::Size textSize);
  void setStyle_TwoLinesOfText();
  void setImagePrompt();
  void setSpecial();
  void setMaskAndFillingPanel(const kes::Rect& maskFrame);
  void finishStyle();

  std::shared_ptr<kes::ProgressHUD> hud_;
  std::shared_ptr<kes::View> maskView_;
  std::shared_ptr<kes::ImageView> promptImageView_;   // the panel's picture, reused
  std::deque<PromptEntity> promptWaitingList_;
  std::optional<PromptEntity> currentPromptInfo_;
  bool currentIsFading_ = false;   // hidden by type and fading out: a later hide is for a waiting one
  bool isFirstBoot_ = true;
  bool playingNoDisturbing_ = false;
};
