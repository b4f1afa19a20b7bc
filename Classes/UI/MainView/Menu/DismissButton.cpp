/*
 * Starts transparent and fades only the background colour; neither call touches the overlay's
 * frame, its hidden flag or its parent view.
 */
#include "Classes/UI/MainView/Menu/DismissButton.h"

DismissButton::DismissButton() : kes::Button(kes::Rect(0, 0, 1024, 1024)) { setBackgroundColor(getViewBackColor()); }

void DismissButton::showDismissButton() {
  kes::View::animate(kFadeSeconds, [this] { setBackgroundColor(getViewShowColor()); });
}

void DismissButton::hideDismissButton() {
  kes::View::animate(kFadeSeconds, [this] { setBackgroundColor(getViewHideColor()); });
}
