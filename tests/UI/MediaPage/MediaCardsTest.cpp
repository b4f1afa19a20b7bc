// The rules of the detail page's cards that a person would otherwise check
// by eye: stars, score, counts, fact rows, the stills strip, the comment
// rows that fit, and the poster's file name.
#include <gtest/gtest.h>

#include "Classes/UI/MediaPage/CommentCell.h"
#include "Classes/UI/MediaPage/MediaBaseInfoView.h"
#include "Classes/UI/MediaPage/MediaPageEntity.h"
#include "Classes/UI/MediaPage/MediaPlotSummaryView.h"
#include "Classes/UI/MediaPage/MediaPosterFile.h"
#include "Classes/UI/MediaPage/MediaQualityCommentView.h"
#include "Classes/UI/MediaPage/MediaRelatedMediaView.h"
#include "Classes/UI/MediaPage/MediaStagePhotoView.h"
#include "Classes/UI/MediaPage/RelatedMediaItemEntity.h"
#include "tests/support/TemporaryHome.h"

namespace {

const std::string R = "mp_intro_star_red.png", H = "mp_intro_star_half.png", G = "mp_intro_star_grey.png";

TEST(MediaBaseInfoView, StarsFollowTheRating) {
  struct Case { std::optional<double> stars; std::array<std::string, 5> want; };
  const Case cases[] = {
      {2.5, {R, R, H, G, G}}, {3.5, {R, R, R, H, G}}, {3.7, {R, R, R, R, G}}, {3.3, {R, R, R, G, G}},
      {7, {R, R, R, R, R}},   {-1, {G, G, G, G, G}},  {std::nullopt, {G, G, G, G, G}},
  };
  for (const auto& c : cases) EXPECT_EQ(MediaBaseInfoView::starImageNames(c.stars), c.want) << c.stars.value_or(-99);
  const auto cell = CommentCell::starImageNames(3.5);
  EXPECT_EQ(cell[3], "mp_cmt_star_half.png");
  EXPECT_EQ(cell[4], "mp_cmt_star_grey.png");
}

TEST(MediaBaseInfoView, ScoreAndPlayCount) {
  const std::pair<std::optional<double>, const char*> scores[] = {
      {std::nullopt, "9.0"}, {-0.5, "9.0"}, {9.95, "9.9"}, {0, "0.0"}, {7.25, "7.2"}, {9.9, "9.9"}};
  for (const auto& [karma, want] : scores) EXPECT_EQ(MediaBaseInfoView::scoreText(karma), want) << want;
  const std::pair<const char*, std::optional<std::string>> plays[] = {
      {"0", std::nullopt}, {" ", std::nullopt}, {"", std::nullopt}, {"12", "12"}, {"5", "5"}, {" 340\n", "340"}};
  for (const auto& [text, want] : plays) EXPECT_EQ(MediaBaseInfoView::playCountText(text), want) << "[" << text << "]";
}

TEST(MediaBaseInfoView, FactRowsInOrder) {
  MediaPageEntity film;
  film.name_ot = {"", "Other"};
  film.director = {"甲", "", "乙", "丙", "丁"};
  film.lactor = {""};
  film.cates = {"动作"};
  film.rinfo = " 2012-05-01 /美国";
  EXPECT_EQ(MediaBaseInfoView::factLines(film),
            (std::vector<std::string>{"又名: Other", "导演: 甲/乙/丙", "演员: 暂无", "类型: 动作", "上映: 2012-05-01"}));

  MediaPageEntity show;
  show.mtype = "variety";
  show.compere = {"主持"};
  EXPECT_EQ(MediaBaseInfoView::factLines(show), (std::vector<std::string>{"主持人: 主持", "类型: 暂无", "上映: 暂无"}));

  auto card = std::make_shared<MediaBaseInfoView>();
  card->initWithMediaPageEntity(std::make_shared<MediaPageEntity>(film));
  ASSERT_TRUE(card->aliasLabel && card->screenTimeAndPlace);
  EXPECT_EQ(card->aliasLabel->frame(), MediaBaseInfoView::movieItemFrame(0));
  EXPECT_EQ(card->screenTimeAndPlace->frame().y(), 186);
  EXPECT_FALSE(card->watchCntLabel) << "no play count without totalplaynum";
}

TEST(MediaBaseInfoView, DownloadButtonTakenIsDisabledBeforeTheDelegateHears) {
  struct Delegate : MediaBaseInfoViewDelegate {
    bool enabledWhenTold = true;
    void didMediaBaseInfoViewDownLoadBtnClicked(MediaBaseInfoView& view) override {
      enabledWhenTold = view.downloadBtn->isEnabled();
    }
  };
  auto delegate = std::make_shared<Delegate>();
  auto card = std::make_shared<MediaBaseInfoView>();
  card->initWithMediaPageEntity(std::make_shared<MediaPageEntity>());
  card->delegate = delegate;
  card->downLoadBtnClicked();
  EXPECT_TRUE(delegate->enabledWhenTold);
  card->resetDownLoadBtnStatus(true);
  EXPECT_EQ(card->downloadBtn->titleForState(kes::ControlStateNormal), "已下载");
  card->downLoadBtnClicked();
  EXPECT_FALSE(delegate->enabledWhenTold);
}

TEST(MediaStagePhotoView, StripIsCutToItsWidth) {
  EXPECT_EQ(MediaStagePhotoView::stretchedWidth({400, 300}), 120);
  EXPECT_EQ(MediaStagePhotoView::stretchedWidth({160, 90}), 160);
  const auto frames = MediaStagePhotoView::stripFrames({160, 160, 160});
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0], kes::Rect(11, 35, 160, 90));
  EXPECT_EQ(frames[1], kes::Rect(173, 35, 160, 90));
  EXPECT_EQ(frames[2], kes::Rect(335, 35, 145, 90));
  const auto two = MediaStagePhotoView::stripFrames({100, 100});
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[1].x(), 113);

  struct Case { std::vector<double> widths; size_t loading; bool want; };
  const Case cases[] = {{{}, 3, false}, {{}, 0, true}, {{160, 160}, 5, false}, {{160, 160, 160}, 5, true},
                        {{100, 100}, 0, true}, {{239, 239}, 1, true}};
  for (const auto& c : cases) EXPECT_EQ(MediaStagePhotoView::checkLoadedEnough(c.widths, c.loading), c.want);
}

