// Composition of a skinned window's picture: background, frame, caption
// title, caption buttons and status bar are drawn into the window's memory
// DC; clean copies of the caption and status strips let single buttons and
// items be redrawn later without recomposing.
#include <algorithm>
#include <cstring>
#include <memory>

#include "skin/core/window_helpers.h"
#include "skin/core/dpi.h"
#include "skin/core/paint_routines.h"
#include "skin/core/skin_engine.h"
#include "skin/core/skin_state.h"
#include "skin/core/window_props.h"
#include "skin/window/finished_strips.h"
#include "skin/window/frame.h"
#include "skin/core/window_helpers.h"

namespace {

// Replaces a strip cache with a fresh copy of `source` (x, y, w, h) of the
// window picture. The previous cache DC and its bitmap are deleted. A bitmap
// is kept only once it is selected into the new DC: when the DC cannot be
// made there is no cache, and when the bitmap cannot be made (or the strip is
// empty) the DC stays without one; nothing is left half-owned for the next
// rebuild to overwrite.
void RebuildCache(HDC& cacheDc, HBITMAP& cacheBitmap, HGDIOBJ& oldBitmap, HDC source, std::int32_t x,
                  std::int32_t y, std::int32_t width, std::int32_t height) {
    if (cacheDc) {
        if (oldBitmap) SelectObject(cacheDc, oldBitmap);
        DeleteDC(cacheDc);
    }
    if (cacheBitmap) DeleteObject(cacheBitmap);
    cacheBitmap = nullptr;
    oldBitmap = nullptr;

    cacheDc = CreateCompatibleDC(nullptr);
    if (!cacheDc) return;
    UniqueBitmap bitmap(NewArgbBitmap(width, height));
    if (!bitmap) return;
    HGDIOBJ previous = SelectObject(cacheDc, bitmap.get());
    if (!previous) return;
    BitBlt(cacheDc, 0, 0, width, height, source, x, y, SRCCOPY);
    cacheBitmap = bitmap.release();
    oldBitmap = previous;
}

// The pixels of the 32-bit picture selected into `buffer` when it is
// `width` x `height` (and not the DC's own first bitmap), else null.
void* ReusablePicture(HDC buffer, HGDIOBJ original, std::int32_t width, std::int32_t height) {
    HGDIOBJ current = GetCurrentObject(buffer, OBJ_BITMAP);
    DIBSECTION section{};
    if (!current || current == original || GetObjectW(current, sizeof section, &section) != sizeof section)
        return nullptr;
    const BITMAP& b = section.dsBm;
    const bool fits = b.bmWidth == width && b.bmHeight == height && b.bmBitsPixel == 32 &&
                      b.bmWidthBytes == width * 4;
    return fits ? b.bmBits : nullptr;
}

bool HasWindowRegion(HWND window) {
    HRGN probe = CreateRectRgn(0, 0, 0, 0);
    const int kind = GetWindowRgn(window, probe);
    DeleteObject(probe);
    return kind != ERROR && kind != NULLREGION;
}

bool SameBase(const PreparedLayer& base, const SkinnedWindow& w, const BackgroundSource& bg, std::int32_t width,
              std::int32_t height, std::int32_t captionCache) {
    const RECT& bar = w.statusBarRect;
    return base.inPicture && base.width == width && base.height == height && base.captionCache == captionCache &&
           base.mode == bg.mode &&
           base.colour == bg.colour && base.hasCaption == w.hasCaption && base.captionGloss == w.captionGloss &&
           base.captionHeight == w.captionHeight && base.dpi == w.dpi && EqualRect(&base.statusBar, &bar) &&
           base.source == bg.image;
}

// Notes what the picture's bottom was just composed from, the strip caches
// having been taken from it.
void KeepBase(SkinnedWindow& w, const BackgroundSource& bg, std::int32_t width, std::int32_t height,
              std::int32_t captionCache) {
    PreparedLayer& base = w.baseLayer;
    base.inPicture = true;
    base.width = width;
    base.height = height;
    base.captionCache = captionCache;
    base.statusBar = w.statusBarRect;
    base.source = bg.image;
    base.mode = bg.mode;
    base.colour = bg.colour;
    base.hasCaption = w.hasCaption;
    base.captionGloss = w.captionGloss;
    base.captionHeight = w.captionHeight;
    base.dpi = w.dpi;
}

// How far down the caption's clean copy reaches: over everything the title
// and the caption buttons draw on, which can lie below the caption itself
// (a large title font, a short caption). Restoring it then leaves nothing of
// an earlier title or button behind.
std::int32_t CaptionCacheHeight(const SkinnedWindow& w, std::int32_t border, std::int32_t height) {
    constexpr std::int32_t kHalo = 2;
    const std::int32_t title = border + Scale(5 + 32, w.dpi) + kHalo;  // the title's line box
    const std::int32_t buttons = w.buttonStripTop + w.buttonStripHeight;
    return std::min(height, std::max({w.captionHeight, title, buttons}));
}

// The frame of a draft picture: the straight runs of both outlines, blended
// as the full frame blends them, without the rounded corners.
void DraftFrame(HDC target, std::int32_t width, std::int32_t height, std::int32_t dpi) {
    struct Outline {
        std::int32_t inset, corner;
        COLORREF colour;
    };
    constexpr Outline kOutlines[] = {{0, 7, RGB(0, 0, 0)}, {1, 6, RGB(255, 255, 255)}};
    constexpr BYTE kFrameAlpha = 180;
    for (const Outline& o : kOutlines) {
        UniqueBitmap dot(NewArgbBitmap(1, 1));
        MemoryDc dotDc(CreateCompatibleDC(nullptr));
        if (!dot || !dotDc) return;
        SelectedObject selected(dotDc.get(), dot.get());
        SetPixelV(dotDc.get(), 0, 0, o.colour);
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, kFrameAlpha, 0};
        const std::int32_t line = Scale(1, dpi), inset = o.inset * line, corner = Scale(o.corner, dpi);
        const std::int32_t left = inset, top = inset;
        const std::int32_t right = width - line - inset, bottom = height - line - inset;
        const std::int32_t across = right - left - 2 * corner, down = bottom - top - 2 * corner;
        if (across > 0) {
            GdiAlphaBlend(target, left + corner, top, across, line, dotDc.get(), 0, 0, 1, 1, blend);
            GdiAlphaBlend(target, left + corner, bottom, across, line, dotDc.get(), 0, 0, 1, 1, blend);
        }
        if (down > 0) {
            GdiAlphaBlend(target, left, top + corner, line, down, dotDc.get(), 0, 0, 1, 1, blend);
            GdiAlphaBlend(target, right, top + corner, line, down, dotDc.get(), 0, 0, 1, 1, blend);
        }
    }
}

