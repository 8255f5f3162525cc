#pragma once
// The layout report: where everything of the gallery is on the screen, so a
// test can point at a control as a person would. One line per entry:
//   id class left top right bottom visible
// with the screen rectangle and 1 or 0 for visibility. The file is replaced
// as a whole, never seen half-written.
#include <windows.h>

#include <string>
#include <vector>

#include "gallery/gallery_controls.h"

// Writes the report for `window` and its controls to `path`; false when the
// file could not be written.
bool WriteLayoutReport(const std::wstring& path, HWND window, const std::vector<GalleryControl>& controls);
