// The feedback page: the contact patterns, the checks before sending, the
// form post the feedback server receives, what a stored, failed or refused
// submission leaves on screen, the 300-character limit and the scrolling
// that keeps the edited field above the keyboard. The scripted run drives
// the panel from the main screen through the headless host and writes its
// screenshots.
#include "Classes/Utility/KesServerSettings.h"
#include "Classes/Utility/AppInfomation.h"
#include "Platform/Foundation/Utf8Text.h"
#include "Platform/Host/HeadlessHost.h"
#include "Platform/Host/ScriptRunner.h"
#include "tests/UI/Setting/SettingsPanelSupport.h"
#include "Classes/Common/KesPromptType.h"

namespace settingstest {
namespace {

// Shared steps for the feedback tests on top of the settings panel: opening the page, filling the
// form, waiting for the outcome, and reading back the prompt on screen and the posts the fixture
// recorded.
class FeedBack : public PanelTest {
 protected:
  void openFeedBackPage() {
    openPanel();
    tap(kFeedBackRow);
    settle();
    ASSERT_TRUE(feedBackPage());
  }

  static unsigned promptOnScreen() {
    const auto& current = KesPrompt::sharedInstance().currentPromptInfo();
    // 9999 stands for "no prompt". Zero would not do, because 0 is the type of the wait spinner.
    return current ? current->type : 9999;
  }

  static kes::Json feedbackPosts() {
    kes::Json posts = kes::Json::array();
    for (const auto& request : fixture().requests())
      if (request["path"] == "/api/vask_feedback") posts.push_back(request);
    return posts;
  }

  // Until the page has heard the outcome: thanks shown, or prompt 3 shown or
  // queued behind the spinner on its way out; then the prompts settle.
  bool waitForSubmissionEnd() {
    auto page = feedBackPage();
    const bool ended = waitUntil([page] {
      const auto& prompts = KesPrompt::sharedInstance();
      bool failedPrompt = promptOnScreen() == promptNumber(KesPromptType::ConnectionFailed);
      for (const auto& waiting : prompts.promptWaitingList()) failedPrompt |= waiting.type == promptNumber(KesPromptType::ConnectionFailed);
      return !page->thanksView->isHidden() || failedPrompt;
    });
    // This half second lets a queued failure prompt replace the spinner, so callers can read
    // promptOnScreen() straight away. The result was taken before it, so a wait that timed out is
    // still reported as false.
    kes::RunLoop::main().advance(0.5);
    return ended;
  }

