/*
 * Lays out the download, history and settings entries and turns a tap on one into two requests:
 * the menu slides out, then the main screen opens the matching screen. setViewY() must come before
 * createButtons(), which fixes the block's frame first because the settings button is placed from
 * it. The download row also carries a badge whose number is queried afresh from the download
 * database, once when built and again whenever the download manager reports a completed task.
 */
#include "Classes/UI/MainView/Menu/DownloadAndHistoryView.h"

#include <cmath>

#include "Classes/Download/DBServiceMediaDownload.h"
#include "Classes/Download/DownloadManager.h"
#include "Classes/UI/MainView/MainViewControllerBase.h"
#include "Classes/UI/MainView/Menu/ButtonBadge.h"
#include "Classes/UI/MainView/ChannelDelegate.h"
#include "Classes/UI/MainView/Menu/NavigationMenuButton.h"
#include "Classes/UI/MainView/Menu/RightMenuView.h"
#include "Classes/UI/MainView/MenuManager.h"
#include "Platform/Foundation/Log.h"

std::shared_ptr<DownloadAndHistoryView> DownloadAndHistoryView::create() {
  auto block = std::make_shared<DownloadAndHistoryView>();
  block->setBackgroundColor(kes::Color::rgb255(236, 236, 236));
  return block;
}

DownloadAndHistoryView::~DownloadAndHistoryView() {
  // The badge is created together with the delegate registration, so its presence tells that this
  // block registered itself. A block whose buttons were never built leaves the manager alone.
  if (activeTaskNumBadge) DownloadManager::sharedInstance().setBadgeDelegate({});
}

void DownloadAndHistoryView::createButtons() {
  setSelfViewY();
  createButtonHistory();
  createButtonDownload();
  createShadowView();
  createButtonSetting();
  createChannelDelegate();
}

void DownloadAndHistoryView::setSelfViewY() {
  // Zero means that setViewY() was not called, or that the menu built no rows; the frame is then
  // left as it was.
  if (viewY == 0) {
    KES_LOG_ERROR();
    return;
  }
  // The block starts one point higher than viewY and always ends at 704, the height of the channel
  // menu: a viewY of 343 gives y 342 and height 362.
  setFrame({0, double(viewY - 1), 248, double(705 - viewY)});
}

std::shared_ptr<NavigationMenuButton> DownloadAndHistoryView::makeRow(const kes::Rect& frame, const char* icon,
                                                                      const char* whiteIcon, const char* label,
                                                                      void (DownloadAndHistoryView::*pressed)()) {
  auto row = std::make_shared<NavigationMenuButton>(frame);
  row->strLeftImageName = icon;
  row->strLeftWhiteImageName = whiteIcon;
  row->strLabelText = label;
  row->setBackgroundImage(kes::Image::imageNamed("NavigationButtonPress"), kes::ControlStateHighlighted);
  row->createSubViews();
  // The row belongs to this block, so its handler holds the block weakly; a strong pointer would
  // form a cycle and neither would be freed. shared_from_this() also requires that the block is
  // already owned by a shared_ptr, hence create().
  std::weak_ptr<kes::View> self = shared_from_this();
  row->addTarget(self, kes::ControlEventTouchUpInside, [self, pressed](kes::Control&) {
    if (auto block = std::static_pointer_cast<DownloadAndHistoryView>(self.lock())) (block.get()->*pressed)();
  });
  return row;
}

void DownloadAndHistoryView::createButtonHistory() {
  // Though built first, this row lies below the download row, which covers y 1 to 50.
  buttonHistory = makeRow({0, 50, 248, 49}, "Navigation_History", "Navigation_HistoryWhite", "观看历史",
                          &DownloadAndHistoryView::historyButtonPressed);
  buttonHistory->bottomGrayLine->setHidden(true);
  addSubview(buttonHistory);
}

void DownloadAndHistoryView::createButtonDownload() {
  buttonDownload = makeRow({0, 1, 248, 49}, "Navigation_Download", "Navigation_DownloadWhite", "下载管理",
                           &DownloadAndHistoryView::downloadButtonPressed);
  addSubview(buttonDownload);
  // The badge follows the row's label, so the row must exist by now.
  createActiveTaskNumBadge();
}

