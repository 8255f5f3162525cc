// Up-down controls: a translucent rounded body split into two rounded
// halves, each with its arrow glyph; the half under the pointer is lit in
// the theme colour and darker while pressed.
#include "skin/core/window_props.h"
#include "skin/controls/updowns.h"

#include <commctrl.h>

#include "skin/core/embedded_assets.h"
#include "skin/core/gdi_handles.h"
#include "skin/core/colours.h"
#include "skin/core/dpi.h"
#include "skin/core/paint_routines.h"

namespace {

// Sizes come from the window rectangle, so they include any border the control has.
struct Halves {
    std::int32_t width = 0, height = 0;  // the control
    std::int32_t pw = 0, ph = 0;         // one half
    bool horizontal = false;
};

// For a vertical control 17 wide and 31 high, each half is 17 by 15, and row 30 belongs to neither
// half.
Halves HalvesOf(HWND control, bool horizontal) {
    RECT r{};
    GetWindowRect(control, &r);
    Halves h;
    h.width = r.right - r.left;
    h.height = r.bottom - r.top;
    h.horizontal = horizontal;
    // An odd last column or row belongs to neither half.
    h.pw = horizontal ? h.width / 2 : h.width;
    h.ph = horizontal ? h.height : h.height / 2;
    return h;
}

// The point's low and high words are read as signed x and y. A coordinate past the first half's
// size is in the second half: with ph 15, y 15 gives 0 and y 16 gives 1.
std::int32_t HalfAt(const Halves& h, std::int32_t point) {
    const int x = static_cast<short>(LOWORD(point)), y = static_cast<short>(HIWORD(point));
    return (h.horizontal ? h.pw < x : h.ph < y) ? 1 : 0;
}

}  // namespace

void SkinUpDowns(std::int32_t windowPosition, HWND parent) {
    RegisterChildren(
        windowPosition, parent, UPDOWN_CLASSA, &SkinnedWindow::UpDowns, UpDownWndProc,
        [](HWND child) { return child != nullptr; },
        [](UpDownRecord& record, HWND child) {
            record.horizontal = (GetWindowLongW(child, GWL_STYLE) & UDS_HORZ) ? 1 : 0;
        });
}

// A record with no window counts as over the first half.
std::int32_t UpDownHalfAt(const UpDownRecord& record, std::int32_t point) {
    if (!record.hwnd) return 0;
    return HalfAt(HalvesOf(record.hwnd, record.horizontal == 1), point);
}

// Each state not passed in is taken from the record: hot and pressed from its flags, and the
// pointer from lastPoint.
void PaintUpDown(const UpDownRecord& record, std::optional<std::int32_t> hot, std::optional<std::int32_t> pressed,
                 std::optional<std::int32_t> point) {
    HWND control = record.hwnd;
    if (!control) return;
    const Halves halves = HalvesOf(control, record.horizontal == 1);
    if (halves.width <= 0 || halves.height <= 0) return;
    const bool isHot = hot.value_or(record.hot) == 1;
    const bool isPressed = pressed.value_or(record.pressed) == 1;
    // Pressed alone lights nothing: only the half under the pointer shows it.
    const std::int32_t active = isHot ? HalfAt(halves, point.value_or(record.lastPoint)) : -1;

    ControlCanvas canvas;
    // No picture key is given, so the body is redrawn at every paint.
    if (!BeginControlPaint(control, RECT{0, 0, halves.width, halves.height}, canvas)) return;
    Graphics& g = canvas.graphics;
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    g.SetCompositingQuality(Gdiplus::CompositingQualityHighQuality);
    const float w = static_cast<float>(halves.width), h = static_cast<float>(halves.height);
    const float pw = static_cast<float>(halves.pw), ph = static_cast<float>(halves.ph);
    const std::int32_t dpi = WindowDpi(control);

    GraphicsPath path;
    path.CreatePath();
    RoundedRectPath(path, 0, 0, w - 1, h - 1, Scale(3, dpi));
    {
        SolidBrush body;
        body.CreateSolidFill(0xA0FFFFFF);
        g.FillPath(body, path);
    }
    // The path is emptied so that it can hold one half at a time in the loop.
    path.ResetPath();

    for (std::int32_t half = 0; half < 2; ++half) {
        // Only the second half is offset, right by one half's width on a horizontal control and
        // down by one half's height on a vertical one.
        const std::int32_t ox = half == 1 && halves.horizontal ? halves.pw : 0;
        const std::int32_t oy = half == 1 && !halves.horizontal ? halves.ph : 0;
        RoundedRectPath(path, static_cast<float>(ox), static_cast<float>(oy), pw - 1, ph - 1, Scale(3, dpi));

        // Each half's gradient runs along the split over that half's own extent.
        PointRecord from{0, 0}, to{0, 0};
        if (half == 0) {
            to = halves.horizontal ? PointRecord{pw - 1, 0} : PointRecord{0, ph - 1};
        } else if (halves.horizontal) {
            from = {pw - 1, 0};
            to = {w, 0};
        } else {
            from = {0, ph};
            to = {0, h};
        }

        // The lit half runs from white to the theme colour at rest and is reversed while pressed.
        Gdiplus::ARGB penColour, start, end;
        if (half == active) {
            penColour = ColourToArgb(ThemeColour, 200, true);
            start = isPressed ? ColourToArgb(ThemeColour, 100, true) : 0x64FFFFFF;
            end = isPressed ? 0x96FFFFFF : ColourToArgb(ThemeColour, 150, true);
        } else {
            penColour = 0x64000000;
            // The upper half of a vertical control starts brighter than the other halves.
            start = ColourToArgb(kWhite, half == 0 && !halves.horizontal ? 60 : 20, true);
            end = ColourToArgb(ThemeColour, 100, true);
        }
        FillGradientPath(g, from, to, start, end, path);

        const EmbeddedAsset glyph = halves.horizontal
                                        ? (half == 0 ? EmbeddedAsset::ArrowLeft : EmbeddedAsset::ArrowRight)
                                        : (half == 0 ? EmbeddedAsset::ArrowUp : EmbeddedAsset::ArrowDown);
        // The arrow picture is chosen for the DPI and centred in its half.
        DrawPictureCentred(g, AssetBytesForDpi(glyph, dpi), ox, oy, halves.pw, halves.ph);

        Pen pen;
        pen.CreatePen1(penColour, 1.0f);
        g.DrawPath(pen, path);
        path.ResetPath();
    }

    // The drawing reaches the snapshot before it is copied.
    canvas.graphics.DeleteGraphics();
    canvas.CopyTo(WindowDc(control, WindowDc::Whole).get());
}

