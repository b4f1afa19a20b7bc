/*
 * Names each field of a comment to a visitor under a key equal to the field's name; a new field
 * has to be added to describe to be visited.
 */
#include "Classes/UI/MediaPage/CommentContentEntity.h"

#include "Classes/UI/MainView/Model/EntityDescription.h"

KES_REGISTER_ENTITY(CommentContentEntity);

void CommentContentEntity::describe(PropertyVisitor& v) {
  v.text("uhpic", uhpic);
  v.text("uname", uname);
  v.text("content", content);
  v.number("score", score);
  v.text("ctime", ctime);
  v.number("stars", stars);
}

CommentContentEntity::~CommentContentEntity() { deallocAllProperty<CommentContentEntity, EntityBase>(); }

std::string CommentContentEntity::description() const { return EntityDescription::of(*this); }
