/*
 * Keeps the server's material list as raw JSON and turns it into plain material values on request.
 * Loading fills the property first and then runs it through setMaterialList, which clears a list
 * that does not begin with a dictionary.
 */
#include "Classes/UI/Player/ADMaterialListsEntity.h"

#include "Platform/Foundation/TextTrim.h"

KES_REGISTER_ENTITY(ADMaterialListsEntity);

namespace {

std::string trimmedText(const kes::Json& dictionary, const char* key) {
  return kes::TextTrim::trim(kes::JsonValue::text(dictionary, key));
}

}  // namespace

void ADMaterialListsEntity::describe(PropertyVisitor& v) {
  // No setter is given here, so the check on the first element has to follow in loadFromDic.
  v.array("material_list", material_list, nullptr);
}

EntityBase& ADMaterialListsEntity::loadFromDic(const Json& value) {
  EntityBase::loadFromDic(value);
  setMaterialList(material_list);
  return *this;
}

void ADMaterialListsEntity::setMaterialList(const Json& value) {
  const Json* first = EntityBase::firstListEntry(value);
  // On loading, value is material_list itself; the conditional builds a separate result before the
  // assignment replaces it.
  material_list = first && first->is_object() ? value : Json();
}

std::vector<ADMaterialEntity> ADMaterialListsEntity::materials() const {
  std::vector<ADMaterialEntity> list;
  const Json* first = EntityBase::firstListEntry(material_list);
  // The list is a public field and may have been set without the setter, so the first element is
  // checked again. A list of a dictionary, 5 and a dictionary gives two materials; one that starts
  // with 5 gives none.
  if (!first || !first->is_object()) return list;
  for (const auto& element : material_list)
    if (element.is_object()) list.push_back(materialFromDic(element));
  return list;
}

ADMaterialEntity ADMaterialListsEntity::materialFromDic(const Json& dictionary) {
  ADMaterialEntity material;
  material.adID = trimmedText(dictionary, "id");
  material.downloadUrl = trimmedText(dictionary, "url");
  material.playTime = kes::JsonValue::number(dictionary, "time");
  material.size = kes::JsonValue::integer(dictionary, "length");
  material.checkSum = trimmedText(dictionary, "checksum");
  material.adWidth = kes::JsonValue::number(dictionary, "ad_width");
  material.adHeight = kes::JsonValue::number(dictionary, "ad_height");
  return material;
}
