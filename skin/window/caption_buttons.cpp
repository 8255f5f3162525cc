// Caption buttons (layout, hover/press painting, hit-testing, custom buttons
// and glyph replacement) and turning a press into a drag or an edge resize.
#include <cmath>

#include "skin/core/dpi.h"
#include "skin/core/paint_routines.h"
#include "skin/core/skin_engine.h"
#include "skin/core/skin_state.h"
#include "skin/core/window_helpers.h"

namespace {

// The glyph shown for a button: the restore glyph while maximised.
const ByteSet& GlyphOf(const SkinnedWindow& w, const CaptionButton& b) {
    // Only a maximise button ever shows altImage, which SetSystemButtonImages fills with the
    // restore picture; every other kind shows image even while the window is maximised.
    return b.kind == kMaximizeButton && w.maximized ? b.altImage : b.image;
}

// Draws a button's glyph into its box. The engine's own glyphs come drawn
// for 1x, 1.5x and 2x and fill the box at their own size; a program's
// picture is usually drawn for a 96-DPI button and must grow with the
// window. Grown by a whole factor (200 %), each of its pixels becomes an
// exact square block, as crisp as at 100 %; grown by a fraction (125 %,
// 150 %) nearest-pixel sampling would double some rows and columns and not
// others, so the picture is resampled smoothly instead: slightly soft, but
// even and as large as the buttons beside it (drawn at its own size it
// would look shrunken next to them). At 96 DPI nothing changes.
void DrawGlyph(Graphics& g, const ByteSet& glyph, std::int32_t dpi, float x, float y, float width, float height) {
    // At 96 DPI the glyph goes into the box with the Graphics' current modes, so nothing needs
    // saving or restoring.
    if (dpi == kDefaultDpi) {
        DrawEncodedImage(g, glyph, x, y, width, height);
        return;
    }
    const PictureSize own = EncodedImageSize(glyph);
    // A glyph whose size reads as zero or negative draws nothing at other DPIs, though at 96 DPI
    // it is still handed to DrawEncodedImage.
    if (own.width <= 0 || own.height <= 0) return;
    const float fx = width / static_cast<float>(own.width), fy = height / static_cast<float>(own.height);
    // Example: a 16x16 picture in a 32x32 box gives fx = fy = 2, a whole factor, so nearest-pixel;
    // in a 20x20 box fx = 1.25 and bicubic is used. Unequal factors or shrinking (fx < 1) also
    // take bicubic.
    const bool whole = fx == fy && fx >= 1.0f && fx == std::floor(fx);
    // The caller may pass its own Graphics (PaintCaptionButton's given-graphics path), so its
    // modes are saved here and put back after drawing.
    const int interpolation = g.GetInterpolationMode(), offset = g.GetPixelOffsetMode();
    g.SetInterpolationMode(whole ? Gdiplus::InterpolationModeNearestNeighbor
                                 : Gdiplus::InterpolationModeHighQualityBicubic);
    // Pixel edges on whole coordinates, so a block starts where its source
    // pixel says and nothing is sampled from half a pixel outside.
    g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    DrawEncodedImage(g, glyph, x, y, width, height);
    g.SetPixelOffsetMode(offset);
    g.SetInterpolationMode(interpolation);
}

// The rounding of the close button's top right corner, in 96-DPI pixels.
constexpr float kCloseCorner = 5.0f;

// The close button's shape: square on the left, rounded at the top right
// where it meets the window's corner.
void CloseButtonPath(GraphicsPath& path, float x, float y, float width, float height, float corner) {
    // The shape is left open. Filling closes it implicitly along the bottom edge, while drawing it
    // as an outline (PaintCaptionButtonGlow) leaves the bottom edge undrawn.
    path.AddPathLine(x, y + height, x, y);
    path.AddPathLine(x, y, x + width - corner, y);
    // The arc's bounding square is corner wide, so its radius is corner/2. Sweeping from the top
    // (270°) to the right (0°) ends at (x+width, y+corner/2), where the next line starts.
    path.AddPathArc(x + width - corner, y, corner, corner, 270.0f, 90.0f);
    path.AddPathLine(x + width, y + corner / 2.0f, x + width, y + height);
}

// Unlike CloseButtonPath, this figure is closed, so its left edge is added by ClosePathFigure and
// an outline of it has all four sides.
void RectanglePath(GraphicsPath& path, float x, float y, float width, float height) {
    path.AddPathLine(x, y, x + width, y);
    path.AddPathLine(x + width, y, x + width, y + height);
    path.AddPathLine(x + width, y + height, x, y + height);
    path.ClosePathFigure();
}

// Which edge or corner band a client point lies in (0 = none), in the order
// the bands are tested, with its cursor and size command. `border` and
// `corner` are already at the window's DPI.
struct ResizeZone {
    LPCSTR cursor = nullptr;
    WPARAM command = 0;
};
ResizeZone FindResizeZone(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                          std::int32_t border, std::int32_t corner) {
    const std::int32_t c = corner, e = corner + 1;  // a corner's reach; where an edge band starts
    // Edge bands stop short of the corners: they cover e..height-c-1 along the edge, while the
    // corner tests take 0..c and height-c..height. No pixel falls in two bands. Example: width
    // 400, height 300, border 4, corner 10. (2,150) is the left edge, (2,5) the top-left corner,
    // and (200,150) is none.
    if (x <= border && y >= e && y < height - c) return {IDC_SIZEWE, SC_SIZE | WMSZ_LEFT};
    if (x >= width - border && y >= e && y < height - c) return {IDC_SIZEWE, SC_SIZE | WMSZ_RIGHT};
    if (x >= e && x < width - c && y <= border) return {IDC_SIZENS, SC_SIZE | WMSZ_TOP};
    if (x >= e && x < width - c && y >= height - border) return {IDC_SIZENS, SC_SIZE | WMSZ_BOTTOM};
    if (x <= c && y <= c) return {IDC_SIZENWSE, SC_SIZE | WMSZ_TOPLEFT};
    if (x >= width - c && y <= c) return {IDC_SIZENESW, SC_SIZE | WMSZ_TOPRIGHT};
    if (x <= c && y >= height - c) return {IDC_SIZENESW, SC_SIZE | WMSZ_BOTTOMLEFT};
    if (x >= width - c && y >= height - c) return {IDC_SIZENWSE, SC_SIZE | WMSZ_BOTTOMRIGHT};
    return {};
}

// The square at each corner, in 96-DPI pixels, where a press sizes both ways.
constexpr std::int32_t kResizeCorner = 10;

}  // namespace

