#include "skin/controls/framework.h"

#include "skin/core/background_snapshot.h"
#include "skin/core/colours.h"
#include "skin/core/dpi.h"
#include "skin/core/gdi_handles.h"
#include "skin/core/paint_routines.h"
#include "skin/core/skin_font.h"
#include "skin/core/window_props.h"

namespace {

struct FamilyTable {
    const FamilySetup* setups = nullptr;
    std::size_t count = 0;
};
FamilyTable familyTable;

}  // namespace

void SetFamilySetups(const FamilySetup* setups, std::size_t count) { familyTable = FamilyTable{setups, count}; }

void SkinChildControls(std::int32_t windowPosition, HWND parent) {
    for (std::size_t i = 0; i < familyTable.count; ++i) familyTable.setups[i](windowPosition, parent);
}

ControlFont ControlFontFromLogFont(HDC dc, const LOGFONTW& logFont) {
    ControlFont result;
    result.face = WideToText(logFont.lfFaceName);
    // A negative height is the em height itself; zero or a positive one
    // names the cell height, which holds the internal leading as well, so
    // the em height is read from the metrics of the font as selected.
    std::int32_t em = logFont.lfHeight < 0 ? -logFont.lfHeight : 0;
    TEXTMETRICW metrics{};
    if (em == 0 && GetTextMetricsW(dc, &metrics)) em = metrics.tmHeight - metrics.tmInternalLeading;
    result.size = em > 0 ? em : 12;
    result.style = (logFont.lfWeight >= FW_BOLD ? 1 : 0) | (logFont.lfItalic ? 2 : 0) | (logFont.lfUnderline ? 4 : 0) |
                   (logFont.lfStrikeOut ? 8 : 0);
    return result;
}

ControlFont ReadControlFont(HWND control) {
    ControlFont result;
    HFONT hfont = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    WindowDc controlDc(control);
    HDC dc = controlDc.get();
    // A fresh DC holds the system font: the control's own goes in, so that
    // GDI+ and the metrics below read the font the control draws with.
    SelectedObject controlFont(dc, hfont);
    // The wide form: a face named in characters the ANSI code page lacks
    // ("宋体" on 1252) keeps its name.
    LOGFONTW logFont{};
    const bool haveLogFont = hfont && GetObjectW(hfont, sizeof logFont, &logFont) == sizeof logFont;
    Font font;
    bool made = haveLogFont ? font.CreateFontFromLogfontW(dc, &logFont) : font.CreateFontFromDC(dc);
    if (!made && haveLogFont) made = font.CreateFontFromDC(dc);
    if (made) {
        // The family is a reference of its own the wrapper does not give
        // back: it is deleted here, once its name is read.
        FontFamily family;
        if (font.GetFamily(family)) {
            result.face = family.GetFamilyName();
            family.DeleteFontFamily();
        }
        result.size = static_cast<std::int32_t>(font.GetFontSize());
        result.style = font.GetFontStyle();
    } else if (haveLogFont) {
        // GDI+ takes only TrueType faces; keep the control's face, size and
        // style so the painters' own font creation can fall back from there.
        result = ControlFontFromLogFont(dc, logFont);
        result.gdiOnly = true;
    } else {
        result.size = 12;
        result.style = 0;
        result.gdiOnly = true;
    }
    if (result.face.empty()) result.face = ResolveFontFace("宋体");
    // Without a font of its own a control draws in the system font, which
    // GDI+ can only approximate.
    if (!hfont) result.gdiOnly = true;
    return result;
}

SnapshotDc VeiledClientBackground(const ControlPlace& place, HWND control) {
    const RECT area = ClientRectInWindow(control);
    SnapshotDc snapshot = TakeBackgroundSnapshot(place, area);
    if (!snapshot) return snapshot;
    LayVeil(snapshot.get(), area.right - area.left, area.bottom - area.top);
    return snapshot;
}

namespace {
std::vector<WNDPROC>& FamilyProcedures() {
    static std::vector<WNDPROC> procedures;
    return procedures;
}
}  // namespace

