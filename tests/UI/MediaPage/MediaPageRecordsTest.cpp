// The detail, comment and still records filled from reply dictionaries: the
// three shapes of the task information, the list and text checks, and the
// round trip through the reply-cache archive.
#include <gtest/gtest.h>

#include "Classes/UI/MediaPage/CommentContentEntity.h"
#include "Classes/UI/MediaPage/CommentEntity.h"
#include "Classes/UI/MediaPage/MediaPageEntity.h"
#include "Classes/UI/MediaPage/MediaPageMultiTasksEntity.h"
#include "Classes/UI/MediaPage/MediaPageTaskBaseInfoEntity.h"
#include "Classes/UI/MediaPage/RelatedMediaItemEntity.h"
#include "Classes/UI/MediaPage/StagePhotoContentEntity.h"
#include "Classes/UI/MediaPage/StagePhotoEntity.h"

namespace {

using kes::Json;

// Fills the detail, comment and still records from hand-written dictionaries and checks what
// survives, with no service involved. Most tests go through loadFromDic and then read the typed
// fields; the list of hashids stands for the tasks built from the task information. The rule under
// test is that a value of the wrong shape is dropped without spoiling the fields beside it. The
// archive test then checks that tasks and lists come back after a round trip.
std::shared_ptr<MediaPageEntity> detailFrom(const Json& dictionary) {
  auto media = std::make_shared<MediaPageEntity>();
  media->loadFromDic(dictionary);
  return media;
}

// A record without task information and one with an empty list both give an empty result, so the
// table test checks tasksInfo first. Each entry in ksps must be a real task, because it is
// dereferenced unchecked.
std::vector<std::string> hashidsOf(const MediaPageEntity& media) {
  std::vector<std::string> ids;
  if (!media.tasksInfo) return ids;
  for (size_t i = 0; i < media.tasksInfo->ksps.size(); ++i) ids.push_back(media.tasksInfo->taskAt(i)->hashid);
  return ids;
}

TEST(MediaPageRecords, TaskInformationIsReadInEachOfItsShapes) {
  // The text in the middle is no task and has to be skipped, so three entries give a1 and a2.
  const std::string episodes = R"([{"hashid": "a1", "taskname": "1"}, "stray", {"hashid": "a2", "taskname": "2"}])";
  struct Case {
    const char* what;
    std::string pinfos;
    // Whether the shape is usable. If not, both the raw pinfos and the built tasksInfo must be
    // absent.
    bool kept;
    std::string uinfo;
    std::vector<std::string> hashids;
  };
  // In the sorted shape only the first sort key counts. With 2012, 2011 the entry for 2012 is
  // read; with 2013, 2012 the first key has no content, and there is no falling back to 2012. A
  // series whose ksps is not a list is still kept for its uinfo, with no tasks.
  const Case cases[] = {
      {"single task", R"({"hashid": "m1", "taskname": "正片"})", true, "", {"m1"}},
      {"series", R"({"uinfo": "更新至2集", "ksps": )" + episodes + "}", true, "更新至2集", {"a1", "a2"}},
      {"series without a list", R"({"uinfo": "预告", "ksps": "none"})", true, "预告", {}},
      {"sorted", R"({"sort": ["2012", "2011"], "content": {"2012": {"uinfo": "2012期", "ksps": )" + episodes + "}}}",
       true, "2012期", {"a1", "a2"}},
      {"first sort key missing", R"({"sort": ["2013", "2012"], "content": {"2012": {"ksps": )" + episodes + "}}}",
       false, "", {}},
      {"sort entry not a dictionary", R"({"sort": ["2012"], "content": {"2012": )" + episodes + "}}", false, "", {}},
      {"content not a dictionary", R"({"sort": ["2012"], "content": )" + episodes + "}", false, "", {}},
      {"empty sort", R"({"sort": [], "content": {}})", false, "", {}},
      {"sort not a list", R"({"sort": "2012", "content": {}})", false, "", {}},
      {"a list", episodes, false, "", {}},
      {"a text", R"("m1")", false, "", {}},
  };
  for (const auto& c : cases) {
    auto media = detailFrom({{"mid", "20001"}, {"pinfos", Json::parse(c.pinfos)}});
    // The id must be read even when the task information is thrown away.
    EXPECT_EQ(media->mid, "20001") << c.what;
    EXPECT_EQ(!media->pinfos.is_null(), c.kept) << c.what;
    ASSERT_EQ(media->tasksInfo != nullptr, c.kept) << c.what;
    // A dropped shape has no tasksInfo to look into.
    if (!c.kept) continue;
    EXPECT_EQ(media->tasksInfo->uinfo, c.uinfo) << c.what;
    EXPECT_EQ(hashidsOf(*media), c.hashids) << c.what;
  }
}

TEST(MediaPageRecords, SingleTaskIsFilledFromTheWholeDictionary) {
  auto media = detailFrom({{"pinfos", {{"mid", 42}, {"hashid", "h"}, {"taskname", " 正片\t"}, {"durl", ""},
                                       {"plots", "\n一行\n\n\n两行\n"}}}});
  auto task = media->tasksInfo->taskAt(0);
  ASSERT_TRUE(task);
  EXPECT_EQ(task->mid, "42");
  EXPECT_EQ(task->taskname, "正片");
  EXPECT_EQ(task->durl, "");
  // The leading break goes, three breaks in a row shrink to one empty line, and the single closing
  // break stays as one line end.
  EXPECT_EQ(task->plots, "一行\r\n\r\n两行\r\n");
}

TEST(MediaPageRecords, SynopsisKeepsOneEmptyLineBetweenParagraphsAndBehindTheScenesNone) {
  struct Case {
    Json value;
    std::string plots;
    std::string behind;
  };
  // Plots keeps at most one empty line, behind keeps none. A carriage return and a line feed count
  // as two breaks, so 甲 and 乙 end up with an empty line between them in plots, while the single
  // U+2028 separator gives a plain line end. The wide space and the no-break space are trimmed
  // like ordinary ones.
  const Case cases[] = {
      {"\n\n  First \n\n\n Second\n", "First\r\n\r\nSecond\r\n", "First\r\nSecond"},
      {"甲\r\n乙", "甲\r\n\r\n乙", "甲\r\n乙"},
      {"甲\xE2\x80\xA8\xE3\x80\x80乙\xC2\xA0", "甲\r\n乙", "甲\r\n乙"},
      {"", "", ""},
      {" \n \n", "", ""},
      {12, "12", "12"},
  };
  for (const auto& c : cases) {
    // The same value goes into both fields, so each row compares the two rules on equal input.
    auto media = detailFrom({{"plots", c.value}, {"behind", c.value}});
    EXPECT_EQ(media->plots, c.plots) << c.value.dump();
    EXPECT_EQ(media->behind, c.behind) << c.value.dump();
  }
  // A null and a missing key both read as empty text.
  EXPECT_EQ(detailFrom({{"plots", nullptr}})->plots, "");
  EXPECT_EQ(detailFrom(Json::object())->plots, "");
}

TEST(MediaPageRecords, ListFieldsKeepOnlyLists) {
  // Text in cates and a dictionary in director both become null, since neither is a list; the 7
  // among the related titles is dropped and its neighbour kept.
  auto media = detailFrom({{"cates", "剧情"},
                           {"lactor", {"叶知秋", "唐慕白"}},
                           {"director", {{"name", "x"}}},
                           {"relate_media", {{{"mid", "10002"}, {"name_cn", "寒江谜案"}}, 7}}});
  EXPECT_TRUE(media->cates.is_null());
  EXPECT_EQ(media->lactor, Json({"叶知秋", "唐慕白"}));
  EXPECT_TRUE(media->director.is_null());
  ASSERT_EQ(media->relate_media.size(), 1u);
  auto related = media->relate_media[0];
  ASSERT_TRUE(related);
  EXPECT_EQ(related->name_cn, "寒江谜案");

  EXPECT_TRUE(detailFrom({{"relate_media", Json::array()}})->relate_media.empty());
  // A lone dictionary is not taken as a list of one.
  EXPECT_TRUE(detailFrom({{"relate_media", {{"mid", "1"}}}})->relate_media.empty());
}

TEST(MediaPageRecords, NumbersAndTextsConvert) {
  struct Case {
    Json votenum;
    std::optional<double> want;
  };
  const Case cases[] = {{"123", 123.0}, {123, 123.0}, {"很多", std::nullopt}, {nullptr, std::nullopt}};
  // Text that is no number gives no value rather than zero, so an unknown count can be told from a
  // real 0.
  for (const auto& c : cases) EXPECT_EQ(detailFrom({{"votenum", c.votenum}})->votenum, c.want) << c.votenum.dump();
  auto media = detailFrom({{"mid", 42}, {"karma", "8.5"}, {"name", "  赤焰行动\t"}});
  EXPECT_EQ(media->mid, "42");
  EXPECT_EQ(media->karma, 8.5);
  EXPECT_EQ(media->name, "赤焰行动");
}

TEST(MediaPageRecords, CommentAndStillListsAreDecidedByTheirFirstElement) {
  struct Case {
    const char* what;
    Json content;
    size_t count;
  };
  // When the first element is a text the whole list is refused, even though a usable dictionary
  // follows it.
  const Case cases[] = {
      {"dictionaries", {{{"uname", "青柠小站"}}, {{"uname", "夜航船"}}}, 2},
      {"empty", Json::array(), 0},
      {"text first", {"青柠小站", {{"uname", "夜航船"}}}, 0},
      {"not a list", {{"uname", "青柠小站"}}, 0},
  };
  for (const auto& c : cases) {
    CommentEntity comments;
    comments.loadFromDic({{"num", "64"}, {"content", c.content}});
    // A refused list does not stop the count beside it from being read.
    EXPECT_EQ(comments.num, 64.0) << c.what;
    EXPECT_EQ(comments.contentArray.size(), c.count) << c.what;
    StagePhotoEntity stills;
    stills.loadFromDic({{"content", c.content}});
    EXPECT_EQ(stills.contentArray.size(), c.count) << c.what;
  }
  CommentEntity comments;
  comments.loadFromDic({{"content", {{{"uname", "青柠小站"}, {"stars", "4"}, {"content", "好看"}}}}, {"currentPage", 9}});
  ASSERT_TRUE(comments.commentAt(0));
  EXPECT_EQ(comments.commentAt(0)->uname, "青柠小站");
  EXPECT_EQ(comments.commentAt(0)->stars, 4.0);
  EXPECT_EQ(comments.currentPage, 0) << "the asked page is not a reply key";
}

TEST(MediaPageRecords, ArchiveRestoresTheTasksAndLists) {
  auto media = detailFrom(Json::parse(R"({"mid": "30001", "cates": ["真人秀"],
      "pinfos": {"sort": ["2011"], "content": {"2011": {"uinfo": "期", "ksps": [{"hashid": "v1"}]}}},
      "relate_media": [{"mid": "30002"}]})"));
  // The archive yields the base type, so the cast also proves that the right class was recreated.
  auto restored = std::dynamic_pointer_cast<MediaPageEntity>(EntityBase::unarchive(media->archive()));
  ASSERT_TRUE(restored);
  EXPECT_EQ(restored->mid, "30001");
  EXPECT_EQ(restored->cates, Json({"真人秀"}));
  EXPECT_EQ(restored->pinfos, media->pinfos);
  // The task sat under the first sort key, 2011, so the sorted shape has to survive the round trip
  // too.
  EXPECT_EQ(hashidsOf(*restored), std::vector<std::string>{"v1"});
  ASSERT_EQ(restored->relate_media.size(), 1u);

  StagePhotoEntity stills;
  stills.loadFromDic({{"num", 2}, {"content", {{{"large_pic", "http://127.0.0.1/pic/p01.jpg"}}}}});
  auto back = std::dynamic_pointer_cast<StagePhotoEntity>(EntityBase::unarchive(stills.archive()));
  ASSERT_TRUE(back && back->photoAt(0));
  EXPECT_EQ(back->photoAt(0)->large_pic, "http://127.0.0.1/pic/p01.jpg");
}

TEST(MediaPageRecords, DescriptionNamesTheClassAndFields) {
  auto media = detailFrom({{"mid", "10001"}, {"name", "赤焰行动"}});
  // Searching backwards from position 0 can match only at the start, so this is a prefix test;
  // fields after the name may change freely. The unset mediaid prints as empty.
  EXPECT_EQ(media->description().rfind("MediaPageEntity {mid=10001; mediaid=; name=赤焰行动;", 0), 0u)
      << media->description();
}

}  // namespace
