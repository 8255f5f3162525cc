// A program that uses the skin can turn any button of a skinned window into
// a picture button: an image button (a picture with its caption) or a toggle
// image button (own pictures for the hot, pressed and disabled states). The
// button joins the window's Buttons list, becomes owner-drawn and shares the
// button family's window procedure; calling again replaces its pictures. The
// painters of both kinds live here; the window's WM_DRAWITEM calls them.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <string>

#include "skin/controls/buttons.h"
#include "skin/core/colours.h"
#include "skin/core/dpi.h"
#include "skin/core/paint_routines.h"
#include "skin/core/skin_engine.h"
#include "skin/core/window_props.h"
#include "skin/core/text_effects.h"

namespace {

// The unavailable look of a picture button: a light, flat wash, never a
// darker body than the normal one (which has none).
constexpr std::uint8_t kDisabledWashAlpha = 70;
constexpr std::uint8_t kDisabledFrameAlpha = 40;

GraphicsPath RoundedPath(float x, float y, float w, float h, std::int32_t corner) {
    GraphicsPath path;
    path.CreatePath();
    RoundedRectPath(path, x, y, w, h, corner);
    return path;
}

void Outline(Graphics& g, const GraphicsPath& path, std::uint32_t argb) {
    Pen pen;
    pen.CreatePen1(argb, 1.0f);
    g.DrawPath(pen, path);
}

// Fills a rounded rectangle with a linear gradient between two points.
void FillRounded(Graphics& g, float x, float y, float w, float h, std::int32_t corner, PointRecord from,
                 PointRecord to, std::uint32_t fromArgb, std::uint32_t toArgb) {
    FillGradientPath(g, from, to, fromArgb, toArgb, RoundedPath(x, y, w, h, corner));
}

void OutlineRounded(Graphics& g, float x, float y, float w, float h, std::int32_t corner, std::uint32_t argb) {
    Outline(g, RoundedPath(x, y, w, h, corner), argb);
}

// A frame drawn first and then filled (the fill covers its inner half), the
// look of a picture button that has no own picture for its state. Frame and
// fill share one path.
void FramedFill(Graphics& g, float w, float h, std::int32_t corner, std::uint32_t penArgb, std::uint32_t topArgb,
                std::uint32_t bottomArgb) {
    const GraphicsPath path = RoundedPath(0.0f, 0.0f, w, h, corner);
    Outline(g, path, penArgb);
    FillGradientPath(g, {0.0f, 0.0f}, {0.0f, h}, topArgb, bottomArgb, path);
}

// A picture button's key: the button's own, its pictures and their layout.
PictureKey PictureButtonKey(const ButtonRecord& record, std::int32_t state) {
    PictureKey key = ButtonPictureKey(record, state, false);
    for (const ByteSet* image : {&record.normalImage, &record.hotImage, &record.pressedImage, &record.disabledImage})
        key.Add(static_cast<std::int64_t>(image->size())).Add(image->data(), image->size());
    key.Add(record.imageBesideText);
    return key;
}

// Both kinds of picture button: the state, the key and the canvas; the
// picture is drawn only when no kept one fits, then copied to the caller's DC
// (which stays the caller's).
void PaintPictureButton(const ButtonRecord& record, HDC dc, std::int32_t state, const RECT& rect,
                        void (*draw)(const ButtonRecord&, ControlCanvas&, std::int32_t, const RECT&)) {
    HWND control = record.hwnd;
    if (!control) return;
    if (!IsWindowEnabled(control)) state |= kButtonDisabled;
    const PictureKey key = PictureButtonKey(record, state);
    ControlCanvas canvas;
    if (!BeginControlPaint(control, rect, canvas, &key)) return;
    if (!canvas.recalled) {
        draw(record, canvas, state, rect);
        canvas.Keep();
    }
    canvas.CopyTo(dc);
}

// An image button's picture, drawn on its canvas.
void DrawImageButton(const ButtonRecord& record, ControlCanvas& canvas, std::int32_t state, const RECT& rect) {
    HWND control = record.hwnd;
    Graphics& g = canvas.graphics;
    const float x = static_cast<float>(rect.left), y = static_cast<float>(rect.top);
    const float w = static_cast<float>(canvas.width), h = static_cast<float>(canvas.height);

    const bool disabled = (state & kButtonDisabled) != 0;
    if (disabled) {
        const std::uint32_t wash = ColourToArgb(kWhite, kDisabledWashAlpha, true);
        FillRounded(g, x + 2, y + 2, w - 6, h - 6, 5, {1.0f, 1.0f}, {1.0f, h}, wash, wash);
    } else {
        if (state & kButtonHot) {
            FillRounded(g, x + 2, y + 1, w - 5, h - 4, 2, {x + 1, y + 1}, {x + 1, y + 1 + h - 5},
                        ColourToArgb(kWhite, 50, true), ColourToArgb(kWhite, 40, true));
            // A light line along the bottom, brightest in the middle.
            GraphicsPath line;
            line.CreatePath();
            line.AddPathLine(x + 1, h - 4, w - 1, h - 4);
            LinearGradientBrush light;
            light.CreateLineBrush({x + 1, y + 1}, {w - 1, y + 1}, ColourToArgb(kWhite, 10, true),
                                  ColourToArgb(kWhite, 255, true));
            light.SetLineLinearBlend(0.5f, 0.8f);
            Pen pen;
            pen.CreatePen2(light, 2.0f);
            g.DrawPath(pen, line);
        }
        if (state & (kButtonFocus | kButtonHot)) {
            FillRounded(g, x + 2, y + 2, w - 5, h - 5, 2, {2.0f, 3.0f}, {2.0f, h}, ColourToArgb(kWhite, 60, true),
                        ColourToArgb(kWhite, 50, true));
            OutlineRounded(g, x, y, w - 2, h - 2, 5, ColourToArgb(kBlack, 60, true));
            OutlineRounded(g, x + 1, y + 1, w - 4, h - 4, 5, ColourToArgb(kWhite, 120, true));
        }
    }

    SolidBrush ink;
    ink.CreateSolidFill(disabled ? DisabledTextArgb(control) : ButtonTextArgb(control));
    Font font;
    CreateButtonFont(font, record, 0);
    StringFormat format;
    format.CreateStringFormat();
    format.SetStringFormatAlign(Gdiplus::StringAlignmentCenter);
    format.SetStringFormatHotkeyPrefix(HotkeyPrefixFor(control));

    RECT client{};
    GetClientRect(control, &client);
    const float c = static_cast<float>(client.bottom - client.top);
    const float clientWidth = static_cast<float>(client.right - client.left);
    if (record.imageBesideText != 0 && !record.normalImage.empty()) {
        format.SetStringFormatAlign(Gdiplus::StringAlignmentNear);
        format.SetStringFormatLineAlign(Gdiplus::StringAlignmentCenter);
        const float s = static_cast<float>(static_cast<std::int32_t>(c * 0.8f));
        if (!record.text.empty())
            DrawPicture(g, record.normalImage, 3.0f, (h - s) / 2, s);
        else
            DrawPicture(g, record.normalImage, (w - s) / 2, (h - s) / 2, s);
        g.DrawString(record.text, font, ink, RectRecord{s + 5, 2.0f, clientWidth - s - 7, c}, format);
    } else if (record.imageBesideText != 0) {
        format.SetStringFormatLineAlign(Gdiplus::StringAlignmentCenter);
        g.DrawString(record.text, font, ink, RectRecord{0.0f, 0.0f, w, h}, format);
    } else {
        const std::int32_t fontSize = record.fontSize > 0 ? record.fontSize : 12;
        // A button lower than its caption gets no picture rather than a mirrored one.
        const float s = std::max(0.0f, static_cast<float>(static_cast<std::int32_t>((h - fontSize - 2) * 0.8f)));
        DrawPicture(g, record.normalImage, (w - s) / 2, h * 0.05f, s);
        format.SetStringFormatTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
        g.DrawString(record.text, font, ink, RectRecord{0.0f, s + h * 0.05f + 2, w, h - s}, format);
    }
    if (FocusCuesShown(control)) {
        const std::int32_t dpi = WindowDpi(control);
        const float inset = ScaleF(3.0f, dpi);
        DrawFocusRing(g, x + inset, y + inset, w - 2 * inset - 1, h - 2 * inset - 1, dpi);
    }
}

// A toggle image button's picture, drawn on its canvas.
void DrawToggleImageButton(const ButtonRecord& record, ControlCanvas& canvas, std::int32_t state, const RECT&) {
    HWND control = record.hwnd;
    Graphics& g = canvas.graphics;

    const PictureSize normal = EncodedImageSize(record.normalImage);
    const float pw = static_cast<float>(normal.width);
    const float ph = static_cast<float>(normal.height);
    auto drawNormal = [&] { DrawPicture(g, record.normalImage, 2.0f, 2.0f); };
    const std::uint32_t themeFrame = ColourToArgb(ThemeColour, 250, true);

    if (state & kButtonDisabled) {
        if (!record.disabledImage.empty()) {
            DrawPicture(g, record.disabledImage, 2.0f, 2.0f);
        } else {
            // The picture itself fades under the wash.
            drawNormal();
            const std::uint32_t wash = ColourToArgb(kWhite, kDisabledWashAlpha, true);
            FramedFill(g, pw + 2, ph + 2, 5, ColourToArgb(kBlack, kDisabledFrameAlpha, true), wash, wash);
        }
    } else if (state & kButtonHot) {
        if (!record.hotImage.empty()) {
            DrawPicture(g, record.hotImage, 2.0f, 2.0f);
        } else {
            FramedFill(g, pw + 3, ph + 3, 3, themeFrame, ColourToArgb(kWhite, 120, true),
                       ColourToArgb(ThemeColour, 100, true));
            drawNormal();
        }
    } else if (state & kButtonPressed) {
        if (!record.pressedImage.empty()) {
            DrawPicture(g, record.pressedImage, 2.0f, 2.0f);
        } else {
            FramedFill(g, pw + 3, ph + 3, 3, themeFrame, ColourToArgb(kBlack, 60, true),
                       ColourToArgb(kWhite, 100, true));
            drawNormal();
        }
    } else {
        drawNormal();
    }
    if (FocusCuesShown(control))
        DrawFocusRing(g, 0.0f, 0.0f, static_cast<float>(canvas.width), static_cast<float>(canvas.height),
                      WindowDpi(control));
}

}  // namespace

void PaintImageButton(const ButtonRecord& record, HDC dc, std::int32_t state, const RECT& rect) {
    PaintPictureButton(record, dc, state, rect, DrawImageButton);
}

void PaintToggleImageButton(const ButtonRecord& record, HDC dc, std::int32_t state, const RECT& rect) {
    PaintPictureButton(record, dc, state, rect, DrawToggleImageButton);
}
