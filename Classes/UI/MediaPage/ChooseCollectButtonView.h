// One page of the episode chooser: a grid of episode buttons (7 × 6 of
// 83 × 43, or 2 × 5 of 311 × 57 for a variety show). The button in slot i
// of page k shows task i + buttonMaxCount × (k − 1), so a wrap copy of a
// page shows the same tasks. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/UI/MediaPage/ChooseCollectViewDelegate.h"
#include "Platform/UIKit/View.h"

class ChooseCollectButton;
class MediaPageTaskBaseInfoEntity;

class ChooseCollectButtonView : public kes::View {
 public:
  // initWithTitleArray:: Channel: the grid is fixed from this first frame.
  ChooseCollectButtonView(const kes::Rect& frame, std::vector<std::string> titles, std::string channel);

  unsigned buttonCount = 0;
  unsigned buttonMaxCount = 0;
  unsigned buttonWidth = 0;
  unsigned buttonHeight = 0;
  unsigned buttonSpace = 9;
  unsigned buttonHSpace = 9;
  unsigned buttonX = 0;
  unsigned buttonY = 1;
  unsigned page = 1;
  int showType = 0;
  std::string channel;
  std::vector<std::shared_ptr<MediaPageTaskBaseInfoEntity>> datas;
  std::vector<std::string> buttonTextArray;
  std::weak_ptr<ChooseCollectViewDelegate> mediaViewDelegate;
  std::vector<std::shared_ptr<ChooseCollectButton>> buttons;

  void showButtons();
  void createButttons(const std::string& lastPlayedHashId);
  kes::Point buttonBegainPoint(unsigned slot, unsigned cols) const;
  unsigned getCols() const { return cols_; }
  unsigned getRows() const { return rows_; }
  unsigned getMaxButtonCount() const { return cols_ * rows_; }
  bool isBigThanMaxButtonCount(unsigned count) const { return count > getMaxButtonCount(); }
  static bool judgeIfExistInPlayHistory(const std::string& mediaId);
  // The hash id of the title's last-played episode; "" when none.
  static std::string getExistPlayHistoryInfo(const std::string& mediaId);

 private:
  void createButton(kes::Point origin, unsigned slot, const std::string& lastPlayedHashId);
  unsigned cols_ = 0;
  unsigned rows_ = 0;
};
