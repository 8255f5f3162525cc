#pragma once
// The images the engine draws itself and the trimming tool it starts. They
// are compiled into the engine, so every program that links it has them.
#include "skin/core/records.h"

enum class EmbeddedAsset {
    CaptionHelp,
    CaptionMenu,
    CaptionMinimize,
    CaptionMaximize,
    CaptionRestore,
    CaptionClose,
    CheckUnchecked,
    CheckChecked,
    ArrowUp,
    ArrowDown,
    ArrowLeft,
    ArrowRight,
    TrimTool,
};

// A copy of the asset's bytes (PNG files, and the tool's executable image).
ByteSet EmbeddedAssetBytes(EmbeddedAsset asset);

// A glyph drawn for the window's DPI: the 96-DPI image, or the one drawn at
// 1.5x or 2x (caption glyphs, check boxes, arrows), whichever is nearest without
// being larger. Assets drawn at one size only come at that size.
ByteSet AssetBytesForDpi(EmbeddedAsset asset, std::int32_t dpi);
