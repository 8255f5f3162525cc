// Progress bars: the skin paints the whole window (the control's own static
// edge included) from the position and range the control reports.
#include "skin/core/window_props.h"
#include "skin/controls/progress_bars.h"

#include <commctrl.h>

#include <algorithm>

#include "skin/core/dpi.h"
#include "skin/core/gdi_handles.h"
#include "skin/core/paint_routines.h"

// Computes in double so a range such as INT_MIN..INT_MAX cannot overflow. For example, pos 30 in
// 0..100 on a 200-pixel bar gives 30 × 200 / 100 = 60. A position below low comes out negative and
// is clamped to 0, and one above high is clamped to size.
std::int32_t ProgressBarLength(std::int32_t pos, std::int32_t low, std::int32_t high, std::int32_t size) {
    const double span = static_cast<double>(high) - low;
    if (span <= 0 || size <= 0) return 0;
    const double length = (static_cast<double>(pos) - low) * size / span;
    return static_cast<std::int32_t>(std::clamp(length, 0.0, static_cast<double>(size)));
}

// The orientation is read from PBS_VERTICAL once, when the child is registered; a later style
// change is not seen by the painter.
void SkinProgressBars(std::int32_t windowPosition, HWND parent) {
    RegisterChildren(
        windowPosition, parent, PROGRESS_CLASSA, &SkinnedWindow::ProgressBars, ProgressWndProc,
        [](HWND child) { return child != nullptr; },
        [](ProgressRecord& record, HWND child) {
            record.vertical = (GetWindowLongW(child, GWL_STYLE) & PBS_VERTICAL) ? 1 : 0;
        });
}

void PaintProgressBar(const ProgressRecord& record, std::optional<HDC> dc) {
    HWND control = record.hwnd;
    if (!control) return;
    const auto pos = static_cast<std::int32_t>(SendMessageW(control, PBM_GETPOS, 0, 0));
    PBRANGE range{};
    SendMessageW(control, PBM_GETRANGE, 0, reinterpret_cast<LPARAM>(&range));
    // The picture key holds orientation, position and range on top of the settings, so a repaint
    // with none of them changed can reuse the kept picture.
    PictureKey key = SettingsPictureKey(control);
    key.Add(record.vertical).Add(pos).Add(range.iLow).Add(range.iHigh);
    ControlCanvas canvas;
    if (!BeginWholeControlPaint(control, canvas, &key)) return;
    auto copy = [&] {
        // A DC that is handed in stays the caller's.
        if (dc) canvas.CopyTo(*dc);
        else canvas.CopyTo(WindowDc(control, WindowDc::Whole).get());
    };
    // A recalled picture is already complete and only needs copying out.
    if (canvas.recalled) {
        copy();
        return;
    }
    Graphics& g = canvas.graphics;
    const float w = static_cast<float>(canvas.width), h = static_cast<float>(canvas.height);
    const bool vertical = record.vertical == 1;

    DrawGlassWell(g, w, h, vertical, 0x32000000, 1, WindowDpi(control));

    // The length is measured along the height for a vertical bar and along the width otherwise.
    const std::int32_t length = ProgressBarLength(pos, range.iLow, range.iHigh, vertical ? canvas.height : canvas.width);
    if (length > 0) {
        // A vertical bar grows from the bottom.
        const float bw = vertical ? w : static_cast<float>(length);
        const float bh = vertical ? static_cast<float>(length) : h;
        const float y = vertical ? h - bh : 0.0f;
        GraphicsPath bar;
        bar.CreatePath();
        RoundedRectPath(bar, 1, y + 1, bw - 3, bh - 3, 3);
        // The gradient runs across the bar: left to right on a vertical bar, top to bottom on a
        // horizontal one.
        FillGradientPath(g, {0, y}, vertical ? PointRecord{w - 1, y} : PointRecord{0, h - 1}, 0x5AFFFFFF,
                         ColourToArgb(ThemeColour, 255, true), bar);
        Pen pen;
        pen.CreatePen1(ColourToArgb(ThemeColour, 150, true), 1.0f);
        g.DrawPath(pen, bar);
    }

    // Only a fully drawn picture is kept; the early returns above never reach Keep.
    canvas.Keep();
    copy();
}

LRESULT CALLBACK ProgressWndProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    SkinnedWindow* window = nullptr;
    const ProgressRecord* record = FindControlRecord(control, &SkinnedWindow::ProgressBars, &window);
    // A control with no record in any skinned window gets its own behaviour unchanged.
    if (!record) return PassOn(control, message, wParam, lParam);

    // Paint messages are answered with the skin's picture; everything else, and any paint message
    // this declines, goes on to the control.
    if (std::optional<LRESULT> answer =
            AnswerWholeWindowPaint(control, message, wParam, [record] { PaintProgressBar(*record); }))
        return *answer;
    return PassOn(control, message, wParam, lParam);
}
