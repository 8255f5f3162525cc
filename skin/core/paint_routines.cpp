/*
 * Shared paint helpers: ARGB/COLORREF conversion, rounded and glow paths, gradient fills, and the
 * decoding and drawing of encoded pictures. Every picture load passes through LoadPicture, which
 * refuses unreadable pictures and those over kMaxPicturePixels before their pixels are read.
 * Drawing goes through a cache of decoded pixels keyed by the file's bytes. The cache is one
 * function-local static list, shared by every call without locking. The engine's own glyphs are
 * matched byte for byte and unpacked from their built-in runs, and the two background-image
 * routines sample a decoded picture at day-seeded positions or fade its edges into a colour.
 */
#include "skin/core/paint_routines.h"

#include "skin/core/dpi.h"
#include "skin/core/embedded_assets.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace {

// Pixels of a decoded picture: straight 0xAARRGGBB, rows top to bottom.
struct DecodedPicture {
    std::int32_t width = 0, height = 0;
    std::vector<std::uint32_t> argb;
};

// The pixels of a loaded GDI+ bitmap as straight 32-bit ARGB; nothing when
// they cannot be read or their copy cannot be allocated.
std::optional<DecodedPicture> BitmapPixels(Bitmap& bitmap) {
    const auto w = static_cast<std::int32_t>(bitmap.GetImageWidth());
    const auto h = static_cast<std::int32_t>(bitmap.GetImageHeight());
    DecodedPicture picture;
    try {
        // The copy is sized before the bitmap is locked, so a failed allocation returns with no
        // lock to undo.
        picture.argb.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    Gdiplus::BitmapData data{};
    // A zero-sized bitmap is refused here; the resize above made only an empty vector for it.
    if (w < 1 || h < 1 ||
        !bitmap.BitmapLockBits(RectRecordI{0, 0, w, h}, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, data))
        return std::nullopt;
    picture.width = w;
    picture.height = h;
    for (std::int32_t row = 0; row < h; ++row) {
        // Rows are copied one at a time because the locked data's Stride can differ from the
        // packed w * 4 bytes per row the vector uses.
        const auto* source = static_cast<const std::uint8_t*>(data.Scan0) + static_cast<std::ptrdiff_t>(row) * data.Stride;
        std::memcpy(&picture.argb[static_cast<std::size_t>(row) * static_cast<std::size_t>(w)], source,
                    static_cast<std::size_t>(w) * 4);
    }
    bitmap.BitmapUnlockBits(data);
    return picture;
}

// The picture's pixels, decoded by GDI+ from the file or the bytes.
std::optional<DecodedPicture> SourcePixels(const ByteSet& bytes, const std::string& fileName) {
    Bitmap bitmap;
    if (LoadPicture(bitmap, bytes, fileName) != PictureCheck::Drawable) return std::nullopt;
    std::optional<DecodedPicture> pixels = BitmapPixels(bitmap);
    // The pixels are already copied, so the GDI+ bitmap is released whether or not reading them
    // worked.
    bitmap.DisposeImage();
    return pixels;
}

// Today's whole OLE day number (days since 30 December 1899), local time.
std::int64_t LocalDayNumber() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    FILETIME ft{};
    SystemTimeToFileTime(&now, &ft);
    // FILETIME counts 100-nanosecond ticks, so dividing by a day's ticks gives whole days since
    // its epoch, and the offset moves the count to OLE days. The local time is converted as if it
    // were UTC, so the number changes at local midnight.
    const std::uint64_t ticks = (static_cast<std::uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    constexpr std::uint64_t kTicksPerDay = 864000000000ULL;
    constexpr std::int64_t kDaysFrom1601To1899 = 109205;  // 1601-01-01 .. 1899-12-30
    return static_cast<std::int64_t>(ticks / kTicksPerDay) - kDaysFrom1601To1899;
}

// One draw from [low, high] that depends only on `seed`. The seed is mixed
// first (a SplitMix64 step), so neighbouring seeds land far apart.
std::int32_t SeededDraw(std::int64_t seed, std::int32_t low, std::int32_t high) {
    std::uint64_t z = static_cast<std::uint64_t>(seed) + 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // The span is worked in 64 bits, so a range covering all of int32 cannot overflow; callers
    // keep high >= low.
    const std::uint64_t span = static_cast<std::uint64_t>(high - low) + 1;
    return low + static_cast<std::int32_t>(z % span);
}

}  // namespace

