/*
 * Binds an episode's name and byte size to their dictionary keys and renders both as text.
 */
#include "Classes/Download/DownloadInfoAttrEntity.h"

#include <cstdio>

KES_REGISTER_ENTITY(DownloadInfoAttrEntity);

DownloadInfoAttrEntity::~DownloadInfoAttrEntity() { deallocAllProperty<DownloadInfoAttrEntity, EntityBase>(); }

void DownloadInfoAttrEntity::describe(PropertyVisitor& v) {
  v.text("name", name);
  v.number("size", size);
}

std::string DownloadInfoAttrEntity::description() const {
  char sizeText[32] = "(null)";
  // Prints whole bytes without an exponent; a missing size keeps "(null)", which sets it apart
  // from a size of 0.
  if (size) std::snprintf(sizeText, sizeof sizeText, "%.0f", *size);
  char head[64];
  std::snprintf(head, sizeof head, "DownloadInfoAttrEntity:%p ", static_cast<const void*>(this));
  return std::string(head) + "{name=" + name + "; size=" + sizeText + "}";
}
