/*
 * Checks when controllers load their views and in what order appearance calls arrive as a
 * navigation stack or a modal changes. Controllers write "name.event" into one shared journal, so
 * calls from different controllers can be compared as a single sequence. The fixture puts an empty
 * NavigationController at the root of a key window. Animated changes finish only when the run
 * loop's virtual clock is advanced.
 */
#include <string>
#include <vector>

#include "Platform/UIKit/NavigationController.h"
#include "UIKitTestSupport.h"

namespace kes {
namespace {

using testing::VirtualClockTest;

// Outlives the tests, so SetUp empties it; otherwise one test's entries would show up in the next.
std::vector<std::string> journal;

class Recorded : public ViewController {
 public:
  explicit Recorded(std::string name) : name_(std::move(name)) {}
  int loads = 0;
  void viewDidLoad() override {
    ++loads;
    journal.push_back(name_ + ".didLoad");
  }
  void viewWillAppear(bool) override { journal.push_back(name_ + ".willAppear"); }
  void viewDidAppear(bool) override { journal.push_back(name_ + ".didAppear"); }
  void viewWillDisappear(bool) override { journal.push_back(name_ + ".willDisappear"); }
  void viewDidDisappear(bool) override { journal.push_back(name_ + ".didDisappear"); }

 private:
  std::string name_;
};

class ControllerTest : public VirtualClockTest {
 protected:
  void SetUp() override {
    VirtualClockTest::SetUp();
    journal.clear();
    window = std::make_shared<Window>(Screen::mainScreen().bounds());
    nav = std::make_shared<NavigationController>();
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
  }
  std::shared_ptr<Window> window;
  std::shared_ptr<NavigationController> nav;
};

TEST_F(ControllerTest, ViewLoadsLazilyAndOnce) {
  auto c = std::make_shared<Recorded>("a");
  EXPECT_FALSE(c->isViewLoaded());
  EXPECT_EQ(c->loads, 0);
  // The first view() loads the view and the second returns it again, so the count stays at 1.
  auto& v = c->view();
  c->view();
  EXPECT_EQ(c->loads, 1);
  // The view has the full landscape size although it was never put in a window.
  EXPECT_EQ(v->frame(), Rect(0, 0, 1024, 768));
  EXPECT_EQ(v->viewController(), c.get());
  EXPECT_TRUE(c->shouldAutorotateToInterfaceOrientation(InterfaceOrientation::LandscapeLeft));
  EXPECT_FALSE(c->shouldAutorotateToInterfaceOrientation(InterfaceOrientation::Portrait));
}

TEST_F(ControllerTest, PushAndPopWithoutAnimationCallAppearanceInOrder) {
  auto a = std::make_shared<Recorded>("a"), b = std::make_shared<Recorded>("b");
  nav->pushViewController(a, false);
  nav->pushViewController(b, false);
  nav->popViewControllerAnimated(false);
  // In a change the new view loads first, then both "will" calls come before both "did" calls,
  // with the leaving controller ahead each time. On the way back "a" is not loaded again.
  const std::vector<std::string> want = {
      "a.didLoad", "a.willAppear", "a.didAppear",
      "b.didLoad", "a.willDisappear", "b.willAppear", "a.didDisappear", "b.didAppear",
      "b.willDisappear", "a.willAppear", "b.didDisappear", "a.didAppear"};
  EXPECT_EQ(journal, want);
  EXPECT_EQ(nav->topViewController(), a);
  // The covered view is taken out of the hierarchy, so just the top controller's view is there.
  ASSERT_EQ(nav->view()->subviews().size(), 1u);
  EXPECT_EQ(nav->view()->subviews()[0], a->view());
  EXPECT_EQ(b->navigationController(), nullptr);
  EXPECT_EQ(a->navigationController(), nav.get());
}

TEST_F(ControllerTest, AnimatedPushSlidesAndFinishesAppearanceAtTheEnd) {
  auto a = std::make_shared<Recorded>("a"), b = std::make_shared<Recorded>("b");
  nav->pushViewController(a, false);
  journal.clear();
  nav->pushViewController(b, true);
  // The exact list shows that neither "did" call has come yet; they wait for the slide to end.
  EXPECT_EQ(journal, (std::vector<std::string>{"b.didLoad", "a.willDisappear", "b.willAppear"}));
  // It starts one screen width to the right, just out of sight.
  EXPECT_EQ(b->view()->presentationFrame().x(), 1024);
  RunLoop::main().advance(NavigationController::kSlideDuration);
  EXPECT_EQ(journal.back(), "b.didAppear");
  EXPECT_EQ(b->view()->presentationFrame().x(), 0);
  ASSERT_EQ(nav->view()->subviews().size(), 1u);
  EXPECT_EQ(nav->view()->subviews()[0], b->view());
}

TEST_F(ControllerTest, PopToRootPopToAndReplacedStack) {
  auto a = std::make_shared<Recorded>("a"), b = std::make_shared<Recorded>("b");
  auto c = std::make_shared<Recorded>("c"), d = std::make_shared<Recorded>("d");
  nav->setViewControllers({a, b, c});
  EXPECT_EQ(nav->topViewController(), c);
  // Returns what was removed; the target itself stays on the stack.
  EXPECT_EQ(nav->popToViewController(b.get(), false), (std::vector<std::shared_ptr<ViewController>>{c}));
  // "d" is not on the stack, so nothing is popped; "b" is still there for the pop to the root
  // below.
  EXPECT_TRUE(nav->popToViewController(d.get(), false).empty());
  nav->pushViewController(d, false);
  // The removed controllers come in stack order, bottom first.
  EXPECT_EQ(nav->popToRootViewControllerAnimated(false),
            (std::vector<std::shared_ptr<ViewController>>{b, d}));
  EXPECT_EQ(nav->viewControllers(), (std::vector<std::shared_ptr<ViewController>>{a}));
  EXPECT_EQ(nav->popViewControllerAnimated(false), nullptr);   // the root stays
  // A stack without the detail pages, order kept.
  nav->setViewControllers({a, b, c});
  // A copy is edited and handed back whole; erasing index 1 drops "b" from a, b, c.
  auto copy = nav->viewControllers();
  copy.erase(copy.begin() + 1);
  nav->setViewControllers(copy);
  EXPECT_EQ(nav->viewControllers(), (std::vector<std::shared_ptr<ViewController>>{a, c}));
  // The last subview is the topmost one, so "c" is what the user sees.
  EXPECT_EQ(nav->view()->subviews().back(), c->view());
}

TEST_F(ControllerTest, ModalCoversTheRootViewUntilDismissed) {
  auto a = std::make_shared<Recorded>("a"), player = std::make_shared<Recorded>("p");
  nav->pushViewController(a, false);
  a->presentModalViewController(player, false);
  // Presented from "a", yet placed in the root controller's view, so it covers the whole screen
  // and not just the page.
  EXPECT_EQ(player->view()->superview(), nav->view().get());
  EXPECT_EQ(player->view()->frame(), Rect(0, 0, 1024, 768));
  EXPECT_EQ(a->modalViewController(), player);
  // Called on the presented controller itself; the presenter still has to forget it and appear
  // again.
  player->dismissModalViewControllerAnimated(false);
  EXPECT_EQ(player->view()->superview(), nullptr);
  EXPECT_EQ(a->modalViewController(), nullptr);
  EXPECT_EQ(journal.back(), "a.didAppear");
}

}  // namespace
}  // namespace kes
