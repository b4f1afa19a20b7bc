/*
 * Assembles the channel menu from four parallel lists of icons, white icons, labels and keys,
 * joined by index. The channel rows come first, since their number gives the y at which the
 * download and history block starts, and since the unread badge needs the first row's label.
 */
#include "Classes/UI/MainView/Menu/ChannelMenuView.h"

#include "Classes/UI/MainView/Menu/ButtonBadge.h"
#include "Classes/UI/MainView/Menu/ChannelMenuButton.h"
#include "Classes/UI/MainView/Menu/DownloadAndHistoryView.h"
#include "Classes/UI/MainView/Model/SelectiveChannelUnReadNotifyController.h"
#include "Platform/Foundation/Log.h"

std::shared_ptr<ChannelMenuView> ChannelMenuView::create() {
  auto menu = std::make_shared<ChannelMenuView>();
  menu->setFrame(getViewRect());
  menu->setBackgroundColor(kes::Color::clearColor());
  return menu;
}

std::vector<std::string> ChannelMenuView::getChannelMenuButtonImageNameArray() {
  return {"Navigation_Selection", "Navigation_Movie",         "Navigation_Tv",      "Navigation_Variety",
          "Navigation_Cartoon",   "Navigation_Entertainments", "Navigation_Olympics"};
}

std::vector<std::string> ChannelMenuView::getChannelMenuButtonWhiteImageNameArray() {
  return {"Navigation_SelectionWhite", "Navigation_MovieWhite",         "Navigation_TvWhite",
          "Navigation_VarietyWhite",   "Navigation_CartoonWhite",       "Navigation_EntertainmentsWhite",
          "Navigation_OlympicsWhite"};
}

std::vector<std::string> ChannelMenuView::getChannelMenuButtonLabelTextArray() {
  return {"精选", "电影", "电视剧", "综艺", "动漫", "娱乐", "roru"};
}

std::vector<std::string> ChannelMenuView::getChannelMenuButtonChannelKeyArray() {
  return {"selective", "movie", "tv", "variety", "cartoon", "entertainments", "sport"};
}

void ChannelMenuView::createSubViews() {
  createChannelMenuButtons();
  createDownloadAndHistoryView();
}

void ChannelMenuView::createChannelMenuButtons() {
  const auto icons = getChannelMenuButtonImageNameArray();
  const auto whiteIcons = getChannelMenuButtonWhiteImageNameArray();
  const auto labels = getChannelMenuButtonLabelTextArray();
  const auto keys = getChannelMenuButtonChannelKeyArray();
  // Surplus keys are tolerated, but fewer keys than labels, or icon lists of another length, give
  // no rows at all. The block's y then stays 0, which the block logs as unset.
  if (icons.size() != labels.size() || labels.size() != whiteIcons.size() || keys.size() < labels.size()) {
    KES_LOG_ERROR();
  } else {
    // Seven rows of 49 points put the block at 343; createDownloadAndHistoryView() reads this
    // value later.
    initDownoadAndHistoryViewY(static_cast<int>(labels.size()));
    for (size_t i = 0; i < labels.size(); ++i) {
      auto row = std::make_shared<ChannelMenuButton>();
      // initItem() empties the name, label and key fields, so initialisation has to stand before
      // the assignments below.
      row->init();
      row->strLeftImageName = icons[i];
      row->strLeftWhiteImageName = whiteIcons[i];
      row->strRightLabel = labels[i];
      row->channelKey = keys[i];
      // The frame must be set before createLabels(), which derives the label's y from the row's
      // height.
      row->setFrame({0, kButtonHeight * double(i), frame().width(), kButtonHeight});
      row->createLabels();
      addSubview(row);
      channelButtonArray.push_back(row);
    }
  }
  createUnReadSelectiveActiveTaskNumBadge();
}

void ChannelMenuView::createUnReadSelectiveActiveTaskNumBadge() {
  // Made once, and only if there is a row to follow; later calls just update the number. The badge
  // sits in this view but takes its x from a label inside the row, which agrees because the first
  // row starts at 0, 0.
  if (!unReadedSelectionBadgeButton && !channelButtonArray.empty())
    unReadedSelectionBadgeButton =
        std::make_shared<ButtonBadge>(kes::Size(133, -14), *this, channelButtonArray.front()->rightLabel);
  if (unReadedSelectionBadgeButton)
    unReadedSelectionBadgeButton->setNumberBadge(SelectiveChannelUnReadNotifyController::sharedInstance().unReadNum());
}

void ChannelMenuView::createDownloadAndHistoryView() {
  downloadAndHistoryView = DownloadAndHistoryView::create();
  // The y has to be known before createButtons(), which computes the block's frame from it.
  downloadAndHistoryView->setViewY(downloadAndHistoryViewY);
  downloadAndHistoryView->createButtons();
  addSubview(downloadAndHistoryView);
}