void NoteFamilyProcedure(WNDPROC procedure) {
    if (!IsFamilyProcedure(procedure)) FamilyProcedures().push_back(procedure);
}

bool IsFamilyProcedure(WNDPROC procedure) {
    for (WNDPROC known : FamilyProcedures())
        if (known == procedure) return true;
    return false;
}

LRESULT PassOn(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    auto previous = ReadWindowPropAs<WNDPROC>(control, kPropPreviousProc);
    if (!previous || IsFamilyProcedure(previous)) return DefaultWindowProc(control, message, wParam, lParam);
    return CallPreviousProc(previous, control, message, wParam, lParam);
}

bool TrackHoverMove(SkinnedWindow& window, HWND control, ControlFamily family) {
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, control, 0};
    TrackMouseEvent(&track);
    window.pointerIndex = static_cast<std::int32_t>(GetIntProp(control, kPropListPosition));
    const bool repaint = window.hotIndex != window.pointerIndex || window.hotFamily != family;
    window.hotIndex = window.pointerIndex;
    window.hotFamily = family;
    return repaint;
}

void TrackHoverLeave(SkinnedWindow& window) { window.hotIndex = 0; }

void DrawStateFrame(Graphics& g, std::int32_t width, std::int32_t height, bool focus, bool hot,
                    std::uint32_t neutral) {
    constexpr std::int32_t kHoverAlpha = 120;
    constexpr std::int32_t kFocusInnerAlpha = 150;
    Pen pen;
    if (focus) {
        pen.CreatePen1(ColourToArgb(ThemeColour, 255, true), 1.0f);
        g.DrawRectangleI(pen, 0, 0, width - 1, height - 1);
        Pen inner;
        inner.CreatePen1(ColourToArgb(ThemeColour, kFocusInnerAlpha, true), 1.0f);
        g.DrawRectangleI(inner, 1, 1, width - 3, height - 3);
    } else {
        pen.CreatePen1(hot ? ColourToArgb(ThemeColour, kHoverAlpha, true) : neutral, 1.0f);
        g.DrawRectangleI(pen, 0, 0, width - 1, height - 1);
    }
}

