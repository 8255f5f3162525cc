#pragma once
// Translucent containers: group boxes and tab controls (and components with
// children) that show the skinned window's picture through their surface,
// optionally tinted and framed, and answer their children's colour messages
// as the skinned window does.
#include <windows.h>

#include <cstdint>
#include <optional>

#include "skin/core/records.h"

LRESULT CALLBACK ContainerWindowProc(HWND container, UINT message, WPARAM wParam, LPARAM lParam);

// Paints the container completely: onto `paintDc` when given, otherwise onto
// its own DC with the opaque children clipped out.
void PaintContainer(std::int32_t windowPosition, std::int32_t position, std::optional<HDC> paintDc);
// Frame and caption of a group box, drawn into `dc`, which holds the
// container's background.
void PaintGroupBox(const ContainerRecord& container, HDC dc);
// Puts back into `dc`, at `rect` (the control's client coordinates), the
// background the control shows there, tint included.
void RestoreBackgroundRect(HWND control, HDC dc, const RECT& rect);

// Left edge of a group-box caption `textWidth` wide in a box `width` wide,
// by the box's horizontal alignment bits, as the system places it: centred
// with BS_CENTER, flush right with BS_RIGHT alone, flush left with BS_LEFT
// alone or with no bit; its margin from the edge is scaled to `dpi`.
float GroupBoxCaptionX(LONG style, std::int32_t width, std::int32_t textWidth, std::int32_t dpi);
