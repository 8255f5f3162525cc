#include "skin/core/picture_scaling.h"

#include <cmath>
#include <cstring>
#include <new>
#include <vector>

namespace {

// Where one target column (or row) samples: the source pixel before the
// point, the one after it and the weight of the one after, in 255ths.
struct Tap {
    int before = 0, after = 0;
    std::uint32_t weight = 0;
};

// Single precision, rounded at every step, with the step taken as the
// inverse of the scale, as GDI+ computes its sample points: another
// rounding moves a weight by one 255th here and there. (The stores through
// a volatile keep an x87 build from carrying more precision along.)
float Rounded(float value) {
    volatile float stored = value;
    return stored;
}

void FillTaps(std::vector<Tap>& taps, int sourceSize, int targetSize) {
    const float scale = Rounded(static_cast<float>(targetSize) / static_cast<float>(sourceSize));
    const float step = Rounded(1.0f / scale);
    for (int i = 0; i < targetSize; ++i) {
        const float at = Rounded(static_cast<float>(i) * step);
        const float below = std::floor(at);
        const float weighted = Rounded(Rounded(at - below) * 255.0f);
        taps[static_cast<std::size_t>(i)] = Tap{static_cast<int>(below), static_cast<int>(std::ceil(at)),
                                                static_cast<std::uint32_t>(Rounded(weighted + 0.5f))};
    }
}

// The blend of two straight ARGB pixels with `end` weighted `weight` 255ths,
// each colour counted by its alpha; fully transparent when almost nothing is
// left.
inline std::uint32_t Blend(std::uint32_t start, std::uint32_t end, std::uint32_t weight) {
    const std::uint32_t startAlpha = (start >> 24) * (weight ^ 0xFFu), endAlpha = (end >> 24) * weight;
    const std::uint32_t alpha = startAlpha + endAlpha;
    if (alpha == 0xFFu * 0xFFu) {
        // Both opaque, the common case: a constant divisor.
        auto channel = [&](int shift) {
            return ((start >> shift & 0xFFu) * startAlpha + (end >> shift & 0xFFu) * endAlpha) / (0xFFu * 0xFFu);
        };
        return 0xFF000000u | channel(16) << 16 | channel(8) << 8 | channel(0);
    }
    if (alpha < 0xFFu) return 0;
    auto channel = [&](int shift) {
        return ((start >> shift & 0xFFu) * startAlpha + (end >> shift & 0xFFu) * endAlpha) / alpha;
    };
    return (alpha / 0xFFu) << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
}

}  // namespace

bool ScaleBilinear(const std::uint8_t* source, int sourceWidth, int sourceHeight, int sourceStride,
                   std::uint32_t* target, int targetWidth, int targetHeight) {
    if (!source || !target || sourceWidth < 1 || sourceHeight < 1 || targetWidth < 1 || targetHeight < 1) return false;
    std::vector<Tap> columns, rows;
    try {
        columns.resize(static_cast<std::size_t>(targetWidth));
        rows.resize(static_cast<std::size_t>(targetHeight));
    } catch (const std::bad_alloc&) {
        return false;
    }
    FillTaps(columns, sourceWidth, targetWidth);
    FillTaps(rows, sourceHeight, targetHeight);
    auto pixel = [&](int x, int y) -> std::uint32_t {
        if (x >= sourceWidth || y >= sourceHeight) return 0;
        std::uint32_t value;
        std::memcpy(&value, source + static_cast<std::ptrdiff_t>(y) * sourceStride + static_cast<std::ptrdiff_t>(x) * 4,
                    sizeof value);
        return value;
    };
    for (int y = 0; y < targetHeight; ++y) {
        const Tap& row = rows[static_cast<std::size_t>(y)];
        std::uint32_t* out = target + static_cast<std::ptrdiff_t>(y) * targetWidth;
        for (int x = 0; x < targetWidth; ++x) {
            const Tap& column = columns[static_cast<std::size_t>(x)];
            if (column.before == column.after && row.before == row.after) {
                out[x] = pixel(column.before, row.before);
                continue;
            }
            const std::uint32_t top = Blend(pixel(column.before, row.before), pixel(column.after, row.before), column.weight);
            const std::uint32_t bottom = Blend(pixel(column.before, row.after), pixel(column.after, row.after), column.weight);
            out[x] = Blend(top, bottom, row.weight);
        }
    }
    return true;
}
