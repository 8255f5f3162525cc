#pragma once
// Decodes the pictures the engine meets most often without GDI+: PNG files
// (not interlaced, 8 bits per channel or a palette) and baseline colour JPEG
// files with full-resolution chroma and no restart markers (as the skin's
// and the tool's own pictures are). Under Wine, GDI+ decodes through
// windowscodecs.dll, which cannot load at its own address there and so costs
// a megabyte of private copies of its code in every process that decodes
// one picture; decoding these here keeps it out.
//
// The pixels are the ones GDI+ gives for the same bytes (the tests compare
// the two): a PNG's exactly, a JPEG's as the common JPEG library's accurate
// integer transform makes them, which is what GDI+ gives under Wine; another
// JPEG decoder may round a sample the other way, as JPEG allows. Anything
// else (another format, an interlaced or 16-bit PNG, colour-managed chunks,
// a progressive, subsampled or grey JPEG, damaged data) is declined, and the
// caller falls back on GDI+, which then decodes it or reports it cannot.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

struct DecodedPicture {
    std::int32_t width = 0, height = 0;
    // True when every pixel is opaque by the format (a JPEG, a PNG without
    // alpha): GDI+ keeps such pictures as 24-bit RGB.
    bool opaque = false;
    std::vector<std::uint32_t> argb;  // top-down rows, straight (not premultiplied) 0xAARRGGBB
};

// The decoded picture, or nothing when the bytes are not one this decoder
// takes on (see above).
std::optional<DecodedPicture> DecodePicture(const std::uint8_t* bytes, std::size_t size);
inline std::optional<DecodedPicture> DecodePicture(const std::vector<std::uint8_t>& bytes) {
    return DecodePicture(bytes.data(), bytes.size());
}
