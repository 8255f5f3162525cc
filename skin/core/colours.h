#pragma once
// The fixed colours of the skin, as COLORREF (0x00BBGGRR) unless the name
// says ARGB. Painters turn a COLORREF into ARGB with ColourToArgb at the
// drawing call.
#include <windows.h>

#include <cstdint>

// The theme colour the settings start with and return to.
inline constexpr COLORREF kDefaultThemeColour = 0xDDCA22;
// The glow around a focused push button and a hot check box keeps this
// colour whatever the theme colour is.
inline constexpr COLORREF kGlowColour = 0xDDCA22;
// Pixels of this colour are left out when a picture is copied with
// TransparentBlt: the outside of a window's rounded corners.
inline constexpr COLORREF kKeyColour = 0xFF00FF;
inline constexpr std::uint32_t kKeyColourArgb = 0xFF000000u | 0xFF00FF;

inline constexpr COLORREF kWhite = 0xFFFFFF;
inline constexpr COLORREF kBlack = 0x000000;
inline constexpr COLORREF kGrey = 0x808080;

// Start values of a window's caption title and status bar.
inline constexpr COLORREF kTitleColour = kWhite;
inline constexpr COLORREF kTitleShadowColour = kGrey;
inline constexpr COLORREF kStatusGlowTextColour = kBlack;
inline constexpr COLORREF kStatusGlowColour = kWhite;

// The veil laid over the window picture behind a translucent control.
inline constexpr COLORREF kVeilColour = kWhite;
