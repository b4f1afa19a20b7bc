// The base of every item card on a channel page: a button with the card
// background that carries the title's media id and its layout. The channel
// table connects each card's touch-up-inside to its tap debounce; the main
// screen then reads mid, name and picture address off the card. A card takes
// touches exclusively. Main thread only; a card owns its labels and picture.
#pragma once

#include <memory>
#include <string>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Net/RemoteImageView.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Label.h"

class ItemViewBase : public kes::Button {
 public:
  ItemViewBase();
  explicit ItemViewBase(const kes::Rect& frame);

  std::string mid;
  std::string fatherChannel;   // nothing fills it
  std::string layoutType;
  std::string mtype;
  std::string ksp;             // nothing fills it

  void clearSubViews();
  void setBackGroundImageNormal();
  void setBackGroundImagePress();

  // The card's picture and title, as the main screen reads them to open it.
  virtual std::shared_ptr<kes::RemoteImageView> pictureView() const { return nullptr; }
  virtual std::string titleText() const { return {}; }
  // The picture address the card was filled with.
  const std::string& pictureUrl() const { return pictureUrl_; }
  virtual std::string description() const;

 protected:
  // A clear one-line label cut at its tail.
  static std::shared_ptr<kes::Label> makeLabel(const std::string& text, const kes::Font& font,
                                               const kes::Color& color);
  // The picture view with its placeholder, loading url (http and https only).
  std::shared_ptr<kes::RemoteImageView> makePicture(const std::string& placeholderName, const std::string& url);
  static kes::Font cardFont(double size) { return kes::Font::fontWithName("HelveticaNeue", size); }
  static kes::Color grey(double white) { return kes::Color::colorWithWhite(white, 1.0); }
  // Adds each view there is, in order.
  template <typename... Views>
  void addAllPresent(const Views&... views) {
    (addIfPresent(views), ...);
  }
  void addIfPresent(const std::shared_ptr<kes::View>& view);

 private:
  std::string pictureUrl_;
};
