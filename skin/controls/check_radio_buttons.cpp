// Check boxes and auto radio buttons keep their system behaviour (clicks,
// keyboard, group logic) and are painted by the skin from their own
// WM_PAINT: a shaded ring with a teal dot, or one of two embedded glyphs,
// with the caption to the right. The mark always shows the state the
// control itself reports at paint time.
#include <algorithm>
#include <string>

#include "skin/controls/buttons.h"
#include "skin/core/background_snapshot.h"
#include "skin/core/colours.h"
#include "skin/core/dpi.h"
#include "skin/core/embedded_assets.h"
#include "skin/core/gdi_handles.h"
#include "skin/core/paint_routines.h"
#include "skin/core/skin_font.h"
#include "skin/core/text_effects.h"

namespace {

// A disabled mark is washed toward white, flat and light like the disabled
// push button, so it never reads as pressed or checked harder.
constexpr std::uint32_t kDisabledMarkWashArgb = 0x8CFFFFFF;
// The third state's square, in the theme colour.
constexpr std::int32_t kIndeterminateAlpha = 190;





void DrawCaption(Graphics& g, HWND control, const ButtonRecord& record, const RectRecord& layout) {
    const bool multiline = (GetWindowLongW(control, GWL_STYLE) & BS_MULTILINE) != 0;
    if (record.gdiText) {
        const RECT area{static_cast<LONG>(layout.x), static_cast<LONG>(layout.y),
                        static_cast<LONG>(layout.x + layout.width), static_cast<LONG>(layout.y + layout.height)};
        DrawButtonTextGdi(g, control, record.text, area, multiline ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER);
        return;
    }
    SolidBrush ink;
    ink.CreateSolidFill(IsWindowEnabled(control) ? ButtonTextArgb(control) : DisabledTextArgb(control));
    Font font;
    CreateButtonFont(font, record, 2);  // pixels
    // A caption the control keeps on one line stays on one line.
    StringFormat format;
    format.CreateStringFormat(multiline ? 0 : Gdiplus::StringFormatFlagsNoWrap, 0);
    format.SetStringFormatAlign(Gdiplus::StringAlignmentNear);
    format.SetStringFormatLineAlign(Gdiplus::StringAlignmentCenter);
    format.SetStringFormatHotkeyPrefix(HotkeyPrefixFor(control));
    g.DrawString(record.text, font, ink, layout, format);
}

// The focus ring goes round the caption, as the system's focus rectangle
// does, not round the whole control: the rest stays the window's picture.
void DrawCaptionFocus(Graphics& g, HWND control, const ButtonRecord& record, float left, float width, float height) {
    if (!FocusCuesShown(control)) return;
    const std::int32_t size = record.fontSize > 0 ? record.fontSize : 12;  // the button family's default
    const std::string shown = ShownMnemonicText(record.text);
    const float text = shown.empty()      ? 0.0f
                       : record.gdiText ? static_cast<float>(ButtonTextWidthGdi(control, shown))
                                        : static_cast<float>(MeasureTextWidth(shown, record.fontFace, size, record.fontStyle));
    const std::int32_t dpi = WindowDpi(control);
    DrawFocusRing(g, left, ScaleF(2.0f, dpi), std::min(width, text + ScaleF(6.0f, dpi)), height - ScaleF(4.0f, dpi),
                  dpi);
}

void WashDisabledMark(Graphics& g, HWND control, GraphicsPath& mark) {
    if (IsWindowEnabled(control)) return;
    SolidBrush wash;
    wash.CreateSolidFill(kDisabledMarkWashArgb);
    g.FillPath(wash, mark);
}

// Into the DC a paint already holds, or the window's own: a second DC in a
// paint would flush the window's surface once more as it is released.
void CopyToButton(ControlCanvas& canvas, HWND control, HDC target) {
    if (target) canvas.CopyTo(target);
    else canvas.CopyTo(WindowDc(control).get());
}

}  // namespace

void PaintRadioButton(const ButtonRecord& record, std::int32_t state) { PaintRadioButton(record, state, nullptr); }

