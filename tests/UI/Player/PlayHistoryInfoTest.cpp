/*
 * Checks the name a history entry shows and its conversion from database columns to an array of
 * fields.
 */
#include "Classes/UI/Player/PlayHistoryInfo.h"

#include <gtest/gtest.h>

// A name that already carries the task ("Show 12" with "12") is not extended twice, and an empty
// task adds no trailing space. An empty name still gets the separator, hence " 3".
TEST(PlayHistoryInfo, DisplayNameAddsTheTaskNameToEpisodesOnly) {
  struct Case { const char* name; const char* type; const char* task; const char* want; };
  const Case cases[] = {
      {"Film", "movie", "Film HD", "Film"},
      {"Show", "tv", "12", "Show 12"},
      {"Show 12", "tv", "12", "Show 12"},
      {"Show", "variety", "", "Show"},
      {"Match", "sport", "Final", "Match Final"},
      {"", "cartoon", "3", " 3"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PlayHistoryInfo::displayName(c.name, c.type, c.task), c.want) << c.name << " / " << c.task;
}

TEST(PlayHistoryInfo, FillsFromColumnNamesAndListsItsNineFields) {
  PlayHistoryInfo info;
  info.loadFromDic({{"mediaID", "m"}, {"hashId", "h"}, {"purl", "http://p"}, {"startPlayTime", "2024-05-01 10:00:00"}});
  EXPECT_EQ(info.mediaId, "m");
  EXPECT_EQ(info.playUrl, "http://p");
  EXPECT_FALSE(info.playPositionTime.has_value());

  kes::Json fields = info.convertToArray();
  EXPECT_EQ(fields, kes::Json::array({"m", "", "", "h", "", "", "http://p", "2024-05-01 10:00:00", 0.0}));
  // convertToArray also fills the missing position in the object itself, not just in the array.
  EXPECT_EQ(info.playPositionTime, 0.0);
}