// The caption cache lies at the same coordinates as the window buffer. Copying from it wipes any
// earlier hover or press drawing before a button is repainted. Nothing happens if either DC is
// missing.
void SkinEngine::RestoreCaptionArea(std::int32_t windowPosition, const RECT& rect) {
    const SkinnedWindow* w = SkinnedWindowAt(windowPosition);
    if (!w || !w->windowBuffer || !w->captionCacheDc) return;
    BitBlt(w->windowBuffer, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, w->captionCacheDc,
           rect.left, rect.top, SRCCOPY);
}

void SkinEngine::RestoreStatusArea(std::int32_t windowPosition, const RECT& rect) {
    const SkinnedWindow* w = SkinnedWindowAt(windowPosition);
    if (!w || !w->windowBuffer || !w->stripCacheDc) return;
    // The strip cache holds only the status bar, so the source is offset by statusBarRect's
    // corner. Example: with statusBarRect.top = 500, buffer row 510 comes from cache row 10.
    BitBlt(w->windowBuffer, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, w->stripCacheDc,
           rect.left - w->statusBarRect.left, rect.top - w->statusBarRect.top, SRCCOPY);
}

void SkinEngine::LayoutCaption(std::int32_t windowPosition) {
    SkinnedWindow* w = SkinnedWindowAt(windowPosition);
    if (!w) return;
    const std::int32_t dpi = w->dpi;
    // The strip is anchored at the picture rectangle's right edge and grows leftward as
    // buttonStripWidth grows (see AddCaptionButton).
    w->buttonStripLeft = PictureRectOf(*w).right - w->buttonStripWidth + 1;
    w->buttonStripHeight = Scale(kCaptionStripHeight, dpi);
    for (std::int32_t p = 1; p <= w->CaptionButtons.Count(); ++p) {
        CaptionButton& b = w->CaptionButtons[p];
        // Buttons sit a fixed pitch apart whatever their own width; the
        // close button's hit area is wider than its glyph.
        b.x = static_cast<float>(w->buttonStripLeft + Scale(2 + kCaptionButtonPitch * (p - 1), dpi));
        b.y = static_cast<float>(w->buttonStripTop + Scale(1, dpi));
        // b.w and b.h are the float hit area used by HitTestCaptionButton; painting uses the
        // integer width and height set when the button is made.
        b.w = static_cast<float>(Scale(b.kind == kCloseButton ? kCloseButtonHitWidth : kCaptionButtonWidth, dpi));
        b.h = static_cast<float>(Scale(kCaptionButtonHeight, dpi));
    }
    for (std::int32_t p = 1; p <= w->CaptionButtons.Count(); ++p) {
        const CaptionButton& b = w->CaptionButtons[p];
        const RECT tool{static_cast<LONG>(b.x), static_cast<LONG>(b.y), static_cast<LONG>(b.x + b.w),
                        static_cast<LONG>(b.y + b.h)};
        // Tool ids are list positions. Whenever positions change, every id is given its button's
        // new rectangle and text here.
        w->tooltip.NewToolRect(p, tool);
        w->tooltip.UpdateTipText(p, b.tooltipText);
    }
}

