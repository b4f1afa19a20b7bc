// The progress panel behind the on-screen prompts: a spinner, a picture
// (any custom view) or nothing, above a white centred text of as many lines
// as it needs (broken at words and at "\n") and a smaller detail text. The
// whole area is filled with the package picture "promptBg.png" stretched by
// 20-point caps, or a dark rounded box when the picture is missing; the
// margin keeps the content off the edges and narrows the room for text.
// It fades in when shown and out when hidden; once a hide has finished the
// delegate hears hudWasHidden(). A hide after a delay is scheduled on the
// main run loop whatever thread asks, and cancelAutoHideEvent() (also from
// any thread) drops a pending one; hiding the panel drops it too, so a late
// timer never hides the next prompt.
//
// Main thread only, except hide(animated, delay) and cancelAutoHideEvent().
// Make panels with std::make_shared. The panel owns its labels, spinner and
// custom view; the delegate is not retained.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Foundation/Timer.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UIKit/ProgressHUDDelegate.h"
#include "Platform/UIKit/View.h"

namespace kes {

class ActivityIndicatorView;
class Label;

enum class ProgressHUDMode { Spinner = 0, CustomView = 1, TextOnly = 2 };

class ProgressHUD : public View {
 public:
  // A panel over the view: its frame is the view's bounds. Hidden until shown.
  explicit ProgressHUD(const View& view);
  explicit ProgressHUD(const Rect& frame);
  ~ProgressHUD() override;

  std::weak_ptr<ProgressHUDDelegate> delegate;   // not retained

  ProgressHUDMode mode() const { return mode_; }
  void setMode(ProgressHUDMode mode);
  const std::string& labelText() const;
  void setLabelText(const std::string& text);
  const std::string& detailsLabelText() const;
  void setDetailsLabelText(const std::string& text);
  const Font& labelFont() const;
  void setLabelFont(const Font& font);
  const Font& detailsLabelFont() const;
  void setDetailsLabelFont(const Font& font);
  double margin() const { return margin_; }   // 20 unless set
  void setMargin(double margin);
  const std::shared_ptr<View>& customView() const { return customView_; }
  void setCustomView(std::shared_ptr<View> view);

  void show(bool animated);
  void hide(bool animated);
  void hide(bool animated, double afterDelay);   // any thread
  void cancelAutoHideEvent();                     // any thread
  bool isShowing() const { return showing_; }
  // A delayed hide is waiting (main thread's view of it).
  bool hasPendingAutoHide() const { return autoHideTimer_ != nullptr; }

  static constexpr double kFadeSeconds = 0.3;
  static constexpr double kDefaultMargin = 20;
  static constexpr double kContentGap = 4;

  // The rectangles the content takes, for the current texts and mode.
  Rect indicatorFrame() const;
  Rect labelFrame() const;
  Rect detailsLabelFrame() const;

  void layoutSubviews() override;
  void draw(Canvas& canvas, const Rect& rect) override;

 private:
  struct Column {
    Size indicator, label, details;
    double top = 0;
  };
  Column column() const;
  View* indicator() const;
  void finishHide();
  void dropAutoHide();

  ProgressHUDMode mode_ = ProgressHUDMode::Spinner;
  double margin_ = kDefaultMargin;
  std::shared_ptr<ActivityIndicatorView> spinner_;
  std::shared_ptr<Label> label_;
  std::shared_ptr<Label> detailsLabel_;
  std::shared_ptr<View> customView_;
  bool showing_ = false;
  std::atomic<uint64_t> autoHideToken_{0};
  std::shared_ptr<Timer> autoHideTimer_;
};

}  // namespace kes