// True when `r` keeps clear of the picture's rounded corners, so that a
// rectangular clip cuts nothing the rounded one would keep. A rounded clip
// costs GDI+ a region of the whole picture for every item drawn under it.
bool ClearOfCorners(const RECT& r, std::int32_t width, std::int32_t height, std::int32_t dpi) {
    const std::int32_t box = Scale(6, dpi);  // the corner arcs stay inside this square
    const RECT corners[] = {{0, 0, box, box},
                            {width - box, 0, width, box},
                            {0, height - box, box, height},
                            {width - box, height - box, width, height}};
    for (const RECT& c : corners) {
        RECT overlap{};
        if (IntersectRect(&overlap, &r, &c)) return false;
    }
    return true;
}

// Where the caption and status layers draw, with a margin for halos.
bool UpperLayersClearOfCorners(const SkinnedWindow& w, std::int32_t resizeBorder, std::int32_t width,
                               std::int32_t height) {
    constexpr std::int32_t kHalo = 2;
    const RECT caption{resizeBorder + Scale(6, w.dpi) - kHalo, 0, width - resizeBorder,
                       resizeBorder + Scale(5 + 32, w.dpi) + kHalo};
    const RECT strip{w.buttonStripLeft - kHalo, w.buttonStripTop - kHalo,
                     w.buttonStripLeft + w.buttonStripWidth + kHalo, w.buttonStripTop + w.buttonStripHeight + kHalo};
    const RECT& b = w.statusBarRect;  // x, y, width, height
    const RECT bar{b.left, b.top, b.left + b.right, b.top + b.bottom};
    return (!w.hasCaption ||
            (ClearOfCorners(caption, width, height, w.dpi) && ClearOfCorners(strip, width, height, w.dpi))) &&
           (w.statusBarHeight <= 0 || ClearOfCorners(bar, width, height, w.dpi));
}

