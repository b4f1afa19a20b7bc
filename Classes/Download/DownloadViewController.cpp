/*
 * Drives the download page by polling. The first appearance puts up a waiting prompt, fills a
 * DownloadView with one tile per task snapshot and puts the grid on screen shortly after; from
 * then on the poll finds tiles by task hash, updates the changed ones and appends new ones.
 * Presses on the tiles come back here with a hash and go on to the task controller. Page changes
 * travel both ways between the grid and the page control, and pageControlUsed keeps one from
 * echoing the other. Timers, buttons and the notification hold the page weakly, so none of them
 * keeps it alive.
 */
#include "Classes/Download/DownloadViewController.h"

#include <cstdio>
#include <unordered_map>

#include "Classes/Download/DiskCapacity.h"
#include "Classes/Download/DiskInfoProgressBar.h"
#include "Classes/Download/DownloadManager.h"
#include "Classes/Download/DownloadProgressView.h"
#include "Classes/Download/DownloadView.h"
#include "Classes/Common/KesAlertView.h"
#include "Classes/Common/KesPrompt.h"
#include "Classes/Common/KesSliderPageControl.h"
#include "Classes/Common/NoVideoView.h"
#include "Classes/Utility/KesFilePathManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/Font.h"

namespace {

constexpr unsigned kFilesGoneAlert = 2;

}  // namespace

// The page is owned by a shared_ptr before its view is first asked for, because viewDidLoad calls
// weakSelf(), which cannot work on an unowned object. The fields set here come after that first
// view() call, so viewDidLoad must not rely on the page control, the empty-state view or the task
// controller.
std::shared_ptr<DownloadViewController> DownloadViewController::initWithFrameAndDelegate(
    const kes::Rect& frame, TaskControlDelegate& controller) {
  auto page = std::make_shared<DownloadViewController>();
  page->view();
  page->view()->setFrame(frame);
  // Centres a 240-point square in the frame: for a 1024 by 768 frame at the origin it lands at
  // (392, 264).
  page->noDownLoadPeogressView = std::make_shared<NoVideoView>(
      kes::Rect(frame.x() + (frame.width() - 240) / 2, frame.y() + (frame.height() - 240) / 2, 240, 240), false);
  page->noDownLoadPeogressView->setBackgroundColor(kes::Color::clearColor());
  page->noDownLoadPeogressView->setHidden(true);
  page->view()->addSubview(page->noDownLoadPeogressView);
  page->downloadControlDelegate = &controller;
  page->pageControl = std::make_shared<KesSliderPageControl>(kes::Point(512, 746));
  std::weak_ptr<DownloadViewController> self = page;
  // The page owns the control and the control holds this closure, so capturing a strong pointer
  // would form a cycle and the destructor would not run.
  page->pageControl->addTarget(self, kes::ControlEventValueChanged, [self](kes::Control&) {
    if (auto live = self.lock()) live->pageControlDidChange();
  });
  // Pages are counted from 1 in the control as in the grid; pageControlDidChange() subtracts the 1
  // to get an offset.
  page->pageControl->setNumberOfPages(1);
  page->pageControl->setCurrentPage(1);
  page->playButtonsLocked = false;
  page->pageControlUsed = false;
  return page;
}

DownloadViewController::~DownloadViewController() {
  if (queryDisplayInfoTimer) queryDisplayInfoTimer->invalidate();
  if (unlockPlayButtonTimer) unlockPlayButtonTimer->invalidate();
  // Set only by observeTaskDeleted(), so a page that had no tasks, or was never shown, has nothing
  // to remove.
  if (observing_) kes::NotificationCenter::defaultCenter().removeObserver(this);
  kes::Log::line("Wait...");
}

// Needs a living shared_ptr to the page, so it must not be called from the constructor or the
// destructor.
std::weak_ptr<DownloadViewController> DownloadViewController::weakSelf() {
  return std::static_pointer_cast<DownloadViewController>(shared_from_this());
}

std::shared_ptr<kes::Button> DownloadViewController::makeBarButton(const kes::Rect& frame, const char* image,
                                                                   const char* pressed) {
  auto button = std::make_shared<kes::Button>(frame);
  button->setBackgroundImage(kes::Image::imageNamed(image), kes::ControlStateNormal);
  button->setBackgroundImage(kes::Image::imageNamed(pressed), kes::ControlStateHighlighted);
  view()->addSubview(button);
  return button;
}

