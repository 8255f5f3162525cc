#pragma once
// The trackbar family: the control keeps its own mouse and keyboard
// behaviour; the skin paints its whole window from the geometry the control
// reports at every paint.
#include <windows.h>

#include <cstdint>

#include "skin/controls/framework.h"

LRESULT CALLBACK TrackbarWndProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

// Paints the trackbar at `position` of the window's Trackbars list into its
// window DC.
void PaintTrackbar(std::int32_t windowPosition, std::int32_t position);