  void fill(const std::string& problem, const std::string& contact) {
    // setText needs neither focus nor keyboard. The tests of the character limit and of the
    // scrolling send keys and taps through the application instead.
    form()->problemDescriptionTextView->setText(problem);
    form()->contactWayTextField->setText(contact);
  }
};

TEST_F(FeedBack, ContactPatternsTakeTheWholeText) {
  struct Case {
    const char* contact;
    std::optional<std::string> type;
  };
  // The mobile pattern wins over the plain number: 13912345678 would also pass as "qq", which
  // takes 5 to 11 digits. 12912345678 has the same length but no mobile prefix, so it falls
  // through to "qq".
  const Case cases[] = {
      {"user@example.com", "email"},
      {"first.last-1@mail.example.cn", "email"},
      {"a@b.com", std::nullopt},            // a one-character domain label
      {"user@example.c", std::nullopt},     // a one-letter top level
      {"user @example.com", std::nullopt},
      {"13912345678", "mobile"},
      {"15012345678", "mobile"},
      {"18812345678", "mobile"},
      {"12912345678", "qq"},                 // eleven digits, no mobile prefix
      {"14012345678", "qq"},
      {"12345", "qq"},
      {"10000000000", "qq"},
      {"1234", std::nullopt},                // four digits
      {"123456789012", std::nullopt},        // twelve digits
      {"139 1234 5678", std::nullopt},
      {" 12345", std::nullopt},
      {"12345 ", std::nullopt},
      {"１２３４５", std::nullopt},           // full-width digits
      {"qq12345", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(FeedBackView::contactTypeOfText(c.contact), c.type) << c.contact;

  // A pasted wall of text is refused, not matched until the stack runs out.
  EXPECT_EQ(FeedBackView::contactTypeOfText(std::string(100000, 'a')), std::nullopt);
  // 242 letters and the 12 characters of "@example.com" make 254, which is still accepted, so the
  // refusal of very long texts must not start below that.
  EXPECT_EQ(FeedBackView::contactTypeOfText(std::string(242, 'a') + "@example.com"), "email") << "254 characters";
}

TEST_F(FeedBack, ChecksComeInOrderAndLeaveTheFormAsItWas) {
  openFeedBackPage();
  struct Case {
    const char* name;
    bool network;
    const char* problem;
    const char* contact;
    unsigned prompt;
  };
  // The first rows break later rules too, which proves the order. The first has no network, no
  // problem text and a bad contact, yet gives 2; the second has the last two faults and gives 14.
  // Only when both earlier checks pass does the contact give 13.
  const Case cases[] = {
      {"no network comes first", false, "", "1234", 2},
      {"an empty problem text", true, "", "1234", 14},
      {"an unrecognised contact", true, "画面卡顿", "1234", 13},
      {"digits with spaces", true, "画面卡顿", "139 1234 5678", 13},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The last two rows expect the same number, so without this reset the prompt left by one could
    // pass for the answer to the next.
    KesPrompt::sharedInstance().reset();
    KesPrompt::sharedInstance().firstBootPrompt(true);
    setNetworkReachable(c.network);
    fill(c.problem, c.contact);
    form()->submitBtn->sendActionsForControlEvents(kes::ControlEventTouchUpInside);
    EXPECT_EQ(promptOnScreen(), c.prompt);
    EXPECT_EQ(form()->problemDescriptionTextView->text(), c.problem);
    EXPECT_EQ(form()->contactWayTextField->text(), c.contact);
    // A refused check must stop before the object that sends the submission is made.
    EXPECT_FALSE(feedBackPage()->feedBackDistribute);
  }
  // One turn of the loop lets anything that was queued by mistake go out before the recorded posts
  // are looked at.
  kes::RunLoop::main().runOnce();
  EXPECT_TRUE(feedbackPosts().empty());
}

TEST_F(FeedBack, TheFormPostCarriesExactlyItsSixFieldsAndTheQueryItsThree) {
  struct Case {
    const char* name;
    std::string problem;
    std::string contact;
    std::string type;
  };
  // Neither text is trimmed or dropped: three spaces arrive as three spaces, and a missing contact
  // still sends both contact fields, empty, so the form keeps its six.
  const Case cases[] = {
      {"with a mobile number", "播放到一半卡住 & 没有声音", "13912345678", "mobile"},
      {"without a contact", "   ", "", ""},   // spaces are a problem text too
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts with an empty request log, otherwise the second would count the first row's
    // post as well.
    fixture().reset();
    openFeedBackPage();
    fill(c.problem, c.contact);
    form()->submitBtn->sendActionsForControlEvents(kes::ControlEventTouchUpInside);
    // The spinner has to be up as soon as the press returns, before any reply can have come in.
    EXPECT_EQ(promptOnScreen(), 0u) << "the wait spinner";
    ASSERT_TRUE(waitForSubmissionEnd());
    settle();

    auto posts = feedbackPosts();
    ASSERT_EQ(posts.size(), 1u);
    const auto& post = posts[0];
    EXPECT_EQ(post["method"], "POST");
    // rfind with position 0 tests for a prefix, so a charset after the media type does not matter.
    EXPECT_EQ(post["headers"].value("Content-Type", "").rfind("application/x-www-form-urlencoded", 0), 0u);
    // Whole values are compared, so an extra field fails as surely as a missing one. The query is
    // a list of pairs, which fixes its order too.
    EXPECT_EQ(post["form"], (kes::Json{{"cli", "ipad"},
                                       {"type", "1"},
                                       {"askDescription", c.problem},
                                       {"contact-type", c.type},
                                       {"contact-value", c.contact},
                                       {"ver", AppInfomation::getAppVersion()}}));
    EXPECT_EQ(post["query"], (kes::Json::array({{"cli", "ipad"}, {"jk", "0573"}, {"ver", AppInfomation::getAppVersion()}})));
    EXPECT_FALSE(feedBackPage()->thanksView->isHidden());
    EXPECT_FALSE(form()->superview()) << "a stored submission takes the form away";
  }
}

TEST_F(FeedBack, AFailedOrRefusedSubmissionKeepsTheFormAndSaysSo) {
  // A server error and a reply with a bad envelope must look the same to the user: the failure
  // prompt, no thanks, and the form with its text.
  const char* faults[] = {"status500", "badEnvelope"};
  for (const char* fault : faults) {
    SCOPED_TRACE(fault);
    fixture().reset();
    fixture().fault("/api/vask_feedback", fault);
    KesPrompt::sharedInstance().reset();
    openFeedBackPage();
    fill("声音没有了", "user@example.com");
    form()->submitBtn->sendActionsForControlEvents(kes::ControlEventTouchUpInside);
    ASSERT_TRUE(waitForSubmissionEnd());
    EXPECT_EQ(promptOnScreen(), promptNumber(KesPromptType::ConnectionFailed));
    EXPECT_TRUE(feedBackPage()->thanksView->isHidden());
    // The form must still sit in the scroller, so that the user can send again without typing
    // everything anew.
    EXPECT_EQ(form()->superview(), feedBackPage()->feedBackScroller.get());
    EXPECT_EQ(form()->problemDescriptionTextView->text(), "声音没有了");
    EXPECT_EQ(form()->contactWayTextField->text(), "user@example.com");
  }
}

TEST_F(FeedBack, TheProblemTextHoldsThreeHundredCharacters) {
  openFeedBackPage();
  auto& box = *form()->problemDescriptionTextView;
  auto& placeholder = *form()->placeholderLabel;
  // Keys and pastes sent through the application go to the first responder, so the box needs the
  // focus first. Focus alone does not hide the placeholder; only text does.
  ASSERT_TRUE(box.becomeFirstResponder());
  EXPECT_FALSE(placeholder.isHidden());

  std::string full;
  // Each of these characters takes three bytes in UTF-8, so 299 of them are 897 bytes. A limit
  // counted in bytes would have cut in long before.
  for (int i = 0; i < 299; ++i) full += "好";
  box.setText(full);
  app->sendText("😀");   // the 300th: one character, although four bytes and two halves elsewhere
  EXPECT_EQ(kes::Utf8Text::codePointCount(box.text()), 300u);
  EXPECT_TRUE(placeholder.isHidden());
  const std::string atLimit = box.text();
  // At the limit all three ways of adding text are tried: a typed letter, the return key and a
  // paste.
  app->sendText("a");
  app->sendReturnKey();
  kes::Pasteboard::generalPasteboard().setString("更多");
  app->sendPaste();
  EXPECT_EQ(box.text(), atLimit) << "no edit starts at 300";
  // The backspace takes the four-byte emoji away whole, so the count drops by exactly one.
  app->sendBackspace();
  EXPECT_EQ(kes::Utf8Text::codePointCount(box.text()), 299u) << "deleting is still allowed";

  // A paste from 298 that runs past the limit keeps the first 300, never half a character.
  app->sendBackspace();
  // This emoji is drawn as one but holds five code points: three people and two joiners. From 298
  // the paste first adds "中", making 299; the emoji would lead to 304, so it is left out entirely,
  // and the text after it is dropped too.
  const std::string family = "👨\u200D👩\u200D👧";
  kes::Pasteboard::generalPasteboard().setString("中" + family + "文");
  app->sendPaste();
  EXPECT_EQ(box.text(), full.substr(0, 298 * 3) + "中") << "the joined emoji would have crossed the limit";

  box.setText("");
  std::string long350;
  // With no joined characters in the way the cut falls exactly on the limit: 300 of the 350 stay,
  // which are the first 900 bytes.
  for (int i = 0; i < 350; ++i) long350 += "长";
  kes::Pasteboard::generalPasteboard().setString(long350);
  app->sendPaste();
  EXPECT_EQ(box.text(), long350.substr(0, 300 * 3));
  while (!box.text().empty()) app->sendBackspace();
  EXPECT_FALSE(placeholder.isHidden()) << "the placeholder returns with the empty text";
}

TEST_F(FeedBack, TheEditedFieldIsScrolledAboveTheKeyboardAndBack) {
  openFeedBackPage();
  auto page = feedBackPage();
  auto& scroller = *page->feedBackScroller;
  tap(kProblemBox);
  ASSERT_TRUE(form()->problemDescriptionTextView->isFirstResponder());
  // changeString is "1" while a field is being edited and "0" once editing has ended.
  EXPECT_EQ(page->changeString, "1");
  // The content grows from 553 to 800 at once, which gives the scroller the room to move the lower
  // field up.
  EXPECT_EQ(scroller.contentSize().height, 800);
  kes::RunLoop::main().advance(0.35);
  EXPECT_EQ(scroller.contentOffset().y, 10);

  // The content is already scrolled by 10, so the contact field lies 10 points higher on screen
  // than its resting place.
  tap({512, kContactField.y - 10});
  ASSERT_TRUE(form()->contactWayTextField->isFirstResponder());
  double lowest = scroller.contentOffset().y;
  // The offset is sampled every 0.02 s over 0.6 s, because the final 200 alone would not reveal a
  // dip to 0 while the focus changes fields.
  for (int i = 0; i < 30; ++i) {
    kes::RunLoop::main().advance(0.02);
    lowest = std::min(lowest, scroller.contentOffset().y);
  }
  EXPECT_EQ(scroller.contentOffset().y, 200);
  EXPECT_GE(lowest, 10) << "straight from one field to the other, without going back to the top";

  app->sendReturnKey();
  EXPECT_FALSE(form()->contactWayTextField->isFirstResponder()) << "Done ends editing";
  EXPECT_EQ(page->changeString, "0");
  // The way back starts 0.1 s after editing ends. At 0.09 s the height is still 800; the next 0.02
  // s step crosses the mark, and the two spans of 0.35 s leave time for the movement to finish.
  kes::RunLoop::main().advance(0.09);
  EXPECT_EQ(scroller.contentSize().height, 800) << "not before 0.1 s";
  kes::RunLoop::main().advance(0.02 + 0.35 + 0.35);
  EXPECT_EQ(scroller.contentSize().height, 553);
  EXPECT_EQ(scroller.contentOffset().y, 0);
}

TEST_F(FeedBack, ReturningToThePageShowsAnEmptyForm) {
  openFeedBackPage();
  fill("已经提交过", "");
  form()->submitBtn->sendActionsForControlEvents(kes::ControlEventTouchUpInside);
  ASSERT_TRUE(waitForSubmissionEnd());
  ASSERT_FALSE(feedBackPage()->thanksView->isHidden());
  tap(kBack);
  // The page has to be parked before the row is tapped again, so that the tap reaches the panel
  // and starts a new showing.
  ASSERT_TRUE(advanceUntil([&] { return feedBackPageParked(); })) << "the page slides out";
  tap(kFeedBackRow);
  ASSERT_TRUE(advanceUntil([&] { return feedBackPageShown(); })) << "and in again";
  EXPECT_TRUE(feedBackPage()->thanksView->isHidden());
  // The stored submission had taken the form out of the scroller, so showing the page again must
  // put it back as well as empty it.
  EXPECT_EQ(form()->superview(), feedBackPage()->feedBackScroller.get());
  EXPECT_EQ(form()->problemDescriptionTextView->text(), "");
  EXPECT_EQ(form()->contactWayTextField->text(), "");
}

// What a person does: open the settings, then feedback, type a text and a
// contact, submit; then once more with the feedback server failing.
TEST_F(FeedBack, ScriptedRunFromTheMainScreen) {
  const auto dir = std::filesystem::path(KES_BINARY_DIR) / "screenshots" / "settings";
  std::filesystem::create_directories(dir);
  kes::HeadlessHost host(*app);
  kes::ScriptRunner script(host, dir.string());
  // runText gives 0 when every step of the script succeeded; otherwise lastError() is printed with
  // the failure.
  auto run = [&](const std::string& text) { ASSERT_EQ(script.runText(text), 0) << script.lastError(); };

  openPanel();
  // The waits let the slides and scrolls end before the next tap, since the taps aim at fixed
  // points. The return key ends editing, and the second after it brings the form back to rest,
  // where the submit button lies under 512, 571.
  run("screenshot settings-opened.png\n"
      "tap 512 184\n"
      "wait 0.5\n"
      "screenshot feedback-empty.png\n"
      "tap 512 280\n"
      "type 播放时声音和画面不同步，换了清晰度也一样。\n"
      "wait 0.5\n"
      "tap 512 452\n"
      "type 12345@qq.com\n"
      "wait 0.5\n"
      "screenshot feedback-typed.png\n"
      "key return\n"
      "wait 1\n"
      "tap 512 571\n");
  ASSERT_TRUE(waitForSubmissionEnd());
  run("wait 0.5\nscreenshot feedback-thanks.png\n");
  auto posts = feedbackPosts();
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0]["form"]["askDescription"], "播放时声音和画面不同步，换了清晰度也一样。");
  EXPECT_EQ(posts[0]["form"]["contact-type"], "email");
  EXPECT_EQ(posts[0]["form"]["contact-value"], "12345@qq.com");
  EXPECT_EQ(posts[0]["form"].size(), 6u);
  EXPECT_EQ(posts[0]["query"].size(), 3u);
  EXPECT_FALSE(feedBackPage()->thanksView->isHidden());

  // The fault is set only after the first submission was stored. The script then goes back and
  // opens the row again, which replaces the thanks with an empty form for the second attempt.
  fixture().fault("/api/vask_feedback", "status500");
  run("tap 302 107\nwait 0.5\ntap 512 184\nwait 0.5\n"
      "tap 512 280\ntype 又断了\nwait 0.5\n"
      "tap 512 452\ntype 13912345678\nkey return\nwait 1\n"
      "tap 512 571\n");
  ASSERT_TRUE(waitForSubmissionEnd());
  run("wait 0.3\nscreenshot feedback-failed.png\n");
  EXPECT_EQ(promptOnScreen(), promptNumber(KesPromptType::ConnectionFailed));
  EXPECT_EQ(form()->problemDescriptionTextView->text(), "又断了");
  EXPECT_EQ(form()->contactWayTextField->text(), "13912345678");

  // The run ends by leaving the failed form and opening the row below, at 234 where feedback was
  // at 184. The panel must still lead to the about page after a failure.
  run("wait 3\ntap 302 107\nwait 0.5\ntap 512 234\nwait 0.5\nscreenshot about.png\n");
  EXPECT_EQ(settings->aboutViewController->versionInfoView->versionText->text(),
            "岚舟客户端iPad版V" + AppInfomation::getAppVersion());
}

}  // namespace
}  // namespace settingstest
