// A one-line text entry. A tap makes it the first responder, so the
// keyboard (the host's) types into it: each user edit sends the
// editing-changed event, while setText() from code sends nothing. The
// return key sends editing-did-end-on-exit and, when anyone listens to that
// event, ends editing (the keyboard goes away). Becoming and resigning the
// first responder send editing-did-begin and editing-did-end. Keyboard and
// return-key types and capitalisation are kept for the screens that set
// them; a hardware keyboard has no use for them. Main thread only.
#pragma once

#include <string>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UIKit/Control.h"

namespace kes {

enum class TextBorderStyle { None = 0, Line = 1, Bezel = 2, RoundedRect = 3 };
enum class TextAutocapitalizationType { None = 0, Words = 1, Sentences = 2, AllCharacters = 3 };
enum class KeyboardType {
  Default = 0,
  ASCIICapable = 1,
  NumbersAndPunctuation = 2,
  URL = 3,
  NumberPad = 4,
  PhonePad = 5,
  NamePhonePad = 6,
  EmailAddress = 7,
};
enum class ReturnKeyType { Default = 0, Go = 1, Google = 2, Join = 3, Next = 4, Route = 5, Search = 6, Send = 7,
                           Yahoo = 8, Done = 9, EmergencyCall = 10 };

class TextField : public Control {
 public:
  TextField();
  explicit TextField(const Rect& frame);

  const std::string& text() const { return text_; }
  void setText(const std::string& text);   // not an edit: no event
  const std::string& placeholder() const { return placeholder_; }
  void setPlaceholder(const std::string& placeholder);
  const Font& font() const { return font_; }
  void setFont(const Font& font);
  Color textColor() const { return textColor_; }
  void setTextColor(const Color& color);
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment alignment);
  TextBorderStyle borderStyle() const { return borderStyle_; }
  void setBorderStyle(TextBorderStyle style);

  TextAutocapitalizationType autocapitalizationType() const { return autocapitalization_; }
  void setAutocapitalizationType(TextAutocapitalizationType type) { autocapitalization_ = type; }
  KeyboardType keyboardType() const { return keyboardType_; }
  void setKeyboardType(KeyboardType type) { keyboardType_ = type; }
  ReturnKeyType returnKeyType() const { return returnKeyType_; }
  void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }

  bool isEditing() const { return isFirstResponder(); }

  bool canBecomeFirstResponder() const override { return isEnabled(); }
  void insertText(const std::string& text) override;
  void deleteBackward() override;
  // Types the general pasteboard's text (its line breaks dropped).
  void paste() override;
  bool hasText() const override { return !text_.empty(); }

  // The area the text or placeholder is drawn in.
  virtual Rect textRectForBounds(const Rect& bounds) const;
  void endTrackingWithTouch(const Touch& touch, const Event& event) override;
  void draw(Canvas& canvas, const Rect& rect) override;

 protected:
  // The frame around the text, by the border style.
  virtual void drawBorder(Canvas& canvas, const Rect& rect);
  void didBecomeFirstResponder() override;
  void didResignFirstResponder() override;

 private:
  void returnKeyPressed();

  std::string text_;
  std::string placeholder_;
  Font font_ = Font::systemFontOfSize(17);
  Color textColor_ = Color::blackColor();
  TextAlignment alignment_ = TextAlignment::Left;
  TextBorderStyle borderStyle_ = TextBorderStyle::None;
  TextAutocapitalizationType autocapitalization_ = TextAutocapitalizationType::Sentences;
  KeyboardType keyboardType_ = KeyboardType::Default;
  ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
};

}  // namespace kes
