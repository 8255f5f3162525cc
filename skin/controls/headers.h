#pragma once
// Headers, alone or on a list view, painted column by column by the skin
// with hover and press looks; the header keeps its own behaviour.
#include <windows.h>

#include <cstdint>

#include "skin/controls/framework.h"

// Pixels at each side of a column edge that count as over no column.
constexpr std::int32_t kHeaderDividerZone = 5;

LRESULT CALLBACK HeaderWndProc(HWND header, UINT message, WPARAM wParam, LPARAM lParam);

// 1-based header item whose rectangle, less the divider zone at both ends,
// holds the x of `point` (the low word, signed, as in a mouse message's
// lParam); 0 when none does.
std::int32_t HeaderItemAt(const HeaderRecord& record, LPARAM point);

// Paints every item of the header into `dc` when given, otherwise into
// the header's own DC.
void PaintHeader(HeaderRecord& record, HDC dc);

// The x of an item's content (icon, then text) for its format bits, given
// the item width, icon width, text width and the bitmap margin. Content
// that does not fit starts at the margin whatever the alignment.
std::int32_t HeaderContentX(std::int32_t format, std::int32_t itemWidth, std::int32_t iconWidth,
                            std::int32_t textWidth, std::int32_t margin);
