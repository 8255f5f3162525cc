// Translucent components: labels, picture boxes and other controls that fill
// their background with one flat colour. The control paints as usual; its
// pixels are then laid over a snapshot of the window picture, leaving out the
// key colour, so the flat background disappears and the window shows through.
#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <optional>
#include <string>

#include "skin/core/window_props.h"
#include "skin/controls/framework.h"
#include "skin/core/background_snapshot.h"
#include "skin/core/gdi_handles.h"
#include "skin/core/paint_routines.h"
#include "skin/core/registry.h"
#include "skin/core/skin_engine.h"
#include "skin/core/skin_state.h"
#include "skin/core/window_helpers.h"

namespace {

LRESULT CALLBACK ComponentWindowProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

struct ComponentRef {
    std::int32_t window = 0;
    std::int32_t position = 0;
};

ComponentRecord* ComponentAt(const ComponentRef& ref, HWND control) {
    SkinnedWindow* w = SkinnedWindowAt(ref.window);
    ComponentRecord* e = w ? w->Components.At(ref.position) : nullptr;
    return e && e->hwnd == control ? e : nullptr;
}

// The entry registered for the same control before `ref`, if any.
ComponentRef EarlierEntry(const ComponentRef& ref, HWND control) {
    SkinnedWindow* w = SkinnedWindowAt(ref.window);
    if (!w) return {};
    for (std::int32_t i = ref.position - 1; i >= 1; --i)
        if (w->Components[i].hwnd == control) return ComponentRef{ref.window, i};
    return {};
}

LRESULT HandleComponent(HWND control, const ComponentRef& ref, UINT message, WPARAM wParam, LPARAM lParam);

// The procedure the entry replaced. A control registered twice has this
// procedure as the replaced one of its second entry; that call goes to the
// handling of the first entry, not round in a circle through the properties
// both entries share.
LRESULT CallPrevious(HWND control, const ComponentRef& ref, UINT message, WPARAM wParam, LPARAM lParam) {
    const ComponentRecord* entry = ComponentAt(ref, control);
    auto previous = entry ? entry->previousProc : ReadWindowPropAs<WNDPROC>(control, kPropComponentPreviousProc);
    if (previous == ComponentWindowProc) {
        const ComponentRef earlier = EarlierEntry(ref, control);
        if (earlier.position) return HandleComponent(control, earlier, message, wParam, lParam);
        previous = nullptr;
    }
    return CallPreviousProc(previous, control, message, wParam, lParam);
}

// A rich edit of either form: a Unicode program makes the wide class.
bool IsRichEdit(HWND control) {
    const std::string cls = ClassNameOf(control);
    return cls == "RichEdit20A" || cls == "RichEdit20W";
}

bool PaintsVeiled(HWND control) {
    static const char* const kVeiledClasses[] = {MONTHCAL_CLASSA, WC_TABCONTROLA, TOOLBARCLASSNAMEA,
                                                 STATUSCLASSNAMEA, "Button", TRACKBAR_CLASSA};
    const std::string cls = ClassNameOf(control);
    for (const char* name : kVeiledClasses)
        if (lstrcmpiA(cls.c_str(), name) == 0) return true;
    return false;
}

// A client-sized canvas the control paints into, filled with the key colour
// first: whatever stays in that colour is left out when it is merged.
// It releases itself: the bitmap is selected out, then the DC and the
// bitmap are deleted (members go in reverse order).
struct KeyCanvas {
    UniqueBitmap bitmap;
    MemoryDc dc;
    std::optional<SelectedObject> selected;
    std::uint32_t* bits = nullptr;
    std::int32_t width = 0, height = 0;
};

bool OpenKeyCanvas(KeyCanvas& canvas, std::int32_t width, std::int32_t height, COLORREF key) {
    void* bits = nullptr;
    canvas.bitmap.reset(NewArgbBitmap(width, height, &bits));
    if (!canvas.bitmap) return false;
    canvas.dc.reset(CreateCompatibleDC(nullptr));
    canvas.selected.emplace(canvas.dc.get(), canvas.bitmap.get());
    canvas.bits = static_cast<std::uint32_t*>(bits);
    canvas.width = width;
    canvas.height = height;
    const RECT all{0, 0, width, height};
    const UniqueBrush fill(CreateSolidBrush(key));
    FillRect(canvas.dc.get(), &all, fill.get());
    GdiFlush();
    return true;
}

// What the control left on the canvas: whether it painted anything at all,
// and whether the key colour still shows somewhere within `area` (client
// coordinates), where the picture behind must show through. One pass.
struct CanvasCoverage {
    bool painted = false;
    bool keyWithinArea = false;
};

CanvasCoverage ReadCoverage(const KeyCanvas& canvas, COLORREF key, const RECT& area) {
    GdiFlush();
    const std::uint32_t keyPixel = (GetRValue(key) << 16) | (GetGValue(key) << 8) | GetBValue(key);
    CanvasCoverage coverage;
    for (std::int32_t y = 0; y < canvas.height; ++y) {
        const std::uint32_t* row = canvas.bits + static_cast<std::size_t>(y) * static_cast<std::size_t>(canvas.width);
        const bool rowInArea = y >= area.top && y < area.bottom;
        for (std::int32_t x = 0; x < canvas.width; ++x) {
            if ((row[x] & 0xFFFFFF) != keyPixel) coverage.painted = true;
            else if (rowInArea && x >= area.left && x < area.right) coverage.keyWithinArea = true;
            if (coverage.painted && coverage.keyWithinArea) return coverage;
        }
    }
    return coverage;
}

// Veiled path: the control paints onto the window picture behind it; its
// key-coloured pixels are replaced by that picture under the white veil.
LRESULT PaintVeiled(HWND control, const ComponentRef& ref, COLORREF key, WPARAM wParam, LPARAM lParam) {
    // Snapshots are taken in window coordinates: a border puts the client
    // area off the window's corner.
    const RECT client = ClientRectInWindow(control);
    const std::int32_t w = client.right - client.left, h = client.bottom - client.top;
    const SnapshotDc snapshot = TakeBackgroundSnapshot(control, client);
    if (!snapshot) return CallPrevious(control, ref, WM_PAINT, wParam, lParam);
    const PaintDc screen(control);
    const LRESULT result = CallPrevious(control, ref, WM_PAINT, reinterpret_cast<WPARAM>(snapshot.get()), 0);
    // The control's own paint is the program's code, which may move or
    // close windows: the place is found again after it.
    if (SnapshotDc veil = VeiledClientBackground(control)) {
        TransparentBlt(veil.get(), 0, 0, w, h, snapshot.get(), 0, 0, w, h, key);
        BitBlt(screen.get(), 0, 0, w, h, veil.get(), 0, 0, SRCCOPY);
    }
    return result;
}

// Plain path. A control that honours the DC in wParam paints onto the key
// canvas and leaves its update region alone; one that ignores it paints on
// the screen through BeginPaint. Either way its pixels, less the key colour,
// go over the window picture behind it.
LRESULT PaintPlain(HWND control, const ComponentRef& ref, COLORREF key, WPARAM wParam, LPARAM lParam) {
    RECT update{};
    if (!GetUpdateRect(control, &update, FALSE) || IsRectEmpty(&update))
        return CallPrevious(control, ref, WM_PAINT, wParam, lParam);
    const RECT client = ClientRectOf(control);
    KeyCanvas drawn;
    if (!OpenKeyCanvas(drawn, client.right, client.bottom, key))
        return CallPrevious(control, ref, WM_PAINT, wParam, lParam);
    const LRESULT result = CallPrevious(control, ref, WM_PAINT, reinterpret_cast<WPARAM>(drawn.dc.get()), 0);
    RECT left{};
    const bool stillPending = GetUpdateRect(control, &left, FALSE) != 0;
    const CanvasCoverage coverage = ReadCoverage(drawn, key, update);
    const bool onCanvas = stillPending || coverage.painted;
    if (stillPending) ValidateRect(control, nullptr);

    const std::int32_t w = update.right - update.left, h = update.bottom - update.top;
    {
        // Children keep their pixels: the merged picture goes around them,
        // so they need no repaint after it.
        const WindowDc screen(control, DCX_CACHE | DCX_CLIPCHILDREN | DCX_CLIPSIBLINGS);
        HDC source = onCanvas ? drawn.dc.get() : screen.get();
        // The update rectangle is in client coordinates, the snapshot's in
        // window ones.
        const RECT inClient = ClientRectInWindow(control);
        RECT behind = update;
        OffsetRect(&behind, inClient.left, inClient.top);
        if (onCanvas && !coverage.keyWithinArea) {
            // The control covered all of it (a label fills its ground with
            // the picture's own brush): nothing of the picture behind shows
            // through, and no snapshot of it is needed.
            BitBlt(screen.get(), update.left, update.top, w, h, drawn.dc.get(), update.left, update.top, SRCCOPY);
        } else if (const SnapshotDc snapshot = TakeBackgroundSnapshot(control, behind)) {
            TransparentBlt(snapshot.get(), 0, 0, w, h, source, update.left, update.top, w, h, key);
            BitBlt(screen.get(), update.left, update.top, w, h, snapshot.get(), 0, 0, SRCCOPY);
        } else if (onCanvas) {
            BitBlt(screen.get(), update.left, update.top, w, h, drawn.dc.get(), update.left, update.top, SRCCOPY);
        }
    }
    // A control that painted on the screen itself may have painted over its
    // children.
    if (!onCanvas) InvalidateVisibleChildren(control);
    return result;
}

LRESULT HandleComponent(HWND control, const ComponentRef& ref, UINT message, WPARAM wParam, LPARAM lParam) {
    const ComponentRecord* entry = ComponentAt(ref, control);
    if (!entry) return CallPrevious(control, ref, message, wParam, lParam);
    switch (message) {
    case WM_MOVE:
        if (ControlsTranslucent) InvalidateRect(control, nullptr, FALSE);
        break;
    case WM_ERASEBKGND:
        if (ControlsTranslucent) {
            SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
            return 1;
        }
        break;
    case WM_PAINT:
        if (!SkinControls) break;
        return PaintsVeiled(control) ? PaintVeiled(control, ref, entry->keyColour, wParam, lParam)
                                     : PaintPlain(control, ref, entry->keyColour, wParam, lParam);
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (IsRichEdit(control)) InvalidateRect(control, nullptr, FALSE);
        break;
    default:
        break;
    }
    return CallPrevious(control, ref, message, wParam, lParam);
}

LRESULT CALLBACK ComponentWindowProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    const ComponentRef ref{static_cast<std::int32_t>(GetIntProp(control, kPropComponentWindow)),
                           static_cast<std::int32_t>(GetIntProp(control, kPropComponentPosition))};
    return HandleComponent(control, ref, message, wParam, lParam);
}

}  // namespace

