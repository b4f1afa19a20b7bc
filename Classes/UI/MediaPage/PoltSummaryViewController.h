// The plot screen of a title: its synopsis ("内容简介"), behind-the-scenes
// text ("精彩花絮") and the plot of each episode ("分集剧情"), typeset into
// columns two to a screen page, paged sideways with a page control. Each
// time the screen appears the pieces are measured and split into columns on
// a worker thread of the screen's own behind the wait prompt; the main
// thread then builds the column views from that plan. The worker holds the
// screen weakly, so leaving early is safe, and the screen joins it when it goes. Make it with std::make_shared. Main thread only.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Classes/UI/MediaPage/MediaSubScreenViewController.h"
#include "Classes/UI/MediaPage/PlotColumnLayout.h"
#include "Platform/UIKit/ScrollViewDelegate.h"

class KesSliderPageControl;
class MediaPageEntity;
class PoltPageView;

namespace kes {
class ScrollView;
}

class PoltSummaryViewController : public MediaSubScreenViewController, public kes::ScrollViewDelegate {
 public:
  static constexpr double kTypesetDelaySeconds = 0.5;

  std::shared_ptr<MediaPageEntity> mediaEntity;
  std::shared_ptr<kes::ScrollView> scrollView;
  std::shared_ptr<KesSliderPageControl> pageControl;
  std::vector<std::shared_ptr<PoltPageView>> columns;
  std::vector<std::shared_ptr<kes::View>> lines;
  int pageCount = 0;   // the index of the last column
  bool pageControlUsed = false;

  void setMediaEntity(std::shared_ptr<MediaPageEntity> media) { mediaEntity = std::move(media); }
  std::string screenTitle() const override;

  static kes::Rect viewFrame() { return {0, 0, 1024, 768}; }
  static kes::Rect scrollViewFrame() { return {0, 66, 1024, 644}; }
  static kes::Rect pageViewFrameWithIndex(int column) { return {512.0 * column + 24, 0, 457.5, 640}; }
  static kes::Rect lineFrameByIndex(int page) { return {1024.0 * page + 511.5, 2, 1, 642}; }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

  // The pieces of a record in screen order.
  static std::deque<PlotColumnLayout::Piece> labelList(const MediaPageEntity& media);
  void beginLoadPlotSummary();
  // On a worker: the columns of the pieces, measured in the body font.
  static std::vector<PlotColumnLayout::Column> loadPlotSummary(std::deque<PlotColumnLayout::Piece> list);
  void loadPlotSummaryEnd(const std::vector<PlotColumnLayout::Column>& plan);

  void onPageChanged();
  void slideToCurrentPage();
  void scrollViewDidScroll(kes::ScrollView& scrollView) override;

  bool isTypesetting() const { return typesetting_; }

 private:
  std::shared_ptr<PoltSummaryViewController> self();
  bool typesetting_ = false;
  std::jthread typesetter_;
};
