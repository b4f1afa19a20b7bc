/*
 * Fills one card class for three layouts and places its parts. createByMid() replaces the labels
 * and picture, stores the item's data, then rebuilds the subviews and lets layout() choose the
 * frames from layoutType. Big and middle cards keep tinf as their single info line and have no
 * vinf; other cards end with vinf alone. Because of this, the parts can be null and are tested
 * before use.
 */
#include "Classes/UI/MainView/Cards/EntertainmentTypeView.h"

#include "Classes/Utility/CommonApi.h"

namespace {
constexpr const char* kBigLayout = "EntertainmentSelectiveChannelBig";
constexpr const char* kMiddleLayout = "EntertainmentSelectiveChannelMiddle";
constexpr double kHighlightNameWidth = 300;
constexpr double kSmallNameWidth = 167;
}  // namespace

EntertainmentTypeView::~EntertainmentTypeView() {
  if (pic) pic->cancelImageLoad();
}

bool EntertainmentTypeView::isHighlightLayout() const {
  return layoutType == kBigLayout || layoutType == kMiddleLayout;
}

void EntertainmentTypeView::createByMid(const std::string& Mid, const std::string& LayoutType,
                                        const std::string& Mtype, const std::string& Url, const std::string& Name,
                                        const std::string& Tinf, const std::string& Vinf, const std::string& Mpurl,
                                        const std::string& Purl) {
  // An absent result becomes an empty info line.
  const std::string swapped = CommonApi::String(Vinf, "|").value_or("");
  // Judged from the argument, because the member still holds the layout of the previous fill at
  // this point.
  const bool highlight = LayoutType == kBigLayout || LayoutType == kMiddleLayout;
  std::string placeholder = "placeholder-listpage.png";
  if (LayoutType == kBigLayout) placeholder = "placeholder-selective-big.png";
  else if (LayoutType == kMiddleLayout) placeholder = "placeholder-selective-middel.png";
  const kes::Color lineGrey = highlight ? grey(0.59765625) : grey(0.6);
  // On a highlight card the tinf label shows the swapped Vinf text and the Tinf argument is not
  // displayed.
  tinf = makeLabel(highlight ? swapped : Tinf, cardFont(14), lineGrey);
  vinf = highlight ? nullptr : makeLabel(swapped, cardFont(14), lineGrey);

  setBackGroundImageNormal();
  setBackGroundImagePress();
  // Stops the old load before its view is replaced; the refilled card no longer refers to it.
  if (pic) pic->cancelImageLoad();
  pic = makePicture(placeholder, Url);
  mid = Mid;
  // Must be set before layout() below, which reads the member.
  layoutType = LayoutType;
  mtype = Mtype;
  name = makeLabel(Name, cardFont(highlight ? 16 : 14), highlight ? grey(0.1875) : kes::Color::rgb255(68, 68, 68));
  // Zero lifts the one-line limit, so a long title can wrap within the height placeName() gives
  // it.
  name->setNumberOfLines(0);
  purl = Purl;
  mpurl = Mpurl;

  clearSubViews();
  reAddAll();
  layout();
}

// The empty layout name matches neither highlight layout, so a blank card gets the small card's
// size and the list placeholder.
void EntertainmentTypeView::createBlankView() { createByMid("", "", "", "", "", "", "", "", ""); }

void EntertainmentTypeView::reAddAll() {
  clearSubViews();
  addAllPresent(pic, name, vinf, tinf);
}

void EntertainmentTypeView::layout() {
  if (layoutType == kBigLayout) layoutSelectiveBig();
  else if (layoutType == kMiddleLayout) layoutSelectiveMiddle();
  else layoutEntertainment();
}

void EntertainmentTypeView::layoutSelectiveBig() {
  if (vinf) vinf->removeFromSuperview();
  vinf.reset();
  if (pic) pic->setFrame({4, 4, 312, 348});
  // A title up to 300 wide sits at y 344, a wider one at y 354, both 50 high.
  placeName(12, 344, kHighlightNameWidth, 50, 354, 50);
  if (tinf) tinf->setFrame({9, 404, 300, 20});
}

void EntertainmentTypeView::layoutSelectiveMiddle() {
  if (vinf) vinf->removeFromSuperview();
  vinf.reset();
  if (pic) pic->setFrame({4, 3, 312, 125});
  if (name) name->setTextColor(grey(0.19921875));
  placeName(12, 120, kHighlightNameWidth, 50, 130, 50);
  if (tinf) tinf->setFrame({9, 180, 300, 20});
}

void EntertainmentTypeView::layoutEntertainment() {
  // The small card has one info line, vinf; the tinf label made during filling is dropped, so its
  // text cannot be read from the card later.
  if (tinf) tinf->removeFromSuperview();
  tinf.reset();
  // Only this layout sets the card's own size; the two highlight layouts leave it as it is.
  setBounds({0, 0, 190, 202});
  if (pic) pic->setFrame({4, 4, 182, 113});
  // Here the title keeps y 125 and grows instead: 20 high up to a width of 167, 40 high beyond it.
  placeName(14, 125, kSmallNameWidth, 20, 125, 40);
  if (vinf) vinf->setFrame({10, 168, 155, 20});
}

void EntertainmentTypeView::placeName(double x, double y, double width, double oneLineHeight, double wideY,
                                      double wideHeight) {
  if (!name) return;
  // Measures the text in the label's own font, so font and text must be set first; a title exactly
  // as wide as the limit still counts as one line.
  const bool wide = name->font().sizeWithText(name->text()).width > width;
  name->setFrame({x, wide ? wideY : y, width, wide ? wideHeight : oneLineHeight});
}

std::string EntertainmentTypeView::description() const {
  return ItemViewBase::description() + " pic=" + pictureUrl() + " name=" + titleText() +
         " tinf=" + (tinf ? tinf->text() : "") + " vinf=" + (vinf ? vinf->text() : "") + " mpurl=" + mpurl +
         " purl=" + purl;
}