std::int32_t SkinEngine::AddCaptionButton(HWND window, const ByteSet& image, const std::string& tooltipText,
                                          Handler handler) {
    // Returns 0 when the window carries no registry position, otherwise 1 once the button is added
    // and laid out.
    const std::int32_t windowPosition = PositionFromProp(window);
    if (!windowPosition) return 0;
    SkinnedWindow& w = SkinRegistry[windowPosition];
    // The strip grows by a full pitch, which includes the gap between buttons, while the button
    // itself is only kCaptionButtonWidth wide.
    w.buttonStripWidth += Scale(kCaptionButtonPitch, w.dpi);
    CaptionButton button;
    button.width = Scale(kCaptionButtonWidth, w.dpi);
    button.height = Scale(kCaptionButtonHeight, w.dpi);
    button.kind = kCustomButton;
    button.image = image;
    button.tooltipText = tooltipText;
    button.handler = handler;
    // Custom buttons go to the far left of the strip.
    OneBasedList<CaptionButton> reordered(OneBasedList<CaptionButton>::StartEmpty{});
    // The new button takes position 1, and every existing button moves up one position.
    reordered.Append(std::move(button));
    for (const auto& existing : w.CaptionButtons) reordered.Append(existing);
    w.CaptionButtons = std::move(reordered);
    // Only one tool is added, with the new highest id and an empty rectangle. LayoutCaption then
    // reassigns each id's rectangle and text by position.
    w.tooltip.AddTool(RECT{}, w.CaptionButtons[1].tooltipText, w.CaptionButtons.Count());
    LayoutCaption(windowPosition);
    return 1;
}

void SkinEngine::PaintCaptionButton(std::int32_t windowPosition, std::int32_t button, Graphics* graphics,
                                    bool graphicsGiven, std::int32_t pressed, OptInt alpha) {
    SkinnedWindow* w = SkinnedWindowAt(windowPosition);
    if (!w || !w->windowBuffer || !w->CaptionButtons.Contains(button)) return;
    const CaptionButton& b = w->CaptionButtons[button];
    const float W = static_cast<float>(b.width), H = static_cast<float>(b.height);
    const std::int32_t x = static_cast<std::int32_t>(b.x - 1.0f);
    const std::int32_t y = w->buttonStripTop + Scale(1, w->dpi);
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const float corner = ScaleF(kCloseCorner, w->dpi);

    // A press draws straight into the window buffer and shows it at once, ignoring any given
    // Graphics and alpha. The close button gets an opaque red fill, the others translucent black,
    // each fading to nearly clear white.
    if (pressed) {
        Graphics local;
        local.CreateFromHDC(w->windowBuffer);
        // The caption picture is restored first, so the translucent fill doesn't build up over an
        // earlier hover or press.
        RestoreCaptionArea(windowPosition, RECT{x, y, x + b.width, y + b.height});
        GraphicsPath path;
        path.CreatePath(0);
        if (b.kind == kCloseButton) CloseButtonPath(path, fx, fy, W, H, corner);
        else RectanglePath(path, fx, fy, W, H);
        const bool close = b.kind == kCloseButton;
        FillGradientPath(local, {fx, fy}, {fx, fy + H}, close ? 0xFFFF0000 : 0x50000000,
                         close ? 0x1EFFFFFF : 0x05FFFFFF, path);
        path.DeletePath();
        DrawGlyph(local, GlyphOf(*w, b), w->dpi, fx, fy, W - 1.0f, H);
        local.DeleteGraphics();
        ShowBufferRect(*w, x, y, b.width, b.height);
        return;
    }

    Graphics local;
    // The caller's Graphics is used only when graphicsGiven is set and the pointer is non-null.
    // Otherwise a local one is made on the window buffer with anti-aliasing.
    Graphics& g = graphicsGiven && graphics ? *graphics : local;
    if (&g == &local) {
        local.CreateFromHDC(w->windowBuffer);
        local.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    }
    // With no alpha given, the glow step only restores the caption picture behind the button.
    PaintCaptionButtonGlow(g, windowPosition, button, alpha.value_or(0));
    // The white sheen starts one pixel left of the box and is one pixel wider, covering the column
    // the glow's restore also covers.
    FillGradientRect(g, {fx, fy}, {fx, fy + H}, 0x32FFFFFF, 0x00000000, fx - 1.0f, fy, W + 1.0f, H - 1.0f);
    DrawGlyph(g, GlyphOf(*w, b), w->dpi, fx, fy, W, H);
    // Separators go on after the glow and glyph so nothing drawn for the button covers them.
    PaintCaptionSeparators(windowPosition, button, g);
    // With the caller's Graphics, putting the buffer on screen is left to the caller.
    if (&g == &local) {
        local.DeleteGraphics();
        ShowBufferRect(*w, x, y, b.width, b.height);
    }
}

