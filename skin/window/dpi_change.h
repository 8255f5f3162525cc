#pragma once
// A skinned window taken to another DPI (WM_DPICHANGED: moved to a monitor
// with another scale, or the scale changed under it).
#include "skin/core/records.h"

// Rescales every size the record keeps (caption, its buttons and their
// glyphs, title and status fonts, status bar, minimum track size) from the
// record's DPI to `dpi`, and marks the window picture for recomposition.
// Positions follow from the window's next layout.
void RescaleSkinnedWindow(SkinnedWindow& w, std::int32_t dpi);
