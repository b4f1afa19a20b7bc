/*
 * Lays out the feedback form and guards what leaves it. Edits to the problem text pass through the
 * text view callbacks, which hold it to its limit and switch the placeholder; begin and end of
 * editing in either field meet in editingBegan and editingEnded, which share the isChange flag and
 * tell the page to scroll. A press on the button checks the input and hands the page a list of
 * texts whose meaning lies in their positions. The page is reached through a weak pointer, locked
 * at each use.
 */
#include "Classes/UI/Setting/FeedBackView.h"

#include <regex>

#include "Classes/Common/KesPrompt.h"
#include "Classes/Utility/CurrentNetType.h"
#include "Platform/Foundation/Utf8Text.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UIKit/ImageView.h"

namespace {

const kes::Color kPlaceholderColor = kes::Color::rgb255(170, 170, 170);

std::shared_ptr<kes::Label> makeFieldLabel(const kes::Rect& frame, const char* text) {
  auto label = std::make_shared<kes::Label>(frame);
  label->setText(text);
  label->setFont(kes::Font::systemFontOfSize(18));
  label->setTextColor(kes::Color::blackColor());
  label->setTextAlignment(kes::TextAlignment::Left);
  label->setBackgroundColor(kes::Color::clearColor());
  return label;
}

std::shared_ptr<kes::ImageView> makeFieldBackground(const kes::Rect& frame, int leftCap) {
  auto background = std::make_shared<kes::ImageView>(frame);
  background->setImage(kes::Image::imageNamed("ListImage.png").stretchableImageWithLeftCapWidth(leftCap, 3));
  return background;
}

}  // namespace

// shared_from_this() comes from a base class, so its pointer is cast back down. It needs a
// shared_ptr that already owns the form, which is not yet so in the constructor; that is why the
// views are built in init().
std::shared_ptr<FeedBackView> FeedBackView::self() {
  return std::static_pointer_cast<FeedBackView>(shared_from_this());
}

void FeedBackView::init() {
  setBackgroundColor(kes::Color::clearColor());
  // All three areas are laid out from this width with margins of 30: a form 500 wide gets fields
  // and a button 440 wide. The width is read once, so a later resize does not lay the form out
  // again.
  const double width = bounds().width();
  createProblemArea(width);
  createContactArea(width);
  createSubmitButton(width);
}

void FeedBackView::createProblemArea(double width) {
  problemDescriptionLabel = makeFieldLabel({30, 29, 200, 18}, "问题描述：");
  addSubview(problemDescriptionLabel);
  addSubview(makeFieldBackground({30, 67, width - 60, 176}, 10));

  // Added after the background picture and before the text view, so it lies between them. The text
  // view above has a clear background, which lets the placeholder show through while touches still
  // go to the text view.
  placeholderLabel = std::make_shared<kes::Label>(kes::Rect(42, 72, width - 90, 60));
  placeholderLabel->setText("您可以在此输入任何问题或意见，岚舟会努力做的更好！");
  placeholderLabel->setFont(kes::Font::fontWithName("HelveticaNeue", 18));
  placeholderLabel->setTextColor(kPlaceholderColor);
  placeholderLabel->setLineBreakMode(kes::LineBreakMode::WordWrap);
  // Zero means no limit on the number of lines, so the hint can wrap within its frame.
  placeholderLabel->setNumberOfLines(0);
  placeholderLabel->setBackgroundColor(kes::Color::clearColor());
  addSubview(placeholderLabel);

  problemDescriptionTextView = std::make_shared<kes::TextView>(kes::Rect(30, 72, width - 60, 170));
  problemDescriptionTextView->setFont(kes::Font::systemFontOfSize(18));
  problemDescriptionTextView->setBackgroundColor(kes::Color::clearColor());
  problemDescriptionTextView->setDelegate(self());
  addSubview(problemDescriptionTextView);
}

void FeedBackView::createContactArea(double width) {
  contactWayLabel = makeFieldLabel({30, 272, 200, 18}, "联系方式：");
  addSubview(contactWayLabel);
  addSubview(makeFieldBackground({30, 310, width - 60, 51}, 7));

  // The field starts 10 further in than its background and ends with it: at width 500 the
  // background runs from 30 to 470, the field from 40 to 470.
  contactWayTextField = std::make_shared<kes::TextField>(kes::Rect(40, 310, width - 70, 51));
  contactWayTextField->setPlaceholder("邮箱/QQ/手机");
  contactWayTextField->setFont(kes::Font::systemFontOfSize(18));
  contactWayTextField->setAutocapitalizationType(kes::TextAutocapitalizationType::None);
  contactWayTextField->setReturnKeyType(kes::ReturnKeyType::Done);
  contactWayTextField->setContentVerticalAlignment(kes::ControlContentVerticalAlignment::Center);
  // A weak owner, together with closures holding a bare this, keeps the field from retaining the
  // form that owns it.
  std::weak_ptr<void> owner = weak_from_this();
  contactWayTextField->addTarget(owner, kes::ControlEventEditingDidBegin, [this](kes::Control&) { editingBegan(false); });
  contactWayTextField->addTarget(owner, kes::ControlEventEditingDidEnd, [this](kes::Control&) { editingEnded(false); });
  // Listening is enough: the return key then ends editing.
  contactWayTextField->addTarget(owner, kes::ControlEventEditingDidEndOnExit, [](kes::Control&) {});
  addSubview(contactWayTextField);
}