void DownloadViewController::viewDidLoad() {
  kes::ViewController::viewDidLoad();
  view()->setBackgroundColor(kes::Color::colorWithWhite(0.8, 1));
  titleBarImgView = std::make_shared<kes::ImageView>(kes::Rect(0, 0, 1024, 49));
  titleBarImgView->setImage(kes::Image::imageNamed("nb_bg100.png").stretchableImageWithLeftCapWidth(12, 0));
  view()->addSubview(titleBarImgView);

  titleLabel = std::make_shared<kes::Label>(kes::Rect(448, 6, 128, 34));
  titleLabel->setText("下载管理");
  titleLabel->setFont(kes::Font::fontWithName("HelveticaNeue", 20));
  titleLabel->setTextColor(kes::Color::colorWithWhite(0.2, 1));
  titleLabel->setTextAlignment(kes::TextAlignment::Center);
  titleLabel->setBackgroundColor(kes::Color::clearColor());
  view()->addSubview(titleLabel);

  diskProgressBar = std::make_shared<DiskInfoProgressBar>(kes::Rect(336, 714, 352, 9));
  view()->addSubview(diskProgressBar);
  diskInfoLabel = std::make_shared<kes::Label>(kes::Rect(332, 683, 360, 34));
  diskInfoLabel->setFont(kes::Font::fontWithName("HelveticaNeue", 13));
  diskInfoLabel->setTextColor(kes::Color::rgb255(127, 127, 127));
  diskInfoLabel->setTextAlignment(kes::TextAlignment::Center);
  diskInfoLabel->setBackgroundColor(kes::Color::clearColor());
  view()->addSubview(diskInfoLabel);
  // Must follow the creation of both the label and the bar, since it writes to each without a null
  // check.
  refrashDiskInfoAndDiskProgressBar();

  std::weak_ptr<DownloadViewController> self = weakSelf();
  backwardButton = makeBarButton({0, 0, 80, 46}, "nb_back.png", "nb_back_press.png");
  backwardButton->addTarget(self, kes::ControlEventTouchUpInside, [self](kes::Control&) {
    if (auto page = self.lock()) page->backBtnPressed();
  });
  makeEditButtons();
}

// Edit and done share one frame and trade places through their hidden flags, so one of them shows
// at a time. The visible one also serves as the edit-mode state: onViewLongPressed() and
// onDownloadTasksCleaned() read it instead of a separate flag.
void DownloadViewController::makeEditButtons() {
  std::weak_ptr<DownloadViewController> self = weakSelf();
  const kes::Font font = kes::Font::fontWithName("HelveticaNeue", 14);
  editButton = makeBarButton({944, 0, 80, 46}, "nb_edit_bg.png", "nb_edit_bg_press.png");
  editButton->setTitle("编辑", kes::ControlStateNormal);
  editButton->setTitleColor(kes::Color::rgb255(245, 245, 245), kes::ControlStateNormal);
  editButton->titleLabel().setFont(font);
  editButton->addTarget(self, kes::ControlEventTouchUpInside, [self](kes::Control&) {
    if (auto page = self.lock()) page->editBtnPressed();
  });
  cancelEditButton = makeBarButton({944, 0, 80, 46}, "nb_edit_bg.png", "nb_edit_bg_press.png");
  cancelEditButton->setTitle("完成", kes::ControlStateNormal);
  cancelEditButton->setTitleColor(kes::Color::whiteColor(), kes::ControlStateNormal);
  cancelEditButton->titleLabel().setFont(font);
  cancelEditButton->addTarget(self, kes::ControlEventTouchUpInside, [self](kes::Control&) {
    if (auto page = self.lock()) page->doneBtnPressed();
  });
  cancelEditButton->setHidden(true);
}

// Divides by 1024 to turn megabytes into gigabytes: 1536 reserved and 10240 free give 1.50 G and
// 10.00 G.
std::string DownloadViewController::diskText(double reservedMegabytes, double freeMegabytes) {
  char text[96];
  std::snprintf(text, sizeof text, "已下载:%.2f G  剩余空间: %.2f G", reservedMegabytes / 1024, freeMegabytes / 1024);
  return text;
}

