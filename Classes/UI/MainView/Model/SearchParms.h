// The parameters of one search, as a plain record.
#pragma once

#include <string>

class SearchParms {
 public:
  std::string key;
  std::string page;
  std::string pageSize;
  std::string type;
};
