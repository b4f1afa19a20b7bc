// The responder chain: touches a view does not handle go to its next
// responder (its view controller, then its superview, up to the window and
// the application). One responder at a time is the first responder and gets
// the keyboard: typed text through insertText(), the return / search key as
// insertText("\n"), backspace as deleteBackward(), paste (of the general
// pasteboard's text) as paste(). Main thread only; the
// first-responder pointer is not an owner and is cleared when that responder
// resigns or is destroyed.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace kes {

class Touch;
class Event;
using TouchSet = std::vector<std::shared_ptr<Touch>>;

class Responder {
 public:
  Responder() = default;
  virtual ~Responder();
  Responder(const Responder&) = delete;
  Responder& operator=(const Responder&) = delete;

  virtual Responder* nextResponder() const { return nullptr; }

  virtual bool canBecomeFirstResponder() const { return false; }
  virtual bool canResignFirstResponder() const { return true; }
  // Takes the keyboard from the current first responder (which must agree).
  virtual bool becomeFirstResponder();
  virtual bool resignFirstResponder();
  bool isFirstResponder() const { return current_ == this; }
  static Responder* currentFirstResponder() { return current_; }

  // Default: hand the touches to the next responder.
  virtual void touchesBegan(const TouchSet& touches, const Event& event);
  virtual void touchesMoved(const TouchSet& touches, const Event& event);
  virtual void touchesEnded(const TouchSet& touches, const Event& event);
  virtual void touchesCancelled(const TouchSet& touches, const Event& event);

  // Keyboard input, sent to the first responder.
  virtual void insertText(const std::string& text) {}
  virtual void deleteBackward() {}
  virtual void paste() {}
  virtual bool hasText() const { return false; }

 protected:
  // Subclasses told when they gain or lose the first-responder role.
  virtual void didBecomeFirstResponder() {}
  virtual void didResignFirstResponder() {}

 private:
  static inline Responder* current_ = nullptr;
};

}  // namespace kes