// Reads the two capacities once and feeds both the text and the bar from them, so the two cannot
// disagree. It runs at load and again on each task-deleted notification once that is observed.
void DownloadViewController::refrashDiskInfoAndDiskProgressBar() {
  DiskCapacity& disk = DiskCapacity::sharedInstance();
  const auto reserved = static_cast<double>(disk.kesLogicalCapacity());
  const auto free = static_cast<double>(disk.freeLogicalCapacity());
  diskInfoLabel->setText(diskText(reserved, free));
  diskProgressBar->setDiskProgress(DiskInfoProgressBar::ratio(reserved, free));
}

void DownloadViewController::viewWillAppear(bool animated) {
  kes::ViewController::viewWillAppear(animated);
  // Coming back from the player keeps the grid as it is.
  if (!arrayTasksDispInfo.empty() || downloadView) return;
  KesPrompt::sharedInstance().showPromptWithType(KesPromptType::Waiting);
  std::weak_ptr<DownloadViewController> self = weakSelf();
  // Building goes through the run loop instead of happening here, which gives the waiting prompt a
  // chance to be drawn before the main thread is busy making tiles.
  kes::RunLoop::main().schedule(kBuildDelay, false, [self] {
    if (auto page = self.lock()) page->buildGrid();
  });
}

void DownloadViewController::refreshEditButton(bool hasTasks) { editButton->setEnabled(hasTasks); }

void DownloadViewController::observeTaskDeleted() {
  std::weak_ptr<DownloadViewController> self = weakSelf();
  kes::NotificationCenter::defaultCenter().addObserver(
      self, DownloadManager::kTaskDeletedNotification, [self](const kes::Notification&) {
        if (auto page = self.lock()) page->refrashDiskInfoAndDiskProgressBar();
      });
  observing_ = true;
}

// Runs its body once per page: a second appearance before the first delay has passed can schedule
// it twice, and the check on downloadView drops the later call.
void DownloadViewController::buildGrid() {
  if (downloadView) return;
  downloadView = DownloadView::initWithParentView(view());
  std::shared_ptr<DownloadViewController> self = weakSelf().lock();
  // Both delegates are in place before the first tile goes in, so a page count reported while the
  // grid fills can already reach the page control.
  downloadView->pagingDelegate = self;
  downloadView->taskCleanDelegate = self;
  if (downloadControlDelegate) arrayTasksDispInfo = downloadControlDelegate->queryTaskDisplayInfo();
  refreshEditButton(!arrayTasksDispInfo.empty());
  if (arrayTasksDispInfo.empty()) {
    // The prompt has to be hidden here because showGrid(), which hides it otherwise, is not
    // scheduled on this path.
    KesPrompt::sharedInstance().hidePromptWithType(KesPromptType::Waiting);
    noDownLoadPeogressView->setHidden(false);
    return;
  }
  observeTaskDeleted();
  for (unsigned i = 0; i < arrayTasksDispInfo.size(); ++i) addAnDownloadControl(arrayTasksDispInfo[i], i);
  std::weak_ptr<DownloadViewController> weak = self;
  // The handle is kept because this timer repeats until it is invalidated, by the back button or
  // by the destructor.
  queryDisplayInfoTimer = kes::RunLoop::main().schedule(kPollSeconds, true, [weak] {
    if (auto page = weak.lock()) page->onQueryDispInfoTimer();
  });
  kes::RunLoop::main().schedule(kShowGridDelay, false, [weak] {
    if (auto page = weak.lock()) page->showGrid();
  });
}

// The scroll view joins the page only now, after the tiles have been added. The page control's
// figures are read from the grid at this point, and the control is added last so that it lies
// above the scroll view.
void DownloadViewController::showGrid() {
  KesPrompt::sharedInstance().hidePromptWithType(KesPromptType::Waiting);
  view()->addSubview(downloadView->scrollView);
  pageControl->setNumberOfPages(downloadView->pageCount);
  pageControl->setCurrentPage(downloadView->currentPage);
  view()->addSubview(pageControl);
}

