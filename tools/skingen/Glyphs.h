#pragma once
#include "Canvas.h"

namespace skingen {

// Check boxes and radio buttons (13 x 13, three states each).
void DrawCheckBoxes(Canvas& c);
// Close, maximise, minimise and help icons (18 x 18, three states).
void DrawCaptionButtons(Canvas& c);
// Menu tick, size grip, slider grip, scroll arrows, title buttons and the
// small check boxes.
void DrawSmallGlyphs(Canvas& c);

}  // namespace skingen
