#pragma once
// The progress bar family: a rounded glassy trough and a theme-coloured bar
// whose length follows the control's position. No hover look.
#include <windows.h>

#include <cstdint>
#include <optional>

#include "skin/controls/framework.h"

LRESULT CALLBACK ProgressWndProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

// Paints the progress bar into `dc` (which stays the caller's), or into its
// window DC when none is given.
void PaintProgressBar(const ProgressRecord& record, std::optional<HDC> dc = std::nullopt);

// Length in pixels of the bar of a control `size` pixels long, for a
// position in the range low..high: the share of the range the position has
// covered, within 0..size. A range with no span has no bar.
std::int32_t ProgressBarLength(std::int32_t pos, std::int32_t low, std::int32_t high, std::int32_t size);