void SkinEngine::PaintCaptionButtonGlow(Graphics& graphics, std::int32_t windowPosition, std::int32_t button,
                                        std::int32_t alpha) {
    SkinnedWindow* w = SkinnedWindowAt(windowPosition);
    if (!w || !w->CaptionButtons.Contains(button)) return;
    const CaptionButton& b = w->CaptionButtons[button];
    const std::int32_t W = b.width, H = b.height;
    const std::int32_t x = static_cast<std::int32_t>(b.x - 1.0f);
    const std::int32_t y = static_cast<std::int32_t>(b.y);
    const float fx = static_cast<float>(x), fy = static_cast<float>(y), fh = static_cast<float>(H);
    // Only the low byte counts: an alpha of 300 acts as 44.
    const auto a = static_cast<std::uint32_t>(alpha & 0xFF);

    // The restored area reaches one pixel left of the button and one beyond its right and bottom,
    // the same area the outline and sheen touch.
    RestoreCaptionArea(windowPosition, RECT{x, y, x + W + 2, y + H + 1});
    // At no alpha every fill and the outline below are fully transparent and
    // leave the restored picture as it is: a button at rest costs no more.
    if (alpha == 0) return;
    GraphicsPath shape;
    shape.CreatePath(0);
    TopRoundedPath(shape, x, y, W, H, 1);
    // A dark underlay at a fifth of the alpha (255 gives 51) fades downward to clear white.
    FillGradientPath(graphics, {fx, fy}, {fx, fy + fh}, (a / 5) << 24, 0x00FFFFFF, shape);
    if (b.kind != kCloseButton) {
        FillGradientPath(graphics, {fx, fy}, {fx, fy + fh}, ColourToArgb(ThemeColour, alpha, true), 0x00FFFFFF,
                         shape);
    } else {
        GraphicsPath closeShape;
        closeShape.CreatePath(0);
        CloseButtonPath(closeShape, fx, fy, static_cast<float>(W), fh, ScaleF(kCloseCorner, w->dpi));
        FillGradientPath(graphics, {fx, fy}, {fx, fy + fh}, ColourToArgb(0x0000FF, alpha, true), 0x00FFFFFF,
                         closeShape);
        closeShape.DeletePath();
    }
    shape.DeletePath();

    GraphicsPath outline;
    outline.CreatePath(0);
    // Example: H = 22 gives 17.6, floored to 17, so the outline covers the top 80 % of the button.
    const std::int32_t outlineHeight = static_cast<std::int32_t>(std::floor(H * 0.8));
    if (b.kind != kCloseButton) TopRoundedPath(outline, x, y, W - 1, outlineHeight, 1);
    else CloseButtonPath(outline, fx, fy, static_cast<float>(W - 1), static_cast<float>(outlineHeight),
                         ScaleF(kCloseCorner, w->dpi));
    LinearGradientBrush stroke;
    // The stroke's alpha is 80 % of the glow's (255 gives 204). Its gradient spans the full height
    // while the outline stops at 80 %, so the outline's bottom stays faintly visible.
    stroke.CreateLineBrush({fx, fy}, {fx, fy + fh}, static_cast<std::uint32_t>(std::floor(a * 0.8)) << 24 | 0xFFFFFF,
                           0x00FFFFFF);
    Pen pen;
    pen.CreatePen2(stroke, 1.0f, 0);
    graphics.DrawPath(pen, outline);
    pen.DeletePen();
    stroke.DeleteBrush();
    outline.DeletePath();
}

