// The filter menu of one channel, the reply model of request type 12:
//   {"content": {typeKey: {"type_title", "list", "mapping"?}, ...},
//    "sort": [typeKey, ...]}
// "sort" names the types the channel shows, in display order; "content"
// holds every type. channelMenuItem names the channel; only FilterService
// fills it. Each type is kept as a KesFilterSortItemEntity; the
// reply-model base sees "content" in reply form, so a model restored from the
// reply cache is rebuilt through the same setter as a fresh reply.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/UI/MainView/Filter/KesFilterBaseEntity.h"
#include "Classes/UI/MainView/Filter/KesFilterSortItemEntity.h"

class KesFilterResponseDataEntity : public KesFilterBaseEntity {
 public:
  std::map<std::string, std::shared_ptr<KesFilterSortItemEntity>> content;
  Json sort;   // as received
  std::shared_ptr<KesFilterMenuItemEntity> channelMenuItem;

  void describe(PropertyVisitor& v) override;

  // Not an object, or an object without keys: empty content, with an error line.
  void setContent(const Json& value);
  void setFilterSortItemEntity(const std::string& typeKey, const Json& value);
  // Keeps a copy of the item's key and title; nullptr keeps none.
  void setChannelMenuItem(const KesFilterMenuItemEntity* item);

  // The type keys of "sort" that are text (numbers as their decimal text).
  std::vector<std::string> sortKeys() const;
  // The type under that key; nullptr when "content" has none.
  std::shared_ptr<KesFilterSortItemEntity> sortItem(const std::string& typeKey) const;

 private:
  void describeContent(PropertyVisitor& v);
  void describeChannelMenuItem(PropertyVisitor& v);
};
