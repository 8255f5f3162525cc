// The skin's process-wide settings and state (skin/core/skin_state.h):
// every floor reads them, so they live on the ground floor.
#include "skin/core/skin_state.h"

#include "skin/core/colours.h"

SkinEngine* Skin = nullptr;

std::int32_t SkinControls = 1;
std::int32_t ControlAlpha = 160;
std::int32_t ControlsTranslucent = 0;
std::int32_t TrackbarFrame = 1;
COLORREF ThemeColour = kDefaultThemeColour;
COLORREF BackgroundColour = 0;
std::int32_t BackgroundMode = 0;
ByteSet BackgroundImage;
std::int32_t FirstSizePending = 1;

ULONG_PTR GdiplusToken = 0;
HICON AppIcon = nullptr;
