/*
 * Builds one small list card from the values passed in. createByMid makes a new picture view and
 * new labels, picks the extra line from mtype, then swaps the subviews and calls layout, which
 * reads mtype again to place that line. The same card can be filled repeatedly, so state from an
 * earlier fill has to be dropped first. When the picture arrives, the image view calls back into
 * the card, which trims it.
 */
#include "Classes/UI/MainView/Cards/SmallItemView.h"

#include "Classes/UI/MainView/Cards/TimeUtity.h"
#include "Classes/Utility/CommonApi.h"

SmallItemView::SmallItemView() { initBase(); }

SmallItemView::~SmallItemView() {
  // pic is null until the first createByMid, so a card that was never filled has nothing to
  // cancel.
  if (pic) pic->cancelImageLoad();
}

void SmallItemView::createByMid(const std::string& Mid, const std::string& LayoutType, const std::string& Mtype,
                                const std::string& Url, const std::string& Name, const std::string& Tinf,
                                const std::string& Vinf, const std::string& Score, double Time,
                                const kes::Json& Country, const kes::Json& Cate, const std::string& Uinfo) {
  mid = Mid;
  layoutType = LayoutType;
  mtype = Mtype;
  // The pointer is overwritten on the next line, so this is the last chance to cancel the earlier
  // picture's load through it.
  if (pic) pic->cancelImageLoad();
  pic = makePicture("placeholder-listpage.png", Url);
  // shared_from_this needs a shared_ptr that already owns the card. That is why the delegate is
  // set here and not in the constructor, where no owner exists yet.
  pic->delegate = std::static_pointer_cast<SmallItemView>(shared_from_this());
  name = makeLabel(Name, kes::Font::fontWithName("HelveticaNeue-Bold", 14), grey(0.2));
  tinf = makeLabel(Tinf, cardFont(12), infoGrey());
  vinf = makeLabel(Vinf, cardFont(12), infoGrey());
  // Zero lifts the line limit, as in UIKit, so the text can wrap into the two-line frame that
  // layout may give it.
  vinf->setNumberOfLines(0);
  score = makeLabel(Score, cardFont(15), kes::Color::rgb255(242, 101, 34));
  lineLabel = makeLabel("", cardFont(12), infoGrey());
  lineLabel->setBackgroundColor(kes::Color::rgb255(214, 214, 214));

  // Dropped before the type is checked: a refill with a type that has no extra line would
  // otherwise keep the line of the previous fill.
  vinfX.reset();
  const std::string firstCountry = firstText(Country);
  if (mtype == "tv" || mtype == "cartoon") createTVCartoonStyleVinf(firstCountry, Uinfo);
  else if (mtype == "variety") createVarietyStyleVinf(firstCountry, Uinfo);
  else if (mtype == "movie") createMovieStyleVinf(Time, firstCountry, firstText(Cate));

  // Each fill makes new views, so the old ones are cleared before the new ones are added. vinfX
  // must exist by now, or reAddAll would not add it.
  clearSubViews();
  reAddAll();
  layout();
  initBase();
}

void SmallItemView::createBlankView() {
  // The empty mtype matches no channel type, so a blank card gets no extra line. The null JSON
  // values read as empty text in firstText.
  createByMid("", "", "", "", "", "", "", "", 0, nullptr, nullptr, "");
  if (lineLabel) lineLabel->removeFromSuperview();
}

void SmallItemView::createTVCartoonStyleVinf(const std::string& text, const std::string& Uinfo) {
  makeExtraLine(text + " | " + Uinfo);
}

void SmallItemView::createVarietyStyleVinf(const std::string& text, const std::string& Uinfo) {
  makeExtraLine(text + " | " + Uinfo);
}

void SmallItemView::createMovieStyleVinf(double Time, const std::string& Country, const std::string& Cate) {
  // Time 0 with "US" and "Drama" gives "1970-01-01  US | Drama". An empty country or category
  // leaves the separators in place.
  makeExtraLine(TimeUtity::tranAbsoluteTimeToMovieCardTime(Time) + "  " + Country + " | " + Cate);
}

void SmallItemView::makeExtraLine(const std::string& text) { vinfX = makeLabel(text, cardFont(12), infoGrey()); }

void SmallItemView::layoutTVCartoonStyle(double x, double DrawY) { layoutVinfX(x, DrawY); }
void SmallItemView::layoutVariety(double x, double DrawY) { layoutVinfX(x, DrawY); }
void SmallItemView::layoutMovieStyle(double x, double DrawY) { layoutVinfX(x, DrawY); }

void SmallItemView::layoutVinfX(double, double DrawY) {
  if (!vinfX) return;
  // With DrawY 148 the line starts at 184, exactly where a two-line vinf ends (148 + 36), so the
  // two never overlap. It stays there when vinf has one line.
  vinfX->setFrame({14, DrawY + 36, 155, 18});
  vinfX->setFont(cardFont(12));
  vinfX->setTextColor(infoGrey());
}

// Runs in the constructor and again at the end of createByMid, so layoutType reads "SmallItemView"
// after either.
void SmallItemView::initBase() {
  setBackGroundImageNormal();
  setBackGroundImagePress();
  layoutType = "SmallItemView";
}

void SmallItemView::reAddAll() { addAllPresent(pic, name, tinf, vinf, score, lineLabel, vinfX); }

void SmallItemView::layout() {
  setBounds({0, 0, 190, 214});
  if (pic) pic->setFrame({4, 4, 182, 113});
  if (name) name->setFrame({13, 121, 130, 20});
  if (score) score->setFrame({149, 120, 30, 22});
  if (tinf) tinf->setHidden(true);   // carried, never shown on this card
  if (lineLabel) lineLabel->setFrame({14, 144, 162, 1});
  if (vinf) {
    // The text is measured on one line in the label's own font. A width of exactly 166 still
    // counts as one line; anything wider gets the 36-point frame.
    const bool twoLines = cardFont(12).sizeWithText(vinf->text()).width > kVinfWidth;
    vinf->setFrame({14, 148, kVinfWidth, twoLines ? 36.0 : 18.0});
  }
  if (mtype == "tv" || mtype == "cartoon") layoutTVCartoonStyle(14, 148);
  else if (mtype == "variety") layoutVariety(14, 148);
  else if (mtype == "movie") layoutMovieStyle(14, 148);
}

void SmallItemView::imageViewLoadedImage(kes::RemoteImageView& view) {
  const kes::Size size = view.image().size();
  // Fractions are cut off before the trim: a 182.6 x 113 picture counts as 182 x 113 and is
  // cropped to 172 x 103.
  const int width = static_cast<int>(size.width), height = static_cast<int>(size.height);
  if (width <= 10 || height <= 10) return;   // nothing left to crop
  view.setImage(CommonApi::GetImageCenterPart(view.image(), width - 10, height - 10));
}

std::string SmallItemView::description() const {
  return ItemViewBase::description() + " pic=" + pictureUrl() + " name=" + titleText() +
         " vinf=" + (vinf ? vinf->text() : "") + " score=" + (score ? score->text() : "") +
         " vinfX=" + (vinfX ? vinfX->text() : "");
}

std::string SmallItemView::firstText(const kes::Json& array) {
  // The order matters: front() is reached only for an array that has at least one element.
  if (!array.is_array() || array.empty() || !array.front().is_string()) return "";
  return array.front().get<std::string>();
}
