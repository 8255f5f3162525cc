#pragma once
// The paint helpers every painter of the skin shares: colour conversion
// between COLORREF and GDI+ ARGB, the two path shapes of the skin, the
// widening glow outline, gradient fills, drawing encoded pictures and
// embedded glyphs, the window picture's bitmaps, and the two image routines
// used when a background picture is set.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "gdiplus/gdiplus_layer.h"
#include "skin/core/records.h"

// COLORREF 0x00BBGGRR -> ARGB 0xAARRGGBB; alpha 255 unless `alphaGiven`.
std::uint32_t ColourToArgb(COLORREF colour, std::int32_t alpha, bool alphaGiven);
// ARGB -> COLORREF; the alpha byte goes to `alpha` when asked for.
COLORREF ArgbToColour(std::uint32_t argb, std::int32_t* alpha = nullptr);

// One closed rounded rectangle; `corner` is the size of each arc's square and
// is kept within 1..100.
void RoundedRectPath(GraphicsPath& path, float x, float y, float width, float height, std::int32_t corner);
// Clips `graphics` to a window picture's rounded client area, width x height,
// its corners rounded for the window's DPI.
void SetRoundedClip(Graphics& graphics, std::int32_t width, std::int32_t height, std::int32_t dpi);
// An open figure rounded at the top: up the left side, across, down the right.
void TopRoundedPath(GraphicsPath& path, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                    std::int32_t corner);
// The path stroked `count` times with widths 1..count: a soft outline.
void DrawGlowPath(Graphics& graphics, GraphicsPath& path, std::int32_t count, COLORREF colour, std::int32_t alpha);

// Average colour of `samples` pixels drawn at positions that depend only on
// the date and the sample number (two calls on one day agree). The image
// comes from `fileName` when it is not empty, otherwise from `bytes`. The
// margins restrict the samples to the rightmost / bottom columns and rows.
// An image that cannot be decoded yields the system face colour. The top
// byte of the result is 0xFF.
COLORREF ImageAverageColour(const ByteSet& bytes, std::int32_t samples, std::optional<std::int32_t> rightMargin = {},
                            std::optional<std::int32_t> bottomMargin = {}, const std::string& fileName = {});

// The image with its edges faded into `colour` over a band of `band` pixels
// (30 % of the width when omitted): right and bottom edges, or left and
// bottom for variant 0. Returns PNG bytes; empty when the image cannot be
// decoded.
ByteSet ImageEdgeBlend(const ByteSet& bytes, std::optional<std::int32_t> band, COLORREF colour,
                       std::optional<std::int32_t> variant = {}, const std::string& fileName = {});

// A 32-bit top-down DIB section, zero-filled (fully transparent black); its
// pixels go to `pixels` when asked for. The caller owns the bitmap.
inline HBITMAP NewArgbBitmap(std::int32_t width, std::int32_t height, void** pixels = nullptr) {
    if (width < 1 || height < 1) return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (pixels) *pixels = bitmap ? bits : nullptr;
    return bitmap;
}

// The window's memory DC for its picture, with a Graphics drawing on it.
inline bool GraphicsOnBuffer(Graphics& graphics, const SkinnedWindow& window) {
    return window.windowBuffer && graphics.CreateFromHDC(window.windowBuffer);
}

// Draws an encoded image (PNG/JPEG bytes) into a rectangle; nothing when the
// bytes do not decode or hold more than kMaxPicturePixels. The engine's own
// pictures come as pixels converted when it was built. Decoded pixels of the images drawn most recently are
// kept per distinct byte set (the caption glyphs are redrawn on every fade
// step), so each draw wraps them in a fresh GDI+ bitmap instead of decoding
// again.
void DrawEncodedImage(Graphics& graphics, const ByteSet& bytes, float x, float y, float width, float height);
// How many decoded images are kept now; the count has a fixed bound.
std::size_t DecodedImageCacheCount();

// Creates a vertical or diagonal gradient brush and fills a path or a
// rectangle with it; the brush goes when the call returns. Ends that
// coincide (a control one pixel across) make no brush: nothing is filled.
inline void FillGradientRect(Graphics& graphics, PointRecord from, PointRecord to, std::uint32_t c1, std::uint32_t c2,
                             float x, float y, float width, float height) {
    LinearGradientBrush brush;
    if (brush.CreateLineBrush(from, to, c1, c2)) graphics.FillRectangle(brush, x, y, width, height);
}
inline void FillGradientPath(Graphics& graphics, PointRecord from, PointRecord to, std::uint32_t c1, std::uint32_t c2,
                             const GraphicsPath& path) {
    LinearGradientBrush brush;
    if (brush.CreateLineBrush(from, to, c1, c2)) graphics.FillPath(brush, path);
}

// The glassy well of a progress bar or a framed trackbar over a w x h area:
// a rounded outline in `frameArgb`, and inside it a body with corners of
// `innerCorner` (96-DPI pixels, like the outline's) shaded across the bar,
// light to dark; the corners are rounded for `dpi`.
void DrawGlassWell(Graphics& graphics, float w, float h, bool vertical, std::uint32_t frameArgb,
                   std::int32_t innerCorner, std::int32_t dpi);

// The largest picture the engine decodes and draws, in pixels: beyond it a
// picture is refused before the engine allocates anything for its pixels.
inline constexpr std::uint64_t kMaxPicturePixels = 16'000'000;

// What GDI+ finds in a picture's bytes (or file): one the engine draws, one
// larger than it draws or that could not be allocated, or nothing it reads.
enum class PictureCheck { Drawable, TooLarge, Unreadable };

// Loads an encoded picture (PNG, JPEG, anything GDI+ decodes) into a GDI+
// bitmap, from `fileName` when one is given. The bitmap is left loaded only
// for a drawable picture. GDI+ on Windows reads a picture's size before it
// decodes its pixels, so a picture over kMaxPicturePixels costs nothing to
// refuse; Wine's GDI+ decodes on loading and says OutOfMemory for a picture
// it cannot hold, which counts as too large.
PictureCheck LoadPicture(Bitmap& bitmap, const ByteSet& bytes, const std::string& fileName = {});
// The same check without keeping the bitmap.
PictureCheck CheckPicture(const ByteSet& bytes, const std::string& fileName = {});

// Loads a drawable picture into a GDI+ bitmap; false otherwise.
bool LoadPictureBitmap(Bitmap& bitmap, const ByteSet& bytes);

// Pixel size of an encoded picture; {0, 0} when the bytes do not decode.
struct PictureSize {
    std::int32_t width = 0, height = 0;
};
PictureSize EncodedImageSize(const ByteSet& bytes);
// Draws an encoded picture with its top-left corner at (x, y), at its own
// pixel size or, when given, as a `size` square. Returns its own size
// ({0, 0} and nothing drawn when the bytes do not decode).
PictureSize DrawPicture(Graphics& graphics, const ByteSet& bytes, float x, float y, std::optional<float> size = {});
// Draws an encoded picture at its own size, centred in the box
// (x, y, width, height) on whole pixels: an odd remainder goes right/below.
void DrawPictureCentred(Graphics& graphics, const ByteSet& bytes, std::int32_t x, std::int32_t y, std::int32_t width,
                        std::int32_t height);
