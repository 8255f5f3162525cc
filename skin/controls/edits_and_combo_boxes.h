#pragma once
// Edit boxes and combo boxes. Both keep their own editing and list
// behaviour; the skin only replaces their frame and ground. An edit gets a
// thin frame coloured by focus and hover and, with translucent controls, a
// white veil over the window picture as its background. A combo box is
// painted whole by the skin (frame, drop button, the text of a drop-down
// list) with the areas of its own children keyed out so they paint
// themselves; it also serves the colour replies of its inner edit.
#include <windows.h>

#include <cstdint>
#include <optional>

#include "skin/controls/framework.h"
#include "skin/core/gdi_handles.h"

// Style bits an edit has scroll bars with.
constexpr LONG kEditScrollBits = WS_HSCROLL | WS_VSCROLL;

LRESULT CALLBACK EditWndProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ComboWndProc(HWND combo, UINT message, WPARAM wParam, LPARAM lParam);

// Position of the edit's record in the window's Edits list; 0 if none.
std::int32_t FindEditRecord(std::int32_t windowIndex, HWND edit);

// Paints the edit's frame ring (the window area outside the client area and
// its scroll bars) onto the screen. A state not given is the record's.
void PaintEditFrame(HWND edit, std::optional<std::int32_t> focus, std::optional<std::int32_t> hot);
// Draws the frame lines into a Graphics that covers the edit's whole window
// rectangle.
void DrawEditBorder(HWND edit, std::optional<std::int32_t> focus, std::optional<std::int32_t> hot,
                    Graphics& graphics);
// Paints the veil over the window picture as the edit's client background,
// into `dc` when given, otherwise onto the edit's window DC.
void PaintEditBackground(HWND edit, HDC dc, bool intoGivenDc);
// The screen area of the edit's scroll bars (with the corner square between
// two of them); empty when it has none.
UniqueRegion ScrollBarsRegion(HWND edit);

// Paints the combo box at `position` of the window's ComboBoxes list onto
// the screen. The hover state is the one passed (none = not hot); a focus
// state not given is the record's.
void PaintComboBox(std::int32_t windowIndex, std::int32_t position, std::optional<std::int32_t> hot,
                   std::optional<std::int32_t> focus);