void SkinEngine::PaintCaptionSeparators(std::int32_t windowPosition, std::int32_t button, Graphics& graphics) {
    SkinnedWindow* w = SkinnedWindowAt(windowPosition);
    if (!w || !w->CaptionButtons.Contains(button)) return;
    const float top = static_cast<float>(w->buttonStripTop), h = static_cast<float>(w->buttonStripHeight);
    // Each separator is a one-pixel vertical line two pixels left of a button. It fades from the
    // given alpha to clear black down the strip.
    auto separator = [&](const CaptionButton& b, std::uint32_t alpha) {
        const float sx = static_cast<float>(static_cast<std::int32_t>(b.x - 2.0f));
        LinearGradientBrush fade;
        fade.CreateLineBrush({sx, top}, {sx, top + h - 3.0f}, alpha << 24, 0x00000000);
        Pen pen;
        pen.CreatePen2(fade, 1.0f, 0);
        graphics.DrawLine(pen, sx, top + 1.0f, sx, top + h - 4.0f);
        pen.DeletePen();
        fade.DeleteBrush();
    };
    // Only the first button's left separator is drawn stronger (alpha 100). Between buttons, alpha
    // 60 is used.
    separator(w->CaptionButtons[button], button == 1 ? 100 : 60);
    // The last button gets no right-hand separator.
    if (button < w->CaptionButtons.Count()) separator(w->CaptionButtons[button + 1], 60);
}

std::int32_t SkinEngine::HitTestCaptionButton(std::int32_t windowPosition, std::int32_t x, std::int32_t y) {
    const SkinnedWindow* w = SkinnedWindowAt(windowPosition);
    if (!w) return 0;
    // The quick reject checks only the left, top and bottom of the strip; the loop below handles
    // the rest.
    if (x < w->buttonStripLeft || y < w->buttonStripTop || y > w->buttonStripTop + w->buttonStripHeight) return 0;
    constexpr double kTolerance = 1e-7;
    const double px = x, py = y;
    for (std::int32_t p = 1; p <= w->CaptionButtons.Count(); ++p) {
        const CaptionButton& b = w->CaptionButtons[p];
        // Strict comparisons put a point exactly on a button's edge, or in the gap between
        // buttons, outside every button. Example: with b.x = 302 and b.w = 28, x from 303 to 329
        // hits.
        if (px > b.x + kTolerance && px < b.x + b.w - kTolerance && py > b.y + kTolerance &&
            py < b.y + b.h - kTolerance)
            return p;
    }
    return 0;
}

std::int32_t SkinEngine::FindMaximizeButton(std::int32_t windowPosition) {
    const SkinnedWindow* w = SkinnedWindowAt(windowPosition);
    if (!w) return 0;
    for (std::int32_t p = 1; p <= w->CaptionButtons.Count(); ++p)
        if (w->CaptionButtons[p].kind == kMaximizeButton) return p;
    return 0;
}

LRESULT SkinEngine::CaptionMouseDown(std::int32_t windowPosition, LPARAM lParam, const RECT& client) {
    SkinnedWindow* w = SkinnedWindowAt(windowPosition);
    if (!w) return 0;
    // The coordinates are cast through signed 16 bits so negative client coordinates keep their
    // sign.
    const std::int32_t x = static_cast<std::int16_t>(LOWORD(lParam));
    const std::int32_t y = static_cast<std::int16_t>(HIWORD(lParam));
    // This band is measured from client row 0, not from buttonStripTop. It is tested before
    // hasCaption, so strip presses are claimed even on windows without a caption.
    if (x >= w->buttonStripLeft && x <= w->buttonStripLeft + w->buttonStripWidth && y > 2 &&
        y <= w->buttonStripHeight)
        return 1;  // the press belongs to a caption button
    if (!w->hasCaption) return 0;
    HWND window = w->hwnd;
    // A fixed-size window only ever drags from its caption.
    if (!w->resizable && y <= w->captionHeight) return SendMessageW(window, WM_NCLBUTTONDOWN, HTCAPTION, 0);
    // Resize zones are tested before the caption drag, so the top band inside the caption sizes
    // the window rather than moving it.
    const ResizeZone zone = FindResizeZone(x, y, client.right - client.left, client.bottom - client.top,
                                           Scale(resizeBorder, w->dpi), Scale(kResizeCorner, w->dpi));
    if (zone.command) {
        w->backgroundDirty = 1;
        SetCursor(LoadCursorA(nullptr, zone.cursor));
        // SC_SIZE combined with a WMSZ edge starts the system's sizing loop; SendMessageW returns
        // only when that loop ends.
        return SendMessageW(window, WM_SYSCOMMAND, zone.command, 0);
    }
    // Sending WM_NCLBUTTONDOWN with HTCAPTION makes the system move the window as if its real
    // caption had been pressed.
    if (y <= w->captionHeight) return SendMessageW(window, WM_NCLBUTTONDOWN, HTCAPTION, 0);
    return 0;
}

