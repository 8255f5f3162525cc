/*
 * Draws the caption's halo text and the status bar's glow text with GDI+, and handles "&" prefixes
 * in control captions. Both effects make their font through CreateSkinFont with the drawn text, so
 * a fallback face has its characters, and release every brush, format, font, bitmap and graphics
 * they create. The glow draws the text in the glow colour on an offscreen bitmap, shrinks and
 * enlarges it to blur it, adds four faint copies, lays the blur under the layout, then draws the
 * sharp text over it. The mnemonic helpers ask the control whether it hides keyboard cues and
 * strip prefixes for measuring.
 */
#include "skin/core/text_effects.h"

#include "skin/core/paint_routines.h"
#include "skin/core/skin_font.h"

namespace {

// A brush is created and deleted per call, so each shifted copy of a text gets its own.
void DrawText(Graphics& graphics, const std::string& text, Font& font, std::uint32_t argb, const RectRecord& rect,
              StringFormat& format) {
    SolidBrush brush;
    brush.CreateSolidFill(argb);
    graphics.DrawString(text, font, brush, rect, format);
    brush.DeleteBrush();
}

// `source` resampled to width x height on a new bitmap, whose graphics
// `onto` stays open for more drawing.
Bitmap Resampled(const Image& source, std::int32_t width, std::int32_t height, Graphics& onto) {
    Bitmap resampled;
    resampled.CreateBlankBitmap(width, height, PixelFormat32bppARGB);
    // The graphics stays open on the new bitmap; the caller deletes it after any further drawing.
    onto.GetImageGraphicsContext(resampled);
    onto.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    onto.DrawImageRect(source, 0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
    return resampled;
}

}  // namespace

void DrawHaloText(Graphics& graphics, const std::string& text, const RectRecord& layout, COLORREF colour,
                  COLORREF halo, float offset, const std::string& face, std::int32_t style, float size,
                  std::int32_t alignment, std::int32_t lineAlignment) {
    Font font;
    CreateSkinFont(font, face, size, style, 0, text);
    // One line: a title too long for its caption ends in an ellipsis rather
    // than wrapping onto a second line over whatever lies below.
    StringFormat format;
    format.CreateStringFormat(Gdiplus::StringFormatFlagsNoWrap, 0);
    format.SetStringFormatTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
    format.SetStringFormatAlign(alignment);
    format.SetStringFormatLineAlign(lineAlignment);
    // The halo is four copies at alpha 150 shifted by `offset` right, left, down and up, then the
    // text at full alpha over them; e.g. offset 1 puts copies at x±1 and y±1.
    const std::uint32_t haloArgb = ColourToArgb(halo, 150, true);
    const float shifts[4][2] = {{offset, 0}, {-offset, 0}, {0, offset}, {0, -offset}};
    for (const auto& s : shifts) {
        DrawText(graphics, text, font, haloArgb,
                 RectRecord{layout.x + s[0], layout.y + s[1], layout.width, layout.height}, format);
    }
    DrawText(graphics, text, font, ColourToArgb(colour, 255, true), layout, format);
    format.DeleteStringFormat();
    font.DeleteFont();
}

void DrawGlowText(Graphics& graphics, const std::string& text, const RectRecord& layout, COLORREF colour,
                  COLORREF glow, float scale, const std::string& face, float size, std::int32_t style) {
    // Works in whole pixels: the layout size is truncated, and a width or height under 1 or a
    // scale under 1 draws nothing.
    const std::int32_t W = static_cast<std::int32_t>(layout.width), H = static_cast<std::int32_t>(layout.height);
    const float s = scale, half = scale / 2.0f;
    if (W < 1 || H < 1 || s < 1.0f) return;
    Font font;
    CreateSkinFont(font, face, size, style, 0, text);
    StringFormat format;
    format.CreateStringFormat(0, 0);

    Bitmap sharp;
    sharp.CreateBlankBitmap(W, H, PixelFormat32bppARGB);
    Graphics onSharp;
    onSharp.GetImageGraphicsContext(sharp);
    onSharp.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    onSharp.SetCompositingQuality(Gdiplus::CompositingQualityGammaCorrected);
    onSharp.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    onSharp.SetPixelOffsetMode(Gdiplus::PixelOffsetModeNone);
    // The glow colour is drawn at full alpha, shifted by half the scale; at scale 4 the text
    // starts at (2, 2) on the bitmap.
    DrawText(onSharp, text, font, ColourToArgb(glow, 255, true), RectRecord{half, half, W + half, H + half}, format);
    onSharp.DeleteGraphics();

    // Down and up again: the scaling blurs the glyphs into a glow.
    const std::int32_t sw = std::max(1, static_cast<std::int32_t>(W / s));
    // The small size is the layout divided by the scale, at least 1 pixel; e.g. 120 x 20 at scale
    // 4 gives 30 x 5, which is enlarged back to 120 x 20.
    const std::int32_t sh = std::max(1, static_cast<std::int32_t>(H / s));
    Graphics onSmall;
    Bitmap small = Resampled(sharp, sw, sh, onSmall);
    onSmall.DeleteGraphics();
    // Each bitmap is disposed once the next has been drawn from it.
    sharp.DisposeImage();

    Graphics onBlurred;
    Bitmap blurred = Resampled(small, W, H, onBlurred);
    small.DisposeImage();
    // Four faint copies at alpha 60 thicken the blur, one pixel left, right, up and down around
    // (half, 0.7 x scale).
    const std::uint32_t faint = ColourToArgb(glow, 60, true);
    const float shifts[4][2] = {{half - 1, 0.7f * s}, {half + 1, 0.7f * s}, {half, 0.7f * s - 1},
                                {half, 0.7f * s + 1}};
    for (const auto& p : shifts)
        DrawText(onBlurred, text, font, faint, RectRecord{p[0], p[1], static_cast<float>(W), static_cast<float>(H)},
                 format);
    onBlurred.DeleteGraphics();

    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    // The blur goes half a scale left and 0.6 x scale up of the layout, around where the sharp
    // text lands at the layout's own corner.
    graphics.DrawImageRect(blurred, layout.x - half, layout.y - 0.6f * s, static_cast<float>(W),
                           static_cast<float>(H));
    blurred.DisposeImage();
    DrawText(graphics, text, font, ColourToArgb(colour, 255, true),
             RectRecord{layout.x, layout.y, static_cast<float>(W), static_cast<float>(H)}, format);
    format.DeleteStringFormat();
    font.DeleteFont();
}

bool AcceleratorCuesHidden(HWND control) {
    // A null control counts as showing cues; only the UISF_HIDEACCEL bit of the reply is tested.
    return control && (SendMessageW(control, WM_QUERYUISTATE, 0, 0) & UISF_HIDEACCEL) != 0;
}

int HotkeyPrefixFor(HWND control) {
    return AcceleratorCuesHidden(control) ? Gdiplus::HotkeyPrefixHide : Gdiplus::HotkeyPrefixShow;
}

// A trailing lone "&" is dropped, since the increment then reaches the end; e.g. "&Open" gives
// "Open", "A&&B" gives "A&B", "Save&" gives "Save".
std::string ShownMnemonicText(const std::string& text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A prefix stands for the character after it: of "&&" that is "&".
        if (text[i] == '&' && ++i == text.size()) break;
        shown += text[i];
    }
    return shown;
}