void PaintRadioButton(const ButtonRecord& record, std::int32_t state, HDC target) {
    HWND control = record.hwnd;
    if (!control) return;
    RECT client{};
    GetClientRect(control, &client);
    // Read once: the control answers BM_GETCHECK once per paint.
    const bool checked = IsButtonChecked(control);
    const PictureKey key = ButtonPictureKey(record, state, checked);
    ControlCanvas canvas;
    if (!BeginControlPaint(control, client, canvas, &key)) return;
    if (canvas.recalled) {
        CopyToButton(canvas, control, target);
        return;
    }
    Graphics& g = canvas.graphics;
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    const float x = 0.0f, y = 0.0f;
    const float w = static_cast<float>(canvas.width), h = static_cast<float>(canvas.height);
    // The glyph is as tall as the caption beside it: 96-DPI sizes scaled.
    const std::int32_t dpi = WindowDpi(control);
    auto px = [dpi](float v) { return ScaleF(v, dpi); };
    const float top = y + (h - px(12)) / 2;

    {
        GraphicsPath ring;
        ring.CreatePath();
        ring.AddPathEllipse(x + px(2), top, px(12), px(12));
        Pen pen;
        pen.CreatePen1(0xC8000000, 1.0f);
        g.DrawPath(pen, ring);
    }

    GraphicsPath centre;
    centre.CreatePath();
    centre.AddPathEllipse(x + px(3), y + (h - px(11)) / 2 + px(1), px(9), px(9));
    {
        Pen pen;
        pen.CreatePen1(0xFFFFFFFF, 1.0f);
        g.DrawPath(pen, centre);
        SolidBrush white;
        white.CreateSolidFill(0xFFFFFFFF);
        g.FillPath(white, centre);
    }
    const float y0 = top + px(1);
    {
        LinearGradientBrush shade;
        shade.CreateLineBrush({x + px(3), y0}, {x + px(10), y0 + px(10)}, 0x64000000, 0x00000000);
        g.FillPath(shade, centre);
    }
    if (state & kButtonHot) {
        LinearGradientBrush tint;
        tint.CreateLineBrush({x + px(3), y0}, {x + px(11), y0 + px(11)}, ColourToArgb(ThemeColour, 100, true),
                             0x00000000);
        g.FillPath(tint, centre);
        DrawGlowPath(g, centre, 2, kGlowColour, 30);
    }

    // Last, so a hover tint never covers the dot.
    if (checked) {
        GraphicsPath dot;
        dot.CreatePath();
        dot.AddPathEllipse(x + px(5), top + px(3), px(6), px(6));
        PathGradientBrush glow;
        glow.CreatePathGradientFromPath(dot);
        glow.SetPathGradientCenterColor(0x64FFFFFF);
        glow.SetPathGradientSurroundColorsWithCount({0xFF008080});
        Pen pen;
        pen.CreatePen1(0xC8000000, 1.0f);
        g.DrawPath(pen, dot);
        g.FillPath(glow, dot);
    }
    {
        GraphicsPath mark;
        mark.CreatePath();
        mark.AddPathEllipse(x + px(2), top, px(12), px(12));
        WashDisabledMark(g, control, mark);
    }

    DrawCaption(g, control, record, RectRecord{x + px(18), px(2.0f), w, h});
    DrawCaptionFocus(g, control, record, x + px(16), w - px(19), h);
    canvas.Keep();
    CopyToButton(canvas, control, target);
}

void PaintCheckBox(const ButtonRecord& record, std::int32_t state) { PaintCheckBox(record, state, nullptr); }

void PaintCheckBox(const ButtonRecord& record, std::int32_t state, HDC target) {
    HWND control = record.hwnd;
    if (!control) return;
    RECT client{};
    GetClientRect(control, &client);
    // Read once: the control answers BM_GETCHECK once per paint.
    const LRESULT mark = SendMessageW(control, BM_GETCHECK, 0, 0);
    const bool checked = mark == BST_CHECKED, indeterminate = mark == BST_INDETERMINATE;
    PictureKey key = ButtonPictureKey(record, state, checked);
    key.Add(indeterminate ? 1 : 0);
    ControlCanvas canvas;
    if (!BeginControlPaint(control, client, canvas, &key)) return;
    if (canvas.recalled) {
        CopyToButton(canvas, control, target);
        return;
    }
    Graphics& g = canvas.graphics;
    const float x = 0.0f, y = 0.0f;
    const float w = static_cast<float>(canvas.width), h = static_cast<float>(canvas.height);
    // The box is as tall as the caption beside it: drawn at the nearest of
    // its three sizes, laid out in 96-DPI sizes scaled.
    const std::int32_t dpi = WindowDpi(control);
    auto px = [dpi](float v) { return ScaleF(v, dpi); };
    const ByteSet unchecked = AssetBytesForDpi(EmbeddedAsset::CheckUnchecked, dpi);
    const float drawn = static_cast<float>(EncodedImageSize(unchecked).height);
    const float box = drawn > 0 ? drawn : px(13);
    const float top = y + (h - box) / 2;

    DrawPicture(g, unchecked, x, top);
    if (checked) DrawPicture(g, AssetBytesForDpi(EmbeddedAsset::CheckChecked, dpi), x, top);
    if (indeterminate) {
        // The third state: a filled square in the box, as the system shows it.
        SolidBrush fill;
        fill.CreateSolidFill(ColourToArgb(ThemeColour, kIndeterminateAlpha, true));
        const float inset = px(3);
        g.FillRectangle(fill, x + inset, top + inset, box - 2 * inset, box - 2 * inset);
    }
    if (state & kButtonHot) {
        GraphicsPath frame;
        frame.CreatePath();
        frame.AddPathRectangle(x, top, box, box);
        const PointRecord from{x + px(3), y + (h - px(12)) / 2 + px(1)};
        LinearGradientBrush tint;
        tint.CreateLineBrush(from, {from.x + px(11), from.y + px(11)}, ColourToArgb(ThemeColour, 100, true),
                             0x00000000);
        g.FillPath(tint, frame);
        DrawGlowPath(g, frame, 2, kGlowColour, 30);
    }
    {
        GraphicsPath mark;
        mark.CreatePath();
        mark.AddPathRectangle(x, top, box, box);
        WashDisabledMark(g, control, mark);
    }

    DrawCaption(g, control, record, RectRecord{x + px(17), px(2.0f), w - px(19), h});
    DrawCaptionFocus(g, control, record, x + px(15), w - px(18), h);
    canvas.Keep();
    CopyToButton(canvas, control, target);
}