LRESULT SkinEngine::CaptionMouseMove(std::int32_t windowPosition, LPARAM lParam, const RECT& client) {
    const SkinnedWindow* w = SkinnedWindowAt(windowPosition);
    if (!w || !w->resizable) return 0;
    const std::int32_t x = static_cast<std::int16_t>(LOWORD(lParam));
    const std::int32_t y = static_cast<std::int16_t>(HIWORD(lParam));
    const ResizeZone zone = FindResizeZone(x, y, client.right - client.left, client.bottom - client.top,
                                           Scale(resizeBorder, w->dpi), Scale(kResizeCorner, w->dpi));
    // Outside every zone the cursor is left as it is; the result is always 0.
    if (zone.command) SetCursor(LoadCursorA(nullptr, zone.cursor));
    return 0;
}

Handler SkinEngine::SetHelpHandler(HWND window, Handler handler) {
    SkinnedWindow* w = SkinnedWindowAt(FindSkinnedWindow(window));
    // A null result cannot tell an unskinned window from a handler set to null.
    if (!w) return nullptr;
    w->helpHandler = handler;
    return handler;
}

Handler SkinEngine::SetMenuHandler(HWND window, Handler handler) {
    SkinnedWindow* w = SkinnedWindowAt(FindSkinnedWindow(window));
    if (!w) return nullptr;
    w->menuHandler = handler;
    return handler;
}

RECT SkinEngine::GetCaptionButtonStrip(HWND window) {
    const SkinnedWindow* w = SkinnedWindowAt(FindSkinnedWindow(window));
    if (!w) return RECT{};
    // The rectangle is in window-buffer coordinates. An unskinned window gives an empty rectangle.
    return RECT{w->buttonStripLeft, w->buttonStripTop, w->buttonStripLeft + w->buttonStripWidth,
                w->buttonStripTop + w->buttonStripHeight};
}

std::int32_t SkinEngine::SetSystemButtonImages(HWND window, OptBytes minimize, OptBytes maximize, OptBytes restore,
                                               OptBytes close) {
    const std::int32_t windowPosition = PositionFromProp(window);
    if (!windowPosition) return 0;
    SkinnedWindow& w = SkinRegistry[windowPosition];
    const std::int32_t n = w.CaptionButtons.Count();
    if (n < 1) return 0;
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    // Positions that At does not find and omitted images are skipped, so those buttons keep their
    // current pictures.
    auto setImage = [&](std::int32_t p, const OptBytes& image, bool alt) {
        CaptionButton* b = w.CaptionButtons.At(p);
        if (b && image) (alt ? b->altImage : b->image) = *image;
    };
    const bool hasMin = style & WS_MINIMIZEBOX, hasMax = style & WS_MAXIMIZEBOX;
    // System buttons are taken to be the last in the list, in the order minimise, maximise, close,
    // with custom buttons before them. Example: one custom button with both boxes gives n = 4,
    // minimise at 2, maximise at 3 and close at 4.
    if (hasMin && hasMax) {
        setImage(n - 1, maximize, false);
        setImage(n - 1, restore, true);
        setImage(n - 2, minimize, false);
    } else if (hasMin) {
        setImage(n - 1, minimize, false);
    } else if (hasMax) {
        setImage(n - 1, maximize, false);
        setImage(n - 1, restore, true);
    }
    setImage(n, close, false);
    // Every button is repainted at rest. The result is 1 even if no image was given; it is 0 only
    // for an unskinned window or one without buttons.
    for (std::int32_t p = 1; p <= n; ++p) PaintCaptionButton(windowPosition, p, nullptr, false, 0, std::nullopt);
    return 1;
}
