/*
 * Builds a logo and three centred text lines as subviews at fixed places, once, in the
 * constructor.
 */
#include "Classes/UI/Setting/VersionInfoView.h"

#include "Classes/UI/Setting/KesAboutSettings.h"
#include "Classes/Utility/AppInfomation.h"
#include "Platform/Graphics/Font.h"

// The places are worked out for a width of 280 and do not follow the frame: the logo starts at 75
// and is 130 wide, so its middle is at 140, the same as that of the lines.
VersionInfoView::VersionInfoView(const kes::Rect& frame) : kes::View(frame) {
  versionIcon = std::make_shared<kes::ImageView>(kes::Rect(75, 12, 130, 130));
  versionIcon->setImage(kes::Image::imageNamed("logo.png"));
  addSubview(versionIcon);
  versionText = addLine({0, 199, 280, 25}, versionLine(), 20, 75);
  cpyRightText = addLine({0, 243, 280, 16}, KesAboutSettings::rightsLine(), 14, 102);
  companyText = addLine({0, 265, 280, 16}, KesAboutSettings::companyLine(), 14, 102);
}

std::string VersionInfoView::versionLine() { return "岚舟客户端iPad版V" + AppInfomation::getAppVersion(); }

// The one grey value serves as red, green and blue on a scale to 255, so 75 is darker than 102.
std::shared_ptr<kes::Label> VersionInfoView::addLine(const kes::Rect& frame, const std::string& text, double size,
                                                     int grey) {
  auto line = std::make_shared<kes::Label>(frame);
  line->setText(text);
  line->setFont(kes::Font::fontWithName("HelveticaNeue-Bold", size));
  line->setTextColor(kes::Color::rgb255(grey, grey, grey));
  line->setTextAlignment(kes::TextAlignment::Center);
  line->setShadowColor(kes::Color::whiteColor());
  line->setShadowOffset({0, 1});
  line->setBackgroundColor(kes::Color::clearColor());
  addSubview(line);
  return line;
}
