// A modal question or message: an optional title (no title and an empty
// one differ: the empty one keeps its line), a message and buttons. The
// cancel button, when given, has index 0 and the other buttons follow in
// order. show() lays the alert over the whole key window, above every
// screen, on a dimming mask that takes every touch outside it; a button tap
// tells the delegate the index and dismisses the alert, as does
// dismissWithClickedButtonIndex() from code. Dismissal is immediate.
//
// Main thread only. Make alerts with std::make_shared. While shown, the
// window holds the alert (the caller may let go of it); the delegate is not
// retained.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/UIKit/AlertViewDelegate.h"
#include "Platform/UIKit/View.h"

namespace kes {

class Button;
class Label;

class AlertView : public View {
 public:
  AlertView(std::optional<std::string> title, const std::string& message, std::weak_ptr<AlertViewDelegate> delegate,
            std::optional<std::string> cancelButtonTitle, const std::vector<std::string>& otherButtonTitles);
  ~AlertView() override;

  std::weak_ptr<AlertViewDelegate> delegate;   // not retained

  const std::optional<std::string>& title() const { return title_; }
  void setTitle(std::optional<std::string> title);
  const std::string& message() const { return message_; }
  void setMessage(const std::string& message);

  // Returns the new button's index.
  int addButtonWithTitle(const std::string& title);
  int numberOfButtons() const { return static_cast<int>(buttonTitles_.size()); }
  std::string buttonTitleAtIndex(int index) const;
  int cancelButtonIndex() const { return cancelIndex_; }   // -1 without a cancel button
  int firstOtherButtonIndex() const;                       // -1 without other buttons

  void show();
  bool isVisible() const { return mask_.lock() != nullptr; }
  void dismissWithClickedButtonIndex(int buttonIndex, bool animated);

  // The button with an index, once the alert is shown (for tests and hosts).
  std::shared_ptr<Button> buttonAtIndex(int index) const;

  static constexpr double kWidth = 284;

  void layoutSubviews() override;
  void draw(Canvas& canvas, const Rect& rect) override;

 private:
  void buildContent();
  void buttonTapped(int index);
  double contentHeight() const;
  Rect buttonFrame(int position, int count, double top) const;

  std::optional<std::string> title_;
  std::string message_;
  std::vector<std::string> buttonTitles_;
  int cancelIndex_ = -1;
  std::shared_ptr<Label> titleLabel_;
  std::shared_ptr<Label> messageLabel_;
  std::vector<std::shared_ptr<Button>> buttons_;   // by index
  // Held by the window, not by the alert: the mask holds the alert, and an
  // alert that held its mask back would never be freed if not dismissed.
  std::weak_ptr<View> mask_;
};

}  // namespace kes
