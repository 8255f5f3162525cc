#pragma once
// The layout report: where everything of the gallery is on the screen, so a
// test can point at a control as a person would. One line per entry:
//   id class left top right bottom visible [value]
// with the screen rectangle, 1 or 0 for visibility and, for controls that
// show a value, that value as the rest of the line: the text of a
// single-line edit or a combo box (UTF-8, as the whole file), the position of a trackbar, progress bar or up-down
// control, "top selected height" rows of a list box, "selected top height
// widths..." of a list view (top: the first row's screen y), "shown height"
// items of a tree view. The file is replaced as a whole, never seen
// half-written, and rewritten only when it changes.
#include <windows.h>

#include <string>
#include <vector>

#include "gallery/gallery_controls.h"

// Writes the report for `window` and its controls to `path`; false when the
// file could not be written.
bool WriteLayoutReport(const std::wstring& path, HWND window, const std::vector<GalleryControl>& controls);
