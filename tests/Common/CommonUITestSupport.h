// Shared set-up of the shared-screen-part tests: the main loop on this
// thread with a virtual clock, an application whose key window has a plain
// landscape root controller, taps and drags in screen points, and
// screenshots written under the build folder for a person to open.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UIKit/Animator.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Screen.h"
#include "Platform/UIKit/ViewController.h"
#include "Platform/UIKit/Window.h"
#include "tests/support/WindowTest.h"

namespace commonui {

class WindowDelegate : public kes::ApplicationDelegate {
 public:
  kes::Window* window() const override { return shown.get(); }
  std::shared_ptr<kes::Window> shown;
};

class ScreenTest : public kes::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    delegate->shown = window;
    application = std::make_unique<kes::Application>(delegate);
  }
  void TearDown() override {
    application.reset();
    WindowTest::TearDown();
  }

  void settle(double seconds = 0.5) { kes::RunLoop::main().advance(seconds); }

  int press(kes::Point p) { return window->touchDown(p); }
  void drag(kes::Point from, const std::vector<kes::Point>& through, kes::Point to) {
    const int id = window->touchDown(from);
    ASSERT_GE(id, 0) << "nothing took the touch at " << from;
    for (kes::Point p : through) window->touchMove(id, p);
    window->touchMove(id, to);
    window->touchUp(id, to);
  }

  // Renders the screen and writes it as tests/Common/<name>.png.
  kes::Image shoot(const std::string& name) {
    const kes::Image shot = window->renderScreen();
    const auto folder = std::filesystem::path(KES_BINARY_DIR) / "tests" / "Common";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(shot.writePng((folder / (name + ".png")).string())) << name;
    return shot;
  }

  std::shared_ptr<WindowDelegate> delegate = std::make_shared<WindowDelegate>();
  std::unique_ptr<kes::Application> application;
};

// Pixels in the area that are far from the background colour.
inline int pixelsUnlike(const kes::Image& image, const kes::Rect& area, kes::Color background,
                        double distance = 0.25) {
  int count = 0;
  for (int y = static_cast<int>(area.minY()); y < area.maxY(); ++y)
    for (int x = static_cast<int>(area.minX()); x < area.maxX(); ++x) {
      const kes::Color c = image.pixelAt(x, y);
      const double d = std::abs(c.red - background.red) + std::abs(c.green - background.green) +
                       std::abs(c.blue - background.blue);
      if (d > distance) ++count;
    }
  return count;
}

// The smallest rectangle holding every pixel of the area unlike the background.
inline kes::Rect inkBounds(const kes::Image& image, const kes::Rect& area, kes::Color background,
                           double distance = 0.25) {
  double minX = 1e9, minY = 1e9, maxX = -1, maxY = -1;
  for (int y = static_cast<int>(area.minY()); y < area.maxY(); ++y)
    for (int x = static_cast<int>(area.minX()); x < area.maxX(); ++x) {
      const kes::Color c = image.pixelAt(x, y);
      const double d = std::abs(c.red - background.red) + std::abs(c.green - background.green) +
                       std::abs(c.blue - background.blue);
      if (d <= distance) continue;
      minX = std::min<double>(minX, x);
      minY = std::min<double>(minY, y);
      maxX = std::max<double>(maxX, x);
      maxY = std::max<double>(maxY, y);
    }
  if (maxX < 0) return {};
  return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

}  // namespace commonui