std::uint32_t ColourToArgb(COLORREF colour, std::int32_t alpha, bool alphaGiven) {
    // Example: COLORREF 0x00332211 with no alpha given becomes 0xFF112233, with red and blue
    // swapped into ARGB order.
    const std::uint32_t a = alphaGiven ? static_cast<std::uint32_t>(alpha & 0xFF) : 0xFFu;
    return (a << 24) | (static_cast<std::uint32_t>(GetRValue(colour)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(colour)) << 8) | GetBValue(colour);
}

COLORREF ArgbToColour(std::uint32_t argb, std::int32_t* alpha) {
    if (alpha) *alpha = static_cast<std::int32_t>(argb >> 24);
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

void SetRoundedClip(Graphics& graphics, std::int32_t width, std::int32_t height, std::int32_t dpi) {
    GraphicsPath outline;
    outline.CreatePath(0);
    // At 144 DPI the corner arcs are Scale(4, 144) = 6 pixels.
    RoundedRectPath(outline, 0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height), Scale(4, dpi));
    graphics.SetClipPath(outline, 0);
    outline.DeletePath();
}

void RoundedRectPath(GraphicsPath& path, float x, float y, float width, float height, std::int32_t corner) {
    // Out-of-range corners are clamped: 0 gives arcs of 1 pixel, and 150 gives arcs of 100.
    const float r = static_cast<float>(std::clamp(corner, 1, 100));
    path.AddPathArc(x + width - r, y, r, r, 270.0f, 90.0f);
    // The bottom-right arc is one pixel larger and one pixel further in, so
    // the stroked outline's right and bottom edges stay inside the bounds.
    path.AddPathArc(x + width - r - 1, y + height - r - 1, r + 1, r + 1, 0.0f, 90.0f);
    path.AddPathArc(x, y + height - r, r, r, 90.0f, 90.0f);
    path.AddPathArc(x, y, r, r, 180.0f, 90.0f);
    path.ClosePathFigure();
}

void TopRoundedPath(GraphicsPath& path, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                    std::int32_t corner) {
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const float w = static_cast<float>(width), h = static_cast<float>(height), r = static_cast<float>(corner);
    // No ClosePathFigure here: the bottom stays open, so a stroke draws only the two sides and the
    // top.
    path.AddPathLine(fx, fy + h, fx, fy + r);
    path.AddPathArc(fx, fy, r, r, 180.0f, 90.0f);
    path.AddPathLine(fx + r, fy, fx + w - r, fy);
    path.AddPathArc(fx + w - r, fy, r, r, 270.0f, 90.0f);
    path.AddPathLine(fx + w, fy + r, fx + w, fy + h);
}

void DrawGlowPath(Graphics& graphics, GraphicsPath& path, std::int32_t count, COLORREF colour, std::int32_t alpha) {
    Pen pen;
    // One pen serves every pass; only its width changes between strokes.
    pen.CreatePen1(ColourToArgb(colour, alpha, true), 1.0f, 0);
    // Each wider stroke covers the narrower ones again, so with partial alpha the colour builds up
    // near the path and thins outward; a count below 1 draws nothing.
    for (std::int32_t i = 1; i <= count; ++i) {
        pen.SetPenWidth(static_cast<float>(i));
        graphics.DrawPath(pen, path);
    }
    pen.DeletePen();
}

