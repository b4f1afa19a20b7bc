/*
 * Presents the four text fields of a related title to property visitors, each keyed by its member
 * name; a field left out of describe stays unseen by them.
 */
#include "Classes/UI/MediaPage/RelatedMediaItemEntity.h"

#include "Classes/UI/MainView/Model/EntityDescription.h"

KES_REGISTER_ENTITY(RelatedMediaItemEntity);

void RelatedMediaItemEntity::describe(PropertyVisitor& v) {
  v.text("mid", mid);
  v.text("mtype", mtype);
  v.text("name_cn", name_cn);
  v.text("cutpic", cutpic);
}

RelatedMediaItemEntity::~RelatedMediaItemEntity() { deallocAllProperty<RelatedMediaItemEntity, EntityBase>(); }

std::string RelatedMediaItemEntity::description() const { return EntityDescription::of(*this); }
