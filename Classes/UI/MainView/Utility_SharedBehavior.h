// The no-network warning and the two empty states the channel table and
// the search results page show: "网络不可用，请检查网络连接" with its picture, and
// "暂无相关影片" with its picture. No instances; main thread.
#pragma once

#include "Platform/UIKit/View.h"

class Utility_SharedBehavior {
 public:
  Utility_SharedBehavior() = delete;

  // Prompt type 2 when there is no internet access.
  static void checkNetworkShowNoNetWorkWarning();
  static void createNoResultView(kes::View& view);
  static void createNoNetWorkView(kes::View& view);
};
