#pragma once
// The up-down family: two rounded halves with arrow glyphs; the half under
// the pointer lights up. The control keeps its clicking, auto-repeat and
// buddy behaviour.
#include <windows.h>

#include <cstdint>
#include <optional>

#include "skin/controls/framework.h"

LRESULT CALLBACK UpDownWndProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

// The half of the control under `point` (client x in the low word, y in the
// high word): 0 the left/top half, 1 the right/bottom one.
std::int32_t UpDownHalfAt(const UpDownRecord& record, std::int32_t point);

// Paints the up-down control into its window DC. What is not given comes from the record (hot, pressed,
// lastPoint).
void PaintUpDown(const UpDownRecord& record, std::optional<std::int32_t> hot = std::nullopt,
                 std::optional<std::int32_t> pressed = std::nullopt,
                 std::optional<std::int32_t> point = std::nullopt);