// Puts the new picture on the screen (when composing for a paint) around
// the children, which then paint themselves over it again.
void ShowComposedPicture(SkinnedWindow& w, std::optional<HDC> paintDc, std::int32_t width, std::int32_t height) {
    if (paintDc) {
        if (w.framed) {
            // The client area is the program's: it paints again over the
            // new picture, which its erasing lays down.
            ShowFrameBands(w);
            InvalidateRect(w.hwnd, nullptr, TRUE);
        } else {
            WindowDc screen = SkinSurfaceDc(w);
            BitBlt(screen.get(), 0, 0, width, height, w.windowBuffer, 0, 0, SRCCOPY);
        }
        w.backgroundDirty = 0;
        if (!FirstSizePending) InvalidateSkinnedControls(w);
    } else {
        w.backgroundDirty = 0;
    }
}

}  // namespace

void SkinEngine::PaintWindow(std::int32_t windowPosition, std::optional<HDC> paintDc) {
    SkinnedWindow* w = SkinnedWindowAt(windowPosition);
    if (!w) return;
    HWND window = w->hwnd;

    // Rounded corners. The region only depends on the client size, and
    // setting it costs a round trip to the window system, so it is rebuilt
    // when the size changed (or the region was lost). The system owns a
    // region once it is set, so it is not deleted here.
    RECT client = PictureRectOf(*w);
    const bool hasRegion = HasWindowRegion(window);
    if (client.right != w->regionWidth || client.bottom != w->regionHeight || w->dpi != w->regionDpi ||
        !hasRegion) {
        // Dropping the old region first lets the system settle the frame
        // before the client size is read again. During a live resize the
        // size just came from the system, so the new region replaces the
        // old one at once: two round trips fewer per step. A window without
        // a region (the first picture) has nothing to drop or settle.
        // A framed window's frame is the system's and settled already; and
        // a moment without a region would have a window manager decorate it.
        if (!w->liveResize && hasRegion && !w->framed) {
            SetWindowRgn(window, nullptr, TRUE);
            SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER);
            w = SkinnedWindowAt(windowPosition);  // the position change ran our own handlers
            if (!w) return;
            client = PictureRectOf(*w);
        }
        // A 6 x 6 corner ellipse (at 96 DPI): with 5 x 5 the region keeps
        // the two pixels next to each top corner that the picture's rounded
        // clip leaves in the magenta key colour, and they show on screen.
        const std::int32_t ellipse = Scale(6, w->dpi);
        // Noted before it is set: setting it lays out and paints the frame
        // of a shown window again, which comes back here.
        w->regionWidth = client.right;
        w->regionHeight = client.bottom;
        w->regionDpi = w->dpi;
        SetWindowRgn(window, CreateRoundRectRgn(0, 0, client.right + 1, client.bottom + 1, ellipse, ellipse), TRUE);
        w = SkinnedWindowAt(windowPosition);  // the region change ran our own handlers
        if (!w || w->hwnd != window) return;
    }
    const std::int32_t width = client.right, height = client.bottom;

    if (!w->windowBuffer) {
        w->windowBuffer = CreateCompatibleDC(nullptr);
        if (!w->windowBuffer) return;
        // Kept from the start, not from the first picture: a window first
        // composed with an empty client area (shown minimised) gets its
        // picture bitmap only later, and the DC must still be handed back
        // its own bitmap when it is deleted.
        WriteWindowProp(window, kPropBufferOriginalBitmap, reinterpret_cast<std::intptr_t>(GetCurrentObject(w->windowBuffer, OBJ_BITMAP)));
    }
    // The picture of the last composition is drawn over again when it has
    // this size: a new bitmap of a large window costs more to map and touch
    // than the whole copy of the kept layer.
    void* reusedPixels = ReusablePicture(w->windowBuffer, ReadWindowPropAs<HANDLE>(window, kPropBufferOriginalBitmap), width, height);
    UniqueBitmap picture(reusedPixels ? nullptr : NewArgbBitmap(width, height));
    bool pictureReady = reusedPixels != nullptr;  // a bitmap of this size is selected
    if (picture) {
        HGDIOBJ replaced = SelectObject(w->windowBuffer, picture.get());
        if (replaced) {
            if (replaced != ReadWindowPropAs<HANDLE>(window, kPropBufferOriginalBitmap)) DeleteObject(replaced);
            WriteWindowProp(window, kPropBufferBitmap, reinterpret_cast<std::intptr_t>(picture.release()));
            pictureReady = true;
        }
    }

    // Background and frame: when this size was composed before with the
    // same settings, the picture still holds them and only the two strips
    // the upper layers draw on are restored; a live resize draws them as a
    // draft.
    const BackgroundSource bg = BackgroundSourceOf(*w);
    const bool draft = w->liveResize != 0;
    const RECT& bar = w->statusBarRect;  // x, y, width, height
    const std::int32_t captionCache = CaptionCacheHeight(*w, Scale(resizeBorder, w->dpi), height);
    const bool keptBase = reusedPixels && !draft && SameBase(w->baseLayer, *w, bg, width, height, captionCache);
    w->baseLayer.inPicture = false;  // until the bottom is known to be there again
    // Layers clear of the corners are drawn under a plain rectangle clip;
    // otherwise under the rounded one PaintBackground leaves behind.
    const bool plainClip = UpperLayersClearOfCorners(*w, Scale(resizeBorder, w->dpi), width, height);

    // Over a kept bottom, strips finished from the same inputs by an earlier
    // composition are copied back rather than drawn again. (A held pointer:
    // the title's text is asked of the program, which may reach the skin.)
    if (!w->finishedStrips) w->finishedStrips = std::make_shared<FinishedStrips>();
    const std::shared_ptr<FinishedStrips> finished = w->finishedStrips;
    const std::string title = w->hasCaption && w->showTitle ? WindowText(window) : std::string();
    w = SkinnedWindowAt(windowPosition);
    if (!w || w->hwnd != window) return;
    const std::string stripsKey =
        keptBase ? FinishedStripsKey(*w, width, captionCache, resizeBorder, plainClip, title) : std::string();
    if (keptBase && !finished->key.empty() && finished->key == stripsKey) {
        finished->caption.Put(w->windowBuffer, 0, 0);
        finished->status.Put(w->windowBuffer, bar.left, bar.top);
        w->baseLayer.inPicture = true;
        w->draftPicture = 0;
        ShowComposedPicture(*w, paintDc, width, height);
        return;
    }
    finished->key.clear();  // until the strips are taken from this composition

    if (keptBase) {
        if (w->hasCaption) RestoreCaptionArea(windowPosition, RECT{0, 0, width, captionCache});
        RestoreStatusArea(windowPosition, RECT{bar.left, bar.top, bar.left + bar.right, bar.top + bar.bottom});
    }
    Graphics graphics;
    const bool graphicsMade = graphics.CreateFromHDC(w->windowBuffer);
    if (keptBase) {
        if (!plainClip) SetRoundedClip(graphics, width, height, w->dpi);
    } else {
        // What the rounded clip leaves out stays clear, as in a new bitmap.
        if (reusedPixels) std::memset(reusedPixels, 0, static_cast<std::size_t>(width) * height * 4);
        PaintBackground(graphics, windowPosition);
        if (w->hasCaption) {
            if (draft) {
                if (HDC target = graphics.GetDC()) {
                    DraftFrame(target, width, height, w->dpi);
                    graphics.ReleaseDC(target);
                }
            } else {
                PaintFrame(windowPosition, graphics);
            }
        }
        graphics.Flush();
        if (w->hasCaption) {
            RebuildCache(w->captionCacheDc, w->captionCacheBitmap, w->captionCacheOldBitmap, w->windowBuffer, 0, 0,
                         width, captionCache);
        }
        RebuildCache(w->stripCacheDc, w->stripCacheBitmap, w->stripCacheOldBitmap, w->windowBuffer, bar.left,
                     bar.top, bar.right, bar.bottom);
        const bool captionCached = !w->hasCaption || w->captionCacheBitmap;
        const bool statusCached = w->stripCacheBitmap || bar.right <= 0 || bar.bottom <= 0;
        // A bottom drawn without its layer (no memory for one) may be
        // incomplete: it is drawn again next time rather than kept.
        const bool bottomWhole = KeptBackgroundLayerFits(bg, width, height, w->dpi);
        if (!draft && pictureReady && graphicsMade && bottomWhole && captionCached && statusCached) {
            KeepBase(*w, bg, width, height, captionCache);
            // The window's picture now holds the background: the kept
            // full-size copy of it would only cost memory.
            ReleaseKeptBackgroundLayer();
        }
    }
    if (keptBase) w->baseLayer.inPicture = true;
    w->draftPicture = draft ? 1 : 0;
    if (plainClip) graphics.SetClipRectI(0, 0, width, height, 0);
    if (w->hasCaption) {
        if (w->showTitle) RedrawCaptionText(windowPosition, &graphics, true, title);
        for (std::int32_t p = 1; p <= w->CaptionButtons.Count(); ++p)
            PaintCaptionButton(windowPosition, p, &graphics, true, 0, std::nullopt);
    }
    if (w->statusBarHeight > 0) {
        for (std::int32_t k = 1; k <= w->StatusBarItems.Count(); ++k) PaintStatusBarItem(windowPosition, &graphics, true, k);
    }
    graphics.DeleteGraphics();

    if (keptBase && graphicsMade) {
        const bool taken = finished->caption.Take(w->windowBuffer, 0, 0, w->hasCaption ? width : 0, captionCache) &&
                           finished->status.Take(w->windowBuffer, bar.left, bar.top, bar.right, bar.bottom);
        if (taken) finished->key = stripsKey;
    }
    ShowComposedPicture(*w, paintDc, width, height);
}

