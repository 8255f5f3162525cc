#pragma once
// Stretching a picture bilinearly without GDI+'s general transform path.
#include <cstdint>

// Scales `source` (straight 0xAARRGGBB words, `sourceStride` bytes from one
// row to the next) to targetWidth x targetHeight into `target` (rows of
// targetWidth words), sampling as GDI+'s bilinear stretch of a whole image
// does: target pixel (x, y) reads the source at (x * sw / tw, y * sh / th),
// from pixel corners, blends the four pixels around that point with weights
// in 255ths, and takes what lies past the last column or row as transparent,
// so the right and bottom edges fade into whatever the result is laid on.
// False, with nothing written, when a size is not positive.
bool ScaleBilinear(const std::uint8_t* source, int sourceWidth, int sourceHeight, int sourceStride,
                   std::uint32_t* target, int targetWidth, int targetHeight);
