#pragma once
// Process-wide state of the skin: the one skin object, its settings, the
// registry of skinned windows and the memory DCs handed out for control
// backgrounds. Touched only by the GUI thread.
#include <windows.h>

#include <cstdint>

#include "skin/core/records.h"

class SkinEngine;

extern SkinEngine* Skin;  // the one skin object

// Skin settings.
extern std::int32_t SkinControls;
extern std::int32_t ControlAlpha;
extern std::int32_t ControlsTranslucent;
extern std::int32_t TrackbarFrame;
extern COLORREF ThemeColour;
extern COLORREF BackgroundColour;
extern std::int32_t BackgroundMode;
extern ByteSet BackgroundImage;
extern std::int32_t FirstSizePending;

extern ULONG_PTR GdiplusToken;
extern HICON AppIcon;

// Frees the kept bottom layer of the window pictures (a GDI bitmap drawn
// from the background settings) and the decoded images of draft pictures.
void ReleaseBackgroundLayer();
// Frees the kept bottom layer alone: once a window keeps its own
// background and frame, a second full-size copy of the background is
// needed only by another window of the same size, or after a change of the
// caption, and costs a window's size in memory meanwhile.
void ReleaseKeptBackgroundLayer();

// What a window's background is drawn from: its own image, layout and colour
// when it has one, the process-wide settings otherwise.
struct BackgroundSource {
    const ByteSet& image;
    std::int32_t mode;
    COLORREF colour;
};
BackgroundSource BackgroundSourceOf(const SkinnedWindow& window);
// True when the kept bottom layer is the one of `bg` at this size: the
// last background painted at full quality came from it whole.
bool KeptBackgroundLayerFits(const BackgroundSource& bg, std::int32_t width, std::int32_t height, std::int32_t dpi);

// Sets the start values that the program begins with.
void ResetSkinSettings();

// Starts GDI+ (version 1) for the program and keeps the session's token in
// GdiplusToken; false when GDI+ did not start.
bool StartGdiplus();

// Shuts GDI+ down unless that already happened; a session is never shut
// down twice (the window procedure may see WM_QUIT before the exit routine).
void ShutdownGdiplusOnce();
