/*
 * Lists the stored plays as pages of cards and continues the one that is pressed. loadData fills
 * playHistoryInfoArray and, index for index, playHistoryDispInfoArray, from which refrshUI
 * rebuilds the cards; a card's tag is the index that leads back to its entry. A press keeps that
 * entry in tmpHistoryInfo and reaches playCurrentMedia either directly or through the reply in
 * ReloadDataWithType. The playManager made there is held until didMoviePlayerExist drops it. init
 * has to come before the view loads, or the empty-history notice is missing from it.
 */
#include "Classes/UI/Player/PlayHistoryViewController.h"

#include "Classes/DataCenter/DisToUIDelegateEntity.h"
#include "Classes/Download/DownloadManager.h"
#include "Classes/Common/KesAlertView.h"
#include "Classes/Common/KesPrompt.h"
#include "Classes/Common/KesSliderPageControl.h"
#include "Classes/Common/NoVideoView.h"
#include "Classes/UI/MediaPage/MediaPageEntity.h"
#include "Classes/UI/MediaPage/MediaPageMultiTasksEntity.h"
#include "Classes/UI/MediaPage/MediaPageTaskBaseInfoEntity.h"
#include "Classes/UI/MediaPage/MediaPosterFile.h"
#include "Classes/UI/MediaPage/MeidaPageDistribute.h"
#include "Classes/UI/Player/DBServicePlayHistory.h"
#include "Classes/UI/Player/PlayHistoryInfo.h"
#include "Classes/UI/Player/PlayHistoryTableCellView.h"
#include "Classes/UI/Player/PlayLinkResolver.h"
#include "Classes/UI/Player/PlayManagerFactory.h"
#include "Classes/Utility/CurrentNetType.h"
#include "Classes/Utility/KesFilePathManager.h"
#include "Classes/Utility/Utility_File.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/ScrollView.h"

namespace {
// Used for the first load and for the reload after a play: loadData then runs from a later turn of
// the main loop, once the callback that scheduled it has returned.
constexpr double kReloadDelaySeconds = 0.01;
constexpr unsigned kClearHistoryAlert = 3;
}  // namespace

PlayHistoryViewController::PlayHistoryViewController() : mediapageDistribute(std::make_shared<MeidaPageDistribute>()) {}

PlayHistoryViewController::~PlayHistoryViewController() {
  // The delegate goes before the requests are cancelled, so nothing told during the cancel can
  // reach a page that is being destroyed.
  mediapageDistribute->reloadDelegate.reset();
  mediapageDistribute->cancelAllRequest();
}

// Works only while a shared_ptr owns the page, so the constructor can't call it; the wiring that
// needs it sits in init and later.
std::shared_ptr<PlayHistoryViewController> PlayHistoryViewController::self() {
  return std::static_pointer_cast<PlayHistoryViewController>(shared_from_this());
}

void PlayHistoryViewController::init() {
  auto& paths = KesFilePathManager::sharedInstance();
  // The old directory is deleted last, so once it is gone later starts skip the whole move. The
  // target directory must exist before the contents go over.
  if (Utility_File::fileExistsAtPath(paths.posterImagePathOther())) {
    paths.createPosterImageDirectory();
    Utility_File::moveDirectoryContentFrom(paths.posterImagePathOther(), paths.posterImagePath(), false);
    Utility_File::deleteFile(paths.posterImagePathOther());
  }
  noVideoView = std::make_shared<NoVideoView>(kes::Rect{392, 264, 240, 240}, true);
  mediapageDistribute->reloadDelegate = std::static_pointer_cast<UIReloadDataDelegate>(self());
}

// The running tag equals the entry's index, which onContinuePlayButtonPressed relies on to find
// the entry again, so no entry may be skipped or reordered here. The entries must not be null.
std::vector<PlayHistoryDispInfo> PlayHistoryViewController::dispInfosOf(
    const std::vector<std::shared_ptr<PlayHistoryInfo>>& entries) {
  std::vector<PlayHistoryDispInfo> infos;
  int tag = 0;
  for (const auto& entry : entries) {
    PlayHistoryDispInfo info;
    info.mediaName = PlayHistoryInfo::displayName(entry->mediaName, entry->mediaType, entry->taskName);
    // Set only when a poster file is found for the title; otherwise it stays unset and the card
    // has to do without one.
    if (MediaPosterFile::pathFor(entry->mediaId)) info.imageName = entry->mediaId + ".png";
    info.startPlayTime = entry->startPlayTime;
    info.lastEndPosition = static_cast<int>(DBServicePlayHistory::wholeSeconds(entry->playPositionTime.value_or(0)));
    info.tag = tag++;
    infos.push_back(std::move(info));
  }
  return infos;
}

