// One filter choice together with its type: the type's key and shown title,
// the choice's key and shown title. The record of every default, chosen,
// shown and saved filter; a plain value, copied wherever it is kept.
#pragma once

#include <string>

class KesFilterItemInfomation {
 public:
  KesFilterItemInfomation() { KesFilterItemInitItem(); }
  KesFilterItemInfomation(std::string typeKey, std::string typeTitle, std::string choiceKey, std::string choiceTitle);

  std::string type_title;
  std::string type_key;
  std::string title;
  std::string key;

  void KesFilterItemInitItem();
  // All four fields are set; an incomplete item is never recorded.
  bool isComplete() const;

  bool operator==(const KesFilterItemInfomation& other) const = default;
};
