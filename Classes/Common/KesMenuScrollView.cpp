/*
 * Constructors of a plain view that starts with no scroll view.
 */
#include "Classes/Common/KesMenuScrollView.h"

KesMenuScrollView::KesMenuScrollView() = default;

KesMenuScrollView::KesMenuScrollView(const kes::Rect& frame) : kes::View(frame) {}