// Three columns 332 apart and rows 161 apart. Index 4 is column 1, row 1: x = 332 + 21 = 353, y =
// 1 + 161 + 14 = 176. The last index, 11, lands at 685, 498 and ends at 645, inside the 672 of the
// scroll view.
kes::Rect PlayHistoryViewController::cardFrame(size_t indexOnPage) {
  const double row = static_cast<double>(indexOnPage / 3);
  return {static_cast<double>(indexOnPage % 3) * 332 + 21, 1 + 161 * row + 14, 318, 147};
}

void PlayHistoryViewController::createTitleBar() {
  auto bar = std::make_shared<kes::ImageView>(kes::Rect{0, 0, 1024, 49});
  bar->setImage(kes::Image::imageNamed("nb_bg100.png").stretchableImageWithLeftCapWidth(12, 0));
  view()->addSubview(bar);
  auto title = std::make_shared<kes::Label>(kes::Rect{448, 6, 128, 34});
  title->setText("观看历史");
  title->setFont(kes::Font::fontWithName("HelveticaNeue", 20));
  title->setTextColor({0.2, 0.2, 0.2, 1});
  title->setTextAlignment(kes::TextAlignment::Center);
  title->setBackgroundColor(kes::Color::clearColor());
  view()->addSubview(title);

  // The handlers hold the page weakly: the page keeps its view, the view its buttons and the
  // buttons their handlers, so a strong pointer would close a circle and the page would never be
  // freed.
  std::weak_ptr<PlayHistoryViewController> weakSelf = self();
  auto back = std::make_shared<kes::Button>(kes::Rect{0, 0, 80, 46});
  back->setBackgroundImage(kes::Image::imageNamed("nb_back.png"), kes::ControlStateNormal);
  back->setBackgroundImage(kes::Image::imageNamed("nb_back_press.png"), kes::ControlStateHighlighted);
  back->addTarget(weakSelf, kes::ControlEventTouchUpInside, [weakSelf](kes::Control&) {
    if (auto page = weakSelf.lock()) page->backBtnPressed();
  });
  view()->addSubview(back);

  cleanButton = std::make_shared<kes::Button>(kes::Rect{944, 0, 80, 46});
  cleanButton->setBackgroundImage(kes::Image::imageNamed("nb_edit_bg.png"), kes::ControlStateNormal);
  cleanButton->setBackgroundImage(kes::Image::imageNamed("nb_edit_bg_press.png"), kes::ControlStateHighlighted);
  cleanButton->setTitle("清空", kes::ControlStateNormal);
  cleanButton->setTitleColor(kes::Color::whiteColor(), kes::ControlStateNormal);
  cleanButton->titleLabel().setFont(kes::Font::fontWithName("HelveticaNeue", 14));
  // Off until loadData has found something to clear.
  cleanButton->setEnabled(false);
  cleanButton->addTarget(weakSelf, kes::ControlEventTouchUpInside, [weakSelf](kes::Control&) {
    if (auto page = weakSelf.lock()) page->cleanButtonPressed();
  });
  view()->addSubview(cleanButton);
}

void PlayHistoryViewController::viewDidLoad() {
  view()->setBackgroundColor({0.8, 0.8, 0.8, 1});
  createTitleBar();
  scrollView = std::make_shared<kes::ScrollView>(kes::Rect{0, 46, 1024, 672});
  // The scroll view is exactly kPageWidth wide, so each paging stop shows one page view.
  scrollView->setPagingEnabled(true);
  scrollView->setBounces(false);
  scrollView->setShowsHorizontalScrollIndicator(false);
  scrollView->setDelegate(std::dynamic_pointer_cast<kes::ScrollViewDelegate>(shared_from_this()));
  view()->addSubview(scrollView);
  pageControl = std::make_shared<KesSliderPageControl>(kes::Point{512, 768 - 22});
  std::weak_ptr<PlayHistoryViewController> weakSelf = self();
  pageControl->addTarget(weakSelf, kes::ControlEventValueChanged, [weakSelf](kes::Control&) {
    auto page = weakSelf.lock();
    if (!page) return;
    // Raised before the offset changes, so that scrollViewDidScroll skips the report of this move
    // and does not write back to the control being dragged. The control counts from 1: its page 3
    // scrolls to 1024 * 2 = 2048.
    page->pageControlMoving_ = true;
    page->scrollView->setContentOffset({kPageWidth * (page->pageControl->currentPage() - 1), 0}, false);
  });
  view()->addSubview(pageControl);
  // Added last, so it lies above the scroll view, and hidden until loadData knows whether the
  // history is empty.
  if (noVideoView) {
    noVideoView->setHidden(true);
    view()->addSubview(noVideoView);
  }
}

