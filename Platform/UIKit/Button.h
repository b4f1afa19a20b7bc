// A tappable control with a look per state (normal, highlighted, selected,
// disabled): background picture (stretched by its caps), picture, title,
// title colour and title shadow colour. A state without its own value uses
// the normal state's. The picture and the title sit side by side within the
// bounds less the content insets, placed by the content alignment and moved
// by their own insets. A disabled button without a disabled look of its own
// draws its background, picture and title dimmed, so it reads as off.
// Main thread only; the button owns its title label and image view (reach
// them to set a font or a shadow offset).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "Platform/Graphics/EdgeInsets.h"
#include "Platform/UIKit/Control.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"

namespace kes {

class Button : public Control {
 public:
  Button();
  explicit Button(const Rect& frame);

  void setTitle(const std::string& title, unsigned state);
  void setTitleColor(const Color& color, unsigned state);
  void setTitleShadowColor(const Color& color, unsigned state);
  void setImage(const Image& image, unsigned state);
  void setBackgroundImage(const Image& image, unsigned state);

  std::string titleForState(unsigned state) const;
  Color titleColorForState(unsigned state) const;
  Color titleShadowColorForState(unsigned state) const;
  Image imageForState(unsigned state) const;
  Image backgroundImageForState(unsigned state) const;

  // The values of the state the button is in now.
  std::string currentTitle() const { return titleForState(state()); }
  Color currentTitleColor() const { return titleColorForState(state()); }
  Image currentImage() const { return imageForState(state()); }
  Image currentBackgroundImage() const { return backgroundImageForState(state()); }

  // Bold system font at 15 points; centred, one line.
  Label& titleLabel() { return *titleLabel_; }
  ImageView& imageView() { return *imageView_; }

  EdgeInsets contentEdgeInsets() const { return contentInsets_; }
  void setContentEdgeInsets(const EdgeInsets& insets);
  EdgeInsets titleEdgeInsets() const { return titleInsets_; }
  void setTitleEdgeInsets(const EdgeInsets& insets);
  EdgeInsets imageEdgeInsets() const { return imageInsets_; }
  void setImageEdgeInsets(const EdgeInsets& insets);

  // Where the title and picture go for the current state and alignment.
  Rect titleRectForContentRect(const Rect& content) const;
  Rect imageRectForContentRect(const Rect& content) const;
  Rect contentRectForBounds(const Rect& bounds) const;

  void setEnabled(bool enabled) override;
  void setSelected(bool selected) override;
  void setHighlighted(bool highlighted) override;

  // Fits the background picture, the picture and the title with the insets.
  Size sizeThatFits(Size size) const override;
  void layoutSubviews() override;
  void draw(Canvas& canvas, const Rect& rect) override;

 private:
  template <typename T>
  static const T* lookUp(const std::map<unsigned, T>& values, unsigned state);
  void refreshContent();
  Size titleSize() const;
  Size imageSize() const;
  double placeX(const Rect& area, double width, double offset) const;
  double placeY(const Rect& area, double height) const;

  std::shared_ptr<Label> titleLabel_;
  std::shared_ptr<ImageView> imageView_;
  std::map<unsigned, std::string> titles_;
  std::map<unsigned, Color> titleColors_;
  std::map<unsigned, Color> titleShadowColors_;
  std::map<unsigned, Image> images_;
  std::map<unsigned, Image> backgrounds_;
  EdgeInsets contentInsets_;
  EdgeInsets titleInsets_;
  EdgeInsets imageInsets_;
};

}  // namespace kes
