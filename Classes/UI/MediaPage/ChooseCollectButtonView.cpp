/*
 * Lays out one page of episode buttons and ties each to its task. The constructor fixes the grid
 * from the frame and channel; showButtons then looks up the last-played episode and has one button
 * made per title. Set page, buttonMaxCount, datas, showType and mediaViewDelegate between these
 * two steps, because the buttons take their values when they are made.
 */
#include "Classes/UI/MediaPage/ChooseCollectButtonView.h"

#include "Classes/UI/MediaPage/ChooseCollectButton.h"
#include "Classes/UI/MediaPage/MediaPageTaskBaseInfoEntity.h"
#include "Classes/UI/Player/DBServicePlayHistory.h"
#include "Classes/UI/Player/PlayHistoryInfo.h"
#include "Platform/Foundation/Log.h"

ChooseCollectButtonView::ChooseCollectButtonView(const kes::Rect& frame, std::vector<std::string> titles,
                                                 std::string channelKey)
    : kes::View(frame), channel(std::move(channelKey)), buttonTextArray(std::move(titles)) {
  const bool variety = channel == "variety";
  buttonWidth = variety ? 311 : 83;
  buttonHeight = variety ? 57 : 43;
  buttonCount = static_cast<unsigned>(buttonTextArray.size());
  const double width = frame.width();
  const double height = frame.height();
  if (buttonWidth + buttonSpace == 0) {
    kes::Log::line("ChooseCollectButtonViewPos getCols self.buttonWidth + self.buttonSpace is 0");
  } else {
    // Columns keep a gap at both edges, rows only between buttons. A width of 680 gives (680 - 9)
    // / 92, so 7 columns; a height of 310 gives (310 + 9) / 52, so 6 rows.
    cols_ = static_cast<unsigned>((width - buttonSpace) / (buttonWidth + buttonSpace));
  }
  if (buttonHeight + buttonHSpace != 0) rows_ = static_cast<unsigned>((height + buttonHSpace) / (buttonHeight + buttonHSpace));
  // Centres the columns: for width 680 it is (9 + 680 - 7 × 92) / 2 = 22.5, cut to 22.
  buttonX = static_cast<unsigned>((buttonSpace + width - cols_ * (buttonSpace + buttonWidth)) / 2);
  buttonY = 1;
}

bool ChooseCollectButtonView::judgeIfExistInPlayHistory(const std::string& mediaId) {
  return DBServicePlayHistory::sharedInstance().isPlayHistroyExist(mediaId);
}

std::string ChooseCollectButtonView::getExistPlayHistoryInfo(const std::string& mediaId) {
  auto info = DBServicePlayHistory::sharedInstance().querryPlayHistoryRecordByMediaId(mediaId);
  return info ? info->hashId : "";
}

void ChooseCollectButtonView::showButtons() {
  std::string lastPlayed;
  // The first task's mid stands for the whole page, so the history is asked about one title only.
  auto first = datas.empty() ? nullptr : datas.front();
  if (first && judgeIfExistInPlayHistory(first->mid)) lastPlayed = getExistPlayHistoryInfo(first->mid);
  createButttons(lastPlayed);
}

void ChooseCollectButtonView::createButttons(const std::string& lastPlayedHashId) {
  // Too many titles yield no buttons at all: with 42 cells, 43 titles leave the page empty.
  if (isBigThanMaxButtonCount(buttonCount)) {
    kes::Log::format("Error occurs at: %s %d", "-[ChooseCollectButtonView createButttons:]", __LINE__);
    return;
  }
  for (unsigned slot = 0; slot < buttonCount; ++slot) createButton(buttonBegainPoint(slot, cols_), slot, lastPlayedHashId);
}

// With 7 columns and buttonX 22, slot 9 is column 2 of row 1, at x = 22 + 2 × 92 = 206 and y = 1 +
// 52 = 53.
kes::Point ChooseCollectButtonView::buttonBegainPoint(unsigned slot, unsigned cols) const {
  if (cols == 0) return {static_cast<double>(buttonX), static_cast<double>(buttonY)};
  return {static_cast<double>(buttonX + (buttonWidth + buttonSpace) * (slot % cols)),
          static_cast<double>(buttonY + (buttonHeight + buttonHSpace) * (slot / cols))};
}

void ChooseCollectButtonView::createButton(kes::Point origin, unsigned slot, const std::string& lastPlayedHashId) {
  auto button = std::make_shared<ChooseCollectButton>(
      kes::Rect{origin.x, origin.y, static_cast<double>(buttonWidth), static_cast<double>(buttonHeight)});
  button->setTitle(buttonTextArray[slot], kes::ControlStateNormal);
  button->showType = showType;
  button->channel = channel;
  // Pages count from 1: slot 3 of page 2 with 42 per page is task 45. Past the end of datas the
  // button has no task and ignores taps.
  const size_t index = slot + static_cast<size_t>(buttonMaxCount) * (page - 1);
  if (index < datas.size()) button->data = datas[index];
  button->datas = datas;
  button->mediaViewDelegate = mediaViewDelegate;
  button->isDowned = false;
  // Must follow the assignments above, since it reads showType, channel and data.
  button->createbutton(lastPlayedHashId);
  addSubview(button);
  buttons.push_back(button);
}
