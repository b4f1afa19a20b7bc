/*
 * Shows a short message as a toast on top of the key window's root view. The factory builds the
 * label and attaches the toast, an optional accessory view then shifts the label right, and
 * showFor() lifts the toast, fades it out and detaches it. The timed steps hold the toast weakly
 * until the fade begins, so the superview's reference is what keeps it alive when the caller drops
 * its own.
 */
#include "Classes/Download/KesNotifier.h"

#include <algorithm>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/ApplicationDelegate.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/ViewController.h"
#include "Platform/UIKit/Window.h"

namespace {

// Tries the key window first and the application delegate's window second. Returns null when there
// is no window or no root controller; initWithTitle() then still returns a toast, attached to
// nothing.
kes::View* rootView() {
  kes::Application* application = kes::Application::sharedApplication();
  kes::Window* window = application ? application->keyWindow() : kes::Window::keyWindow();
  if (!window && application && application->delegate()) window = application->delegate()->window();
  if (!window || !window->rootViewController()) return nullptr;
  return window->rootViewController()->view().get();
}

}  // namespace

KesNotifier::KesNotifier(const kes::Rect& frame) : kes::View(frame) {}

std::shared_ptr<KesNotifier> KesNotifier::initWithTitle(const std::string& title, const kes::Rect& andFrame) {
  auto toast = std::make_shared<KesNotifier>(andFrame);
  toast->textLabel = std::make_shared<kes::Label>(kes::Rect(8, 12, andFrame.width(), 20));
  kes::Label& label = *toast->textLabel;
  label.setFont(kes::Font::fontWithName("HelveticaNeue", 16));
  label.setTextColor(kes::Color::whiteColor());
  label.setBackgroundColor(kes::Color::clearColor());
  // The text's own shadow: a layer shadow here would shade the label's box.
  label.setShadowColor(kes::Color::blackColor());
  label.setShadowOffset({0, -0.5});
  toast->addSubview(toast->textLabel);
  // Has to come after the label is made, since setTitle() writes straight into it.
  toast->setTitle(title);
  if (kes::View* root = rootView()) root->addSubview(toast);
  return toast;
}

// Adds 150 points to the measured name for the fixed text and margins, caps the width at 310 and
// centres it on a 1024-wide screen. A name 100 wide gives width 250 at x 387; one 200 wide would
// need 350, so it gets 310 at x 357.
kes::Rect KesNotifier::taskAddedFrame(const std::string& mediaName) {
  double width = 150;
  if (!mediaName.empty())
    width = std::min(310.0, kes::Font::fontWithName("Helvetica", 16).sizeWithText(mediaName).width + 150);
  return {(1024 - width) / 2, 251, width, 35};
}

std::shared_ptr<KesNotifier> KesNotifier::showTaskAdded(const std::string& mediaName) {
  auto toast = initWithTitle("已成功添加 " + mediaName, taskAddedFrame(mediaName));
  toast->setAccessoryView(std::make_shared<kes::ImageView>(kes::Image::imageNamed("NotifyCheck.png")));
  toast->showFor(kTaskAddedSeconds);
  return toast;
}

void KesNotifier::setTitle(const std::string& title) {
  title_ = title;
  textLabel->setText(title);
}

// Replaces the current accessory; null just removes it and moves the label back to the left. In
// both cases the label's right edge ends at the toast's width.
void KesNotifier::setAccessoryView(std::shared_ptr<kes::View> view) {
  if (auto current = accessoryView()) current->removeFromSuperview();
  const double width = frame().width();
  if (!view) {
    textLabel->setFrame({8, 12, width - 8, 20});
    return;
  }
  view->setTag(kAccessoryTag);
  const kes::Size size = view->frame().size;
  // Centres the view vertically, one point low: 20 high in a 35-high toast gives y 8.5.
  view->setFrame({12, (frame().height() - size.height) / 2 + 1, size.width, size.height});
  addSubview(view);
  textLabel->setFrame({38, 12, width - 38, 20});
}

// The time counts from this call and so includes the rise. The target frame is computed now, 40
// points up, for example from y 251 to 211.
void KesNotifier::showFor(double seconds) {
  std::weak_ptr<kes::View> self = shared_from_this();
  const kes::Rect risen = frame().offsetBy(0, -40);
  kes::View::animate(kRiseSeconds, [self, risen] {
    if (auto toast = self.lock()) toast->setFrame(risen);
  });
  kes::RunLoop::main().schedule(seconds, false, [self] {
    auto toast = self.lock();
    if (!toast) return;
    // The animation block holds the toast strongly, while the completion looks it up again and
    // detaches it if it still exists.
    kes::View::animate(
        kFadeSeconds, [toast] { toast->setAlpha(0); },
        [self](bool) {
          if (auto gone = self.lock()) gone->removeFromSuperview();
        });
  });
}

// The grey strip is a fixed 640 wide and starts 4 points down, leaving the top edge unpainted; the
// clip cuts it to the area being drawn, and the restore keeps that clip from affecting later
// drawing.
void KesNotifier::draw(kes::Canvas& canvas, const kes::Rect& rect) {
  canvas.save();
  canvas.clipToRect(rect);
  canvas.fillRect({0, 4, 640, 36}, kes::Color::rgb255(99, 99, 99));
  canvas.restore();
}
