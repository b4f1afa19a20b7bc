/*
 * Holds the four texts of a filter choice, with means to clear them and to test that none is
 * empty.
 */
#include "Classes/UI/MainView/Filter/KesFilterItemInfomation.h"

#include <utility>

// Arguments come key first, title second; the initialisers follow the declaration order instead.
KesFilterItemInfomation::KesFilterItemInfomation(std::string typeKey, std::string typeTitle, std::string choiceKey,
                                                 std::string choiceTitle)
    : type_title(std::move(typeTitle)), type_key(std::move(typeKey)), title(std::move(choiceTitle)),
      key(std::move(choiceKey)) {}

void KesFilterItemInfomation::KesFilterItemInitItem() {
  type_title.clear();
  type_key.clear();
  title.clear();
  key.clear();
}

bool KesFilterItemInfomation::isComplete() const {
  return !type_title.empty() && !type_key.empty() && !title.empty() && !key.empty();
}
