/*
 * Maps the "attr" and "urls" parts of a download reply to fields, and gives callers plain values
 * in place of optional or mistyped ones.
 */
#include "Classes/Download/DownloadInfoEntity.h"

#include <cstdio>

#include "Classes/Download/DownloadInfoAttrEntity.h"

KES_REGISTER_ENTITY(DownloadInfoEntity);

DownloadInfoEntity::~DownloadInfoEntity() { deallocAllProperty<DownloadInfoEntity, EntityBase>(); }

void DownloadInfoEntity::describe(PropertyVisitor& v) {
  v.model("attr", attr, nullptr, "DownloadInfoAttrEntity");
  v.array("urls", urls);
}

std::shared_ptr<DownloadInfoAttrEntity> DownloadInfoEntity::attrEntity() const {
  return attr;
}

std::vector<std::string> DownloadInfoEntity::urlList() const {
  std::vector<std::string> list;
  // Anything but an array, such as a missing value, gives an empty list.
  if (!urls.is_array()) return list;
  for (const auto& url : urls) {
    if (url.is_string()) list.push_back(url.get<std::string>());
  }
  return list;
}

double DownloadInfoEntity::sizeInBytes() const {
  auto a = attrEntity();
  // A missing attr and a missing size both read as 0.
  return a && a->size ? *a->size : 0.0;
}

std::string DownloadInfoEntity::description() const {
  char head[64];
  std::snprintf(head, sizeof head, "DownloadInfoEntity:%p ", static_cast<const void*>(this));
  auto a = attrEntity();
  // Dumps urls as received, including elements that urlList() skips.
  return std::string(head) + "{attr=" + (a ? a->description() : "(null)") + "; urls=" + urls.dump() + "}";
}
