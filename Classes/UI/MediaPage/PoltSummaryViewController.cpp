/*
 * Turns a title's texts into paged columns in three stages. On appearing, beginLoadPlotSummary
 * collects the pieces on the main thread and, after a delay, starts a worker; loadPlotSummary
 * measures and splits them there; loadPlotSummaryEnd is posted back and replaces the views.
 * typesetting_ spans these stages and keeps a second run from starting meanwhile. Afterwards the
 * page control and the scroll view follow each other, with pageControlUsed breaking the loop
 * between them.
 */
#include "Classes/UI/MediaPage/PoltSummaryViewController.h"

#include <cmath>

#include "Classes/Common/KesPrompt.h"
#include "Classes/Common/KesSliderPageControl.h"
#include "Classes/UI/MediaPage/MediaPageEntity.h"
#include "Classes/UI/MediaPage/MediaPageMultiTasksEntity.h"
#include "Classes/UI/MediaPage/MediaPageTaskBaseInfoEntity.h"
#include "Classes/UI/MediaPage/PoltPageView.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Thread.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/ScrollView.h"

namespace {
constexpr double kWaitPromptSeconds = 10000;
}  // namespace

std::shared_ptr<PoltSummaryViewController> PoltSummaryViewController::self() {
  return std::static_pointer_cast<PoltSummaryViewController>(shared_from_this());
}

std::string PoltSummaryViewController::screenTitle() const { return mediaEntity ? mediaEntity->name : ""; }

void PoltSummaryViewController::viewDidLoad() {
  MediaSubScreenViewController::viewDidLoad();
  view()->setFrame(viewFrame());
  view()->setBackgroundColor({238.0 / 255, 238.0 / 255, 238.0 / 255, 1});
  scrollView = std::make_shared<kes::ScrollView>(scrollViewFrame());
  scrollView->setBackgroundColor(kes::Color::clearColor());
  scrollView->setPagingEnabled(true);
  scrollView->setShowsHorizontalScrollIndicator(false);
  scrollView->setShowsVerticalScrollIndicator(false);
  scrollView->setDelegate(std::dynamic_pointer_cast<kes::ScrollViewDelegate>(shared_from_this()));
  view()->addSubview(scrollView);
  pageControl = std::make_shared<KesSliderPageControl>(kes::Point{512, 768 - 22});
  // The handler is kept by a control the screen owns, so it captures the screen weakly to avoid a
  // reference cycle.
  std::weak_ptr<PoltSummaryViewController> weakSelf = self();
  pageControl->addTarget(weakSelf, kes::ControlEventValueChanged, [weakSelf](kes::Control&) {
    if (auto screen = weakSelf.lock()) screen->onPageChanged();
  });
  view()->addSubview(pageControl);
}

void PoltSummaryViewController::viewDidAppear(bool) { beginLoadPlotSummary(); }

std::deque<PlotColumnLayout::Piece> PoltSummaryViewController::labelList(const MediaPageEntity& media) {
  std::deque<PlotColumnLayout::Piece> list;
  auto add = [&](int type, const std::string& text) { list.push_back({type, text, {}}); };
  if (!media.plots.empty()) {
    add(PlotColumnLayout::kSectionTitle, "内容简介");
    add(PlotColumnLayout::kBodyText, media.plots);
  }
  if (!media.behind.empty()) {
    add(PlotColumnLayout::kSectionTitle, "精彩花絮");
    add(PlotColumnLayout::kBodyText, media.behind);
  }
  if (!media.tasksInfo) return list;
  // The section title waits for the first episode that has a plot and both names, so it does not
  // appear without text below it.
  bool headed = false;
  for (const auto& task : media.tasksInfo->ksps) {
    if (!task || task->plots.empty() || task->medianame.empty() || task->taskname.empty()) continue;
    if (!headed) add(PlotColumnLayout::kSectionTitle, "分集剧情");
    headed = true;
    add(PlotColumnLayout::kEpisodeHeading, task->medianame + " " + task->taskname);
    add(PlotColumnLayout::kBodyText, task->plots);
  }
  return list;
}

