#include "Classes/UI/MainView/Model/SelectivePageChannelEntity.h"

#include "Classes/UI/MainView/Model/EntityDescription.h"
#include "Classes/UI/MainView/Model/SelectivePageMixMediaEntity.h"
#include "Classes/UI/MainView/Model/SelectivePageSportTypeEntity.h"
#include "Classes/UI/MainView/Model/SelectivePageTVTypeEntity.h"

KES_REGISTER_ENTITY(SelectivePageChannelEntity);

void SelectivePageChannelEntity::describe(PropertyVisitor& v) {
  v.text("typeTitle", typeTitle);
  v.text("pageTitle", pageTitle, "page_title");
  v.models("mediaList", mediaList, "media_list", nullptr, [this](const Json& value) { setMediaList(value); });
}

const char* SelectivePageChannelEntity::itemClassForType(const std::string& typeTitle) {
  if (typeTitle == "index") return "SelectivePageMixMediaEntity";
  if (typeTitle == "movie" || typeTitle == "tv" || typeTitle == "variety" || typeTitle == "cartoon") {
    return "SelectivePageTVTypeEntity";
  }
  if (typeTitle == "sport" || typeTitle == "ent") return "SelectivePageSportTypeEntity";
  return nullptr;
}

std::string SelectivePageChannelEntity::midOfItem(const EntityBase& item) {
  if (auto mix = dynamic_cast<const SelectivePageMixMediaEntity*>(&item)) return mix->mid;
  if (auto tv = dynamic_cast<const SelectivePageTVTypeEntity*>(&item)) return tv->mid;
  if (auto sport = dynamic_cast<const SelectivePageSportTypeEntity*>(&item)) return sport->mid;
  return "";
}

void SelectivePageChannelEntity::setMediaList(const Json& value) {
  if (value.is_null()) {
    mediaList.clear();
    mediaListSet_ = false;
    return;
  }
  if (mediaListSet_ || !mediaList.empty()) return;
  mediaListSet_ = true;
  mediaList.clear();
  const char* itemClass = itemClassForType(typeTitle);
  if (!itemClass || !value.is_array()) return;
  mediaList.reserve(value.size());
  for (const auto& element : value) {
    if (element.is_null()) continue;   // a missing entry, not an empty card
    auto item = EntityBase::createInstance(itemClass);
    item->loadFromDic(element);
    mediaList.push_back(std::move(item));
  }
}

bool SelectivePageChannelEntity::hasMid(const std::string& mid) const {
  if (mid.empty()) return false;
  for (const auto& item : mediaList) {
    if (item && midOfItem(*item) == mid) return true;
  }
  return false;
}

SelectivePageChannelEntity::~SelectivePageChannelEntity() { deallocAllProperty<SelectivePageChannelEntity, EntityBase>(); }

std::string SelectivePageChannelEntity::description() const { return EntityDescription::of(*this); }
