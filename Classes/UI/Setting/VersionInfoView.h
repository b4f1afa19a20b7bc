// The about page's block of the logo, the version line ("岚舟客户端iPad版V"
// and the version), the rights line and the company line (settings).
// Main thread only.
#pragma once

#include <memory>

#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/View.h"

class VersionInfoView : public kes::View {
 public:
  explicit VersionInfoView(const kes::Rect& frame);

  std::shared_ptr<kes::ImageView> versionIcon;
  std::shared_ptr<kes::Label> versionText;
  std::shared_ptr<kes::Label> cpyRightText;
  std::shared_ptr<kes::Label> companyText;

  static std::string versionLine();   // with the application's version

 private:
  std::shared_ptr<kes::Label> addLine(const kes::Rect& frame, const std::string& text, double size, int grey);
};
