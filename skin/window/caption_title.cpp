// The caption's icon and haloed title.
#include "skin/core/window_helpers.h"
#include "skin/core/dpi.h"
#include "skin/core/skin_engine.h"
#include "skin/core/skin_state.h"
#include "skin/core/text_effects.h"
#include "skin/core/window_helpers.h"

// Draws the application icon and the haloed title into the window's memory picture. Without a
// caller's Graphics, it makes its own on that buffer. It then restores the clean caption under the
// title's line box so no earlier title shows through, and copies the strip to the screen
// afterwards. A composition passes its own Graphics instead and handles both the restoring and the
// showing itself.
void SkinEngine::RedrawCaptionText(std::int32_t windowPosition, Graphics* graphics, bool graphicsGiven, OptText text) {
    SkinnedWindow* w = SkinnedWindowAt(windowPosition);
    if (!w || !w->windowBuffer) return;
    const std::int32_t dpi = w->dpi, B = Scale(resizeBorder, dpi);
    const std::int32_t x0 = B + Scale(6, dpi), y0 = B + Scale(5, dpi);
    // Title width runs from the title's start to the left of the button strip, less a scaled
    // 10-pixel margin and both resize borders.
    const std::int32_t tw = PictureRectOf(*w).right - w->buttonStripWidth - Scale(10, dpi) - 2 * B;
    const std::int32_t lineHeight = Scale(32, dpi), icon = Scale(17, dpi);

    Graphics local;
    // A Graphics flagged as given but null still gets a local one.
    const bool own = !(graphicsGiven && graphics);
    Graphics& g = own ? local : *graphics;
    if (own) {
        local.CreateFromHDC(w->windowBuffer);
        RestoreCaptionArea(windowPosition, RECT{x0, y0, x0 + tw, y0 + lineHeight});
    }
    if (AppIcon) DrawIconEx(w->windowBuffer, x0, y0 - Scale(3, dpi), AppIcon, icon, icon, 0, nullptr, DI_NORMAL);
    // Without a text, the window's current text is drawn.
    const std::string title = text ? *text : WindowText(w->hwnd);
    const RectRecord layout{static_cast<float>(x0 + Scale(20, dpi)), static_cast<float>(y0), static_cast<float>(tw),
                            static_cast<float>(lineHeight)};
    DrawHaloText(g, title, layout,
                 w->titleColour, w->titleShadowColour, 1.0f, w->titleFontFace, w->titleFontStyle ? 1 : 0,
                 static_cast<float>(w->titleFontSize), 0, 0);
    if (own) {
        WindowDc dc = SkinSurfaceDc(*w);
        BitBlt(dc.get(), x0, y0 - Scale(2, dpi), tw, lineHeight, w->windowBuffer, x0, y0 - Scale(2, dpi), SRCCOPY);
        local.DeleteGraphics();
    }
}

std::int32_t SkinEngine::SetTitleOptions(HWND window, OptText face, OptInt size, OptColour colour,
                                         OptColour haloColour, OptInt style) {
    const std::int32_t windowPosition = PositionFromProp(window);
    // Zero means the window has no skin record, and nothing is changed.
    if (!windowPosition) return 0;
    SkinnedWindow& w = SkinRegistry[windowPosition];
    if (face) w.titleFontFace = *face;
    // The size is stored scaled to the window's DPI, the scale the painters draw at.
    if (size) w.titleFontSize = Scale(*size, w.dpi);
    if (colour) w.titleColour = *colour;
    if (haloColour) w.titleShadowColour = *haloColour;
    if (style) w.titleFontStyle = *style;
    // The redraw makes its own Graphics, so the new title reaches the screen at once.
    RedrawCaptionText(windowPosition, nullptr, false, WindowText(window));
    return 1;
}
