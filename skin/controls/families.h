#pragma once
// The set-ups of the control families, one unit each: what the engine hands
// to the framework's table (SetFamilySetups) in the order they run.
#include <windows.h>

#include <cstdint>

void SkinPushButtons(std::int32_t windowPosition, HWND parent);
void SkinCheckAndRadioButtons(std::int32_t windowPosition, HWND parent);
void SkinEditsAndComboBoxes(std::int32_t windowPosition, HWND parent);
void SkinTrackbars(std::int32_t windowPosition, HWND parent);
void SkinProgressBars(std::int32_t windowPosition, HWND parent);
void SkinListControls(std::int32_t windowPosition, HWND parent);
void SkinUpDowns(std::int32_t windowPosition, HWND parent);
void SkinHeaders(std::int32_t windowPosition, HWND parent);
