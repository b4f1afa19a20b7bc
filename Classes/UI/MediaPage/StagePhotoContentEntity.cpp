/*
 * Reads one still's four picture texts from a reply and prints them. The describe method is the
 * one list of its properties, so a new size must be named there.
 */
#include "Classes/UI/MediaPage/StagePhotoContentEntity.h"

#include "Classes/UI/MainView/Model/EntityDescription.h"

KES_REGISTER_ENTITY(StagePhotoContentEntity);

void StagePhotoContentEntity::describe(PropertyVisitor& v) {
  v.text("cut_pic", cut_pic);
  v.text("small_pic", small_pic);
  v.text("middle_pic", middle_pic);
  v.text("large_pic", large_pic);
}

StagePhotoContentEntity::~StagePhotoContentEntity() { deallocAllProperty<StagePhotoContentEntity, EntityBase>(); }

std::string StagePhotoContentEntity::description() const { return EntityDescription::of(*this); }
