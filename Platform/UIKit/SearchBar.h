// A search field on a grey band. Its first subview is the band (a screen
// that wants its own background removes it); the text field follows, as a
// rounded field with a magnifier, found among the subviews or through
// searchField(). Text, placeholder, keyboard type and capitalisation are
// the field's; the field's own control events serve as the bar's bindings.
// Main thread only; the bar owns both subviews.
#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/TextField.h"
#include "Platform/UIKit/View.h"

namespace kes {

class SearchBar : public View {
 public:
  SearchBar();
  explicit SearchBar(const Rect& frame);

  // Null once the band was removed from the bar.
  std::shared_ptr<View> backgroundView() const;
  TextField& searchField() { return *field_; }

  const std::string& text() const { return field_->text(); }
  void setText(const std::string& text) { field_->setText(text); }
  const std::string& placeholder() const { return field_->placeholder(); }
  void setPlaceholder(const std::string& placeholder) { field_->setPlaceholder(placeholder); }
  KeyboardType keyboardType() const { return field_->keyboardType(); }
  void setKeyboardType(KeyboardType type) { field_->setKeyboardType(type); }
  TextAutocapitalizationType autocapitalizationType() const { return field_->autocapitalizationType(); }
  void setAutocapitalizationType(TextAutocapitalizationType type) { field_->setAutocapitalizationType(type); }

  static constexpr double kFieldHeight = 31;

  bool becomeFirstResponder() override { return field_->becomeFirstResponder(); }
  bool resignFirstResponder() override { return field_->resignFirstResponder(); }
  void layoutSubviews() override;

 private:
  std::shared_ptr<View> background_;
  std::shared_ptr<TextField> field_;
};

}  // namespace kes
