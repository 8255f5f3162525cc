// Trackbars: an optional glassy frame, a thin groove, a theme-coloured line
// from the groove's start to the thumb, an optional selection line and a
// round thumb that grows into a ball under the pointer. The drawing works in
// along/across coordinates so a vertical trackbar is the horizontal one
// turned by a quarter.
#include "skin/core/window_props.h"
#include "skin/controls/trackbars.h"

#include <commctrl.h>

#include <cmath>

#include "skin/core/dpi.h"
#include "skin/core/gdi_handles.h"
#include "skin/core/paint_routines.h"

namespace {


constexpr float kDotSize = 4.0f;
constexpr float kBallSize = 11.0f;
constexpr float kGrooveThickness = 4.0f;
// How much further a thumb at the maximum is drawn: the control puts the
// thumb's leading edge at the end of the channel, the skin's dot and line
// reach past it.
constexpr float kDotAtMaximum = 8.0f;
constexpr float kLineAtMaximum = 10.0f;
// The selection range: its band in the groove and the marks at its ends,
// which reach this far out of the groove on either side.
constexpr Gdiplus::ARGB kSelectionBand = 0xF0FFFFFF;
constexpr Gdiplus::ARGB kSelectionMark = 0xFF202020;
constexpr float kMarkOverhang = 3.0f;

std::int32_t TickPlacement(LONG style) {
    if (style & TBS_NOTICKS) return 3;
    if (style & TBS_TOP) return 0;  // TBS_LEFT for a vertical bar
    if (style & TBS_BOTH) return 2;
    return 1;
}

// Maps along/across coordinates to the control's x/y.
struct Axes {
    bool vertical = false;
    RectRecord Rect(float along, float across, float alongSize, float acrossSize) const {
        return vertical ? RectRecord{across, along, acrossSize, alongSize}
                        : RectRecord{along, across, alongSize, acrossSize};
    }
    PointRecord Point(float along, float across) const {
        return vertical ? PointRecord{across, along} : PointRecord{along, across};
    }
};

// The channel in along/across terms. Windows hands a vertical trackbar's
// channel back as if the bar were horizontal (left/right run along it);
// other implementations return it as drawn. The long side tells which.
struct Channel {
    float along0 = 0, along1 = 0, across0 = 0, across1 = 0;
};
Channel ChannelOf(HWND control, bool vertical) {
    RECT c{};
    SendMessageW(control, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&c));
    const bool asDrawn = vertical && (c.bottom - c.top) > (c.right - c.left);
    if (asDrawn)
        return Channel{static_cast<float>(c.top), static_cast<float>(c.bottom), static_cast<float>(c.left),
                       static_cast<float>(c.right)};
    return Channel{static_cast<float>(c.left), static_cast<float>(c.right), static_cast<float>(c.top),
                   static_cast<float>(c.bottom)};
}

void OutlineRect(Graphics& g, const RectRecord& r, Gdiplus::ARGB colour, float width) {
    GraphicsPath path;
    path.CreatePath();
    path.AddPathRectangle(r.x, r.y, r.width, r.height);
    Pen pen;
    pen.CreatePen1(colour, width);
    g.DrawPath(pen, path);
}


void DrawThumb(Graphics& g, const Axes& axes, float along, float across, float size, float line) {
    const RectRecord r = axes.Rect(along, across, size, size);
    GraphicsPath circle;
    circle.CreatePath();
    circle.AddPathEllipse(r.x, r.y, r.width, r.height);
    SolidBrush white;
    white.CreateSolidFill(0xFFFFFFFF);
    g.FillPath(white, circle);
    // Shading from the top over the whole thumb, light to dark.
    FillGradientPath(g, {r.x, r.y}, {r.x, r.y + size}, 0x00FFFFFF, 0x5A000000, circle);
    Pen pen;
    pen.CreatePen1(0x32000000, line);
    g.DrawPath(pen, circle);
}

}  // namespace

void SkinTrackbars(std::int32_t windowPosition, HWND parent) {
    RegisterChildren(
        windowPosition, parent, TRACKBAR_CLASSA, &SkinnedWindow::Trackbars, TrackbarWndProc,
        [](HWND child) { return child != nullptr; },
        [](TrackbarRecord& record, HWND child) {
            const LONG style = GetWindowLongW(child, GWL_STYLE);
            record.vertical = (style & TBS_VERT) ? 1 : 0;
            record.tickPlacement = TickPlacement(style);
            record.selectionRange = (style & TBS_ENABLESELRANGE) ? 1 : 0;
        });
}

