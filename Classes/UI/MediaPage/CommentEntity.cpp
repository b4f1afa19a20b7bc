/*
 * Describes one page of comments to a visitor and turns its nested list into comment entities,
 * which commentAt hands out by position.
 */
#include "Classes/UI/MediaPage/CommentEntity.h"

#include "Classes/UI/MainView/Model/EntityDescription.h"
#include "Classes/UI/MediaPage/CommentContentEntity.h"
#include "Classes/UI/MediaPage/MediaPageContentList.h"

KES_REGISTER_ENTITY(CommentEntity);

void CommentEntity::describe(PropertyVisitor& v) {
  v.number("num", num);
  v.number("pagenum", pagenum);
  v.models("contentArray", contentArray, "content", "CommentContentEntity",
           [this](const Json& value) { setContentArray(value); });
  v.scalar("currentPage", currentPage);
}

void CommentEntity::setContentArray(const Json& value) {
  contentArray = MediaPageContentList::recordsFrom<CommentContentEntity>(value);
}

// An index at or past the end, so also index 0 of an empty page, gives null; callers have to test
// the result.
std::shared_ptr<CommentContentEntity> CommentEntity::commentAt(size_t index) const {
  return index < contentArray.size() ? contentArray[index] : nullptr;
}

CommentEntity::~CommentEntity() { deallocAllProperty<CommentEntity, EntityBase>(); }

std::string CommentEntity::description() const { return EntityDescription::of(*this); }
