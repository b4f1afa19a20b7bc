// The prompt panel inside the player view: one prompt at a time over the
// picture, asked for by type. Types 1 ("正在缓冲...") and 2 ("正在加载...") are
// a spinner with a text and stay until taken down; types 3 to 5 are text
// panels that may hide themselves after an interval. The player view owns
// one panel for its whole life; the panel builds each prompt afresh.
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "Platform/Foundation/JsonValue.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/ProgressHUD.h"
#include "Platform/UIKit/View.h"

enum PlayerIndicatorType : int {
  PlayerIndicatorNone = 0,
  PlayerIndicatorBuffering = 1,
  PlayerIndicatorLoading = 2,
  PlayerIndicatorJumping = 3,
  PlayerIndicatorWillPlay = 4,
  PlayerIndicatorDownloadedEnd = 5,
};

class PlayerIndicatorView : public kes::View, public kes::ProgressHUDDelegate {
 public:
  // Null without a superview (the player view, which also hosts text panels).
  static std::shared_ptr<PlayerIndicatorView> initWithSuperView(kes::View* superView);
  ~PlayerIndicatorView() override;

  // userinfo fills type 4's text ("" when it is not a text).
  void showIndicatorView(int type, double interval, const kes::Json& userinfo = nullptr);
  void hiddenIndicatorView();
  bool isShowing() const { return isShowing_; }
  int currentType() const { return currentType_; }
  std::shared_ptr<kes::ProgressHUD> hud() const { return hud_; }
  std::shared_ptr<kes::Label> titlelabel() const { return titlelabel_; }

  void hudWasHidden(kes::ProgressHUD& hud) override;

  static std::string textOfType(int type, const kes::Json& userinfo);

 private:
  explicit PlayerIndicatorView(kes::View* superView) : superView_(superView) {}
  void buildSpinner(int type);
  void buildText(int type, const kes::Json& userinfo);
  void placeCentred(kes::Size size);
  void resetAfterHide();

  std::shared_ptr<kes::ProgressHUD> hud_;
  bool isShowing_ = false;
  int currentType_ = PlayerIndicatorNone;
  kes::View* superView_ = nullptr;   // not owned
  std::shared_ptr<kes::ActivityIndicatorView> loadingAni_;
  std::shared_ptr<kes::Label> titlelabel_;
};
