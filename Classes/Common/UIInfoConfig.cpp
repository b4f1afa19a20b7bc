/*
 * Returns constant rectangles; the actual device screen is not consulted.
 */
#include "Classes/Common/UIInfoConfig.h"

kes::Rect UIInfoConfig::horizontalScreenRect() { return {0, 0, 1024, 768}; }

kes::Rect UIInfoConfig::verticalScreenRect() { return {0, 0, 768, 1024}; }