bool FocusCuesHidden(HWND control) { return (SendMessageW(control, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) != 0; }

bool FocusCuesShown(HWND control) { return control && GetFocus() == control && !FocusCuesHidden(control); }

void DrawFocusRing(Graphics& g, float x, float y, float w, float h, std::int32_t dpi) {
    if (w < 2 || h < 2) return;
    GraphicsPath ring;
    ring.CreatePath();
    RoundedRectPath(ring, x, y, w - 1, h - 1, Scale(3, dpi));
    Pen pen;
    pen.CreatePen1(ColourToArgb(ThemeColour, 255, true), static_cast<float>(Scale(1, dpi)));
    pen.SetPenDashStyle(Gdiplus::DashStyleDot);
    g.DrawPath(pen, ring);
}

bool InLiveResize(HWND control) {
    const SkinnedWindow* w = SkinnedWindowAt(FindSkinnedAncestor(control));
    return w && w->liveResize;
}

PictureKey SettingsPictureKey(HWND control) {
    PictureKey key;
    key.Add(ThemeColour).Add(ControlAlpha).Add(ControlsTranslucent).Add(TrackbarFrame).Add(WindowDpi(control));
    return key;
}

bool BeginControlPaint(const ControlPlace& place, HWND control, const RECT& area, ControlCanvas& canvas,
                       const PictureKey* key) {
    canvas.width = area.right - area.left;
    canvas.height = area.bottom - area.top;
    canvas.control = control;
    canvas.area = area;
    canvas.snapshot = TakeBackgroundSnapshot(place, area);
    if (canvas.snapshot && key && PictureMemoEnabled && !place.liveResize) {
        PictureKey whole = *key;
        if (AddSnapshotPixels(whole, canvas.snapshot.get(), canvas.width, canvas.height)) {
            canvas.key = whole.value();
            canvas.keyed = true;
            if (RecallPicture(control, area, canvas.key, canvas.snapshot.get())) {
                canvas.recalled = true;
                return true;
            }
            canvas.under = SnapshotPixels(canvas.snapshot.get(), canvas.width, canvas.height);
        }
    }
    if (canvas.snapshot && canvas.graphics.CreateFromHDC(canvas.snapshot.get())) return true;
    // Nothing to paint on: give the snapshot back now.
    canvas.snapshot.reset();
    return false;
}

void ControlCanvas::CopyTo(HDC target, std::int32_t x, std::int32_t y) const {
    if (snapshot && target) BitBlt(target, x, y, width, height, snapshot.get(), 0, 0, SRCCOPY);
}

void ControlCanvas::Keep() {
    if (!keyed || recalled || !snapshot) return;
    graphics.DeleteGraphics();  // the drawing reaches the snapshot first
    KeepPicture(control, area, key, snapshot.get(), under);
}

std::vector<RECT> RingBands(const RECT& whole, const RECT& inner) {
    RECT box{};
    if (!IntersectRect(&box, &whole, &inner)) return {whole};
    const RECT candidates[] = {{whole.left, whole.top, whole.right, box.top},
                               {whole.left, box.bottom, whole.right, whole.bottom},
                               {whole.left, box.top, box.left, box.bottom},
                               {box.right, box.top, whole.right, box.bottom}};
    std::vector<RECT> bands;
    for (const RECT& r : candidates)
        if (r.right > r.left && r.bottom > r.top) bands.push_back(r);
    return bands;
}

void PaintFrameRing(HWND control, const RECT& inner, bool keyed, const std::function<void(Graphics&)>& border,
                    const PictureKey* key) {
    // Below this many pixels inside the ring, one canvas with the inner box
    // clipped out costs less than a canvas for each band.
    constexpr std::int64_t kBandedInnerArea = 256 * 256;
    RECT outer{};
    GetWindowRect(control, &outer);
    const RECT whole{0, 0, outer.right - outer.left, outer.bottom - outer.top};
    RECT box{};
    IntersectRect(&box, &whole, &inner);
    const std::int64_t innerArea = std::int64_t{box.right - box.left} * (box.bottom - box.top);
    const std::vector<RECT> bands = innerArea < kBandedInnerArea ? std::vector<RECT>{whole} : RingBands(whole, inner);

    const WindowDc screen(control, WindowDc::Whole);
    ExcludeClipRect(screen.get(), inner.left, inner.top, inner.right, inner.bottom);
    const ControlPlace place = PlaceOfControl(control);
    for (const RECT& band : bands) {
        ControlCanvas canvas;
        if (!BeginControlPaint(place, control, band, canvas, key)) return;
        if (!canvas.recalled) {
            Graphics& g = canvas.graphics;
            // The ground covers the whole canvas: what lies inside the inner
            // box is left out of the copy to the window.
            if (ControlsTranslucent) LayVeil(canvas.snapshot.get(), canvas.width, canvas.height);
            else g.GraphicsClear(0xFFFFFFFF);
            // Drawn in window coordinates; each band shows its part.
            g.TranslateWorldTransform(static_cast<float>(-band.left), static_cast<float>(-band.top));
            border(g);
            canvas.Keep();
            g.DeleteGraphics();  // the drawing reaches the snapshot before it is copied
        }
        if (keyed)
            TransparentBlt(screen.get(), band.left, band.top, canvas.width, canvas.height, canvas.snapshot.get(), 0,
                           0, canvas.width, canvas.height, kKeyColour);
        else
            canvas.CopyTo(screen.get(), band.left, band.top);
    }
}

bool BeginWholeControlPaint(HWND control, ControlCanvas& canvas, const PictureKey* key) {
    RECT bounds{};
    GetWindowRect(control, &bounds);
    const RECT area{0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top};
    if (area.right <= 0 || area.bottom <= 0) return false;
    return BeginControlPaint(control, area, canvas, key);
}
