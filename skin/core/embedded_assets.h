#pragma once
// The images the engine draws itself (caption glyphs, check boxes, arrows).
// They are compiled into the engine, so every program that links it has
// them: the bytes of their PNG files, and their pixels as converted when the
// engine was built, so drawing them parses no picture file.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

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
};
inline constexpr int kEmbeddedAssetCount = 12;

// A copy of the asset's bytes (a PNG file), drawn for 96 DPI.
ByteSet EmbeddedAssetBytes(EmbeddedAsset asset);

// A glyph drawn for the window's DPI: the 96-DPI image, or the one drawn at
// 1.5x or 2x (caption glyphs, check boxes, arrows), whichever is nearest without
// being larger. Assets drawn at one size only come at that size.
ByteSet AssetBytesForDpi(EmbeddedAsset asset, std::int32_t dpi);

// Pixels of one of the engine's own pictures: straight 0xAARRGGBB, rows top
// to bottom.
struct EmbeddedPixels {
    std::int32_t width = 0, height = 0;
    std::vector<std::uint32_t> argb;
};

// The pixels of the engine's own picture whose file is exactly `bytes`, at
// any of its scales; nothing for any other bytes. The bytes are compared,
// never read as a picture.
std::optional<EmbeddedPixels> EmbeddedPicturePixels(const ByteSet& bytes);

// One picture as the build stores it (cmake/embed_picture.cmake): the bytes
// of its file, and its pixels as runs of equal pixels, each run a palette
// index and a length (1 to 255), left to right and top to bottom.
struct EmbeddedPicture {
    const std::uint8_t* bytes;
    std::size_t size;
    std::int32_t width, height;
    const std::uint32_t* palette;  // straight 0xAARRGGBB
    std::size_t colours;
    const std::uint8_t* runs;  // runCount pairs
    std::size_t runCount;
};