void PaintTrackbar(const TrackbarRecord& record) {
    HWND control = record.hwnd;
    if (!control) return;
    // Everything the picture is drawn from, read once.
    const auto pos = static_cast<std::int32_t>(SendMessageW(control, TBM_GETPOS, 0, 0));
    const auto max = static_cast<std::int32_t>(SendMessageW(control, TBM_GETRANGEMAX, 0, 0));
    RECT t{};
    SendMessageW(control, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&t));
    std::int32_t selection[3] = {};  // start, end, range minimum
    if (record.selectionRange == 1) {
        selection[0] = static_cast<std::int32_t>(SendMessageW(control, TBM_GETSELSTART, 0, 0));
        selection[1] = static_cast<std::int32_t>(SendMessageW(control, TBM_GETSELEND, 0, 0));
        selection[2] = static_cast<std::int32_t>(SendMessageW(control, TBM_GETRANGEMIN, 0, 0));
    }
    const Channel c = ChannelOf(control, record.vertical == 1);
    const bool focusShown = FocusCuesShown(control);
    PictureKey key = SettingsPictureKey(control);
    key.Add(record.vertical).Add(record.tickPlacement).Add(record.selectionRange).Add(record.hot).Add(pos).Add(max);
    key.Add(&t, sizeof t).Add(selection, sizeof selection).Add(&c, sizeof c).Add(focusShown ? 1 : 0);
    ControlCanvas canvas;
    if (!BeginWholeControlPaint(control, canvas, &key)) return;
    if (canvas.recalled) {
        canvas.CopyTo(WindowDc(control, WindowDc::Whole).get());
        return;
    }
    Graphics& g = canvas.graphics;
    const float w = static_cast<float>(canvas.width), h = static_cast<float>(canvas.height);
    const Axes axes{record.vertical == 1};
    // Every size below is in 96-DPI pixels, taken to the control's DPI.
    const std::int32_t dpi = WindowDpi(control);
    auto px = [dpi](float v) { return ScaleF(v, dpi); };
    const float line = static_cast<float>(Scale(1, dpi));
    const float grooveThickness = px(kGrooveThickness);

    const bool atMaximum = pos == max;

    if (TrackbarFrame == 1) DrawGlassWell(g, w, h, axes.vertical, 0x1E000000, 3, dpi);

    // Integer division: the groove sits on whole pixels.
    const float groove = c.across0 + static_cast<float>(static_cast<int>(c.across1 - c.across0 - grooveThickness) / 2);
    {
        GraphicsPath path;
        path.CreatePath();
        const RectRecord r = axes.Rect(c.along0, groove, c.along1 - c.along0, grooveThickness);
        RoundedRectPath(path, r.x, r.y, r.width, r.height, Scale(1, dpi));
        FillGradientPath(g, {r.x, r.y}, axes.Point(c.along0, groove + grooveThickness), 0x32000000, 0x1E000000, path);
    }

    const float thumbLead = static_cast<float>(axes.vertical ? t.top : t.left);
    if (record.hot == 1) {
        const float shift = record.tickPlacement == 0 ? 2.0f : record.tickPlacement == 2 ? 1.0f : 0.0f;
        DrawThumb(g, axes, thumbLead, groove - px(4 - shift), px(kBallSize), line);
    } else {
        DrawThumb(g, axes, thumbLead + (atMaximum ? px(kDotAtMaximum) : 0.0f), groove - px(0.5f), px(kDotSize), line);
    }

    const float lineAcross = record.selectionRange == 1 ? groove + px(1) : c.across0 + px(1);
    const float lineLength = thumbLead - c.along0 - 1 + (atMaximum ? px(kLineAtMaximum) : 0.0f);
    // A thumb at or before the channel's start leaves no line to draw.
    if (lineLength >= 0)
        OutlineRect(g, axes.Rect(c.along0, lineAcross, lineLength, px(1)), ColourToArgb(ThemeColour, 200, true), line);

    if (record.selectionRange == 1) {
        // The selection is a range of positions: place it on the channel the
        // way the control places positions, from the low end of the range.
        const float s = static_cast<float>(selection[0]);
        const float e = static_cast<float>(selection[1]);
        const float min = static_cast<float>(selection[2]);
        const float span = static_cast<float>(max) - min, length = c.along1 - c.along0;
        if (span > 0 && e > s && length > 0) {
            // A white band filling the groove's side away from the value
            // line, and a dark mark standing out of the groove at either
            // end: drawn after the value line, which crosses it.
            const float start = std::floor(c.along0 + (s - min) * length / span);
            const float end = std::floor(c.along0 + (e - min) * length / span);
            SolidBrush band;
            band.CreateSolidFill(kSelectionBand);
            const RectRecord inGroove = axes.Rect(start, groove + px(2), end - start + line, grooveThickness - px(2));
            g.FillRectangle(band, inGroove.x, inGroove.y, inGroove.width, inGroove.height);
            SolidBrush mark;
            mark.CreateSolidFill(kSelectionMark);
            for (const float at : {start, end}) {
                const RectRecord r =
                    axes.Rect(at, groove - px(kMarkOverhang), line, grooveThickness + 2 * px(kMarkOverhang));
                g.FillRectangle(mark, r.x, r.y, r.width, r.height);
            }
        }
    }

    // The drawing reaches the snapshot before the focus mark and the copy.
    canvas.graphics.DeleteGraphics();
    // The skin draws no thumb of the system's, so keyboard users keep the
    // control's focus rectangle.
    if (focusShown) {
        const std::int32_t inset = Scale(2, dpi);
        RECT focus{inset, inset, canvas.width - inset, canvas.height - inset};
        if (focus.right > focus.left && focus.bottom > focus.top) DrawFocusRect(canvas.snapshot.get(), &focus);
    }
    canvas.Keep();
    canvas.CopyTo(WindowDc(control, WindowDc::Whole).get());
}

LRESULT CALLBACK TrackbarWndProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    SkinnedWindow* window = nullptr;
    TrackbarRecord* record = FindControlRecord(control, &SkinnedWindow::Trackbars, &window);
    if (!record) return PassOn(control, message, wParam, lParam);

    if (std::optional<LRESULT> answer =
            AnswerWholeWindowPaint(control, message, wParam, [record] { PaintTrackbar(*record); }))
        return *answer;
    switch (message) {
    case WM_MOUSEMOVE:
        if (TrackHoverMove(*window, control, kFamilyTrackbars)) {
            record->hot = 1;
            PaintTrackbar(*record);
        }
        break;
    case WM_MOUSELEAVE:
        TrackHoverLeave(*window);
        record->hot = 0;
        PaintTrackbar(*record);
        break;
    default:
        break;
    }
    return PassOn(control, message, wParam, lParam);
}