LRESULT CALLBACK UpDownWndProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    SkinnedWindow* window = nullptr;
    UpDownRecord* record = FindControlRecord(control, &SkinnedWindow::UpDowns, &window);
    if (!record) return PassOn(control, message, wParam, lParam);
    const auto position = static_cast<std::int32_t>(GetIntProp(control, kPropListPosition));
    // The point is only meaningful for the mouse messages below.
    const auto point = static_cast<std::int32_t>(lParam);

    switch (message) {
    case WM_MOVE:
        PaintUpDown(*record);
        break;
    // The skin paints first, then the message goes to DefaultWindowProc rather than to PassOn.
    case WM_PAINT:
        PaintUpDown(*record);
        return DefaultWindowProc(control, message, wParam, lParam);
    // Returning nonzero reports the background as erased; the skin's body covers it.
    case WM_ERASEBKGND:
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        return 1;
    // The non-client paint is swallowed, so no frame is drawn around the skin's body.
    case WM_NCPAINT:
        return 1;
    case WM_MOUSEMOVE: {
        // Asks for WM_MOUSELEAVE so the lit half can be cleared when the pointer leaves.
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, control, 0};
        TrackMouseEvent(&track);
        window->pointerIndex = position;
        // The control repaints itself when the pointer crosses to the other
        // arrow; that repaint must light the half the pointer is over now.
        record->lastPoint = point;
        const std::int32_t half = UpDownHalfAt(*record, point);
        // Repaints only when the hot control, the hot family or the half under the pointer
        // changes; moving within one half paints nothing.
        if (window->hotIndex != window->pointerIndex || window->hotFamily != kFamilyUpDowns ||
            half != record->hotHalf) {
            // A control with no list position gets no hover paint, but it is still recorded as
            // hot.
            if (position > 0) {
                PaintUpDown(*record, 1, std::nullopt, point);
                record->hot = 1;
            }
            window->hotIndex = window->pointerIndex;
            window->hotFamily = kFamilyUpDowns;
            record->hotHalf = half;
        }
        break;
    }
    // The pressed state is only stored here; the control's next WM_PAINT draws it through
    // record.pressed.
    case WM_LBUTTONDOWN:
        record->pressed = 1;
        record->lastPoint = point;
        break;
    case WM_LBUTTONUP:
        record->pressed = 0;
        record->lastPoint = point;
        break;
    case WM_MOUSELEAVE:
        TrackHoverLeave(*window);
        record->hot = 0;
        PaintUpDown(*record, 0);
        break;
    default:
        break;
    }
    return PassOn(control, message, wParam, lParam);
}
