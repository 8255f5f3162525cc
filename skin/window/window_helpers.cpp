#include "skin/window/window_helpers.h"

#include <cstring>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace {

struct DecodedImage {
    std::int32_t width = 0, height = 0;
    std::vector<std::uint32_t> argb;  // top-down rows, PixelFormat32bppARGB
};

DecodedImage Decode(const ByteSet& bytes) {
    DecodedImage image;
    Bitmap bitmap;
    if (bitmap.CreateBitmapFromBytes(bytes)) {
        const auto w = static_cast<std::int32_t>(bitmap.GetImageWidth());
        const auto h = static_cast<std::int32_t>(bitmap.GetImageHeight());
        Gdiplus::BitmapData data{};
        if (w > 0 && h > 0 &&
            bitmap.BitmapLockBits(RectRecordI{0, 0, w, h}, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, data)) {
            image.width = w;
            image.height = h;
            image.argb.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
            for (std::int32_t row = 0; row < h; ++row) {
                const auto* source = static_cast<const std::uint8_t*>(data.Scan0) + static_cast<std::ptrdiff_t>(row) * data.Stride;
                std::memcpy(&image.argb[static_cast<std::size_t>(row) * static_cast<std::size_t>(w)], source,
                            static_cast<std::size_t>(w) * 4);
            }
            bitmap.BitmapUnlockBits(data);
        }
    }
    bitmap.DisposeImage();
    return image;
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
    std::size_t bytes() const { return key.size() + image->argb.size() * 4; }
};
std::list<CacheEntry>& Cache() {  // most recently drawn first
    static std::list<CacheEntry> cache;
    return cache;
}

std::shared_ptr<const DecodedImage> Decoded(const ByteSet& bytes) {
    std::list<CacheEntry>& cache = Cache();
    std::string key(bytes.begin(), bytes.end());
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        if (it->key == key) {
            cache.splice(cache.begin(), cache, it);
            return cache.front().image;
        }
    }
    CacheEntry entry{std::move(key), std::make_shared<const DecodedImage>(Decode(bytes))};
    std::shared_ptr<const DecodedImage> image = entry.image;
    if (entry.bytes() > kMaxBytes) return image;  // drawn, never kept
    cache.push_front(std::move(entry));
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
    const std::shared_ptr<const DecodedImage> decoded = Decoded(bytes);
    const DecodedImage& image = *decoded;
    if (image.argb.empty()) return;
    Bitmap pixels;
    // GDI+ only reads the pixels, but takes them through a non-const pointer.
    auto* scan0 = reinterpret_cast<std::uint8_t*>(const_cast<std::uint32_t*>(image.argb.data()));
    if (pixels.CreateBitmapFromScan0(image.width, image.height, image.width * 4, PixelFormat32bppARGB, scan0))
        graphics.DrawImageRect(pixels, x, y, width, height);
    pixels.DisposeImage();
}

std::size_t DecodedImageCacheCount() { return Cache().size(); }
