// The grid of the download page: a paged scroll view holding the task tiles
// in pages of four rows (three columns on the 1024-wide page), the removal of
// a tile with the later tiles sliding into the gap, and the page count and
// current page sent to the page. A plain object, not a view: it owns the
// scroll view and the tiles; the page adds the scroll view to its view.
// Every task has its tile from the start, but a tile builds its subviews
// (texts, buttons, poster) only once its page or a neighbour is in view.
// Make it with initWithParentView(). Main thread; delegates held weakly.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Download/DlTaskCleanedDelegate.h"
#include "Classes/Download/DownloadProgressView.h"
#include "Classes/Download/DownloadViewCtlDelete.h"
#include "Classes/Download/downloadViewPagingDelegate.h"
#include "Platform/UIKit/ScrollView.h"
#include "Platform/UIKit/ScrollViewDelegate.h"

class DownloadView : public DownloadViewCtlDelete,
                     public kes::ScrollViewDelegate,
                     public std::enable_shared_from_this<DownloadView> {
 public:
  static constexpr double kTileWidth = 320;
  static constexpr double kTileHeight = 133;
  static constexpr int kRows = 4;
  static constexpr double kSlideSeconds = 0.3;

  static std::shared_ptr<DownloadView> initWithParentView(const std::shared_ptr<kes::View>& view);
  ~DownloadView() override;

  // Where tile i goes in a parent of that width: columns, gap, tiles a page.
  struct Grid {
    unsigned columns;
    unsigned gap;
    unsigned perPage() const { return columns * kRows; }
    double pageWidth() const { return columns * (kTileWidth + gap) + 28; }
    kes::Rect tileFrame(unsigned index) const;
  };
  static Grid gridForWidth(double parentWidth);

  void addSubControl(unsigned index, std::shared_ptr<DownloadProgressView> subControl);
  void delSubControl(unsigned index) override;
  void delSubControlByHashId(const std::string& hashId);
  void showAllDeleteBtn();
  void hideAllDeleteBtn();
  void removeControls();
  // Builds the tiles of the page in view and of its neighbours.
  void buildTilesInView();
  static bool isBuilt(const DownloadProgressView& tile) { return !tile.subviews().empty(); }

  void scrollViewDidScroll(kes::ScrollView& scrollView) override;

  std::weak_ptr<kes::View> attachedView;
  std::shared_ptr<kes::ScrollView> scrollView;
  std::vector<std::shared_ptr<DownloadProgressView>> subControlArray;
  int pageCount = 1;
  int currentPage = 1;
  std::weak_ptr<downloadViewPagingDelegate> pagingDelegate;
  std::weak_ptr<DlTaskCleanedDelegate> taskCleanDelegate;

 private:
  Grid grid() const;
  void resetScrollViewPos();
  void removeTile(unsigned index);
  // The tiles [first, end) of the page in view and its neighbours.
  std::pair<size_t, size_t> tilesNearView() const;
  bool pageIsNearView(unsigned index) const;
  void build(const std::shared_ptr<DownloadProgressView>& tile);

  // Tiles that were in the grid when edit mode began but not yet built:
  // they take the delete look when they are.
  std::set<const DownloadProgressView*> awaitingDeleteLook_;
};
