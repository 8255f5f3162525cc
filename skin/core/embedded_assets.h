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
