// The base of every menu row (channel, filter, sort-order and saved-filter
// rows): its size, its pressed background, three hairlines (a white one on
// top that hides while the row is pressed, a grey one at the bottom, a white
// one just below that no row shows) and its touch handling. Subclasses give
// their looks through the get... hooks and build their content after the
// frame is final. Make it with std::make_shared, then init(). Main thread only.
#pragma once

#include <memory>

#include "Classes/UI/MainView/Menu/UIButtonBase.h"

class MenuButton : public UIButtonBase {
 public:
  std::shared_ptr<kes::View> titleWhiteLine;
  std::shared_ptr<kes::View> grayLine;
  std::shared_ptr<kes::View> lastWhiteLine;

  // Base construction: initItem(), then the touch bindings.
  void init();

  virtual kes::Rect getViewRect() const { return {0, 0, 273, 46}; }
  virtual kes::Color getViewBackColor() const { return kes::Color::clearColor(); }
  virtual const char* getButtonBackPressImage() const { return "filterResetButtonBackImage"; }
  virtual void initItem();
  virtual void buttonPressDown();
  virtual void buttonPressUpInside();
  virtual void buttonPressUpOutside();
  virtual void buttonDragOut() {}
  virtual void buttonDragIn() {}

  void setButtonInfo();
  void createSubViews();
  void setAction();

  kes::Rect getTitleWhiteLineRect() const { return {0, 0, frame().width(), 1}; }
  kes::Rect getGrayLineRect() const { return {0, frame().height() - 1, frame().width(), 1}; }
  kes::Rect getLastWhiteLineRect() const { return {0, frame().height(), frame().width(), 1}; }
  static kes::Color getTitleWhiteLineColor() { return {1, 1, 1, 0.7}; }
  static kes::Color getGrayLineColor() { return {0.8, 0.8, 0.8, 0.8}; }
  static kes::Color getLastWhilteLineColor() { return {1, 1, 1, 0.7}; }
};
