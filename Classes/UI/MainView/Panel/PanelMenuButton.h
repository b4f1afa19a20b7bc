// What the four rows of the menu panels share on top of MenuButton: a grey
// left label shortened to the row's width limit, an optional picture at the
// right edge (the hook or the arrow), the text and key the row stands for,
// and the look a chosen row keeps (pressed background, no top line).
// The rows are built once by their panel: fields first, then createLabels.
// Make a row with std::make_shared, then init(). Main thread only.
#pragma once

#include <memory>
#include <string>

#include "Classes/UI/MainView/Menu/KesLabel.h"
#include "Classes/UI/MainView/Menu/MenuButton.h"
#include "Platform/UIKit/ImageView.h"

class PanelMenuButton : public MenuButton {
 public:
  std::shared_ptr<KesLabel> leftLabel;
  std::shared_ptr<kes::ImageView> rightImage;
  std::string leftLabelText;
  std::string leftLabelTextKey;

  void setLeftLabelText(const std::string& text) { leftLabelText = text; }
  void setLeftLabelTextKey(const std::string& key) { leftLabelTextKey = key; }

  void initItem() override;
  // Builds the row's content once its frame and texts are set.
  virtual void createLabels() = 0;

  void createLeftLabel();
  // The picture at the right edge, made once.
  void createRightImage();
  void showSelfImage();
  void hideSelfImage();

  // Longest left text in points before it is shortened.
  virtual double getLeftLabelWidthLimit() const { return 100; }
  virtual const char* getRightImage() const { return "OrderHook"; }
  kes::Rect getLeftLabelRect() const;
  kes::Rect getRightImageRect() const;
  static kes::Font getLabelFont() { return kes::Font::fontWithName("HelveticaNeue", getLabelFontSize()); }
  static double getLabelFontSize() { return 15; }
  static kes::Color getLabelColor() { return {0.396, 0.396, 0.396, 1}; }

 protected:
  // A label showing text shortened to limit (with "..."); the text field is
  // shortened the same way. Nothing, with an error line, without a text.
  std::shared_ptr<KesLabel> labelWithText(std::string& text, double limit) const;
  // The lines, the left label and the hook, hidden until the row is chosen.
  void createLabelsWithHiddenHook();
  // The pressed picture stays as the normal background and the top line goes.
  void keepPressedLook();
  // Hides the hook of the panel's selected row (error line without one),
  // shows this row's, and keeps the pressed look.
  void moveHookHere(PanelMenuButton* selected);
};
