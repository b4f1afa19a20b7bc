// A text box of several lines. A tap makes it the first responder, so the
// keyboard (the host's) types into it: typed text, line breaks from the
// return key, backspace and a paste of the general pasteboard's text each
// make one edit at the end of the text, where the caret stands. Each edit is
// first offered to the delegate, which may refuse it, and then reported to
// it; setText() from code is no edit and reports nothing. The text wraps at
// words within the box less its insets; once it is taller than the box, the
// box scrolls and keeps the caret in sight while editing.
// Main thread only. The delegate is not retained; it is locked for each call.
#pragma once

#include <memory>
#include <string>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/EdgeInsets.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UIKit/ScrollView.h"
#include "Platform/UIKit/TextField.h"
#include "Platform/UIKit/TextViewDelegate.h"

namespace kes {

class TextView : public ScrollView {
 public:
  TextView();
  explicit TextView(const Rect& frame);

  // Also the scroll view's delegate.
  void setDelegate(std::weak_ptr<TextViewDelegate> delegate);
  std::shared_ptr<TextViewDelegate> delegate() const { return textDelegate_.lock(); }

  const std::string& text() const { return text_; }
  void setText(const std::string& text);   // not an edit: no delegate call
  const Font& font() const { return font_; }
  void setFont(const Font& font);
  Color textColor() const { return textColor_; }
  void setTextColor(const Color& color);
  bool isEditable() const { return editable_; }
  void setEditable(bool editable);
  ReturnKeyType returnKeyType() const { return returnKeyType_; }
  void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }
  // Between the box's edges and its text: 8 points all round.
  EdgeInsets textContainerInset() const { return insets_; }

  bool isEditing() const { return isFirstResponder(); }

  bool canBecomeFirstResponder() const override { return editable_; }
  bool becomeFirstResponder() override;
  bool canResignFirstResponder() const override;
  void insertText(const std::string& text) override;
  void deleteBackward() override;
  void paste() override;
  bool hasText() const override { return !text_.empty(); }

  // Where the caret stands after the text, in content coordinates.
  Rect caretRect() const;
  void draw(Canvas& canvas, const Rect& rect) override;

 protected:
  void didBecomeFirstResponder() override;
  void didResignFirstResponder() override;
  void tappedContentAt(Point point) override;
  void boundsSizeDidChange() override;

 private:
  // One user edit: offered, applied, reported.
  void edit(TextRange range, const std::string& replacement);
  double textWidth() const;
  void updateContentSize();
  void scrollCaretToVisible();
  // The wrapped text, kept while its text, font and width stay the same.
  const TextLayout& layout() const;

  std::weak_ptr<TextViewDelegate> textDelegate_;
  std::string text_;
  Font font_ = Font::systemFontOfSize(17);
  Color textColor_ = Color::blackColor();
  bool editable_ = true;
  ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
  EdgeInsets insets_{8, 8, 8, 8};
  mutable std::unique_ptr<TextLayout> layout_;
  mutable std::string layoutText_;
  mutable Font layoutFont_;
  mutable double layoutWidth_ = -1;
};

}  // namespace kes