void PlayHistoryViewController::viewWillAppear(bool) {
  // A page that already has entries keeps its cards and its place when it reappears; an empty one
  // asks the store again each time.
  if (!playHistoryInfoArray.empty()) return;
  std::weak_ptr<PlayHistoryViewController> weakSelf = self();
  kes::RunLoop::main().schedule(kReloadDelaySeconds, false, [weakSelf] {
    if (auto page = weakSelf.lock()) page->loadData();
  });
}

// Both arrays are replaced together, so a tag taken from the cards fits the entries. The notice
// and the clear button then follow from whether any entry was read.
void PlayHistoryViewController::loadData() {
  playHistoryInfoArray = DBServicePlayHistory::sharedInstance().querryAllPlayHistoryRecord();
  playHistoryDispInfoArray = dispInfosOf(playHistoryInfoArray);
  if (noVideoView) noVideoView->setHidden(!playHistoryInfoArray.empty());
  refrshUI();
  if (cleanButton) cleanButton->setEnabled(!playHistoryInfoArray.empty());
}

// Throws the old page views away and builds them all anew, ending on the first page. Before
// viewDidLoad there is no scroll view and nothing to do.
void PlayHistoryViewController::refrshUI() {
  if (!scrollView) return;
  for (auto& page : pageViews) page->removeFromSuperview();
  pageViews.clear();
  const size_t count = playHistoryDispInfoArray.size();
  // Rounds up, and keeps one blank page for an empty history: 0 entries give 1 page, 12 give 23 /
  // 12 = 1, 13 give 24 / 12 = 2.
  const size_t pages = std::max<size_t>(1, (count + kCardsPerPage - 1) / kCardsPerPage);
  auto me = std::static_pointer_cast<PlayHistoryCellButtonEventDelegate>(self());
  for (size_t p = 0; p < pages; ++p) {
    auto page = std::make_shared<kes::View>(kes::Rect{kPageWidth * static_cast<double>(p), 0, kPageWidth, 722});
    page->setBackgroundColor(kes::Color::clearColor());
    // Stops at a full page or at the end of the list: with 13 entries the second page takes index
    // 12 and ends, as 12 + 1 is not below 13.
    for (size_t i = 0; i < kCardsPerPage && p * kCardsPerPage + i < count; ++i) {
      auto card = std::make_shared<PlayHistoryTableCellView>(cardFrame(i), playHistoryDispInfoArray[p * kCardsPerPage + i], me);
      card->draw();
      page->addSubview(card);
    }
    scrollView->addSubview(page);
    pageViews.push_back(page);
  }
  // The content is as tall as the scroll view itself, though the page views are 722 high, so it
  // moves sideways only.
  scrollView->setContentSize({kPageWidth * static_cast<double>(pages), scrollView->frame().height()});
  scrollView->setContentOffset({0, 0}, false);
  pageControl->setNumberOfPages(static_cast<int>(pages));
  pageControl->setCurrentPage(1, false);
}

void PlayHistoryViewController::scrollViewDidScroll(kes::ScrollView& scroll) {
  // The flag covers a single report: it is lowered here, and the next scroll, by finger, updates
  // the control again.
  if (pageControlMoving_) {
    pageControlMoving_ = false;
    return;
  }
  // The cast cuts off the fraction, so the number changes only when the next page is practically
  // reached: offset 1000 still gives 1, while 1023.6 plus 0.5 passes 1024 and gives 2. The half
  // point makes up for offsets that stop just short.
  pageControl->setCurrentPage(1 + static_cast<int>((scroll.contentOffset().x + 0.5) / kPageWidth));
}

bool PlayHistoryViewController::isTaskDownloaded() const {
  return tmpHistoryInfo && DownloadManager::sharedInstance().localPlay().isDownLoadComplate(tmpHistoryInfo->hashId);
}

void PlayHistoryViewController::onContinuePlayButtonPressed(int tag) {
  // The sign is tested before the cast, since a negative tag would become a huge size_t. A tag
  // outside the present list is ignored.
  if (tag < 0 || static_cast<size_t>(tag) >= playHistoryInfoArray.size()) return;
  tmpHistoryInfo = playHistoryInfoArray[static_cast<size_t>(tag)];
  // With a network even a downloaded episode waits for the reply; ReloadDataWithType takes the
  // prompt down and goes on from tmpHistoryInfo.
  if (CurrentNetType::netWorkAccessable()) {
    mediapageDistribute->loadMediaInfoByMediaId(tmpHistoryInfo->mediaId, false);
    KesPrompt::sharedInstance().showPromptWithType(KesPromptType::Waiting, 10000, nullptr);
    return;
  }
  if (isTaskDownloaded()) {
    playCurrentMedia();
  } else {
    KesPrompt::sharedInstance().showPromptWithType(KesPromptType::NoNetwork);
  }
}

