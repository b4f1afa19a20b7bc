// The right slide-in menu over the main screen: opening and closing with
// the overlay, the channel rows and their order, a chosen row reaching the
// main screen, the download badge counted from the download table, and
// labels shortened by whole characters.
#include <gtest/gtest.h>

#include "Classes/Download/DBServiceMediaDownload.h"
#include "Classes/Download/DownloadTaskBaseInfoEntity.h"
#include "Classes/UI/MainView/ChannelDelegate.h"
#include "Classes/UI/MainView/MainViewControllerBase.h"
#include "Classes/UI/MainView/Menu/ButtonBadge.h"
#include "Classes/UI/MainView/Menu/ChannelMenuButton.h"
#include "Classes/UI/MainView/Menu/ChannelMenuView.h"
#include "Classes/UI/MainView/Menu/DismissButton.h"
#include "Classes/UI/MainView/Menu/DownloadAndHistoryView.h"
#include "Classes/UI/MainView/Menu/KesLabel.h"
#include "Classes/UI/MainView/Menu/NavigationButton.h"
#include "Classes/UI/MainView/Menu/RightMenuView.h"
#include "Classes/UI/MainView/MenuManager.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/WindowTest.h"

namespace {

// It plays both roles the menu talks to and only records the calls, so a test can check which key
// arrived and how often without building the real main screen.
struct FakeMainScreen : MainViewControllerBase, ChannelDelegate {
  std::vector<std::string> keys;
  int history = 0, settings = 0;
  void sendChannelKey(const std::string& key) override { keys.push_back(key); }
  void delayForMoveHistoryLeft() override { ++history; }
  void createSettingView() override { ++settings; }
};

class RightMenu : public kes::testing::WindowTest {
 protected:
  // The temporary home is a member and is in place before SetUp runs, so the new manager is
  // created inside it. The manager has to be reset before the main screen is assigned, or the
  // assignment would go to the discarded instance.
  void SetUp() override {
    WindowTest::SetUp();
    MenuManager::resetSharedInstance();
    MenuManager::sharedInstance()->mainViewController = main;
    button = NavigationButton::create();
    button->setSuperView(root->view());
    screen().addSubview(button);
  }
  // The tap lands on the navigation button, and half a second covers the 0.4 s slide. The manager
  // holds the menu weakly, so the result is null when no menu is open and callers assert it first.
  std::shared_ptr<RightMenuView> openMenu() {
    tap({1000, 20});
    kes::RunLoop::main().advance(0.5);
    return MenuManager::sharedInstance()->rightMenuView.lock();
  }
  kes::test::TemporaryHome home;
  std::shared_ptr<FakeMainScreen> main = std::make_shared<FakeMainScreen>();
  std::shared_ptr<NavigationButton> button;
};

TEST_F(RightMenu, OpensOverTheScreenAndATouchOutsideClosesIt) {
  auto menu = openMenu();
  ASSERT_TRUE(menu);
  // The panel is attached to the right edge of a 1024-wide screen: 776 + 248 = 1024.
  EXPECT_EQ(menu->frame(), kes::Rect(776, 0, 248, 768));
  ASSERT_TRUE(menu->dismissButton);
  EXPECT_NEAR(menu->dismissButton->backgroundColor().alpha, 0.7, 1e-6);
  ASSERT_EQ(menu->channelMenuView->channelButtonArray.size(), 7u);
  const std::vector<std::string> keys = {"selective", "movie", "tv", "variety", "cartoon", "entertainments", "sport"};
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(menu->channelMenuView->channelButtonArray[i]->channelKey, keys[i]);
    // Rows are spaced 49 apart, so the seventh begins at 6 * 49 = 294. The download block then
    // starts at 342.
    EXPECT_EQ(menu->channelMenuView->channelButtonArray[i]->frame().y(), 49.0 * i);
  }
  EXPECT_EQ(menu->channelMenuView->downloadAndHistoryView->frame(), kes::Rect(0, 342, 248, 362));

