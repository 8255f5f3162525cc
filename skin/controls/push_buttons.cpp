// Push buttons become owner-drawn glassy buttons: their painter, which the
// window's WM_DRAWITEM and the button procedure's repaints call.
#include <string>

#include "skin/controls/buttons.h"
#include "skin/core/colours.h"
#include "skin/core/dpi.h"
#include "skin/core/gdi_handles.h"
#include "skin/core/paint_routines.h"
#include "skin/core/skin_font.h"
#include "skin/core/window_props.h"
#include "skin/core/text_effects.h"

namespace {

// The unavailable look: the body washed lighter and flat (the caption is
// greyed by DisabledTextArgb).
constexpr std::uint32_t kDisabledWashArgb = 0x5AFFFFFF;
constexpr std::uint32_t kDisabledOutlineArgb = 0x3C000000;
// The default button's ring: a stronger outline with the theme colour
// just inside it, so it stands out at rest, when hot and when focused.
constexpr std::uint32_t kDefaultOutlineArgb = 0xC8000000;
constexpr std::uint8_t kDefaultRingAlpha = 0xD2;

}  // namespace

void PaintPushButton(const ButtonRecord& record, HDC dc, std::int32_t state, const RECT& rect) {
    HWND control = record.hwnd;
    if (!control) return;
    // A button disabled while the pointer was over it gets no new WM_DRAWITEM
    // from a hover repaint; its window state says what it is.
    if (!IsWindowEnabled(control)) state |= kButtonDisabled;
    const PictureKey key = ButtonPictureKey(record, state, false);
    ControlCanvas canvas;
    if (!BeginControlPaint(control, rect, canvas, &key)) return;
    if (canvas.recalled) {
        canvas.CopyTo(dc);
        return;
    }
    Graphics& g = canvas.graphics;
    const float x = static_cast<float>(rect.left), y = static_cast<float>(rect.top);
    const std::int32_t wi = rect.right - rect.left, hi = rect.bottom - rect.top;
    const float w = static_cast<float>(wi), h = static_cast<float>(hi);
    // Corners, insets and lines grow with the DPI; lines stay whole pixels.
    const std::int32_t dpi = WindowDpi(control), corner = Scale(5, dpi);
    const float line = static_cast<float>(Scale(1, dpi));
    const float edge = (line - 1.0f) / 2.0f;  // a wider outline stays inside the button

    // The button's outline: filled by the veil, the shade and the hover tint,
    // stroked by the frame.
    GraphicsPath shape;
    shape.CreatePath();
    RoundedRectPath(shape, x + edge, y + edge, w - 1 - 2 * edge, h - 1 - 2 * edge, corner);
    {
        SolidBrush veil;
        veil.CreateSolidFill(0x78FFFFFF);
        g.FillPath(veil, shape);
    }

    const bool disabled = (state & kButtonDisabled) != 0;
    if (disabled) {
        // Lighter than the normal body, never darker, and without its
        // shade and gloss: nothing about it looks pressable.
        SolidBrush wash;
        wash.CreateSolidFill(kDisabledWashArgb);
        g.FillPath(wash, shape);
        Pen pen;
        pen.CreatePen1(kDisabledOutlineArgb, line);
        g.DrawPath(pen, shape);
    } else {
        {
            LinearGradientBrush shade;
            shade.CreateLineBrush({x, y}, {x, y + h - 1}, 0x00FFFFFF, 0x3C808080);
            g.FillPath(shade, shape);
        }
        {
            GraphicsPath upper;
            upper.CreatePath();
            TopRoundedPath(upper, rect.left, rect.top, wi - 1, hi / 2, corner);
            LinearGradientBrush gloss;
            gloss.CreateLineBrush({x, y}, {x, y + h * 0.5f}, 0x32FFFFFF, 0x0AFFFFFF);
            g.FillPath(gloss, upper);
        }
        if (state & kButtonHot) {
            LinearGradientBrush tint;
            tint.CreateLineBrush({x, y}, {x, y + h - 1}, ColourToArgb(ThemeColour, 60, true),
                                 ColourToArgb(ThemeColour, 10, true));
            g.FillPath(tint, shape);
            Pen pen;
            pen.CreatePen1(ColourToArgb(ThemeColour, 255, true), line);
            g.DrawPath(pen, shape);
        } else if ((state & kButtonFocus) && !FocusCuesHidden(control)) {
            DrawGlowPath(g, shape, Scale(3, dpi), kGlowColour, 120);
            Pen pen;
            pen.CreatePen1(0x46000000, line);
            g.DrawPath(pen, shape);
        } else {
            Pen pen;
            pen.CreatePen1(record.isDefault ? kDefaultOutlineArgb : 0x78000000, line);
            g.DrawPath(pen, shape);
        }
        if (record.isDefault) {
            GraphicsPath ring;
            ring.CreatePath();
            const float in = line;
            RoundedRectPath(ring, x + in, y + in, w - 1 - 2 * in, h - 1 - 2 * in, Scale(4, dpi));
            Pen pen;
            pen.CreatePen1(ColourToArgb(ThemeColour, kDefaultRingAlpha, true), line);
            g.DrawPath(pen, ring);
        }

        if (state & kButtonPressed) {
            GraphicsPath inner;
            inner.CreatePath();
            const float in = static_cast<float>(Scale(2, dpi));
            RoundedRectPath(inner, x + in, y + in, w - 1 - in, h - 1 - in, corner);
            LinearGradientBrush press;
            press.CreateLineBrush({in, in}, {in, h - in}, ColourToArgb(ThemeColour, 60, true), 0x64FFFFFF);
            g.FillPath(press, inner);
        }
    }

    {
        const bool multiline = (GetWindowLongW(control, GWL_STYLE) & BS_MULTILINE) != 0;
        if (record.gdiText) {
            DrawButtonTextGdi(g, control, record.text, RECT{0, Scale(2, dpi), static_cast<LONG>(w), static_cast<LONG>(h)},
                              DT_CENTER | (multiline ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER));
        } else {
        SolidBrush ink;
        ink.CreateSolidFill(disabled ? DisabledTextArgb(control) : ButtonTextArgb(control));
        Font font;
        CreateButtonFont(font, record, 0);
        // A caption the control keeps on one line stays on one line.
        StringFormat format;
        format.CreateStringFormat(multiline ? 0 : Gdiplus::StringFormatFlagsNoWrap, 0);
        format.SetStringFormatAlign(Gdiplus::StringAlignmentCenter);
        format.SetStringFormatLineAlign(Gdiplus::StringAlignmentCenter);
        format.SetStringFormatHotkeyPrefix(HotkeyPrefixFor(control));
        g.DrawString(record.text, font, ink, RectRecord{0.0f, ScaleF(2.0f, dpi), w, h}, format);
        }
    }
    // Also while hot: the hover look alone would hide where the focus is.
    if (FocusCuesShown(control)) {
        const float inset = ScaleF(3.0f, dpi);
        DrawFocusRing(g, x + inset, y + inset, w - 2 * inset, h - 2 * inset, dpi);
    }

    canvas.Keep();
    canvas.CopyTo(dc);  // the DC stays the caller's
}
