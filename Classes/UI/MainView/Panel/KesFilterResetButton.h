// The filter panel's reset button "全部重置": its picture at (93, 19) and its
// label at (121, 18), the white top line hidden while it is pressed.
// Make it with std::make_shared, then init(). Main thread only.
#pragma once

#include "Classes/UI/MainView/Panel/KesImageLabelButton.h"

class KesFilterResetButton : public KesImageLabelButton {
 public:
  void createButton() override;

  void buttonPressDown();
  void buttonPressUpInside();
  void buttonPressUpOutside();

  static double getLabelFontSize() { return 17; }
  static kes::Font getLabelFont() { return kes::Font::fontWithName("HelveticaNeue", getLabelFontSize()); }
  static kes::Color getLabelTextColor() { return {0.396, 0.396, 0.396, 1}; }
  static const char* getButtonBackPressImage() { return "filterResetButtonBackImage"; }

 private:
  void setButtonInfo();
  void setAction();
  void setImageInfo();
  void setLabelInfo();
};
