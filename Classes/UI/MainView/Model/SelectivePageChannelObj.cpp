#include "Classes/UI/MainView/Model/SelectivePageChannelObj.h"

#include "Classes/UI/MainView/Model/EntityDescription.h"
#include "Classes/UI/MainView/Model/SelectivePageChannelEntity.h"

KES_REGISTER_ENTITY(SelectivePageChannelObj);

void SelectivePageChannelObj::describe(PropertyVisitor& v) {
  v.text("typeTitle", typeTitle, "type_title");
  v.model("channelEntity", channelEntity, "media_list", "SelectivePageChannelEntity",
          [this](const Json& value) { setChannelEntity(value); });
}

void SelectivePageChannelObj::setChannelEntity(const Json& value) {
  if (value.is_null()) {
    channelEntity.reset();
    return;
  }
  auto page = std::make_shared<SelectivePageChannelEntity>();
  page->typeTitle = typeTitle;
  page->loadFromDic(value);
  channelEntity = std::move(page);
}

void SelectivePageChannelObj::setChannelEntity(std::shared_ptr<SelectivePageChannelEntity> page) {
  channelEntity = std::move(page);
}

std::shared_ptr<SelectivePageChannelEntity> SelectivePageChannelObj::getChannelEntity() const {
  return channelEntity;
}

bool SelectivePageChannelObj::hasMid(const std::string& mid) const {
  auto page = getChannelEntity();
  return page && page->hasMid(mid);
}

SelectivePageChannelObj::~SelectivePageChannelObj() { deallocAllProperty<SelectivePageChannelObj, EntityBase>(); }

std::string SelectivePageChannelObj::description() const { return EntityDescription::of(*this); }