COLORREF ImageAverageColour(const ByteSet& bytes, std::int32_t samples, std::optional<std::int32_t> rightMargin,
                            std::optional<std::int32_t> bottomMargin, const std::string& fileName) {
    // Fewer than one sample skips decoding entirely, which also keeps n below from being zero.
    const std::optional<DecodedPicture> picture = samples < 1 ? std::nullopt : SourcePixels(bytes, fileName);
    if (!picture) return GetSysColor(COLOR_BTNFACE) | 0xFF000000u;
    const std::int32_t width = picture->width, height = picture->height;
    const std::int32_t mx = rightMargin.value_or(0), my = bottomMargin.value_or(0);
    // A margin that is absent or below 1 means the whole width, and a margin wider than the
    // picture is clamped to column 0. Example: width 200 with rightMargin 50 gives columns
    // 150..199.
    const std::int32_t firstColumn = mx >= 1 ? std::max(0, width - mx) : 0;
    const std::int32_t firstRow = my >= 1 ? std::max(0, height - my) : 0;
    const std::int64_t day = LocalDayNumber();

    std::uint64_t red = 0, green = 0, blue = 0;
    for (std::int32_t i = 1; i <= samples; ++i) {
        // Columns and rows use different seeds (day + 3i and day + i), so a sample's two
        // coordinates come from separate draws; std::max keeps each range non-empty.
        const std::int32_t column = SeededDraw(day + 3LL * i, firstColumn, std::max(firstColumn, width - 1));
        const std::int32_t row = SeededDraw(day + i, firstRow, std::max(firstRow, height - 1));
        // ArgbToColour drops the alpha, so transparent pixels are averaged with their stored
        // colour.
        const COLORREF pixel =
            ArgbToColour(picture->argb[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + column]);
        red += GetRValue(pixel);
        green += GetGValue(pixel);
        blue += GetBValue(pixel);
    }
    const auto n = static_cast<std::uint64_t>(samples);
    return RGB(red / n, green / n, blue / n) | 0xFF000000u;
}

ByteSet ImageEdgeBlend(const ByteSet& bytes, std::optional<std::int32_t> band, COLORREF colour,
                       std::optional<std::int32_t> variant, const std::string& fileName) {
    Bitmap source;
    if (LoadPicture(source, bytes, fileName) != PictureCheck::Drawable) return {};
    const std::int32_t width = static_cast<std::int32_t>(source.GetImageWidth());
    const std::int32_t height = static_cast<std::int32_t>(source.GetImageHeight());
    Bitmap blended;
    // The blank bitmap takes the source's size; when it fails, the loaded source is released
    // before returning.
    if (width < 1 || height < 1 || !blended.CreateBlankBitmap(width, height, PixelFormat32bppARGB)) {
        source.DisposeImage();
        return {};
    }
    Graphics graphics;
    graphics.GetImageGraphicsContext(blended);
    graphics.SetCompositingQuality(Gdiplus::CompositingQualityGammaCorrected);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // The source is drawn first at full size, and the gradient bands are painted over it.
    graphics.DrawImageRect(source, 0.0f, 0.0f, w, h);

    // Example: a width of 100 with no band gives a = floor(30.0) = 30.
    const float a = static_cast<float>(band ? *band : static_cast<std::int32_t>(std::floor(0.3 * width)));
    const std::uint32_t opaque = ColourToArgb(colour, 255, true);
    const std::uint32_t clear = ColourToArgb(colour, 0, true);
    constexpr std::uint32_t kClearWhite = 0x00FFFFFF;
    auto fill = [&](PointRecord from, PointRecord to, std::uint32_t c1, std::uint32_t c2, float x, float y, float fw,
                    float fh) {
        LinearGradientBrush brush;
        brush.CreateLineBrush(from, to, c1, c2);
        graphics.FillRectangle(brush, x, y, fw, fh);
        brush.DeleteBrush();
    };
    // Variant defaults to 1. The side band then runs from clear white to the opaque colour at the
    // right edge, and the bottom band runs diagonally from the clear colour to opaque. Variant 0
    // puts the side band on the left, opaque at the edge.
    if (variant.value_or(1) != 0) {
        fill({w - a, 0}, {w, 0}, kClearWhite, opaque, w - a + 1, 0, a, h);
        fill({w - a, h - a}, {w, h}, clear, opaque, 0, h - a + 1, w, a);
    } else {
        fill({0, 0}, {a, 0}, opaque, kClearWhite, 0, 0, a, h);
        fill({0, h - a}, {a, h}, clear, opaque, 0, h - a + 1, w, a);
    }
    // The Graphics is deleted before the bitmap it draws on is saved and disposed.
    graphics.DeleteGraphics();
    ByteSet png = blended.SaveImageToBytes(kPngFormat);
    blended.DisposeImage();
    source.DisposeImage();
    return png;
}