void PoltSummaryViewController::beginLoadPlotSummary() {
  if (typesetting_) return;
  typesetting_ = true;
  KesPrompt::sharedInstance().showPromptWithType(KesPromptType::Waiting, kWaitPromptSeconds, nullptr);
  // The pieces are built here and captured by value, so the worker does not touch mediaEntity,
  // which may be replaced meanwhile.
  auto list = mediaEntity ? labelList(*mediaEntity) : std::deque<PlotColumnLayout::Piece>{};
  std::weak_ptr<PoltSummaryViewController> weakSelf = self();
  // The pause lets the push finish before the work starts.
  kes::RunLoop::main().schedule(kTypesetDelaySeconds, false, [weakSelf, list] {
    auto screen = weakSelf.lock();
    if (!screen) return;
    // The worker only hands weakSelf on and does not lock it, so it cannot end up owning the last
    // reference, which would make the std::jthread join itself. Assigning over an earlier thread
    // joins that one first.
    screen->typesetter_ = std::jthread([weakSelf, list] {
      kes::Thread::setCurrentName("plot typeset");
      auto plan = loadPlotSummary(list);
      kes::RunLoop::main().post([weakSelf, plan = std::move(plan)] {
        if (auto screen = weakSelf.lock()) screen->loadPlotSummaryEnd(plan);
      });
    });
  });
}

std::vector<PlotColumnLayout::Column> PoltSummaryViewController::loadPlotSummary(
    std::deque<PlotColumnLayout::Piece> list) {
  // All columns have the same size, so the frame of column 0 stands for each of them.
  const kes::Rect column = pageViewFrameWithIndex(0);
  PlotColumnLayout layout(PlotColumnLayout::fontMetrics(column.width()), column.width(), column.height());
  return layout.layoutColumns(std::move(list));
}

void PoltSummaryViewController::loadPlotSummaryEnd(const std::vector<PlotColumnLayout::Column>& plan) {
  typesetting_ = false;
  KesPrompt::sharedInstance().hidePromptWithType(KesPromptType::Waiting);
  if (!scrollView) return;
  for (auto& old : columns) old->removeFromSuperview();
  for (auto& old : lines) old->removeFromSuperview();
  columns.clear();
  lines.clear();
  // The plan holds an even number of columns, at least two. Four columns give pageCount 3 and 2
  // pages, a content width of 2048.
  pageCount = static_cast<int>(plan.size()) - 1;
  const int pages = (pageCount + 1) / 2;
  scrollView->setContentSize({scrollView->frame().width() * pages, scrollView->frame().height()});
  scrollView->setContentOffset({0, 0});
  for (int i = 0; i <= pageCount; ++i) {
    auto column = std::make_shared<PoltPageView>(pageViewFrameWithIndex(i), plan[static_cast<size_t>(i)]);
    scrollView->addSubview(column);
    columns.push_back(column);
    // One line per page, added with its left column: columns 2 and 3 share page 1, counted from 0.
    if (i % 2 != 0) continue;
    auto line = std::make_shared<kes::ImageView>(lineFrameByIndex(i / 2));
    line->setImage(kes::Image::imageNamed("mp_splitline.png"));
    scrollView->addSubview(line);
    lines.push_back(line);
  }
  pageControl->setNumberOfPages(pages);
  pageControl->setCurrentPage(1, false);
}

void PoltSummaryViewController::onPageChanged() {
  // Raised before the slide, because the next scrollViewDidScroll consumes it instead of writing
  // the page back to the control.
  pageControlUsed = true;
  slideToCurrentPage();
}

void PoltSummaryViewController::slideToCurrentPage() {
  // The control counts pages from 1, so page 2 slides to offset 1024.
  scrollView->setContentOffset({(pageControl->currentPage() - 1) * scrollView->frame().width(), 0}, false);
}

void PoltSummaryViewController::scrollViewDidScroll(kes::ScrollView& scroll) {
  if (pageControlUsed) {
    pageControlUsed = false;
    return;
  }
  const double width = scroll.frame().width();
  if (width <= 0) return;
  // The page changes when a full width is reached, with half a point of tolerance: 1023.5 gives
  // page 2, 1000 still gives page 1.
  pageControl->setCurrentPage(static_cast<int>(std::floor((scroll.contentOffset().x + 0.5) / width)) + 1);
}