  // x = 300 is left of the panel's edge at 776, so the touch hits the overlay and not a row.
  tap({300, 400});   // on the overlay
  kes::RunLoop::main().advance(0.5);
  EXPECT_FALSE(menu->superview()) << "the panel is removed after its 0.4 s move";
  EXPECT_FALSE(menu->dismissButton);
}

TEST_F(RightMenu, AChosenRowReachesTheMainScreenAndClosesTheMenu) {
  auto menu = openMenu();
  ASSERT_TRUE(menu);
  // The list begins at 64, two rows of 49 come before "tv", and 24 more reaches about the middle
  // of the row: y = 186.
  tap({900, 64 + 2 * 49 + 24});   // the "tv" row
  // The key is expected before the clock advances, so the main screen hears of the choice at once
  // and does not wait for the closing move.
  EXPECT_EQ(main->keys, std::vector<std::string>{"tv"});
  kes::RunLoop::main().advance(0.5);
  EXPECT_FALSE(menu->superview());

  menu = openMenu();
  tap({1000, 740});   // the settings button in the bottom-right corner
  EXPECT_EQ(main->settings, 1);
}

TEST_F(RightMenu, TheDownloadBadgeCountsTasksNotYetComplete) {
  auto& table = DBServiceMediaDownload::sharedInstance();
  // The table is a shared instance that can outlive a single test, so it is emptied before the
  // tasks are counted.
  table.reinitialize();
  // Three tasks with distinct hash IDs go in and the badge must show 2, so one of these states is
  // left out of the count. They are added before the menu opens, because the badge is read right
  // after opening.
  for (int state : {1, 2, 4}) {
    DownloadTaskBaseInfoEntity task;
    task.hashID = "h" + std::to_string(state);
    task.downloadState = state;
    ASSERT_TRUE(table.addDownloadTask(task));
  }
  auto menu = openMenu();
  ASSERT_TRUE(menu);
  auto& block = *menu->channelMenuView->downloadAndHistoryView;
  EXPECT_EQ(block.activeTaskNumBadge->badge->text(), "2");
  EXPECT_FALSE(block.activeTaskNumBadge->badge->isHidden());
  EXPECT_TRUE(menu->channelMenuView->unReadedSelectionBadgeButton->badge->isHidden()) << "no unread highlights";
}

TEST(MenuLabels, LongLabelsAreShortenedByWholeCharacters) {
  const kes::Font font = kes::Font::fontWithName("HelveticaNeue", 18);
  struct Case {
    std::string text;
    double limit;
  };
  // The Chinese characters take three bytes each in UTF-8 and the emoji four, so cutting at an
  // arbitrary byte could split one. The first text is short, and the Latin one covers single-byte
  // characters.
  const Case cases[] = {
      {"精选", 135}, {"一二三四五六七八九十一二三四五", 135}, {"😀😀😀😀😀😀😀😀😀😀😀😀", 60}, {"abcdefghijklmnopqrstuvwxyz", 50},
  };
  for (const auto& c : cases) {
    const std::string shown = KesLabel::textFittingWidth(c.text, font, c.limit);
    // Whether a text fits is measured with the actual font and not assumed per case; a text that
    // fits must come back unchanged, without dots.
    if (font.sizeWithText(c.text).width <= c.limit) {
      EXPECT_EQ(shown, c.text);
      continue;
    }
    // The size is unsigned, so a result shorter than three bytes would make size() - 3 wrap around
    // and substr throw.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.substr(shown.size() - 3), "...") << c.text;
    const std::string kept = shown.substr(0, shown.size() - 3);
    EXPECT_EQ(c.text.compare(0, kept.size(), kept), 0) << "a prefix of the text";
    // The limit applies to the kept text alone; the width of the three dots is not part of this
    // check.
    EXPECT_LE(font.sizeWithText(kept).width, c.limit);
    // Whole characters only: the kept part is valid UTF-8 ending on a character boundary.
    EXPECT_TRUE(kept.size() == c.text.size() || (static_cast<unsigned char>(c.text[kept.size()]) & 0xC0) != 0x80)
        << c.text;
  }
}

}  // namespace
