/*
 * Reads one filter type from a reply and turns it back into reply form. Both the plain list and
 * the lists in the mapping go through loadListMenuItem, and replyFormOfItems is its reverse.
 */
#include "Classes/UI/MainView/Filter/KesFilterSortItemEntity.h"

#include "Platform/Foundation/Log.h"

KES_REGISTER_ENTITY(KesFilterSortItemEntity);

namespace {

EntityBase::Json replyFormOfItems(const KesFilterSortItemEntity::MenuItems& items) {
  EntityBase::Json list = EntityBase::Json::array();
  // A null item becomes an empty object, so the positions of the others do not shift.
  for (const auto& item : items) list.push_back(item ? item->replyForm() : EntityBase::Json::object());
  return list;
}

}  // namespace

void KesFilterSortItemEntity::describe(PropertyVisitor& v) {
  KesFilterBaseEntity::describe(v);
  v.text("type_title", type_title);
  // A reply goes through setList, an archive restores records, a clear empties the list.
  v.models("list", list, nullptr, "KesFilterMenuItemEntity", [this](const Json& value) { setList(value); });
  describeMapping(v);
}

// The visitor sees the mapping in reply form; whatever it writes back is read
// again through setMapping.
void KesFilterSortItemEntity::describeMapping(PropertyVisitor& v) {
  Json shown = Json::object();
  for (const auto& [key, items] : mapping) shown[key] = replyFormOfItems(items);
  Json visited = shown;
  v.dictionary("mapping", visited);
  // A visitor that only reads leaves the value equal, and the existing item objects are kept
  // rather than rebuilt.
  if (visited == shown) return;
  if (visited.is_null()) {
    mapping.clear();
    return;
  }
  setMapping(visited);
}

KesFilterSortItemEntity::MenuItems KesFilterSortItemEntity::loadListMenuItem(const Json& value) {
  MenuItems items;
  if (!value.is_array()) return items;
  items.reserve(value.size());
  // An element that is not an object still gives an item, with empty key and title, so the count
  // matches the reply.
  for (const auto& element : value) items.push_back(KesFilterMenuItemEntity::loadKesFilterMenuItemEntity(element));
  return items;
}

void KesFilterSortItemEntity::setList(const Json& value) { list = loadListMenuItem(value); }

void KesFilterSortItemEntity::setMapping(const Json& value) {
  // Cleared before the check, so a value that is not an object leaves the mapping empty.
  mapping.clear();
  if (!value.is_object()) return;
  for (const auto& [key, choices] : value.items()) {
    // Only this key is skipped; the others are still read.
    if (!choices.is_array()) {
      KES_LOG_ERROR();
      continue;
    }
    mapping[key] = loadListMenuItem(choices);
  }
}

// KesFilterResponseDataEntity shows its content to visitors in this form and rebuilds from it. A
// field missing here would be lost in that rebuild.
EntityBase::Json KesFilterSortItemEntity::replyForm() const {
  Json form = Json::object();
  form["type_title"] = type_title;
  form["list"] = replyFormOfItems(list);
  // An empty mapping is left out, as "mapping" is optional in a reply.
  if (!mapping.empty()) {
    Json shownMapping = Json::object();
    for (const auto& [key, items] : mapping) shownMapping[key] = replyFormOfItems(items);
    form["mapping"] = std::move(shownMapping);
  }
  return form;
}
