#include "Classes/UI/MainView/Model/SelectivePageEntity.h"

#include "Classes/UI/MainView/Model/EntityDescription.h"
#include "Classes/UI/MainView/Model/SelectivePageChannelEntity.h"
#include "Classes/UI/MainView/Model/SelectivePageChannelObj.h"

KES_REGISTER_ENTITY(SelectivePageEntity);

void SelectivePageEntity::describe(PropertyVisitor& v) {
  v.models("dataLists", dataLists, "lists", nullptr, [this](const Json& value) { setDataLists(value); });
  v.text("mtype", mtype);
}

void SelectivePageEntity::setDataLists(const Json& value) {
  if (value.is_null()) {
    dataLists.clear();
    return;
  }
  if (!value.is_array()) return;
  std::vector<std::shared_ptr<SelectivePageChannelObj>> pages;
  for (const auto& element : value) {
    if (!element.is_object()) continue;
    auto section = std::make_shared<SelectivePageChannelObj>();
    // The type goes in before the page so the page knows its item class.
    if (auto type = element.find("type_title"); type != element.end()) section->setField(*type, "type_title");
    section->loadFromDic(element);
    pages.push_back(std::move(section));
  }
  dataLists = std::move(pages);
}

std::shared_ptr<SelectivePageChannelObj> SelectivePageEntity::channelObjAt(size_t index) const {
  if (index >= dataLists.size()) return nullptr;
  return dataLists[index];
}

bool SelectivePageEntity::hasMid(const std::string& mid) const {
  for (size_t i = 0; i < dataLists.size(); ++i) {
    if (auto section = channelObjAt(i); section && section->hasMid(mid)) return true;
  }
  return false;
}

int SelectivePageEntity::checkDifferent(const std::shared_ptr<SelectivePageEntity>& other) const {
  if (!other || other.get() == this) return 0;
  int missing = 0;
  for (size_t i = 0; i < other->dataLists.size(); ++i) {
    auto section = other->channelObjAt(i);
    auto page = section ? section->getChannelEntity() : nullptr;
    if (!page) continue;
    for (const auto& item : page->mediaList) {
      if (!item || !hasMid(SelectivePageChannelEntity::midOfItem(*item))) ++missing;
    }
  }
  return missing;
}

SelectivePageEntity::~SelectivePageEntity() { deallocAllProperty<SelectivePageEntity, EntityBase>(); }

std::string SelectivePageEntity::description() const { return EntityDescription::of(*this); }