void SkinEngine::PaintWindowFromBuffer(std::int32_t windowPosition, HDC dc) {
    SkinnedWindow* w = SkinnedWindowAt(windowPosition);
    if (!w || !w->windowBuffer || !dc) return;
    RECT bounds{};
    GetWindowRect(w->hwnd, &bounds);
    ExcludeChildrenDc(w->hwnd, dc, true);
    // `dc` is the client area's: a framed window's picture starts at the
    // window's corner, outside it.
    const POINT origin = ClientOriginInPicture(*w);
    BitBlt(dc, 0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top, w->windowBuffer, origin.x, origin.y,
           SRCCOPY);
}

void SkinEngine::PaintFrame(std::int32_t windowPosition, Graphics& graphics) {
    SkinnedWindow* w = SkinnedWindowAt(windowPosition);
    if (!w) return;
    const RECT client = PictureRectOf(*w);
    const float width = static_cast<float>(client.right), height = static_cast<float>(client.bottom);
    // Two outlines one line apart, a line being one pixel at 96 DPI and a
    // whole number of pixels at any other, so the frame stays sharp.
    const std::int32_t line = Scale(1, w->dpi);
    auto outline = [&](std::int32_t lines, std::int32_t corner, std::uint32_t colour) {
        // The pen is centred on the path: half a line in from the edge.
        const float inset = static_cast<float>(lines * line) + (line - 1) / 2.0f;
        const float shrink = static_cast<float>(line + 2 * lines * line);
        GraphicsPath path;
        path.CreatePath(0);
        RoundedRectPath(path, inset, inset, width - shrink, height - shrink, Scale(corner, w->dpi));
        Pen pen;
        pen.CreatePen1(colour, static_cast<float>(line), 0);
        graphics.DrawPath(pen, path);
        pen.DeletePen();
        path.DeletePath();
    };
    outline(0, 7, 0xB4000000);
    outline(1, 6, 0xB4FFFFFF);
}