TEST(MediaQualityCommentView, RowsThatFitAndTheMoreText) {
  struct Case { double plotHeight; size_t listed; long total; size_t want; };
  const Case cases[] = {
      {234, 28, 50, 4}, {74, 28, 50, 5}, {74, 6, 6, 6}, {234, 3, 3, 3}, {234, 4, 4, 4}, {74, 0, 50, 0}, {74, 5, 0, 0},
  };
  for (const auto& c : cases) {
    const double cardHeight = 669 - c.plotHeight;
    EXPECT_EQ(MediaQualityCommentView::fittingCells(cardHeight, c.listed, c.total), c.want)
        << c.plotHeight << " " << c.listed << "/" << c.total;
  }
  EXPECT_EQ(MediaQualityCommentView::moreText(45), "还有45条评论...");
  EXPECT_EQ(MediaPlotSummaryView::heightForTextHeight(17), 74);
  EXPECT_EQ(MediaPlotSummaryView::heightForTextHeight(188), 234);
}

TEST(MediaRelatedMediaView, IncompleteEntriesGiveUpTheirSlot) {
  std::vector<std::shared_ptr<RelatedMediaItemEntity>> list;
  for (int i = 1; i <= 5; ++i) {
    auto item = std::make_shared<RelatedMediaItemEntity>();
    item->mid = std::to_string(i);
    item->name_cn = "t" + item->mid;
    item->cutpic = i == 2 ? "" : "http://h/" + item->mid;
    list.push_back(item);
  }
  const auto shown = MediaRelatedMediaView::shownItems(list);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0]->mid, "1");
  EXPECT_EQ(shown[1]->mid, "3");
  EXPECT_EQ(shown[2]->mid, "4");
  EXPECT_EQ(MediaRelatedMediaView::relatedMediaFrame(1), kes::Rect(170, 35, 151, 96));
  EXPECT_EQ(MediaRelatedMediaView::relatedMediaFrame(3), kes::Rect());
}

TEST(MediaPosterFile, ServerIdsThatAreNoFileNameGiveNoFile) {
  kes::test::TemporaryHome home;
  for (const std::string& bad : {std::string(""), std::string("."), std::string(".."), std::string("a/b"),
                                std::string("/"), std::string("a\0b", 3)}) {
    EXPECT_FALSE(MediaPosterFile::pathFor(bad)) << bad;
    EXPECT_FALSE(MediaPosterFile::save("http://127.0.0.1:1/p.jpg", bad));
  }
  const auto good = MediaPosterFile::pathFor("10001");
  ASSERT_TRUE(good);
  EXPECT_NE(good->find("ImageSaving/PosterImages/10001.png"), std::string::npos);
}

}  // namespace