namespace {

using DecodedImage = DecodedPicture;

DecodedImage Decode(const ByteSet& bytes) {
    // The engine's own glyphs are recognised by their exact bytes and unpacked from their built-in
    // runs, so GDI+ never parses them.
    if (std::optional<EmbeddedPixels> own = EmbeddedPicturePixels(bytes))
        return DecodedImage{own->width, own->height, std::move(own->argb)};
    // A picture that does not decode becomes an empty DecodedPicture, which the cache keeps like
    // any other entry.
    return SourcePixels(bytes, {}).value_or(DecodedPicture{});
}

// Decoded forms of the images drawn most recently. The skin itself draws a
// handful of small glyphs, but a program may keep setting new caption
// images, so the cache holds at most kMaxEntries images and kMaxBytes of
// bytes and pixels together, dropping the least recently drawn first. An
// image that does not decode is remembered as empty.
constexpr std::size_t kMaxEntries = 32;
constexpr std::size_t kMaxBytes = 4u << 20;

struct CacheEntry {
    std::string key;
    std::shared_ptr<const DecodedImage> image;
    // The key is the whole file, so an entry costs its file size plus 4 bytes per pixel. Example:
    // a 16 x 16 glyph in a 1000-byte file costs 1000 + 1024 = 2024.
    std::size_t bytes() const { return key.size() + image->argb.size() * 4; }
};
std::list<CacheEntry>& Cache() {  // most recently drawn first
    static std::list<CacheEntry> cache;
    return cache;
}

std::shared_ptr<const DecodedImage> Decoded(const ByteSet& bytes) {
    std::list<CacheEntry>& cache = Cache();
    // The key is a full copy of the bytes and is compared in full; the list never holds more than
    // kMaxEntries, so the search stays short.
    std::string key(bytes.begin(), bytes.end());
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        if (it->key == key) {
            // splice moves the hit to the front without copying it and without touching its shared
            // image.
            cache.splice(cache.begin(), cache, it);
            return cache.front().image;
        }
    }
    CacheEntry entry{std::move(key), std::make_shared<const DecodedImage>(Decode(bytes))};
    std::shared_ptr<const DecodedImage> image = entry.image;
    // A picture that alone costs more than kMaxBytes is decoded for this draw only. Example: 1024
    // x 1024 pixels already reach kMaxBytes before the key is added.
    if (entry.bytes() > kMaxBytes) return image;  // drawn, never kept
    cache.push_front(std::move(entry));
    // The total is recounted after the insert, and eviction takes from the back. The new front
    // entry always survives, because by itself it fits within both limits.
    std::size_t total = 0;
    for (const CacheEntry& e : cache) total += e.bytes();
    while (cache.size() > kMaxEntries || total > kMaxBytes) {
        total -= cache.back().bytes();
        cache.pop_back();
    }
    return image;
}

}  // namespace

void DrawEncodedImage(Graphics& graphics, const ByteSet& bytes, float x, float y, float width, float height) {
    if (bytes.empty()) return;
    // Holding the shared pointer keeps the pixels alive through the whole draw, even if the cache
    // drops the entry meanwhile.
    const std::shared_ptr<const DecodedImage> decoded = Decoded(bytes);
    const DecodedImage& image = *decoded;
    // An empty image means the bytes did not decode, so nothing is drawn.
    if (image.argb.empty()) return;
    Bitmap pixels;
    // GDI+ only reads the pixels, but takes them through a non-const pointer.
    auto* scan0 = reinterpret_cast<std::uint8_t*>(const_cast<std::uint32_t*>(image.argb.data()));
    // The stride is width * 4 because the cached rows are packed.
    if (pixels.CreateBitmapFromScan0(image.width, image.height, image.width * 4, PixelFormat32bppARGB, scan0))
        graphics.DrawImageRect(pixels, x, y, width, height);
    pixels.DisposeImage();
}

std::size_t DecodedImageCacheCount() { return Cache().size(); }

PictureSize EncodedImageSize(const ByteSet& bytes) {
    if (bytes.empty()) return {};
    const std::shared_ptr<const DecodedImage> decoded = Decoded(bytes);
    // This uses the same cache as drawing, so asking for the size and then drawing decodes the
    // picture only once.
    return decoded->argb.empty() ? PictureSize{} : PictureSize{decoded->width, decoded->height};
}