void FeedBackView::createSubmitButton(double width) {
  submitBtn = std::make_shared<kes::Button>(kes::Rect(30, 416, width - 60, 48));
  submitBtn->setTitle("提交", kes::ControlStateNormal);
  submitBtn->setTitleColor(kes::Color::whiteColor(), kes::ControlStateNormal);
  submitBtn->titleLabel().setFont(kes::Font::systemFontOfSize(18));
  submitBtn->setBackgroundImage(kes::Image::imageNamed("Submit_Image.png").stretchableImageWithLeftCapWidth(5, 5),
                                kes::ControlStateNormal);
  submitBtn->setBackgroundImage(
      kes::Image::imageNamed("Submit_Image_Press.png").stretchableImageWithLeftCapWidth(5, 5),
      kes::ControlStateHighlighted);
  submitBtn->addTarget(weak_from_this(), kes::ControlEventTouchUpInside, [this](kes::Control&) { submitBtnClicked(); });
  addSubview(submitBtn);
}

// The patterns stand as the service has always checked them, unescaped dot
// included; each must take the whole text. The matcher recurses per
// character, so a pasted text of some ten thousand characters would overflow
// the stack: nothing longer than the longest e-mail address is tried.
std::optional<std::string> FeedBackView::contactTypeOfText(const std::string& contact) {
  if (contact.size() > kLongestContact) return std::nullopt;
  // The patterns are static, so they are compiled on the first call only and reused after that.
  static const std::regex email("^[-a-zA-Z0-9_.]+@([0-9A-Za-z_][0-9A-Za-z-]+.)+[A-Za-z]{2,5}$");
  static const std::regex mobile("^(13|15|18)\\d{9}$");
  static const std::regex qq("^\\d{5,11}$");
  if (std::regex_match(contact, email)) return "email";
  // Mobile must be tried before QQ, because eleven digits beginning with 13 fit both patterns and
  // should count as "mobile". Eleven digits beginning with 12 fail the mobile pattern and come out
  // as "qq".
  if (std::regex_match(contact, mobile)) return "mobile";
  if (std::regex_match(contact, qq)) return "qq";
  return std::nullopt;
}

void FeedBackView::submitBtnClicked() {
  KesPrompt& prompt = KesPrompt::sharedInstance();
  if (!CurrentNetType::netWorkAccessable()) {
    prompt.showPromptWithType(KesPromptType::NoNetwork);
    return;
  }
  const std::string problem = problemDescriptionTextView->text();
  if (problem.empty()) {
    prompt.showPromptWithType(KesPromptType::NoDescription);
    return;
  }
  const std::string contact = contactWayTextField->text();
  // The page reads this list by position: problem, contact, then the contact's kind. The kind is
  // added only for a contact that was given, so the list has two or three elements.
  std::vector<std::string> message{problem, contact};
  // The contact is optional: an empty one skips the pattern check, while one that fits no pattern
  // stops the submission.
  if (!contact.empty()) {
    auto type = contactTypeOfText(contact);
    if (!type) {
      prompt.showPromptWithType(KesPromptType::WrongContact);
      return;
    }
    message.push_back(*type);
  }
  // Locked before the wait prompt goes up, since without a page nobody would take that prompt down
  // again.
  auto page = feedBackDelegate.lock();
  if (!page) return;
  // The prompt must come before the hand-over: a request that cannot be sent ends inside
  // submitMessage, which hides the prompt. Shown afterwards, it would stay up.
  prompt.showPromptWithType(KesPromptType::Waiting);
  page->submitMessage(message);
}

void FeedBackView::endEditing() {
  // The fields are null until init() has built them, so each is tested before it is asked.
  if (problemDescriptionTextView && problemDescriptionTextView->isFirstResponder())
    problemDescriptionTextView->resignFirstResponder();
  if (contactWayTextField && contactWayTextField->isFirstResponder()) contactWayTextField->resignFirstResponder();
}

// No edit may start at the limit or beyond it.
bool FeedBackView::textViewShouldChangeTextInRange(kes::TextView&, kes::TextRange range, const std::string&) {
  // Only the start of the edit is tested. With 300 characters, typing at the end (location 300) is
  // refused, while an edit at location 120 is let through and textViewDidChange trims the result.
  return range.location < kProblemTextLimit;
}

// A paste may carry the text past the limit: it keeps what fits.
void FeedBackView::textViewDidChange(kes::TextView& textView) {
  // The count is in code points, so a Chinese character of three UTF-8 bytes counts as one. The
  // cut falls on the end of the whole text, not on the pasted part: 20 characters pasted in front
  // of 290 give 310, and the last 10 of the old text are dropped.
  if (kes::Utf8Text::codePointCount(textView.text()) > kProblemTextLimit)
    textView.setText(kes::Utf8Text::prefix(textView.text(), kProblemTextLimit));
  // The text is read again after the possible cut, and the placeholder returns as soon as the text
  // is empty.
  placeholderLabel->setHidden(!textView.text().empty());
}

void FeedBackView::textViewDidBeginEditing(kes::TextView&) { editingBegan(true); }

void FeedBackView::textViewDidEndEditing(kes::TextView&) { editingEnded(true); }

void FeedBackView::editingBegan(bool isProblemText) {
  // A begin that arrives while the flag is still set is not passed on. Moving from one field to
  // the other therefore scrolls for the new field only when the old field's end came first and
  // cleared the flag.
  if (isChange) return;
  isChange = true;
  if (auto page = feedBackDelegate.lock()) page->changScrollViewFrame(true, isProblemText);
}

void FeedBackView::editingEnded(bool isProblemText) {
  // Cleared before the page is looked up, so the flag is right even when the page is gone.
  isChange = false;
  if (auto page = feedBackDelegate.lock()) page->changScrollViewFrame(false, isProblemText);
}