// Fills the tile before handing it to the grid, because addSubControl() may build its subviews at
// once from these fields. The index is the tile's place in the grid and also its tag. The figures
// are recorded without a speed, so the first poll for this task counts as a change and delivers
// the speed text.
void DownloadViewController::addAnDownloadControl(const MediaDownloadDisplayInfo& info, unsigned index) {
  auto tile = std::make_shared<DownloadProgressView>();
  tile->name = info.mediaName;
  tile->mediaType = info.mediaType;
  tile->hashID = info.hashID;
  tile->imageUrl = info.imageURL;
  tile->setProgress(info.downloadedPercents);
  tile->setDownloadState(info.downloadState);
  tile->fileSize = static_cast<float>(info.mediaSize);
  tile->buttonsResponseDelegate = weakSelf();
  downloadView->addSubControl(index, tile);   // built there when its page is near the view
  tile->setTag(static_cast<int>(index));
  shownFigures_[info.hashID] = {info.downloadedPercents, info.downloadState, std::nullopt, false};
}

// Compares a poll with the last one recorded for the same task and records the new figures. Say a
// tile was added at 40 percent and the polls then give 41, 41, 41 with the same state and speed:
// the first differs and returns true, the second matches but is not yet settled and returns true
// once more, the third returns false. A paused task thus stops causing tile updates after two
// equal polls.
bool DownloadViewController::figuresChanged(const MediaDownloadDisplayInfo& info) {
  // The speed text shows with the next progress, so figures count as shown
  // once a poll has given them twice.
  TileFigures& shown = shownFigures_[info.hashID];
  // The test for a recorded speed comes first, as the optional is dereferenced at the end of the
  // chain.
  const bool same = shown.speed && shown.percents == info.downloadedPercents && shown.state == info.downloadState &&
                    *shown.speed == info.speedDiscription;
  if (same && shown.settled) return false;
  shown = {info.downloadedPercents, info.downloadState, info.speedDiscription, same};
  return true;
}

// Matches tasks to tiles by hash, not by position, because removing a tile shifts the later ones.
// The lookup table is rebuilt on each poll and holds plain pointers; they stay valid through the
// loop since it only adds tiles, and the grid's array owns them by shared_ptr. A task without a
// tile is appended: with five tiles present, the new one gets index 5.
void DownloadViewController::onQueryDispInfoTimer() {
  if (!downloadControlDelegate || !downloadView) return;
  const std::vector<MediaDownloadDisplayInfo> list = downloadControlDelegate->queryTaskDisplayInfo();
  std::unordered_map<std::string, DownloadProgressView*> tiles;
  tiles.reserve(downloadView->subControlArray.size());
  for (const auto& tile : downloadView->subControlArray) tiles.emplace(tile->hashID, tile.get());
  for (const auto& info : list) {
    auto found = tiles.find(info.hashID);
    if (found == tiles.end()) {
      addAnDownloadControl(info, static_cast<unsigned>(downloadView->subControlArray.size()));
      continue;
    }
    if (!figuresChanged(info)) continue;
    DownloadProgressView* tile = found->second;
    tile->setProgress(info.downloadedPercents);
    tile->setDownloadState(info.downloadState);
    tile->setSpeedDiscription(info.speedDiscription);
  }
  if (list.empty()) refreshEditButton(false);
}

void DownloadViewController::onDownloadBtnPressed(const std::string& hashId) {
  if (downloadControlDelegate) downloadControlDelegate->startTask(hashId);
}

void DownloadViewController::onPauseButtonPressed(const std::string& hashId) {
  if (downloadControlDelegate) downloadControlDelegate->pauseTask(hashId);
}

// Deletes the task only. The tile itself leaves the grid by another route, the grid's
// delSubControl().
void DownloadViewController::onDeleteButtonPressed(const std::string& hashId) {
  if (downloadControlDelegate) downloadControlDelegate->deleteTask(hashId);
}

