// A button with a picture, a label and two hairlines along its top (grey,
// and white just below it). Set the frame, imageNameStr and labelText, then
// createButton; the picture and the label size themselves to their content.
// Make it with std::make_shared, then init(). Main thread only.
#pragma once

#include <memory>
#include <string>

#include "Classes/UI/MainView/Menu/KesImageView.h"
#include "Classes/UI/MainView/Menu/KesLabel.h"
#include "Platform/UIKit/Button.h"

class KesImageLabelButton : public kes::Button {
 public:
  std::shared_ptr<KesLabel> label;
  std::shared_ptr<KesImageView> imageView;
  std::string labelText;
  std::string imageNameStr;
  std::shared_ptr<kes::View> titleWhiteLine;
  std::shared_ptr<kes::View> titleGrayLine;

  void init();
  void setLabelText(const std::string& text) { labelText = text; }
  void setImageNameStr(const std::string& name) { imageNameStr = name; }
  virtual void createButton();

  kes::Rect getTitleGrayLineRect() const { return {0, 0, frame().width(), 1}; }
  kes::Rect getTitleWhiteLineRect() const { return {0, 1, frame().width(), 1}; }
  static kes::Color getTitleGrayLineColor() { return {0.8, 0.8, 0.8, 0.8}; }
  static kes::Color getTitleWhiteLineColor() { return {1, 1, 1, 0.7}; }
  kes::Rect getImageInitRect() const { return {0, 0, 0, frame().height()}; }
  kes::Rect getLabelInitRect() const { return {0, 0, 0, frame().height()}; }

 protected:
  void createTitleLine();
  void createImageView();
  void createLabel();
};
