// The download tile and its bar: each state's buttons, speed text and bar,
// progress kept to hundredths with the size text and the preview button
// following it, the buttons' presses, the edit look, and the poster rule.
#include "Classes/Download/DownloadProgressView.h"

#include <gtest/gtest.h>

#include "Classes/Download/MediaDownloadState.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/UIKit/Window.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/WindowTest.h"

namespace {

// Both delegate interfaces write into one list, so a test can check the order of calls across them
// as well as their number.
struct Presses : DlViewButtonsResponseDelegate, DownloadViewCtlDelete {
  std::vector<std::string> calls;
  void onDownloadBtnPressed(const std::string& h) override { calls.push_back("download " + h); }
  void onPauseButtonPressed(const std::string& h) override { calls.push_back("pause " + h); }
  void onDeleteButtonPressed(const std::string& h) override { calls.push_back("delete " + h); }
  bool onPreviewButtonPressed(const std::string& h) override {
    calls.push_back("preview " + h);
    return true;
  }
  void onViewLongPressed(const std::string& h) override { calls.push_back("long " + h); }
  void delSubControl(unsigned index) override { calls.push_back("grid " + std::to_string(index)); }
};

class DownloadTile : public kes::testing::WindowTest {
 protected:
  // State, progress and delegates are set before createSubViews, so the tile is built straight
  // into the requested look. Tag 5 is the index that delSubControl reports. The tile's origin is
  // (20, 16), which is why taps and pixel positions below are written as 20 + x and 16 + y.
  std::shared_ptr<DownloadProgressView> tile(int state, double progress, double size = 700.5,
                                             const std::string& name = "样片") {
    auto t = std::make_shared<DownloadProgressView>();
    t->name = name;
    t->hashID = "h1";
    t->setProgress(progress);
    t->setDownloadState(state);
    t->fileSize = static_cast<float>(size);
    t->buttonsResponseDelegate = presses;
    t->delegate = presses;
    t->createSubViews();
    t->setTag(5);
    t->setFrame({20, 16, 320, 133});
    screen().addSubview(t);
    return t;
  }
  // A button that was never created counts as not shown, the same as a hidden one.
  static bool shown(const std::shared_ptr<kes::View>& v) { return v && !v->isHidden(); }
  std::shared_ptr<Presses> presses = std::make_shared<Presses>();
};

TEST_F(DownloadTile, EachStateShowsItsButtonsSpeedTextAndBar) {
  // The last column is the bar's own state: 0 while downloading, 1 paused, 2 waiting or failed, 3
  // complete.
  struct Case { int state; bool pause, resume; const char* speed; int bar; };
  const Case cases[] = {
      {0, true, false, "排队中", 2}, {MediaDownloadStateDownloading, true, false, "获取中...", 0},
      {MediaDownloadStatePaused, false, true, "暂停中", 1}, {MediaDownloadStateWaiting, true, false, "排队中", 2},
      {MediaDownloadStateComplete, false, false, "", 3}, {MediaDownloadStateFailed, false, true, "下载失败", 2},
  };
  for (const auto& c : cases) {
    // Built in state 1 and moved to the state, and built in the state: the same look.
    for (bool built : {false, true}) {
      // The starting state always differs from the target, 2 for the downloading case and 1 for
      // the others, so the later call is a real change.
      auto t = built ? tile(c.state, 0.5) : tile(c.state == 1 ? 2 : 1, 0.5);
      if (!built) t->setDownloadState(c.state);
      SCOPED_TRACE(std::to_string(c.state) + (built ? " at creation" : " on change"));
      EXPECT_EQ(shown(t->btnPause), c.pause);
      EXPECT_EQ(shown(t->btnDownload), c.resume);
      // For a tile moved into downloading the speed text is left unchecked; the "获取中..." text is
      // required only of one built in that state.
      if (c.state != MediaDownloadStateDownloading || built) {
        EXPECT_EQ(t->labelSpeed->text(), c.speed);
      }
      EXPECT_EQ(t->progBar->state(), c.bar);
      // The tiles share one frame, so each is removed before the next is added.
      t->removeFromSuperview();
    }
  }
}

TEST_F(DownloadTile, ProgressKeepsHundredthsAndDrivesSizeTextAndPreview) {
  // Progress is cut to hundredths and not rounded, so 0.999 does not show as complete.
  auto t = tile(MediaDownloadStatePaused, 0.999);
  EXPECT_FLOAT_EQ(t->progress(), 0.99);
  EXPECT_EQ(DownloadProgressView::sizeText(700.5, 0.5, 2), "350MB / 700MB");
  EXPECT_EQ(DownloadProgressView::sizeText(700.5, 0.5, 4), "700MB");
  // From 1 MB up the figures are cut to whole numbers, below that to one decimal: 3.5 * 0.1 = 0.35
  // gives 0.3 of 3, and 0.96 gives 0.9. A complete size too small for that, such as 0.05, still
  // shows 0.1, while a true zero shows 0.
  struct Size { double size, progress; int state; const char* want; };
  for (const Size& c : {Size{0.05, 1, 4, "0.1MB"}, Size{0.34, 1, 4, "0.3MB"}, Size{0.96, 1, 4, "0.9MB"},
                        Size{0, 1, 4, "0MB"}, Size{0.5, 0.5, 2, "0.2MB / 0.5MB"}, Size{0.5, 0, 5, "0MB / 0.5MB"},
                        Size{3.5, 0.1, 1, "0.3MB / 3MB"}})
    EXPECT_EQ(DownloadProgressView::sizeText(c.size, c.progress, c.state), c.want) << c.size << " " << c.progress;
  struct Case { double progress; bool preview; };
  // The preview button appears from 0.03, and 0.029 is cut to 0.02 first. The closing 0 follows
  // 0.29, so it also checks that the button is hidden again when progress falls.
  for (const Case& c : {Case{0.02, false}, Case{0.029, false}, Case{0.03, true}, Case{0.29, true}, Case{0, false}}) {
    t->setProgress(c.progress);
    EXPECT_EQ(shown(t->btnPreview), c.preview) << c.progress;
  }
  // In binary 0.29 * 100 comes out just under 29, so plain truncation would give 28. The size text
  // follows from 700.5 * 0.29 = 203.1.
  t->setProgress(0.29);
  EXPECT_DOUBLE_EQ(t->progress(), 0.29) << "0.29 must not read 0.28";
  EXPECT_EQ(t->labelSize->text(), "203MB / 700MB");
  EXPECT_FLOAT_EQ(t->progBar->progress(), 0.29f);
}

TEST_F(DownloadTile, TheSpeedTextShowsWithTheNextProgress) {
  auto t = tile(MediaDownloadStateDownloading, 0.1);
  // Setting the speed only stores it. The label changes with the next setProgress, so that call
  // must not return early when the value is the same.
  t->setSpeedDiscription("120KB/s");
  EXPECT_EQ(t->labelSpeed->text(), "获取中...");
  t->setProgress(0.1);   // the same progress: still applied while downloading
  EXPECT_EQ(t->labelSpeed->text(), "120KB/s");
}

TEST_F(DownloadTile, ACompleteTileMovesItsSizeUpAndDrawsNoBar) {
  auto t = tile(MediaDownloadStateComplete, 1.0);
  EXPECT_EQ(t->labelSize->text(), "700MB");
  // frame() already holds the end position while presentationFrame() gives the point the animation
  // has reached, so the two differ until the clock advances.
  EXPECT_EQ(t->labelSize->frame().y(), 52);
  EXPECT_EQ(t->labelSize->presentationFrame().y(), 68) << "it moves there over 1.0 s";
  kes::RunLoop::main().advance(1.0);
  EXPECT_EQ(t->labelSize->presentationFrame().y(), 52);
  // No bar pixels: the strip under the bar keeps the card's colour.
  const kes::Image shot = screen().snapshotImage();
  // Both points lie in the same column, 7 and 12 below y = 57 of the tile. A drawn bar or track
  // would colour the upper one.
  EXPECT_EQ(shot.pixelAt(20 + 150, 16 + 57 + 7), shot.pixelAt(20 + 150, 16 + 57 + 12));
}

TEST_F(DownloadTile, ALongNameGetsTwoLines) {
  auto shortName = tile(1, 0, 10, "短名");
  auto longName = tile(1, 0, 10, "一个非常非常非常长的影片名字第二季第十五集");
  // Measuring against a one-line tile avoids tying the test to the height of a particular font.
  EXPECT_NEAR(longName->labelMediaName->frame().height(), 2 * shortName->labelMediaName->frame().height(), 0.5);
}

TEST_F(DownloadTile, ButtonsSwitchAtOnceAndTellTheirDelegates) {
  auto t = tile(MediaDownloadStateDownloading, 0.5);
  tap({20 + 270, 16 + 107});   // pause
  EXPECT_TRUE(shown(t->btnDownload));
  EXPECT_FALSE(shown(t->btnPause)) << "before any snapshot confirms it";
  // Pause and resume occupy the same spot, so a second tap at the same point reaches the button
  // that has just replaced the first.
  tap({20 + 270, 16 + 107});   // resume
  EXPECT_TRUE(shown(t->btnPause));

  tap({20 + 45, 16 + 60});   // preview: grows at once, asks 0.4 s later
  EXPECT_EQ(presses->calls, (std::vector<std::string>{"pause h1", "download h1"}));
  kes::RunLoop::main().advance(0.25);
  EXPECT_GT(t->presentationFrame().width(), 320);
  // 0.25 + 0.16 = 0.41 s, just past the 0.4 s delay, so the delegate has been asked by now.
  // Another 0.2 s lets the tile shrink back to its frame.
  kes::RunLoop::main().advance(0.16);
  EXPECT_EQ(presses->calls.back(), "preview h1");
  kes::RunLoop::main().advance(0.2);
  EXPECT_EQ(t->frame(), kes::Rect(20, 16, 320, 133));
}

TEST_F(DownloadTile, InEditModeTheVeilTakesTapsAndDeleteFiresOnTouchDown) {
  auto t = tile(MediaDownloadStateDownloading, 0.5);
  t->prepareForDeleting();
  EXPECT_TRUE(t->needShowShadow());
  EXPECT_TRUE(t->progBar->editState());
  tap({20 + 45, 16 + 60});
  tap({20 + 270, 16 + 107});
  // Half a second is longer than the preview's 0.4 s delay, so a press that slipped through the
  // veil would be recorded by now.
  kes::RunLoop::main().advance(0.5);
  EXPECT_TRUE(presses->calls.empty());
  EXPECT_TRUE(shown(t->btnPause));

  const int id = window->touchDown({20 + 5, 16 + 5});   // the delete badge's corner inside the tile
  // The finger is still down here. The grid hears its index before the other delegate gets the
  // hash id.
  EXPECT_EQ(presses->calls, (std::vector<std::string>{"grid 5", "delete h1"}));
  window->touchUp(id, {20 + 5, 16 + 5});

  t->cancelDeleting();
  EXPECT_FALSE(shown(t->deleteBtn));
  EXPECT_FALSE(shown(t->shadowView));
  EXPECT_FALSE(t->progBar->editState());
}

TEST_F(DownloadTile, ABlockedOrMissingPosterShowsThePlaceholderWithoutLoading) {
  kes::test::TemporaryHome home;
  // The blocked host is read from the configuration in the home directory, so the file is written
  // before a tile is created.
  kes::FileManager::writeFileAtomically(home.dir() + "/kestrova.conf",
                                        R"({"settings": {"blockedPosterHost": "blocked.example"}})");
  for (const char* url : {"", "http://blocked.example/p.jpg"}) {
    auto t = std::make_shared<DownloadProgressView>();
    t->imageUrl = url;
    t->createSubViews();
    // createSubViews applies the rule and empties a blocked address, so nothing is left to load
    // later.
    EXPECT_EQ(t->imageUrl, "") << url;
    EXPECT_FALSE(t->posterImageView->isLoading()) << url;
    EXPECT_FALSE(t->posterImageView->image().isNull()) << url;
  }
  auto loads = std::make_shared<DownloadProgressView>();
  // The escapes are the UTF-8 bytes of "海报", and the image view is expected to hold the decoded
  // form. Only the address is checked, so no image has to arrive.
  loads->imageUrl = "http://127.0.0.1:9/%E6%B5%B7%E6%8A%A5.jpg";
  loads->createSubViews();
  EXPECT_EQ(loads->posterImageView->imageURL(), "http://127.0.0.1:9/海报.jpg");
}

}  // namespace
