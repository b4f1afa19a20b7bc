/*
 * Reads one page of stills and the title's total from a reply. The picture list goes through
 * setContentArray, which turns the raw JSON into records and replaces the list held before.
 */
#include "Classes/UI/MediaPage/StagePhotoEntity.h"

#include "Classes/UI/MainView/Model/EntityDescription.h"
#include "Classes/UI/MediaPage/MediaPageContentList.h"
#include "Classes/UI/MediaPage/StagePhotoContentEntity.h"

KES_REGISTER_ENTITY(StagePhotoEntity);

void StagePhotoEntity::describe(PropertyVisitor& v) {
  v.number("num", num);
  v.number("pagenum", pagenum);
  // The reply key is "content", while the property is contentArray.
  v.models("contentArray", contentArray, "content", "StagePhotoContentEntity",
           [this](const Json& value) { setContentArray(value); });
}

void StagePhotoEntity::setContentArray(const Json& value) {
  contentArray = MediaPageContentList::recordsFrom<StagePhotoContentEntity>(value);
}

// Gives nullptr from the end of the list on: with six stills, index 5 is the last that returns
// one.
std::shared_ptr<StagePhotoContentEntity> StagePhotoEntity::photoAt(size_t index) const {
  return index < contentArray.size() ? contentArray[index] : nullptr;
}

StagePhotoEntity::~StagePhotoEntity() { deallocAllProperty<StagePhotoEntity, EntityBase>(); }

std::string StagePhotoEntity::description() const { return EntityDescription::of(*this); }