void DownloadAndHistoryView::createActiveTaskNumBadge() {
  // Guards against a second badge and a second registration; a repeated call only refreshes the
  // number.
  if (!activeTaskNumBadge) {
    activeTaskNumBadge = std::make_shared<ButtonBadge>(kes::Size(90, -14), *this, buttonDownload->rightLabel);
    DownloadManager::sharedInstance().setBadgeDelegate(
        std::static_pointer_cast<DownloadAndHistoryView>(shared_from_this()));
  }
  activeTaskNumBadge->setNumberBadge(activeTaskNum());
}

int DownloadAndHistoryView::activeTaskNum() { return DBServiceMediaDownload::sharedInstance().queryActiveDlTaskNum(); }

void DownloadAndHistoryView::refreshBadgeViewOnTaskComplete() {
  if (activeTaskNumBadge) activeTaskNumBadge->setNumberBadge(activeTaskNum());
}

void DownloadAndHistoryView::createShadowView() {
  // Takes its width from the download row, so createButtonDownload() must have run.
  shadowView = std::make_shared<kes::ImageView>(kes::Rect(0, 0, buttonDownload->frame().width(), 2));
  shadowView->setImage(kes::Image::imageNamed("Navigation_TableView_Shadow").stretchableImageWithLeftCapWidth(1, 0));
  addSubview(shadowView);
}

void DownloadAndHistoryView::createButtonSetting() {
  const kes::Image normal = kes::Image::imageNamed("Navigation_Setting");
  // Whole-point sizes keep the button on whole coordinates as long as the block's frame is whole;
  // it sits in the block's bottom right corner.
  const double w = std::trunc(normal.size().width), h = std::trunc(normal.size().height);
  buttonSetting = std::make_shared<kes::Button>(kes::Rect(frame().width() - w, frame().height() - h, w, h));
  buttonSetting->setBackgroundImage(normal, kes::ControlStateNormal);
  buttonSetting->setBackgroundImage(kes::Image::imageNamed("Navigation_Setting_press"), kes::ControlStateHighlighted);
  std::weak_ptr<kes::View> self = shared_from_this();
  buttonSetting->addTarget(self, kes::ControlEventTouchUpInside, [self](kes::Control&) {
    if (auto block = std::static_pointer_cast<DownloadAndHistoryView>(self.lock())) block->buttonSettingPressed();
  });
  addSubview(buttonSetting);
}

void DownloadAndHistoryView::createChannelDelegate() {
  // A failed cast is not reported here; it shows up as an error line when an entry is tapped.
  channelDelegate = std::dynamic_pointer_cast<ChannelDelegate>(MenuManager::sharedInstance()->mainViewController.lock());
}

void DownloadAndHistoryView::keepLit(NavigationMenuButton& row) {
  row.changeToSelectedState();
  // makeRow() sets this picture for the highlighted state only; setting it for the normal state
  // too keeps the row lit after the finger lifts.
  row.setBackgroundImage(kes::Image::imageNamed("NavigationButtonPress"), kes::ControlStateNormal);
}

void DownloadAndHistoryView::historyButtonPressed() {
  keepLit(*buttonHistory);
  hideRightMenuView();
  createHistoryView();
}

void DownloadAndHistoryView::downloadButtonPressed() {
  keepLit(*buttonDownload);
  hideRightMenuView();
  createDownloadView();
}

void DownloadAndHistoryView::buttonSettingPressed() {
  hideRightMenuView();
  createSettingView();
}

void DownloadAndHistoryView::hideRightMenuView() {
  // With the menu already gone nothing slides, yet the caller still goes on to open its screen.
  if (auto menu = MenuManager::sharedInstance()->rightMenuView.lock()) menu->viewMoveRight();
}

void DownloadAndHistoryView::createHistoryView() {
  if (auto main = channelDelegate.lock()) main->delayForMoveHistoryLeft();
  else KES_LOG_ERROR();
}

void DownloadAndHistoryView::createDownloadView() {
  if (auto main = channelDelegate.lock()) main->delayForMoveDownloadRight();
  else KES_LOG_ERROR();
}

void DownloadAndHistoryView::createSettingView() {
  if (auto main = channelDelegate.lock()) main->createSettingView();
  else KES_LOG_ERROR();
}
