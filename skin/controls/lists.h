#pragma once
// List controls and headers. List boxes, the list of a simple combo box,
// list views, tree views, IP-address fields and date-time pickers get a thin
// frame on a white or veiled ground; with translucent controls the list
// kinds paint their items into an off-screen picture that already holds the
// window picture under the veil. Headers, alone or on a list view, are
// painted column by column by the skin. Every control keeps its own
// behaviour: the skin only changes how it looks.
#include <windows.h>

#include <cstdint>
#include <optional>

#include "skin/controls/framework.h"

// Pixels at each side of a column edge that count as over no column.
constexpr std::int32_t kHeaderDividerZone = 5;

LRESULT CALLBACK ListWndProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK HeaderWndProc(HWND header, UINT message, WPARAM wParam, LPARAM lParam);

// True when the control has a border of its own (WS_BORDER, or a window
// edge, client edge or dialog frame in its extended style).
bool HasFrame(HWND control);
bool HasFrame(LONG style, LONG exStyle);

// The client area together with its scroll bars, in window coordinates,
// centred in the window rectangle.
RECT InnerBox(HWND control);

// Paints the skin frame of the list control at `position` of the window's
// ListControls onto the screen. A state not given is the record's.
void PaintListFrame(std::int32_t windowPosition, std::int32_t position, std::optional<std::int32_t> hot,
                    std::optional<std::int32_t> focus);

// 1-based header item whose rectangle, less the divider zone at both ends,
// holds the x of `point` (the low word, signed, as in a mouse message's
// lParam); 0 when none does.
std::int32_t HeaderItemAt(std::int32_t windowPosition, std::int32_t position, LPARAM point);

// Paints every item of the header at `position` of the window's Headers,
// into `dc` when given, otherwise into the header's own DC.
void PaintHeader(std::int32_t windowPosition, std::int32_t position, HDC dc);

// The x of an item's content (icon, then text) for its format bits, given
// the item width, icon width, text width and the bitmap margin. Content
// that does not fit starts at the margin whatever the alignment.
std::int32_t HeaderContentX(std::int32_t format, std::int32_t itemWidth, std::int32_t iconWidth,
                            std::int32_t textWidth, std::int32_t margin);
