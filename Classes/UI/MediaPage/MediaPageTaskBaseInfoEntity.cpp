/*
 * Fills one task by the field table in describe, then gives its synopsis the same cleaning as the
 * title's.
 */
#include "Classes/UI/MediaPage/MediaPageTaskBaseInfoEntity.h"

#include "Classes/UI/MainView/Model/EntityDescription.h"
#include "Classes/UI/MediaPage/MediaPageEntity.h"

KES_REGISTER_ENTITY(MediaPageTaskBaseInfoEntity);

void MediaPageTaskBaseInfoEntity::describe(PropertyVisitor& v) {
  v.text("mid", mid);
  v.text("hashid", hashid);
  v.text("taskname", taskname);
  v.text("medianame", medianame);
  v.text("picurl", picurl);
  v.text("ksp", ksp);
  v.text("durl", durl);
  v.text("purl", purl);
  v.text("mpurl", mpurl);
  v.text("plots", plots);
}

EntityBase& MediaPageTaskBaseInfoEntity::loadFromDic(const Json& value) {
  EntityBase::loadFromDic(value);
  // The value is unwrapped here as well, since a list stands for its first element. The text is
  // cleaned only when this value brought one, because cleaning twice can add empty lines.
  if (const Json* given = MediaPageEntity::dictionaryOf(value)) {
    if (MediaPageEntity::holdsValue(*given, "plots")) plots = MediaPageEntity::cleanPlots(plots);
  }
  return *this;
}

MediaPageTaskBaseInfoEntity::~MediaPageTaskBaseInfoEntity() {
  deallocAllProperty<MediaPageTaskBaseInfoEntity, EntityBase>();
}

std::string MediaPageTaskBaseInfoEntity::description() const { return EntityDescription::of(*this); }
