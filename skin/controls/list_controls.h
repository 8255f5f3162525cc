#pragma once
// List controls. List boxes, the list of a simple combo box, list views,
// tree views, IP-address fields and date-time pickers get a thin frame on a
// white or veiled ground; with translucent controls the list kinds paint
// their items into an off-screen picture that already holds the window
// picture under the veil. Every control keeps its own behaviour: the skin
// only changes how it looks.
#include <windows.h>

#include <cstdint>
#include <optional>

#include "skin/controls/framework.h"

LRESULT CALLBACK ListWndProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

// True when the control has a border of its own (WS_BORDER, or a window
// edge, client edge or dialog frame in its extended style).
bool HasFrame(HWND control);
bool HasFrame(LONG style, LONG exStyle);

// The client area together with its scroll bars, in window coordinates,
// centred in the window rectangle.
RECT InnerBox(HWND control);

// Paints the skin frame of the list control onto the screen. A state not
// given is the record's.
void PaintListFrame(const ListRecord& record, std::optional<std::int32_t> hot, std::optional<std::int32_t> focus);
