#include "skin/core/background_snapshot.h"

#include <cstdlib>
#include <cstring>

#include "gdiplus/gdiplus_layer.h"
#include "skin/core/colours.h"
#include "skin/core/gdi_handles.h"
#include "skin/core/lookup_counts.h"
#include "skin/core/paint_routines.h"
#include "skin/core/registry.h"
#include "skin/core/skin_state.h"
#include "skin/core/window_props.h"

namespace {

RECT WindowRectOf(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

RECT OffsetBy(RECT r, const RECT& origin) {
    OffsetRect(&r, -origin.left, -origin.top);
    return r;
}

// Lays a container's tint over the snapshot: a rounded shape below a group
// box's title line, the whole rectangle otherwise.
void FillTint(HDC dc, const PlaceTint& tint, const RECT& rect) {
    const std::int32_t w = rect.right - rect.left, h = rect.bottom - rect.top;
    Graphics graphics;
    graphics.CreateFromHDC(dc);
    SolidBrush brush;
    brush.CreateSolidFill(ColourToArgb(tint.colour, tint.alpha, true));
    GraphicsPath path;
    path.CreatePath(0);
    if (tint.groupBoxShape) {
        // The shape belongs to the whole group box; a snapshot of part of it
        // shows the matching part of the shape.
        RECT client{};
        GetClientRect(tint.container, &client);
        RoundedRectPath(path, static_cast<float>(-rect.left), static_cast<float>(5 - rect.top),
                        static_cast<float>(client.right), static_cast<float>(client.bottom - 6), 5);
    } else {
        path.AddPathLine(0, 0, static_cast<float>(w), 0);
        path.AddPathLine(static_cast<float>(w), 0, static_cast<float>(w), static_cast<float>(h));
        path.AddPathLine(static_cast<float>(w), static_cast<float>(h), 0, static_cast<float>(h));
        path.ClosePathFigure();
    }
    graphics.FillPath(brush, path);
}

// Notes container `position` of `window` as the place's tint when it has
// one; `shaped`: a group box's tint keeps the group box's shape.
void TakeTint(ControlPlace& place, const SkinnedWindow* window, std::int32_t position, bool shaped) {
    const ContainerRecord* c = window && position >= 1 ? window->Containers.At(position) : nullptr;
    if (!c || c->tintColour == 0) return;
    place.tinted = true;
    place.tint = PlaceTint{c->hwnd, c->tintColour, c->tintAlpha, shaped && c->isGroupBox != 0};
}

POINT TopLeft(const RECT& r) { return POINT{r.left, r.top}; }

void FillWithGdiplus(HDC dc, Gdiplus::ARGB colour, std::int32_t width, std::int32_t height) {
    Graphics graphics;
    graphics.CreateFromHDC(dc);
    SolidBrush brush;
    brush.CreateSolidFill(colour);
    graphics.FillRectangle(brush, 0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
}

// What a GDI+ fill of one colour makes of each value of an opaque pixel's
// blue, green and red, learnt once from GDI+ itself on a ramp of all 256
// greys. A fill blends every pixel and channel on its own, so the table
// gives exactly the pixels the fill would.
struct FillTable {
    Gdiplus::ARGB colour = 0;
    bool ready = false;
    std::uint8_t channel[3][256] = {};  // blue, green, red
};
FillTable fillTable;

const FillTable* FillTableFor(Gdiplus::ARGB colour) {
    FillTable& t = fillTable;
    if (t.ready && t.colour == colour) return &t;
    t.ready = false;
    void* bits = nullptr;
    UniqueBitmap ramp(NewArgbBitmap(256, 1, &bits));
    MemoryDc dc(CreateCompatibleDC(nullptr));
    if (!ramp || !dc || !bits) return nullptr;
    auto* pixel = static_cast<std::uint32_t*>(bits);
    for (std::uint32_t i = 0; i < 256; ++i) pixel[i] = 0xFF000000u | i << 16 | i << 8 | i;
    {
        SelectedObject selected(dc.get(), ramp.get());
        FillWithGdiplus(dc.get(), colour, 256, 1);
        GdiFlush();
    }
    for (std::uint32_t i = 0; i < 256; ++i) {
        if (pixel[i] >> 24 != 0xFF) return nullptr;  // not a plain blend: no table
        for (int c = 0; c < 3; ++c) t.channel[c][i] = static_cast<std::uint8_t>(pixel[i] >> (8 * c));
    }
    t.colour = colour;
    t.ready = true;
    return &t;
}

}  // namespace

void LayVeil(HDC dc, std::int32_t width, std::int32_t height) {
    const Gdiplus::ARGB colour = ColourToArgb(kVeilColour, ControlAlpha, true);
    // A large control's ground is veiled on every paint; GDI+ takes long
    // over that, the table does the same in one pass over the pixels.
    DIBSECTION section{};
    HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
    const bool pixelsAtHand = bitmap && GetObjectA(bitmap, sizeof section, &section) == sizeof section &&
                              section.dsBm.bmBits && section.dsBm.bmBitsPixel == 32 &&
                              width <= section.dsBm.bmWidth && height <= std::abs(section.dsBm.bmHeight);
    const FillTable* table = pixelsAtHand ? FillTableFor(colour) : nullptr;
    if (table) {
        GdiFlush();
        auto* base = static_cast<std::uint8_t*>(section.dsBm.bmBits);
        auto row = [&](std::int32_t y) {
            return reinterpret_cast<std::uint32_t*>(base + static_cast<std::size_t>(y) * section.dsBm.bmWidthBytes);
        };
        bool opaque = true;
        for (std::int32_t y = 0; y < height && opaque; ++y) {
            const std::uint32_t* p = row(y);
            for (std::int32_t x = 0; x < width; ++x) opaque &= p[x] >= 0xFF000000u;
        }
        if (opaque) {
            for (std::int32_t y = 0; y < height; ++y) {
                std::uint32_t* p = row(y);
                for (std::int32_t x = 0; x < width; ++x) {
                    const std::uint32_t v = p[x];
                    p[x] = 0xFF000000u | std::uint32_t{table->channel[2][v >> 16 & 0xFF]} << 16 |
                           std::uint32_t{table->channel[1][v >> 8 & 0xFF]} << 8 | table->channel[0][v & 0xFF];
                }
            }
            return;
        }
    }
    FillWithGdiplus(dc, colour, width, height);
}

ControlLocation LocateControl(HWND control, bool useMarks) {
    CountPlaceStep();
    ControlLocation where;
    if (useMarks && GetIntProp(control, kPropKeepsOwnPicture) == 1) {
        where.marked = control;
        return where;
    }
    if (std::int32_t self = FindSkinnedWindow(control)) {
        where.onWindow = true;
        where.window = self;
        return where;
    }
    for (HWND h = GetParent(control); h; h = GetParent(h)) {
        CountRegistryLookup();
        if (useMarks && GetIntProp(h, kPropKeepsOwnPicture) == 1) {
            where.marked = h;
            return where;
        }
        for (std::int32_t j = 1; j <= SkinRegistry.Count(); ++j) {
            if (SkinRegistry[j].hwnd == h) {
                where.onWindow = true;
                where.window = j;
                return where;
            }
            if (std::int32_t k = FindContainer(j, h)) {
                if (useMarks && ReadWindowProp(h, kPropOwnPictureWindow) != 0) {
                    where.marked = ReadWindowPropAs<HWND>(h, kPropOwnPictureWindow);
                } else {
                    where.window = j;
                    where.container = k;
                }
                return where;
            }
        }
    }
    return where;
}

RECT RectInSkinnedWindow(HWND control) {
    CountPlaceStep();
    if (FindSkinnedWindow(control)) return RECT{};
    const SkinnedWindow* w = SkinnedWindowAt(FindSkinnedAncestor(control));
    if (!w) return RECT{};
    return OffsetBy(WindowRectOf(control), WindowRectOf(w->hwnd));
}

RECT RectInWindow(HWND window, HWND control) {
    CountPlaceStep();
    return OffsetBy(WindowRectOf(control), WindowRectOf(window));
}

RECT RectInRoot(HWND control) {
    CountPlaceStep();
    return RectInWindow(GetAncestor(control, GA_ROOT), control);
}

RECT ClientRectInWindow(HWND control) {
    CountPlaceStep();
    const RECT outer = WindowRectOf(control);
    RECT client{};
    GetClientRect(control, &client);
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    const std::int32_t ww = outer.right - outer.left, wh = outer.bottom - outer.top;
    const std::int32_t cw = client.right, ch = client.bottom;
    auto half = [](std::int32_t v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); };  // floor
    const std::int32_t x = half(ww - cw - ((style & WS_VSCROLL) ? 17 : 0));
    const std::int32_t y = half(wh - ch - ((style & WS_HSCROLL) ? 17 : 0));
    return RECT{x, y, x + cw, y + ch};
}

std::int32_t FindTintedContainerAbove(std::int32_t windowPosition, HWND control, HWND stopWindow) {
    CountPlaceStep();
    SkinnedWindow* w = SkinnedWindowAt(windowPosition);
    if (!w) return 0;
    for (HWND h = GetParent(control); h && h != stopWindow; h = GetParent(h)) {
        const std::int32_t k = FindContainer(windowPosition, h);
        if (k && w->Containers[k].enabled) return k;
    }
    return 0;
}

ControlPlace PlaceOfControl(HWND control) {
    CountPlaceStep();
    CountPlace();
    ControlPlace place;
    const ControlLocation where = LocateControl(control, true);
    // The nearest skinned window above the control, looked up once when a
    // branch needs it.
    std::int32_t ancestor = -1;
    auto nearestSkinned = [&] {
        if (ancestor < 0) ancestor = FindSkinnedAncestor(control);
        return ancestor;
    };
    const SkinnedWindow* window = nullptr;
    if (where.onWindow) {
        window = SkinnedWindowAt(where.window);
        place.found = true;
        place.window = where.window;
        // The first skinned window above the control is the one it lies on.
        if (window && window->hwnd != control) ancestor = where.window;
        // The skinned window itself starts at its picture's corner; a control
        // on it lies where its window rectangle lies in the window's.
        if (window && window->hwnd != control) place.origin = TopLeft(RectInWindow(window->hwnd, control));
        place.picture = window ? window->windowBuffer : nullptr;
        // A container that is itself painting shows its own tint, shaped.
        if (window) TakeTint(place, window, FindContainer(where.window, control), true);
    } else if (where.marked) {
        HWND m = where.marked;
        place.found = true;
        place.window = nearestSkinned();
        window = SkinnedWindowAt(place.window);
        if (m == control) {
            if (HWND owner = ReadWindowPropAs<HWND>(control, kPropOwnPictureWindow)) {
                place.picture = ReadWindowPropAs<HDC>(owner, kPropOwnPictureDc);
                place.origin = TopLeft(RectInWindow(owner, control));
            } else {
                place.picture = window ? window->windowBuffer : nullptr;
                place.origin = TopLeft(RectInRoot(control));
            }
        } else {
            place.picture = ReadWindowPropAs<HDC>(m, kPropOwnPictureDc);
            place.origin = TopLeft(RectInWindow(m, control));
            if (window) {
                if (std::int32_t k = FindContainer(place.window, control))
                    TakeTint(place, window, k, true);
                else if (std::int32_t above = FindTintedContainerAbove(place.window, control, m))
                    TakeTint(place, window, above, false);
            }
        }
    } else {
        // No skinned window lies between a control and the container it
        // was found in (it would have been found first), and a container
        // belongs to the first skinned window above it.
        if (where.window) ancestor = where.window;
        place.window = nearestSkinned();
        window = SkinnedWindowAt(place.window);
        if (!window) return ControlPlace{};
        place.found = true;
        place.picture = window->windowBuffer;
        place.origin = TopLeft(RectInRoot(control));
        // A container inside another shows its own tint, in its own shape.
        const std::int32_t own = FindContainer(place.window, control);
        TakeTint(place, window, own ? own : where.container, own != 0);
    }
    // A window being resized live repaints every control at every step.
    const SkinnedWindow* resized = window;
    if (place.window != nearestSkinned()) resized = SkinnedWindowAt(nearestSkinned());
    place.liveResize = resized && resized->liveResize;
    return place;
}

HDC BackgroundSnapshot(const ControlPlace& place, const RECT& rect) {
    CountPlaceStep();
    if (!place.found) return nullptr;
    const std::int32_t w = rect.right - rect.left, h = rect.bottom - rect.top;
    // A zero-filled 32-bit DIB section, as GDI+ would hand one out for a
    // blank ARGB bitmap, without building and converting a GDI+ bitmap on
    // every paint of every control; a spare of the same size when one is
    // kept, cleared.
    HDC dc = nullptr;
    if (const MemoryDcEntry spare = TakeSpareMemoryDc(w, h); spare.dc) {
        dc = spare.dc;
        GdiFlush();
        std::memset(spare.pixels, 0, static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    } else {
        void* pixels = nullptr;
        HBITMAP bitmap = NewArgbBitmap(w, h, &pixels);
        dc = CreateCompatibleDC(nullptr);
        HGDIOBJ previous = SelectObject(dc, bitmap);
        AddSnapshotMemoryDc(dc, bitmap, previous, static_cast<std::uint32_t*>(pixels), w, h);
    }
    if (place.picture) BitBlt(dc, 0, 0, w, h, place.picture, place.origin.x + rect.left, place.origin.y + rect.top, SRCCOPY);
    if (place.tinted) FillTint(dc, place.tint, rect);
    return dc;
}

void SnapshotDc::reset() {
    if (dc_) GiveBackMemoryDc(dc_);
    dc_ = nullptr;
}

HBITMAP CopyDcToBitmap(SnapshotDc snapshot, std::int32_t width, std::int32_t height) {
    HDC dc = snapshot.get();
    MemoryDc copyDc(CreateCompatibleDC(dc));
    UniqueBitmap bitmap(CreateCompatibleBitmap(dc, width, height));
    {
        SelectedObject selected(copyDc.get(), bitmap.get());
        BitBlt(copyDc.get(), 0, 0, width, height, dc, 0, 0, SRCCOPY);
    }
    return bitmap.release();
}

std::string ClassNameOf(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return WideToText(name);
}

bool IsOwnerDrawListBox(HWND window) {
    if (ClassNameOf(window) != "ListBox") return false;
    return (GetWindowLongW(window, GWL_STYLE) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

bool IsAutoRadioButton(HWND window) {
    return (GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
}
