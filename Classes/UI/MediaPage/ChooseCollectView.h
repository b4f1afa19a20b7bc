// The episode chooser that slides up over the detail page: the watch and
// download tabs, the update note ("更新至" N "集"), and per tab a pager of
// episode pages that wraps around (a copy of the last page before the
// first and of the first after the last). Everything is built at once in
// createSubViews; afterwards only a button's download look changes.
// Make it with std::make_shared, set the fields, createSubViews(), then add
// it to the host's view. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/UI/MediaPage/ChooseCollectViewDelegate.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/ScrollView.h"
#include "Platform/UIKit/ScrollViewDelegate.h"
#include "Platform/UIKit/View.h"

class ChooseCollectButtonView;
class KesSliderPageControl;
class MediaPageTaskBaseInfoEntity;

class ChooseCollectView : public kes::View, public kes::ScrollViewDelegate {
 public:
  static constexpr double kPageWidth = 654;
  static constexpr double kSlideSeconds = 0.3;

  ChooseCollectView();

  int type = 1;
  std::vector<std::shared_ptr<MediaPageTaskBaseInfoEntity>> datas;
  std::string uinfo;
  std::string channel;
  unsigned pageCountSum = 0;
  kes::Point moveBegainPoint;
  std::shared_ptr<kes::View> scrollsView;
  std::shared_ptr<kes::ScrollView> watchScrollView;
  std::shared_ptr<kes::ScrollView> downloadScrollView;
  std::shared_ptr<KesSliderPageControl> pageControlEx;
  std::shared_ptr<kes::Label> titleHorizLine;
  std::shared_ptr<kes::Label> titleBottomLine;
  std::shared_ptr<kes::ImageView> triangle;
  std::shared_ptr<kes::Label> uinfoLabel;
  std::shared_ptr<kes::Label> uinfoLabelDit;
  std::shared_ptr<kes::Label> uinfoLabelEnd;
  std::shared_ptr<kes::Button> watchTabBtn;
  std::shared_ptr<kes::Button> downloadTabBtn;
  std::vector<std::string> buttonTextArray;
  std::vector<std::vector<std::string>> buttonViewTitleArray;
  int btnCount = 42;
  int labelNum = 0;
  std::weak_ptr<ChooseCollectViewDelegate> mediaViewDelegate;
  std::shared_ptr<kes::View> maskView;

  static kes::Rect hiddenFrame() { return {185, 768, 654, 443}; }
  static kes::Rect shownFrame() { return {185, 162, 654, 443}; }

  void setDatas(std::vector<std::shared_ptr<MediaPageTaskBaseInfoEntity>> tasks) { datas = std::move(tasks); }
  void setLabelNum(int count) { labelNum = count; }
  void setType(int t) { type = t; }
  void setChannel(const std::string& key) { channel = key; }
  void setUinfo(const std::string& note) { uinfo = note; }
  void setMediaViewDelegate(std::weak_ptr<ChooseCollectViewDelegate> host) { mediaViewDelegate = std::move(host); }

  void createSubViews();
  void moveNewLayoutUp();
  void moveNewLayoutDown();
  void pressWathBtnUpInside();
  void pressDownBtnUpInside();
  void createButtonTextArray();
  unsigned createButtonViews();
  unsigned createButtonViews(kes::ScrollView& pager, int showType);
  void updatePageControl(kes::ScrollView& pager);
  void updatePageControlWithBody(kes::ScrollView& pager);
  void updateScrollViewOffSet(int page);
  void pageControlExDrag();

  bool hasUinfo() const { return hasUinfo(uinfo); }
  bool getIsVariety() const { return channel == "variety"; }
  static bool hasUinfo(const std::string& note);
  static std::string getUInfoNum(const std::string& note);
  // The button label of a task name: 第12集 → 12, 第1-2集 → 1-2, else the whole name.
  static std::string getNum(const std::string& name);
  static bool isNum(const std::string& character);
  // Pages of N tasks at B a page.
  static unsigned pageCount(size_t tasks, int perPage);
  // The container of the pagers for a layout and an update note.
  static kes::Rect scrollsViewFrame(bool variety, bool withNote);

  void scrollViewWillBeginDecelerating(kes::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(kes::ScrollView& scrollView) override;

  const std::vector<std::shared_ptr<ChooseCollectButtonView>>& pagesOf(int showType) const {
    return showType == 1 ? watchPages_ : downloadPages_;
  }

 private:
  std::shared_ptr<kes::Button> makeTab(const kes::Rect& frame, const std::string& title);
  std::shared_ptr<kes::ScrollView> makePager(bool visible);
  void createUinfoLabels();
  void addPage(kes::ScrollView& pager, int showType, size_t position, const std::vector<std::string>& titles,
               unsigned pageNumber);
  void showTab(int showType);
  double pagerHeight() const { return getIsVariety() ? 334 : 305; }

  std::vector<std::shared_ptr<ChooseCollectButtonView>> watchPages_;
  std::vector<std::shared_ptr<ChooseCollectButtonView>> downloadPages_;
};
