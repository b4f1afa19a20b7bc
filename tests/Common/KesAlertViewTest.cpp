/*
 * Checks the alert factory through the alerts it returns, first as plain objects whose texts and
 * buttons are read back, then on a virtual landscape screen where they are tapped and drawn. The
 * data tests need no window. Showing an alert puts a mask on the window with the alert inside it,
 * so a button's frame has to be shifted by the alert's origin before it is compared with touches
 * or pixels. The last test follows the dialogs of web pages to the same window.
 */
#include "Classes/Common/KesAlertView.h"

#include "Classes/Common/JavaScriptAlert.h"
#include "CommonUITestSupport.h"
#include "Platform/UIKit/Button.h"

namespace {

using commonui::ScreenTest;

// Keeps one entry per answer in two parallel lists, so a test sees a second or missing callback as
// a wrong length.
class AnswerRecorder : public kes::AlertViewDelegate {
 public:
  void alertViewClickedButtonAtIndex(kes::AlertView& alert, int index) override {
    // The cast is unchecked: this recorder may be set only on alerts made by
    // KesAlertView::initWithType.
    types.push_back(static_cast<KesAlertView&>(alert).alertType());
    indexes.push_back(index);
  }
  std::vector<unsigned> types;
  std::vector<int> indexes;
};

using Titles = std::vector<std::string>;

Titles buttonTitles(const kes::AlertView& alert) {
  Titles titles;
  for (int i = 0; i < alert.numberOfButtons(); ++i) titles.push_back(alert.buttonTitleAtIndex(i));
  return titles;
}

TEST(KesAlertView, EveryTypeHasItsTextsAndButtonOrder) {
  struct Case {
    unsigned type;
    std::optional<std::string> title;
    std::string message;
    Titles buttons;   // cancel first
  };
  // Type 6 has no title at all (nullopt), which the comparison keeps apart from the empty title of
  // types 0 to 5. The version is handed to each type, but only the text of type 4 shows it.
  const Case cases[] = {
      {0, "", "网络不可用，请检查网络连接或观看下载影片", {"取消", "离线观看"}},
      {1, "", "视频播放失败，先看看其他的吧", {"确定"}},
      {2, "", "该影片已被iOS系统自动删除", {"确定"}},
      {3, "", "您确定要清空观看历史么？", {"取消", "清空"}},
      {4, "", "检测到新版本2.0.1,是否升级？", {"取消", "立即更新"}},
      {5, "", "网络连接不可用，请检查后重试", {"确定"}},
      {6, std::nullopt, "如果您喜欢岚舟，去AppStore给一个好评吧!", {"取消", "给好评", "不再提示"}},
      {7, "给岚舟提意见", "您觉得岚舟怎么样，提个意见吧！", {"以后再说", "提意见"}},
  };
  for (const auto& c : cases) {
    auto alert = KesAlertView::initWithType(c.type, {}, "2.0.1");
    ASSERT_TRUE(alert) << c.type;
    EXPECT_EQ(alert->alertType(), c.type);
    EXPECT_EQ(alert->title(), c.title) << c.type;
    EXPECT_EQ(alert->message(), c.message) << c.type;
    EXPECT_EQ(buttonTitles(*alert), c.buttons) << c.type;
    EXPECT_EQ(alert->cancelButtonIndex(), 0) << c.type;
  }
  // 8 is the first number past the table. 4000000000 would turn negative in a 32-bit int, so a
  // signed range check could let it through.
  EXPECT_EQ(KesAlertView::initWithType(8, {}), nullptr);
  EXPECT_EQ(KesAlertView::initWithType(4000000000u, {}), nullptr);
}

TEST(KesAlertView, OfferedVersionIsPlacedAsPlainText) {
  // The version is the update server's text: format marks in it stay as they are.
  EXPECT_EQ(KesAlertView::initWithType(4, {}, "%@%s%n%d")->message(), "检测到新版本%@%s%n%d,是否升级？");
  EXPECT_EQ(KesAlertView::initWithType(4, {})->message(), "检测到新版本,是否升级？");
  // A version that is not a string, such as the number 3.5, counts as none and leaves the gap in
  // the sentence empty.
  EXPECT_EQ(KesAlertView::initWithType(4, {}, 3.5)->message(), "检测到新版本,是否升级？");
}

using AlertScreenTest = ScreenTest;

TEST_F(AlertScreenTest, TappedButtonTellsTheDelegateTheTypeAndIndex) {
  auto recorder = std::make_shared<AnswerRecorder>();
  auto alert = KesAlertView::initWithType(6, recorder);
  alert->show();
  const auto button = alert->buttonAtIndex(2);
  ASSERT_TRUE(button);
  // The alert lies on a mask of the landscape screen: its frame is in screen points.
  tap(button->frame().offsetBy(alert->frame().x(), alert->frame().y()).center());
  EXPECT_EQ(recorder->types, std::vector<unsigned>{6});
  EXPECT_EQ(recorder->indexes, std::vector<int>{2});
  EXPECT_FALSE(alert->isVisible());
}

// The message is drawn, whole and centred in the alert's box.
void expectMessageCentred(const kes::Image& shot, const kes::AlertView& alert, const std::string& name) {
  const kes::Rect box = alert.frame();
  // Relies on the message label being the alert's second subview; a new subview placed before it
  // would make this measure the wrong part.
  const kes::Rect message = alert.subviews()[1]->frame().offsetBy(box.x(), box.y());
  const kes::Color boxColor = shot.pixelAt(static_cast<int>(box.x() + 6), static_cast<int>(message.midY()));
  // The area is two points taller at both ends than the label, so text that spills over reaches
  // the edge rows and fails the strict limits below.
  const kes::Rect ink = commonui::inkBounds(shot, message.insetBy(0, -2), boxColor, 0.6);
  // inkBounds gives an empty rectangle when it finds no ink, so this also stops the check when
  // nothing was drawn.
  ASSERT_GT(ink.width(), 100) << name;
  EXPECT_NEAR(ink.midX(), box.midX(), 3) << name;
  EXPECT_GT(ink.minY(), message.minY() - 2) << name;
  EXPECT_LT(ink.maxY(), message.maxY() + 2) << name;
}

TEST_F(AlertScreenTest, ScreenshotsOfOneTwoAndThreeButtons) {
  screen().setBackgroundColor(kes::Color::colorWithWhite(0.8, 1));
  struct Case { unsigned type; const char* name; };
  const Case cases[] = {{1, "alert-one-button"}, {0, "alert-two-buttons"}, {6, "alert-three-buttons"}};
  for (const auto& c : cases) {
    auto alert = KesAlertView::initWithType(c.type, {});
    alert->show();
    const kes::Image shot = shoot(c.name);
    expectMessageCentred(shot, *alert, c.name);
    for (int i = 0; i < alert->numberOfButtons(); ++i) {
      const auto button = alert->buttonAtIndex(i);
      const kes::Rect place = button->frame().offsetBy(alert->frame().x(), alert->frame().y());
      EXPECT_GT(commonui::pixelsUnlike(shot, place.insetBy(8, 8), shot.pixelAt(place.x() + 8, place.y() + 8), 0.6),
                30)
          << c.name << " button " << i;
    }
    // Without animation the alert leaves the window at once, so the next picture holds just its
    // own alert.
    alert->dismissWithClickedButtonIndex(0, false);
  }
}

TEST_F(AlertScreenTest, ScriptDialogsOfWebPages) {
  // The confirmation answers false straight away, without asking anyone.
  EXPECT_FALSE(JavaScriptAlert::webViewRunJavaScriptConfirmPanelWithMessage("离开本页？"));
  EXPECT_EQ(window->subviews().size(), 1u);   // nothing shown for a confirmation

  JavaScriptAlert::webViewRunJavaScriptAlertPanelWithMessage("感谢您的参与");
  ASSERT_EQ(window->subviews().size(), 2u);
  // The mask is the window's newest subview and the alert is the mask's first child.
  auto alert = std::dynamic_pointer_cast<kes::AlertView>(window->subviews().back()->subviews().front());
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title(), std::nullopt);
  EXPECT_EQ(alert->message(), "感谢您的参与");
  EXPECT_EQ(buttonTitles(*alert), Titles{"确定"});
  alert->dismissWithClickedButtonIndex(0, false);
  EXPECT_EQ(window->subviews().size(), 1u);
}

}  // namespace
