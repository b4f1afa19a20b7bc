// A small toast bar: a grey strip with a white text and an optional picture
// at its left, which rises 40 points, stays a while and fades out. It adds
// itself to the view of the key window's root controller and is removed from
// it by its own fade-out; nobody else keeps it. The download manager shows
// one when a task was added. Main thread.
#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/View.h"

class KesNotifier : public kes::View {
 public:
  static constexpr double kRiseSeconds = 0.3;
  static constexpr double kFadeSeconds = 0.4;
  static constexpr double kTaskAddedSeconds = 1.2;
  static constexpr int kAccessoryTag = 1;

  static std::shared_ptr<KesNotifier> initWithTitle(const std::string& title, const kes::Rect& andFrame);
  // The task-added toast for a task of that name, shown at once.
  static std::shared_ptr<KesNotifier> showTaskAdded(const std::string& mediaName);
  static kes::Rect taskAddedFrame(const std::string& mediaName);

  explicit KesNotifier(const kes::Rect& frame);
  const std::string& title() const { return title_; }
  void setTitle(const std::string& title);
  std::shared_ptr<kes::View> accessoryView() { return viewWithTag(kAccessoryTag); }
  void setAccessoryView(std::shared_ptr<kes::View> view);
  void showFor(double seconds);

  void draw(kes::Canvas& canvas, const kes::Rect& rect) override;

  std::shared_ptr<kes::Label> textLabel;

 private:
  std::string title_;
};
