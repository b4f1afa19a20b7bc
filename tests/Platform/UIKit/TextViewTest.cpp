// The multi-line text box: what a tap, typing, the return key, backspace and
// a paste do, what the delegate is asked and told, and the caret kept in
// sight once the text is taller than the box.
#include <string>
#include <vector>

#include "ControlsTestSupport.h"
#include "Platform/UIKit/Pasteboard.h"
#include "Platform/UIKit/TextField.h"
#include "Platform/UIKit/TextView.h"

namespace kes {
namespace {

// Records every call; refuses edits that start at or past `limit`.
struct Recorder : TextViewDelegate {
  std::vector<std::string> calls;
  std::vector<TextRange> ranges;
  // Counted in code points, like the range it is compared with.
  size_t limit = 1000;
  bool mayBegin = true;

  bool textViewShouldBeginEditing(TextView&) override {
    calls.push_back("shouldBegin");
    return mayBegin;
  }
  void textViewDidBeginEditing(TextView&) override { calls.push_back("begin"); }
  void textViewDidEndEditing(TextView&) override { calls.push_back("end"); }
  bool textViewShouldChangeTextInRange(TextView&, TextRange range, const std::string& text) override {
    // Written down before the answer is given, so refused edits show up in calls too.
    calls.push_back("should:" + text);
    ranges.push_back(range);
    return range.location < limit;
  }
  void textViewDidChange(TextView& view) override { calls.push_back("changed:" + view.text()); }
};

class TextViewTest : public testing::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    box = std::make_shared<TextView>(Rect(100, 100, 300, 120));
    box->setFont(Font::systemFontOfSize(18));
    recorder = std::make_shared<Recorder>();
    box->setDelegate(recorder);
    screen().addSubview(box);
  }
  std::shared_ptr<TextView> box;
  std::shared_ptr<Recorder> recorder;
};

TEST_F(TextViewTest, ATapBeginsEditingAndEveryKindOfEditIsOfferedThenReported) {
  box->setText("by code");
  box->setText("");
  EXPECT_TRUE(recorder->calls.empty()) << "setText is no edit";

  // The box covers y 100 to 220, and the delegate is asked for leave before it hears that editing
  // began.
  tap({150, 150});
  ASSERT_TRUE(box->isFirstResponder());
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"shouldBegin", "begin"}));
  recorder->calls.clear();

  box->insertText("a中");
  box->insertText("\n");   // the return key: a line break
  // The pasted "\r\n" becomes a single "\n" before the delegate sees it, so the offered text and
  // the stored text agree.
  Pasteboard::generalPasteboard().setString("x\r\ny");
  box->paste();
  // Backspace is offered as replacing one character with empty text, hence the bare "should:"
  // entry.
  box->deleteBackward();
  EXPECT_EQ(box->text(), "a中\nx\n");
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"should:a中", "changed:a中", "should:\n", "changed:a中\n",
                                                       "should:x\ny", "changed:a中\nx\ny", "should:", "changed:a中\nx\n"}));
  // "a中" counts as 2, so the line break goes in at 2 and the paste at 3. The text is then 6 long
  // and backspace takes the character at 5. Counting UTF-8 bytes would have put the line break at
  // 4.
  EXPECT_EQ(recorder->ranges, (std::vector<TextRange>{{0, 0}, {2, 0}, {3, 0}, {5, 1}})) << "code points, at the end";

  auto field = std::make_shared<TextField>(Rect(100, 300, 200, 31));
  screen().addSubview(field);
  recorder->calls.clear();
  tap({150, 315});
  EXPECT_TRUE(field->isFirstResponder());
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"end"})) << "another field takes the keyboard";
}

TEST_F(TextViewTest, ARefusedEditLeavesTheTextAndReportsNothing) {
  // "abc" starts at 0 and passes; "d" and "efg" would both start at 3 and are refused.
  recorder->limit = 3;
  ASSERT_TRUE(box->becomeFirstResponder());
  box->insertText("abc");
  recorder->calls.clear();
  box->insertText("d");
  Pasteboard::generalPasteboard().setString("efg");
  box->paste();
  EXPECT_EQ(box->text(), "abc");
  // No "changed:" entries: a refused edit, typed or pasted, ends with the question.
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"should:d", "should:efg"}));
  box->deleteBackward();   // starts at 2: allowed
  EXPECT_EQ(box->text(), "ab");
}

TEST_F(TextViewTest, ADelegateCanKeepItFromEditing) {
  recorder->mayBegin = false;
  tap({150, 150});
  EXPECT_FALSE(box->isFirstResponder());
  box->setEditable(false);
  // The delegate now agrees, so the refusal below comes from setEditable alone.
  recorder->mayBegin = true;
  EXPECT_FALSE(box->becomeFirstResponder());
}

TEST_F(TextViewTest, LongTextScrollsToKeepTheCaretInSight) {
  ASSERT_TRUE(box->becomeFirstResponder());
  box->insertText("一");
  EXPECT_EQ(box->contentOffset().y, 0);
  // Makes 13 lines in a box 120 points high.
  for (int i = 0; i < 12; ++i) box->insertText("\n行");
  EXPECT_GT(box->contentSize().height, box->bounds().height());
  const Rect caret = box->caretRect();
  // The caret is measured in the content, not the visible part. This check makes sure that the
  // next two cannot pass with the text unscrolled.
  EXPECT_GT(caret.y(), box->bounds().height()) << "the caret is on a line below the box's height";
  // Together with the next check: the caret's bottom is not below the visible part, and its top is
  // not above it.
  EXPECT_GE(box->contentOffset().y + box->bounds().height(), caret.maxY());
  EXPECT_LE(box->contentOffset().y, caret.y());
}

}  // namespace
}  // namespace kes