// Returns false only when neither location has the files; a press during the lock returns true
// although it starts nothing. The file check precedes the lock check, so the alert appears even
// while previews are locked. With 0.8 s of lock, presses at 0 and 0.5 s start one preview, and a
// press at 0.9 s starts another.
bool DownloadViewController::onPreviewButtonPressed(const std::string& hashId) {
  KesFilePathManager& paths = KesFilePathManager::sharedInstance();
  if (!paths.ifMediaExists(hashId) && !paths.ifMediaExistsOther(hashId)) {
    // The alert's dismissal callback carries no task, so the hash is remembered here for it.
    hashIdOfTaskCleanedByiOS = hashId;
    if (auto alert = KesAlertView::initWithType(kFilesGoneAlert, weakSelf())) alert->show();
    return false;
  }
  if (playButtonsLocked) return true;
  if (downloadControlDelegate) downloadControlDelegate->previewTask(hashId);
  playButtonsLocked = true;
  std::weak_ptr<DownloadViewController> self = weakSelf();
  unlockPlayButtonTimer = kes::RunLoop::main().schedule(kPreviewLockSeconds, false, [self] {
    if (auto page = self.lock()) page->playButtonsLocked = false;
  });
  return true;
}

// Any button other than index 0 leaves the task and its tile alone. No delete button was pressed
// on this path, so the tile must be taken out of the grid explicitly after the task is deleted.
void DownloadViewController::alertViewDidDismissWithButtonIndex(kes::AlertView&, int buttonIndex) {
  if (buttonIndex != 0) return;
  // A copy, so both calls work on the same task even if another alert replaces the member in
  // between.
  const std::string hashId = hashIdOfTaskCleanedByiOS;
  if (downloadControlDelegate) downloadControlDelegate->deleteTask(hashId);
  if (downloadView) downloadView->delSubControlByHashId(hashId);
}

// A visible edit button means the page is not in edit mode yet, so a long press during edit mode
// does nothing.
void DownloadViewController::onViewLongPressed(const std::string&) {
  if (!editButton->isHidden()) editBtnPressed();
}

// Sets the count first, then pulls the current page back if it no longer exists: going from 3
// pages to 2 while on page 3 selects page 2.
void DownloadViewController::updatePageCount(int pages) {
  pageControl->setNumberOfPages(pages);
  if (pages < pageControl->currentPage()) updateCurrentPageIndex(pages);
}

// Takes the grid's report of its current page. After the user has moved the page control, the
// first report is dropped, as the control already shows the chosen page; the flag is cleared with
// it, so later reports from swiping move the control again.
void DownloadViewController::updateCurrentPageIndex(int page) {
  if (pageControlUsed) {
    pageControlUsed = false;
    return;
  }
  pageControl->setCurrentPage(page);
}

void DownloadViewController::pageControlDidChange() {
  if (!downloadView) return;
  // Must be set before the offset changes, because scrolling can report a page while
  // setContentOffset() is still running.
  pageControlUsed = true;
  // Uses the grid's own page width so that the offset falls on a page start: page 1 gives 0, page
  // 3 gives two page widths.
  const double pageWidth = DownloadView::gridForWidth(view()->bounds().width()).pageWidth();
  downloadView->scrollView->setContentOffset({(pageControl->currentPage() - 1) * pageWidth, 0});
}

void DownloadViewController::editBtnPressed() {
  if (downloadView) downloadView->showAllDeleteBtn();
  cancelEditButton->setHidden(false);
  editButton->setHidden(true);
}

void DownloadViewController::doneBtnPressed() {
  if (arrayTasksDispInfo.empty()) noDownLoadPeogressView->setHidden(false);
  if (downloadView) downloadView->hideAllDeleteBtn();
  editButton->setHidden(false);
  cancelEditButton->setHidden(true);
}

void DownloadViewController::onDownloadTasksCleaned() {
  // Leaves edit mode if the page is in it. Only the title bar buttons change; unlike
  // doneBtnPressed(), this does not call hideAllDeleteBtn().
  if (!cancelEditButton->isHidden()) {
    editButton->setHidden(false);
    cancelEditButton->setHidden(true);
  }
  refreshEditButton(!arrayTasksDispInfo.empty());
  noDownLoadPeogressView->setHidden(false);
}

// The poll stops before the listener hears of the press, so no tile updates run while the page is
// being taken away. viewWillAppear() does not start it again, since it returns early once a grid
// exists.
void DownloadViewController::backBtnPressed() {
  if (queryDisplayInfoTimer) queryDisplayInfoTimer->invalidate();
  if (auto listener = downManageViewDelegate.lock()) listener->onBackwardFromDownloadButtonTaped(*this);
}