// Replies of another type are left alone, prompt included. A successful one renews the stored
// title and plays; a failed one can still play what is on the disk.
void PlayHistoryViewController::ReloadDataWithType(const std::shared_ptr<DisToUIDelegateEntity>& entity) {
  if (!entity || entity->dataType != static_cast<int>(MeidaPageDistribute::kMediaInfoType)) return;
  KesPrompt::sharedInstance().hidePromptWithType(KesPromptType::Waiting);
  if (entity->returnType == 0) {
    // A done reply without a record keeps the stored tasks.
    if (auto fresh = mediapageDistribute->mediaInfo) {
      // Deleting first makes this a replacement. It has to be done before playCurrentMedia, which
      // reads the title from the store and not from the reply.
      auto& store = DBServicePlayHistory::sharedInstance();
      store.deleteOneMediaEntityByMediaId(fresh->mediaid);
      store.insertOneMediaEntity(*fresh);
    }
    playCurrentMedia();
    return;
  }
  // The title stored earlier is enough for an episode that is fully downloaded, so the failed
  // request matters only to the others.
  if (isTaskDownloaded()) {
    playCurrentMedia();
  } else {
    KesPrompt::sharedInstance().showPromptWithType(KesPromptType::ConnectionFailed);
  }
}

// Looks the title up in the store and hands it, with the matching task, to a manager made for its
// type. A playManager still held means a play is under way, so a second press or reply starts
// nothing.
void PlayHistoryViewController::playCurrentMedia() {
  if (!tmpHistoryInfo || playManager) return;
  auto media = DBServicePlayHistory::sharedInstance().queryMediaEntityByMediaId(tmpHistoryInfo->mediaId);
  if (!media) {
    PlayLinkResolver::tellFailure();
    return;
  }
  std::shared_ptr<MediaPageTaskBaseInfoEntity> task;
  if (media->tasksInfo) {
    for (const auto& candidate : media->tasksInfo->ksps) {
      // Without a match the task stays null and the manager decides what to do; if several share
      // the hash, the last one counts.
      if (candidate && candidate->hashid == tmpHistoryInfo->hashId) task = candidate;
    }
  }
  playManager = PlayManagerFactory::shareInstance().createManagerByMovieSrcType(movieSrcTypeForMediaType(media->mtype));
  if (!playManager) return;
  // The delegate is set before the start, so that a play which ends early can still report to the
  // page.
  playManager->setMoviePlayerDelegate(std::static_pointer_cast<MoviePlayerDelegate>(self()));
  // The manager asks the task's link when it carries no address. A start it
  // refuses (the episode is gone from the title) says so and lets the next
  // continue through.
  if (!playManager->startPlayMediaData(media, task)) {
    playManager.reset();
    PlayLinkResolver::tellFailure();
  }
}

// Only the manager held here is dropped; a report from another one leaves the current play alone.
// mediaPlayed is false when the play ended before its movie began, and then the list is not read
// again.
void PlayHistoryViewController::didMoviePlayerExist(PlayManagerBase& manager, bool mediaPlayed) {
  if (playManager.get() == &manager) playManager.reset();
  if (!mediaPlayed) return;
  std::weak_ptr<PlayHistoryViewController> weakSelf = self();
  kes::RunLoop::main().schedule(kReloadDelaySeconds, false, [weakSelf] {
    if (auto page = weakSelf.lock()) page->loadData();
  });
}

void PlayHistoryViewController::backBtnPressed() {
  if (auto listener = delegate.lock()) listener->onBackwardFromPlayHistoryButtonTaped(*this);
}

// Only asks; the clearing happens in alertViewClickedButtonAtIndex once a button is chosen.
void PlayHistoryViewController::cleanButtonPressed() {
  auto alert = KesAlertView::initWithType(kClearHistoryAlert, std::static_pointer_cast<kes::AlertViewDelegate>(self()));
  if (alert) alert->show();
}

void PlayHistoryViewController::alertViewClickedButtonAtIndex(kes::AlertView&, int buttonIndex) {
  // Button 0 leaves the history as it is; any other index clears it. The reload afterwards brings
  // up the notice and switches the clear button off.
  if (buttonIndex == 0) return;
  DBServicePlayHistory::sharedInstance().deleteAllHistoryRecords();
  loadData();
}
