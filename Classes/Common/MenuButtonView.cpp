/*
 * Both constructors hand construction on to the base view, nothing more.
 */
#include "Classes/Common/MenuButtonView.h"

MenuButtonView::MenuButtonView() = default;

MenuButtonView::MenuButtonView(const kes::Rect& frame) : kes::View(frame) {}
