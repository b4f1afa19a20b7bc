/*
 * Fills and lays out a highlights card whose frames, placeholder and layout name come from the
 * subclass through virtual calls. createByMid() makes fresh views, empties the card, adds the new
 * ones and places them, then initBase() restores the background and layout name.
 */
#include "Classes/UI/MainView/Cards/HighlightItemView.h"

HighlightItemView::~HighlightItemView() {
  if (pic) pic->cancelImageLoad();
}

void HighlightItemView::createByMid(const std::string& Mid, const std::string& LayoutType, const std::string& Mtype,
                                    const std::string& Url, const std::string& Name, const std::string& Tinf,
                                    const std::string& Vinf) {
  layoutType = LayoutType;
  mid = Mid;
  mtype = Mtype;
  // The old picture view is about to be replaced, so its load is stopped first.
  if (pic) pic->cancelImageLoad();
  pic = makePicture(getPlaceholderName(), Url);
  name = makeLabel(Name, cardFont(17), grey(0.1875));
  tinf = makeLabel(Tinf, cardFont(14), grey(0.265625));
  vinf = makeLabel(Vinf, cardFont(14), grey(0.5));
  // reAddAll() only adds, so without this the previous fill's labels would stay under the new
  // ones.
  clearSubViews();
  reAddAll();
  layout();
  // Sets layoutType to the subclass's own name, whatever LayoutType was passed in.
  initBase();
}

void HighlightItemView::createBlankView() { createByMid("", "", "", "", "", "", ""); }

void HighlightItemView::initBase() {
  layoutType = getLayoutName();
  setBackGroundImageNormal();
  setBackGroundImagePress();
}

// The order is the stacking order, with the picture at the back.
void HighlightItemView::reAddAll() { addAllPresent(pic, name, tinf, vinf); }

void HighlightItemView::layout() {
  if (pic) pic->setFrame(getPicRect());
  if (name) name->setFrame(getNameRect());
  if (tinf) tinf->setFrame(getTinfRect());
  if (vinf) vinf->setFrame(getVinfRect());
}

std::string HighlightItemView::description() const {
  return ItemViewBase::description() + " pic=" + pictureUrl() + " name=" + titleText() +
         " tinf=" + (tinf ? tinf->text() : "") + " vinf=" + (vinf ? vinf->text() : "");
}
