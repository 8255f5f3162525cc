#include "skin/core/picture_memo.h"

#include <cstring>
#include <list>
#include <vector>

bool PictureMemoEnabled = true;

namespace {

// Enough for every small control of a full window; a large list or a
// whole-window paint beyond it is simply drawn.
constexpr std::size_t kPictureMemoBudget = 1024 * 1024;

// What a painter changed of the picture under it, as runs: a start, a
// length and that many pixels. A framed or captioned control leaves most of
// the window picture under it as it was, and the snapshot a recall starts
// from holds those pixels already.
struct KeptPicture {
    HWND control;
    RECT area;
    std::uint64_t key;
    std::vector<std::uint32_t> runs;
};

// Most recently used first.
std::list<KeptPicture>& Kept() {
    static std::list<KeptPicture> kept;
    return kept;
}
std::size_t keptBytes = 0;

bool SameArea(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The pixels of the DIB section selected into `dc`, when it is a top-down
// or bottom-up 32-bit one of exactly width x height.
std::uint32_t* DibPixels(HDC dc, std::int32_t width, std::int32_t height) {
    HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
    DIBSECTION dib{};
    if (!bitmap || GetObjectW(bitmap, sizeof dib, &dib) != sizeof dib) return nullptr;
    if (dib.dsBm.bmBitsPixel != 32 || !dib.dsBm.bmBits) return nullptr;
    if (dib.dsBm.bmWidth < width || dib.dsBm.bmHeight < height || width < 1 || height < 1) return nullptr;
    if (dib.dsBm.bmWidth != width || dib.dsBm.bmHeight != height) return nullptr;
    GdiFlush();  // drawing queued for the bitmap reaches its bits first
    return static_cast<std::uint32_t*>(dib.dsBm.bmBits);
}

void Evict(std::list<KeptPicture>::iterator it) {
    keptBytes -= it->runs.size() * sizeof(std::uint32_t);
    Kept().erase(it);
}

}  // namespace

PictureKey& PictureKey::Add(const void* data, std::size_t size) {
    // FNV-1a over the bytes.
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ p[i]) * 0x100000001b3ull;
    return *this;
}

bool AddSnapshotPixels(PictureKey& key, HDC snapshot, std::int32_t width, std::int32_t height) {
    const std::uint32_t* pixels = DibPixels(snapshot, width, height);
    if (!pixels) return false;
    // Word by word: a byte-wise pass over a large control costs more than
    // the drawing it saves. Multiply-xor mixing of each 32-bit pixel.
    std::uint64_t h = key.value() ^ (static_cast<std::uint64_t>(width) << 32 | static_cast<std::uint32_t>(height));
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    for (std::size_t i = 0; i < count; ++i) {
        h ^= pixels[i];
        h *= 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    key.Add(static_cast<std::int64_t>(h));
    return true;
}

bool RecallPicture(HWND control, const RECT& area, std::uint64_t key, HDC snapshot) {
    if (!PictureMemoEnabled) return false;
    auto& kept = Kept();
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if (it->control != control || !SameArea(it->area, area)) continue;
        if (it->key != key) return false;
        const std::int32_t w = area.right - area.left, h = area.bottom - area.top;
        std::uint32_t* pixels = DibPixels(snapshot, w, h);
        if (!pixels) return false;
        const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
        const std::vector<std::uint32_t>& runs = it->runs;
        for (std::size_t i = 0; i + 2 <= runs.size();) {
            const std::size_t start = runs[i], length = runs[i + 1];
            if (start + length > count || i + 2 + length > runs.size()) return false;
            std::memcpy(pixels + start, runs.data() + i + 2, length * sizeof(std::uint32_t));
            i += 2 + length;
        }
        kept.splice(kept.begin(), kept, it);
        return true;
    }
    return false;
}

void KeepPicture(HWND control, const RECT& area, std::uint64_t key, HDC snapshot,
                 const std::vector<std::uint32_t>& under) {
    if (!PictureMemoEnabled) return;
    const std::int32_t w = area.right - area.left, h = area.bottom - area.top;
    const std::uint32_t* pixels = DibPixels(snapshot, w, h);
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    if (!pixels || under.size() != count) return;
    std::vector<std::uint32_t> runs;
    for (std::size_t i = 0; i < count;) {
        if (pixels[i] == under[i]) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        // A gap of a few equal pixels costs less inside the run than as
        // the start and length of a new one.
        while (end < count) {
            if (pixels[end] != under[end]) {
                ++end;
                continue;
            }
            std::size_t same = end;
            while (same < count && same < end + 2 && pixels[same] == under[same]) ++same;
            if (same == count || same == end + 2) break;
            end = same;
        }
        runs.push_back(static_cast<std::uint32_t>(i));
        runs.push_back(static_cast<std::uint32_t>(end - i));
        runs.insert(runs.end(), pixels + i, pixels + end);
        i = end;
    }
    const std::size_t bytes = runs.size() * sizeof(std::uint32_t);
    // A picture larger than a quarter of the budget would push out the
    // many small ones it exists for.
    if (bytes > kPictureMemoBudget / 4) return;
    auto& kept = Kept();
    for (auto it = kept.begin(); it != kept.end(); ++it)
        if (it->control == control && SameArea(it->area, area)) {
            Evict(it);
            break;
        }
    while (!kept.empty() && keptBytes + bytes > kPictureMemoBudget) Evict(std::prev(kept.end()));
    runs.shrink_to_fit();
    kept.push_front(KeptPicture{control, area, key, std::move(runs)});
    keptBytes += bytes;
}

std::vector<std::uint32_t> SnapshotPixels(HDC snapshot, std::int32_t width, std::int32_t height) {
    const std::uint32_t* pixels = DibPixels(snapshot, width, height);
    if (!pixels) return {};
    return std::vector<std::uint32_t>(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

void ForgetPictures(HWND control) {
    auto& kept = Kept();
    for (auto it = kept.begin(); it != kept.end();) {
        auto next = std::next(it);
        if (it->control == control) Evict(it);
        it = next;
    }
}

void ForgetAllPictures() {
    Kept().clear();
    keptBytes = 0;
}

std::size_t KeptPictureBytes() { return keptBytes; }
