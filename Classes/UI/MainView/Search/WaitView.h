// The loading indicator of the search panel: a dark box with "加载中..." and a
// spinner, centred in a clear view laid over a host view. The host holds the
// indicator while it shows; this object only remembers it. Main thread only.
#pragma once

#include <memory>

#include "Platform/Graphics/AffineTransform.h"
#include "Platform/UIKit/View.h"

class WaitView : public kes::View {
 public:
  static constexpr int kIndicatorTag = 1001;

  std::weak_ptr<kes::View> waitView;
  bool iswaiting = false;

  void createWait(kes::View& host, const kes::Rect& Rect, const kes::AffineTransform& Matrix);
  void removeWait();
  bool isWaiting() const { return iswaiting; }
  static std::shared_ptr<kes::View> createWaitView(const kes::Rect& rect, const kes::Color& ByBackGroundColor);
};
