// The parameters of one keyword-tips request, as a plain record.
#pragma once

#include <string>

class SearchKeyWordParm {
 public:
  std::string key;
  std::string size;
};