void SkinEngine::MakeComponentTranslucent(HWND control, OptColour keyColour, OptColour tintColour, OptInt tintAlpha) {
    const std::int32_t windowPosition = FindSkinnedAncestor(control);
    SkinnedWindow* window = SkinnedWindowAt(windowPosition);
    if (!window || !control) return;
    const std::int32_t position =
        window->Components.Register([](const ComponentRecord& r) { return r.hwnd == nullptr; });
    ComponentRecord& entry = window->Components[position];
    entry.hwnd = control;
    entry.keyColour = keyColour.value_or(GetSysColor(COLOR_BTNFACE));
    entry.previousProc = SubclassKeepingForm(control, ComponentWindowProc);
    SetIntProp(control, kPropComponentPosition, position);
    SetIntProp(control, kPropComponentWindow, windowPosition);
    SetIntProp(control, kPropComponentPreviousProc, reinterpret_cast<std::intptr_t>(entry.previousProc));
    // Controls inside it are skinned and coloured as in any container; the
    // component keeps painting itself.
    if (FindWindowExA(control, nullptr, nullptr, nullptr))
        MakeContainerTranslucent(control, 0, tintColour.value_or(0), tintAlpha.value_or(0), std::nullopt);
}

void SkinEngine::SetControlTextColour(HWND control, COLORREF colour) {
    if (!control) return;
    HWND target = control;
    if (ClassNameOf(control) == "ComboBox") {
        target = FindWindowExA(control, nullptr, "Edit", nullptr);
        if (!target) return;
    }
    SetIntProp(target, kPropTextColour, static_cast<std::intptr_t>(colour));
}
