// The feedback form: a problem text box of at most 300 characters with its
// placeholder, a contact field (e-mail, mobile or QQ number) and "提交".
// Submitting checks, in this order, the network, an empty problem text and
// the contact's kind, each with its prompt; a form that passes shows the
// wait spinner and goes to the page (feedBackDelegate). The form tells the
// page when a field begins or ends editing so the page can scroll it above
// the keyboard. Make it with std::make_shared and then init(). Main thread
// only; the page owns the form and is not retained by it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/UI/Setting/FeedBackViewDelegate.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TextField.h"
#include "Platform/UIKit/TextView.h"
#include "Platform/UIKit/TextViewDelegate.h"
#include "Platform/UIKit/View.h"

class FeedBackView : public kes::View, public kes::TextViewDelegate {
 public:
  static constexpr size_t kProblemTextLimit = 300;   // characters (code points)
  static constexpr size_t kLongestContact = 254;     // bytes: the longest e-mail address

  explicit FeedBackView(const kes::Rect& frame) : kes::View(frame) {}

  std::shared_ptr<kes::Label> problemDescriptionLabel;
  std::shared_ptr<kes::TextView> problemDescriptionTextView;
  std::shared_ptr<kes::Label> placeholderLabel;
  std::shared_ptr<kes::Label> contactWayLabel;
  std::shared_ptr<kes::TextField> contactWayTextField;
  std::shared_ptr<kes::Button> submitBtn;
  std::weak_ptr<FeedBackViewDelegate> feedBackDelegate;   // the page; not retained
  bool isChange = false;   // one of the two fields is being edited

  // Builds the form's views, laid out for its width.
  void init();

  // "email", "mobile" or "qq" for a contact the first matching pattern
  // takes whole; nothing when none does or the text is longer than any
  // contact can be.
  static std::optional<std::string> contactTypeOfText(const std::string& contact);

  void submitBtnClicked();
  // Hands the keyboard back when one of the fields has it.
  void endEditing();

  bool textViewShouldChangeTextInRange(kes::TextView& textView, kes::TextRange range, const std::string& text) override;
  void textViewDidChange(kes::TextView& textView) override;
  void textViewDidBeginEditing(kes::TextView& textView) override;
  void textViewDidEndEditing(kes::TextView& textView) override;

 private:
  std::shared_ptr<FeedBackView> self();
  void createProblemArea(double width);
  void createContactArea(double width);
  void createSubmitButton(double width);
  void editingBegan(bool isProblemText);
  void editingEnded(bool isProblemText);
};
