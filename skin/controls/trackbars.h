#pragma once
// The trackbar family: the control keeps its own mouse and keyboard
// behaviour; the skin paints its whole window from the geometry the control
// reports at every paint.
#include <windows.h>

#include <cstdint>

#include "skin/controls/framework.h"

LRESULT CALLBACK TrackbarWndProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

// Paints the trackbar into its window DC.
void PaintTrackbar(const TrackbarRecord& record);
