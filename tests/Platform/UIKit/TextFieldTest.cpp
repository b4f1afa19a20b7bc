/*
 * Checks which events a text field sends, and in what order, when it is tapped, typed into and
 * closed with the return key. The record helper hooks a field up to a list of event names that the
 * tests compare whole. The last test repeats this on the field inside a search bar, after taking
 * the bar's background away.
 */
#include <string>
#include <vector>

#include "ControlsTestSupport.h"
#include "Platform/UIKit/SearchBar.h"
#include "Platform/UIKit/TextField.h"

namespace kes {
namespace {

using Events = std::vector<std::string>;

// Registering here also changes behaviour: once end-on-exit has a target, the return key ends
// editing.
void record(Control& c, Events& events) {
  const std::pair<unsigned, const char*> names[] = {
      {ControlEventTouchDown, "down"},          {ControlEventEditingDidBegin, "begin"},
      {ControlEventEditingChanged, "changed"},  {ControlEventEditingDidEnd, "end"},
      {ControlEventEditingDidEndOnExit, "exit"},
  };
  for (const auto& [event, name] : names)
    c.addTarget(event, [&events, name = std::string(name)](Control&) { events.push_back(name); });
}

using TextFieldTest = testing::ControlsTest;

TEST_F(TextFieldTest, OnlyUserEditsSendEditingChanged) {
  auto field = std::make_shared<TextField>(Rect(100, 100, 200, 31));
  Events events;
  record(*field, events);
  screen().addSubview(field);

  field->setText("by code");
  field->setText("");
  EXPECT_TRUE(events.empty());

  tap({150, 115});
  EXPECT_TRUE(field->isFirstResponder());
  EXPECT_EQ(events, (Events{"down", "begin"}));
  events.clear();

  field->insertText("ab");
  field->insertText("中");
  field->deleteBackward();   // removes the whole character, not a byte of it
  EXPECT_EQ(field->text(), "ab");
  // Falls between user edits and adds nothing to the three events of two inserts and one delete.
  field->setText("xyz");
  EXPECT_EQ(events, (Events{"changed", "changed", "changed"}));
  field->deleteBackward();
  field->deleteBackward();
  field->deleteBackward();
  field->deleteBackward();   // nothing left: no event
  // Three more events for the three characters of "xyz"; the fourth delete finds an empty text.
  EXPECT_EQ(events.size(), 6u);
}

TEST_F(TextFieldTest, TheReturnKeyEndsEditingOnlyWhenSomeoneListens) {
  auto field = std::make_shared<TextField>(Rect(100, 100, 200, 31));
  screen().addSubview(field);
  ASSERT_TRUE(field->becomeFirstResponder());
  field->insertText("\n");
  EXPECT_TRUE(field->isFirstResponder());   // nobody asked for end-on-exit

  Events events;
  record(*field, events);
  field->insertText("\n");
  EXPECT_FALSE(field->isFirstResponder());
  EXPECT_EQ(events, (Events{"exit", "end"}));
  // Neither return key press, the ignored one or the one that closed the field, puts a line break
  // in the text.
  EXPECT_EQ(field->text(), "");
}

TEST_F(TextFieldTest, TheSearchBarsBackgroundComesFirstAndItsFieldIsAmongItsChildren) {
  auto bar = std::make_shared<SearchBar>(Rect(9, 0, 230, 64));
  bar->setPlaceholder("输入片名、主演或导演");
  bar->setKeyboardType(KeyboardType::NamePhonePad);
  bar->setAutocapitalizationType(TextAutocapitalizationType::None);
  screen().addSubview(bar);

  ASSERT_EQ(bar->subviews().size(), 2u);
  EXPECT_EQ(bar->subviews()[0], bar->backgroundView());
  // Removal by index works because the background is the first child; the bar must then report
  // null for it.
  bar->subviews()[0]->removeFromSuperview();
  EXPECT_EQ(bar->backgroundView(), nullptr);
  TextField* field = nullptr;
  for (const auto& v : bar->subviews())
    if (auto* f = dynamic_cast<TextField*>(v.get())) field = f;
  ASSERT_EQ(field, &bar->searchField());
  EXPECT_EQ(field->placeholder(), "输入片名、主演或导演");
  EXPECT_EQ(field->keyboardType(), KeyboardType::NamePhonePad);

  Events events;
  record(*field, events);
  // Laid out first so that the field has its place in the bar before the tap looks for it.
  screen().layoutIfNeeded();
  tap({120, 32});
  EXPECT_EQ(events, (Events{"down", "begin"}));
  field->insertText("ab");
  field->insertText("\n");
  EXPECT_EQ(events, (Events{"down", "begin", "changed", "exit", "end"}));
  EXPECT_EQ(bar->text(), "ab");
}

}  // namespace
}  // namespace kes
