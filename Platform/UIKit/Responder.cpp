/*
 * Keeps the single first-responder pointer and passes unhandled touches up the chain. The pointer
 * changes before the matching didBecome or didResign hook runs, so a hook already sees the new
 * state.
 */
#include "Platform/UIKit/Responder.h"

namespace kes {

Responder::~Responder() {
  if (current_ == this) current_ = nullptr;
}

bool Responder::becomeFirstResponder() {
  if (current_ == this) return true;
  if (!canBecomeFirstResponder()) return false;
  // Asked only after this object has accepted the role; if the old holder refuses, nothing
  // changes.
  if (current_ && !current_->resignFirstResponder()) return false;
  current_ = this;
  didBecomeFirstResponder();
  return true;
}

bool Responder::resignFirstResponder() {
  if (current_ != this) return true;
  if (!canResignFirstResponder()) return false;
  current_ = nullptr;
  didResignFirstResponder();
  return true;
}

void Responder::touchesBegan(const TouchSet& touches, const Event& event) {
  // At the end of the chain the touches are simply dropped.
  if (Responder* next = nextResponder()) next->touchesBegan(touches, event);
}
void Responder::touchesMoved(const TouchSet& touches, const Event& event) {
  if (Responder* next = nextResponder()) next->touchesMoved(touches, event);
}
void Responder::touchesEnded(const TouchSet& touches, const Event& event) {
  if (Responder* next = nextResponder()) next->touchesEnded(touches, event);
}
void Responder::touchesCancelled(const TouchSet& touches, const Event& event) {
  if (Responder* next = nextResponder()) next->touchesCancelled(touches, event);
}

}  // namespace kes
