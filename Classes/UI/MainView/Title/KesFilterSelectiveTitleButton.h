// The title of the highlights page: the title of the page shown, either one
// centred text or, for a title holding "|", the part before it ending left
// of the screen's centre, a short vertical line at x 512 and the part after
// it from x 521. Labels are found by their tags (0, 1, 2 ...), lines by
// theirs (1024, 1025 ...). Takes no touches. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Label.h"

class KesFilterSelectiveTitleButton : public kes::Button {
 public:
  explicit KesFilterSelectiveTitleButton(const kes::Rect& frame);

  std::vector<std::string> letterArray;
  std::vector<std::shared_ptr<kes::Label>> labelArray;
  std::vector<std::shared_ptr<kes::View>> verticalLineArray;
  int isCreate_ = 0;
  std::string curString;

  void createChannel();
  bool isCreate() const { return isCreate_ != 0; }
  // false (nothing changes) for the text shown; else hides everything and
  // splits the text at its first "|".
  bool makeLetterArrayFromSelectiveData(const std::string& text);
  void layoutSelectiveChannelTitle();

  std::optional<std::string> getTextByIndex(size_t index) const;
  std::shared_ptr<kes::Label> getLabelByTag(int tag) const;
  std::shared_ptr<kes::View> getVerticalLabelByTag(int tag) const;
  static std::optional<std::string> getBefString(const std::string& text);
  static std::optional<std::string> getLastString(const std::string& text);
  static bool hasViticalLine(const std::string& text) { return text.find('|') == std::string::npos; }
  void hiddenAllLabel();
  void clearLetterArray() { letterArray.clear(); }
  void clearSubViews();

  static kes::Rect countFirstLabelRect(kes::Size size);
  static kes::Rect countFirstCenterLabelRect() { return {512, 14, 1, 18}; }
  static kes::Rect countTextLabelRect(double x, kes::Size size);
  static kes::Rect countSplitLineRect(double x) { return {x, 38, 1, 38}; }

  static constexpr int kFirstLineTag = 1024;

 private:
  void createLabels();
  void supplementLabels();
  void supplementVerticalLabels();
  void layoutOnlyOneTextLabel(const std::string& text);
  void layoutFirstLabel(const std::string& text);
  void layoutFirstSplitLine();
  double layoutAfterLabel(size_t textIndex, int tag, double DrawX);
  void layoutAfterSplitLine(int tag, double DrawX);
};
