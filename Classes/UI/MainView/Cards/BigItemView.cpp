/*
 * Gives the big card its background and layout name on construction, before any content.
 * initBase() calls a virtual that is pure in the base, so the call belongs in this constructor and
 * not in the base's.
 */
#include "Classes/UI/MainView/Cards/BigItemView.h"

BigItemView::BigItemView() { initBase(); }