PictureSize DrawPicture(Graphics& graphics, const ByteSet& bytes, float x, float y, std::optional<float> size) {
    const PictureSize own = EncodedImageSize(bytes);
    // A width of 0 marks bytes that did not decode; that size is still returned.
    if (own.width == 0) return own;
    DrawEncodedImage(graphics, bytes, x, y, size ? *size : static_cast<float>(own.width),
                     size ? *size : static_cast<float>(own.height));
    return own;
}

void DrawPictureCentred(Graphics& graphics, const ByteSet& bytes, std::int32_t x, std::int32_t y, std::int32_t width,
                        std::int32_t height) {
    const PictureSize own = EncodedImageSize(bytes);
    if (own.width == 0) return;
    // Integer division centres on whole pixels. Example: a 15-pixel picture in a 20-pixel box
    // starts 2 pixels in and leaves 3 on the right.
    DrawEncodedImage(graphics, bytes, static_cast<float>(x + (width - own.width) / 2),
                     static_cast<float>(y + (height - own.height) / 2), static_cast<float>(own.width),
                     static_cast<float>(own.height));
}

PictureCheck LoadPicture(Bitmap& bitmap, const ByteSet& bytes, const std::string& fileName) {
    // With neither a file name nor bytes there is nothing to load, and GDI+ is never called.
    if (fileName.empty() && bytes.empty()) return PictureCheck::Unreadable;
    // A non-empty file name wins, and the bytes are then ignored.
    const bool loaded = !fileName.empty() ? bitmap.CreateBitmapFromFile(fileName) : bitmap.CreateBitmapFromBytes(bytes);
    if (!loaded) {
        // GDI+ that could not allocate for a picture it read (it decodes on
        // loading under Wine) says so.
        const bool outOfMemory = GdipLastStatus == Gdiplus::OutOfMemory;
        bitmap.DisposeImage();
        return outOfMemory ? PictureCheck::TooLarge : PictureCheck::Unreadable;
    }
    const std::uint64_t width = bitmap.GetImageWidth(), height = bitmap.GetImageHeight();
    // The product is taken in 64 bits, so large sides cannot wrap. Example: 5000 x 4000 =
    // 20,000,000 pixels is over the limit and reported as TooLarge, while a zero side is reported
    // as Unreadable.
    if (width >= 1 && height >= 1 && width * height <= kMaxPicturePixels) return PictureCheck::Drawable;
    bitmap.DisposeImage();
    return width >= 1 && height >= 1 ? PictureCheck::TooLarge : PictureCheck::Unreadable;
}

PictureCheck CheckPicture(const ByteSet& bytes, const std::string& fileName) {
    Bitmap bitmap;
    const PictureCheck check = LoadPicture(bitmap, bytes, fileName);
    // The bitmap is disposed even for a drawable picture; only the verdict is kept.
    bitmap.DisposeImage();
    return check;
}

bool LoadPictureBitmap(Bitmap& bitmap, const ByteSet& bytes) {
    return LoadPicture(bitmap, bytes) == PictureCheck::Drawable;
}

void DrawGlassWell(Graphics& graphics, float w, float h, bool vertical, std::uint32_t frameArgb,
                   std::int32_t innerCorner, std::int32_t dpi) {
    GraphicsPath outline;
    outline.CreatePath();
    // The outline spans w - 1 by h - 1 so its 1-pixel stroke stays inside the area, and the body
    // sits one pixel further in.
    RoundedRectPath(outline, 0, 0, w - 1, h - 1, Scale(5, dpi));
    Pen pen;
    pen.CreatePen1(frameArgb, 1.0f);
    graphics.DrawPath(pen, outline);

    GraphicsPath body;
    body.CreatePath();
    RoundedRectPath(body, 1, 1, w - 2, h - 2, Scale(innerCorner, dpi));
    // A vertical bar is shaded left to right and a horizontal bar top to bottom, so the shading
    // always runs across the bar.
    FillGradientPath(graphics, {0, 0}, vertical ? PointRecord{w - 1, 0} : PointRecord{0, h - 1}, 0xA0FFFFFF, 0x1E000000,
                     body);
}
