// What a multi-line text box asks and tells the object that follows its
// editing (a form). Every operation is optional; the defaults allow every
// edit. Ranges count code points. Called on the main thread, synchronously,
// inside the edit.
#pragma once

#include <cstddef>
#include <string>

#include "Platform/UIKit/ScrollViewDelegate.h"

namespace kes {

class TextView;

// A stretch of a text in code points.
struct TextRange {
  size_t location = 0;
  size_t length = 0;
  friend bool operator==(const TextRange&, const TextRange&) = default;
};

class TextViewDelegate : public ScrollViewDelegate {
 public:
  virtual bool textViewShouldBeginEditing(TextView& textView) { return true; }
  virtual void textViewDidBeginEditing(TextView& textView) {}
  virtual bool textViewShouldEndEditing(TextView& textView) { return true; }
  virtual void textViewDidEndEditing(TextView& textView) {}
  // Before an edit replaces `range` with `text` (empty for a deletion);
  // false refuses it, and the text stays as it was.
  virtual bool textViewShouldChangeTextInRange(TextView& textView, TextRange range, const std::string& text) {
    return true;
  }
  // After an edit of the user's (never after setText()); the delegate may
  // set the text again here, for example to cut it to a length.
  virtual void textViewDidChange(TextView& textView) {}
};

}  // namespace kes
