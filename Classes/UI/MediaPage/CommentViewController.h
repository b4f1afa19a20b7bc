// The comment screen of a title ("精彩点评"): all its comments as screen
// pages of 14 (two columns of 7), swiped sideways, with a page control.
// It starts with the comments the detail page holds (request page 1 of 28)
// and asks CommentDistribute for further request pages of 28 as pages are
// shown. A request page that was answered is never asked for again, so a
// reply shorter than the total promises leaves later pages empty instead of
// asking without end; only the shown page asks, so building a neighbour
// page never cancels the shown page's request.
// Make it with std::make_shared. Main thread only.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Classes/DataCenter/UIReloadDataDelegate.h"
#include "Classes/UI/MediaPage/MediaSubScreenViewController.h"
#include "Platform/UIKit/ScrollViewDelegate.h"

class CommentContentEntity;
class CommentDistribute;
class CommentEntity;
class CommentPageCell;
class KesSliderPageControl;

namespace kes {
class ScrollView;
}

class CommentViewController : public MediaSubScreenViewController,
                              public UIReloadDataDelegate,
                              public kes::ScrollViewDelegate {
 public:
  static constexpr int kCommentsPerPage = 14;
  static constexpr int kRequestPageSize = 28;

  CommentViewController();
  ~CommentViewController() override;

  std::string mediaId;
  std::string mediadName;
  int num = 0;
  std::vector<std::shared_ptr<CommentEntity>> commentEntityArray;
  std::shared_ptr<CommentDistribute> commentDistribute;
  std::shared_ptr<kes::ScrollView> tableView;
  std::shared_ptr<KesSliderPageControl> pageControl;
  std::vector<std::shared_ptr<CommentPageCell>> pageCells;
  bool pageControlIsLoading = false;

  void setMediadName(const std::string& name) { mediadName = name; }
  void setMediaId(const std::string& mid) { mediaId = mid; }
  void setNum(int total) { num = total; }
  void addCommentData(const std::shared_ptr<CommentEntity>& comments);

  static kes::Rect viewFrame() { return {0, 0, 1024, 768}; }
  static kes::Rect titleFrame() { return {25, 66, 200, 18}; }
  static kes::Rect scrollViewFrame() { return {0, 94, 1024, 630}; }

  void viewDidLoad() override;
  std::string screenTitle() const override { return mediadName; }

  // Screen pages of num comments: num ÷ 14 rounded up.
  static int getPageCount(int total);
  // The request page (of 28) that holds a screen page.
  static int requestPageOf(int screenPage) { return screenPage / 2 + 1; }
  // The comments of one received record that fall on a screen page.
  static std::vector<std::shared_ptr<CommentContentEntity>> getCommentsByPage_Inner(const CommentEntity& entity,
                                                                                   int page);
  // The comments of a screen page from every record received; empty after asking for them.
  std::vector<std::shared_ptr<CommentContentEntity>> getCommentsByPage(int page);
  bool loadDataWithOutPageNum(int page);
  void showPage(int page);
  int currentPage() const;

  void ReloadDataWithType(const std::shared_ptr<DisToUIDelegateEntity>& entity) override;
  void scrollViewDidScroll(kes::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(kes::ScrollView& scrollView) override;
  void onPageChanged();

  const std::set<int>& answeredRequestPages() const { return answered_; }

 private:
  std::vector<std::shared_ptr<CommentContentEntity>> findComments(int page) const;
  void reloadPages();
  std::set<int> answered_;
  int asking_ = 0;   // the request page in flight, 0 for none
};
