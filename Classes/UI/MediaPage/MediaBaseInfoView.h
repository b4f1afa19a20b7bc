// The detail page's header card: poster, stars and score, comment and play
// counts, up to five fact lines, and the watch and download buttons. Built
// once from a title; afterwards only the download button's look changes. It
// reports presses to its delegate (not retained) and decides nothing itself.
// Make it with std::make_shared and then initWithMediaPageEntity(). Main thread only.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/UI/MediaPage/MediaBaseInfoViewDelegate.h"
#include "Platform/Foundation/JsonValue.h"
#include "Platform/Net/RemoteImageView.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/View.h"

class MediaPageEntity;

class MediaBaseInfoView : public kes::View {
 public:
  MediaBaseInfoView();

  std::weak_ptr<MediaBaseInfoViewDelegate> delegate;

  std::shared_ptr<kes::RemoteImageView> movieImage;
  std::vector<std::shared_ptr<kes::ImageView>> movieStartViews;
  std::shared_ptr<kes::Label> scoreLabel;
  std::shared_ptr<kes::ImageView> commentImgView;
  std::shared_ptr<kes::Label> commentCntLabel;
  std::shared_ptr<kes::ImageView> watchImgView;
  std::shared_ptr<kes::Label> watchCntLabel;
  std::shared_ptr<kes::Label> aliasLabel;
  std::shared_ptr<kes::Label> directorLabel;
  std::shared_ptr<kes::Label> actorsLabel;
  std::shared_ptr<kes::Label> typeLabel;
  std::shared_ptr<kes::Label> screenTimeAndPlace;
  std::shared_ptr<kes::Label> compereLabel;
  std::shared_ptr<kes::Button> watchBtn;
  std::shared_ptr<kes::Button> downloadBtn;

  void initWithMediaPageEntity(const std::shared_ptr<MediaPageEntity>& media);
  // YES: every task is in the download list ("已下载").
  void resetDownLoadBtnStatus(bool allTaken);
  void watchBtnClicked();
  void downLoadBtnClicked();

  static kes::Rect viewFrame() { return {25, 66, 491, 354}; }
  static kes::Rect bgImageFrame() { return {-4, -4, 499, 362}; }
  static kes::Rect imageViewFrame() { return {11, 11, 220, 332}; }
  static kes::Rect movieStarFrame(int index);
  static kes::Rect movieScoreFrame() { return {356, 19, 60, 22}; }
  static kes::Rect movieCommentImageFrame() { return {241, 59.5, 15, 15}; }
  static kes::Rect movieCommentCntFrame() { return {261, 59, 50, 15}; }
  static kes::Rect movieWatchImageFrame() { return {321, 60.5, 20, 12}; }
  static kes::Rect movieWathCntFrame() { return {346, 59, 100, 15}; }
  static kes::Rect movieItemFrame(int row);
  static kes::Rect watchBtnFrame() { return {241, 298, 112, 45}; }
  static kes::Rect downloadBtnFrame() { return {363, 298, 112, 45}; }

  // The five star pictures of a rating (missing counts as 0, clamped to 0..5).
  static std::array<std::string, 5> starImageNames(std::optional<double> stars);
  // "%.1f" of the score: missing or negative 9.0, above 9.9 capped at 9.9.
  static std::string scoreText(std::optional<double> karma);
  // The play count to show, or nullopt when it is blank or a single digit of 0.
  static std::optional<std::string> playCountText(const std::string& totalplaynum);
  // The first three non-empty texts of a list joined with "/", else "暂无".
  static std::string joinedNames(const kes::Json& list);
  // The fact lines in row order: other name, hosts or directors and actors, genres, release.
  static std::vector<std::string> factLines(const MediaPageEntity& media);

 private:
  void createButtons();
  void createPoster(const MediaPageEntity& media);
  void createStarsAndScore(const MediaPageEntity& media);
  void createCounts(const MediaPageEntity& media);
  void createFactLines(const MediaPageEntity& media);
  std::shared_ptr<kes::Label> factLabel(int row, const std::string& text);
};
