// What the feedback form asks of its page: send a checked submission, and
// make room for the field being edited above the keyboard.
#pragma once

#include <string>
#include <vector>

class FeedBackViewDelegate {
 public:
  virtual ~FeedBackViewDelegate() = default;
  // The problem text, the contact text and, when a contact was given, its type.
  virtual void submitMessage(const std::vector<std::string>& message) {}
  // editing: a field began (true) or ended (false) editing; isProblemText:
  // the field is the problem text box rather than the contact field.
  virtual void changScrollViewFrame(bool editing, bool isProblemText) {}
};
