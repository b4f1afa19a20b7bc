/*
 * Joins the four fields into one line, with "(null)" for a missing error text.
 */
#include "Classes/DataCenter/DisToUIDelegateEntity.h"

std::string DisToUIDelegateEntity::description() const {
  return std::to_string(dataType) + ", " + std::to_string(returnType) + ", " +
         returnErrorStr.value_or("(null)") + ", " + std::to_string(dataSourceType);
}
