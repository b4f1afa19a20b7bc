// The text of the saved filter combinations: one combination a line (lines
// separated by "\n", the newest first), its items joined by ",", an item
// "typeKey:typeTitle;key:title".
//
// Keys and titles come from the server and may hold the separators, so they
// are written escaped: "\" before "\", ",", ";" and ":", and "\n" / "\r" for
// line breaks. A "\" followed by anything else is read as itself, so lines
// written before escaping existed read as they did then.
#pragma once

#include <string>
#include <vector>

#include "Classes/UI/MainView/Filter/KesFilterItemInfomation.h"

class CommonSearchItemFormat {
 public:
  using FilterItems = std::vector<KesFilterItemInfomation>;

  static std::string lineOfItems(const FilterItems& items);
  static std::string textOfItem(const KesFilterItemInfomation& item);
  // Split at "\n"; empty lines dropped.
  static std::vector<std::string> spiltReadStreamToLineArray(const std::string& text);
  // Split at ","; each part gives one item.
  static FilterItems pasteFilterItemsArrray(const std::string& line);
  // A half without its ":" has an empty title; a part without its ";" has no choice.
  static KesFilterItemInfomation pasteKesFilterItemInfomation(const std::string& part);

  static std::string escape(const std::string& text);
  static std::string unescape(const std::string& text);
};
