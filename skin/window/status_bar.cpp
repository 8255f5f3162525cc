// The optional status bar along a skinned window's bottom edge.
#include "skin/core/colours.h"
#include "skin/core/dpi.h"
#include "skin/core/paint_routines.h"
#include "skin/core/skin_engine.h"
#include "skin/core/skin_font.h"
#include "skin/core/skin_state.h"
#include "skin/core/text_effects.h"
#include "skin/core/window_helpers.h"

namespace {

// An item counts as empty only when it has no width, no text and no icon; an item with any one of
// these is kept.
bool IsEmptyItem(const StatusBarItem& item) {
    return item.width == 0 && item.text.empty() && item.icon.empty();
}

}  // namespace

void SkinEngine::SetStatusBar(std::int32_t windowPosition, std::int32_t height, const OneBasedList<StatusBarItem>& items,
                              bool itemsGiven) {
    SkinnedWindow* w = SkinnedWindowAt(windowPosition);
    if (!w) return;
    const RECT client = PictureRectOf(*w);
    // Rectangles here are stored as left, top, width and height rather than right and bottom. For
    // example, with a border B of 4, a client area of 800 by 600 and a height of 22, the bar
    // becomes {4, 573, 792, 22}.
    const std::int32_t B = Scale(resizeBorder, w->dpi), W = client.right, H = client.bottom;
    height = Scale(height, w->dpi);  // given in 96-DPI pixels
    w->statusBarHeight = height;
    w->statusBarRect = RECT{B, H - B - height - 1, W - 2 * B, height};
    // Without items, only the bar's height and place change, and the existing items and their
    // rectangles stay as they were.
    if (!itemsGiven) return;
    w->StatusBarItems.Clear();
    w->statusBarItemRects.Clear();
    std::int32_t x = B;
    for (std::int32_t k = 1; k <= items.Count(); ++k) {
        const StatusBarItem& item = items[k];
        // Only a list's unused first element is left out: a later empty item
        // is the caller's own, and leaving it out would shift every item
        // after it away from the position the caller knows it by.
        if (k == 1 && IsEmptyItem(item)) continue;
        // A width of -1 fills what is left of the bar. For example, with W 800, B 4 and x 204
        // after earlier items, the width is 800 - 4 - 204 = 592.
        const std::int32_t width = item.width == -1 ? W - B - x : Scale(item.width, w->dpi);
        w->statusBarItemRects.Append(RECT{x, w->statusBarRect.top, width, height});
        w->StatusBarItems.Append(item);
        x += width;
    }
    if (w->StatusBarItems.Count() == 0) {  // lists keep their one empty element
        w->StatusBarItems.Append();
        w->statusBarItemRects.Append();
    }
}

// Re-places the bar from its stored height against the current picture size. Each item keeps its
// width, except a -1 item, which stretches to the widths before it.
void SkinEngine::LayoutStatusBar(std::int32_t windowPosition) {
    SkinnedWindow* w = SkinnedWindowAt(windowPosition);
    if (!w) return;
    const RECT client = PictureRectOf(*w);
    const std::int32_t B = Scale(resizeBorder, w->dpi), W = client.right, H = client.bottom;
    w->statusBarRect = RECT{B, H - w->statusBarHeight - B - 1, W - 2 * B, w->statusBarHeight};
    std::int32_t x = B, sum = 0;
    for (std::int32_t k = 1; k <= w->statusBarItemRects.Count(); ++k) {
        RECT& r = w->statusBarItemRects[k];
        const StatusBarItem* item = w->StatusBarItems.At(k);
        r.top = w->statusBarRect.top;
        r.left = x;
        // W - sum - 2B equals SetStatusBar's W - B - x, because x is B plus sum. When an item has
        // no entry in StatusBarItems, its stored width stands.
        if (item && item->width == -1) r.right = W - sum - 2 * B;
        x += r.right;
        sum += r.right;
    }
}

void SkinEngine::PaintStatusBarItem(std::int32_t windowPosition, Graphics* graphics, bool graphicsGiven, OptInt item) {
    SkinnedWindow* w = SkinnedWindowAt(windowPosition);
    // With no item given, the first item is painted.
    const std::int32_t k = item.value_or(1);
    if (!w || !w->windowBuffer || !w->StatusBarItems.Contains(k) || !w->statusBarItemRects.Contains(k)) return;
    const StatusBarItem& entry = w->StatusBarItems[k];
    const RECT r = w->statusBarItemRects[k];
    const float x = static_cast<float>(r.left), y = static_cast<float>(r.top);
    const float wd = static_cast<float>(r.right), ht = static_cast<float>(r.bottom);

    Graphics local;
    // Without a Graphics of its own to draw on, it paints into the window buffer and copies the
    // result to the screen at the end.
    const bool own = !(graphicsGiven && graphics);
    Graphics& g = own ? local : *graphics;
    if (own) {
        local.CreateFromHDC(w->windowBuffer);
        // The item's x, y, width and height become left, top, right and bottom for the restore.
        RestoreStatusArea(windowPosition, RECT{r.left, r.top, r.left + r.right, r.top + r.bottom});
    }
    // A white overlay fades from alpha 0x3C at the item's top to 0x0A at its bottom.
    FillGradientRect(g, {x, y}, {x, y + ht}, 0x3CFFFFFF, 0x0AFFFFFF, x, y, wd, ht);

    // In inverse mode, every item takes the complement of the background colour, masked by kWhite,
    // and its own colour is ignored.
    const COLORREF textColour = w->statusInverse ? (~BackgroundColour & kWhite) : entry.colour;
    const float size = static_cast<float>(w->statusFontSize);
    const float pad = ScaleF(3.0f, w->dpi);
    // The text is centred on a 12-unit line. For example, at 96 DPI a 22-pixel item puts the text
    // 5 pixels below its top.
    RectRecord textRect{x + pad, y + (ht - ScaleF(12.0f, w->dpi)) / 2.0f, wd, ht};
    if (!entry.icon.empty()) {
        const PictureSize own = EncodedImageSize(entry.icon);
        // A picture whose size reads as zero width is not drawn, and the text keeps its place at
        // the left.
        if (own.width > 0) {
            const float iw = static_cast<float>(own.width), ih = static_cast<float>(own.height);
            DrawPicture(g, entry.icon, x + ScaleF(2.0f, w->dpi), y + (ht - ih) / 2.0f);
            // The text starts after the icon's width plus the padding, and its width shrinks by
            // the same amount.
            textRect = RectRecord{x + iw + pad, y + (ht - ScaleF(12.0f, w->dpi)) / 2.0f, wd - iw - pad, ht};
        }
    }
    if (w->statusGlow) {
        DrawGlowText(g, entry.text, textRect, w->statusGlowTextColour, w->statusGlowColour, 4.0f, w->statusFontFace,
                     size, 0);
    } else {
        Font font;
        CreateSkinFont(font, w->statusFontFace, size, 0, 2, entry.text);
        // An item is one line: a text too long for it ends in an ellipsis
        // rather than wrapping onto a second line the bar's edge would cut.
        StringFormat format;
        format.CreateStringFormat(Gdiplus::StringFormatFlagsNoWrap, 0);
        format.SetStringFormatAlign(Gdiplus::StringAlignmentNear);
        format.SetStringFormatTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
        SolidBrush brush;
        brush.CreateSolidFill(ColourToArgb(textColour, 255, true));
        g.DrawString(entry.text, font, brush, textRect, format);
        brush.DeleteBrush();
        format.DeleteStringFormat();
        font.DeleteFont();
    }
    if (own) {
        local.DeleteGraphics();
        ShowBufferRect(*w, r.left, r.top, r.right, r.bottom);  // r holds x, y, width, height
    }
}

std::int32_t SkinEngine::SetStatusBarItem(HWND window, std::int32_t item, const std::string& text, OptBytes icon,
                                          OptColour colour) {
    const std::int32_t windowPosition = FindSkinnedWindow(window);
    SkinnedWindow* w = SkinnedWindowAt(windowPosition);
    // Returns 0 when the window is not skinned or the item number is not in its list.
    if (!w || !w->StatusBarItems.Contains(item)) return 0;
    // Reading the picture does not reach the program, so the record stays put.
    if (icon && CheckPicture(*icon) == PictureCheck::TooLarge) return 0;
    StatusBarItem& entry = w->StatusBarItems[item];
    entry.text = text;
    // The text is always replaced, while an absent icon or colour keeps the item's previous one.
    if (icon) entry.icon = *icon;
    if (colour) entry.colour = *colour;
    // The item is repainted at once through the window buffer.
    PaintStatusBarItem(windowPosition, nullptr, false, item);
    return 1;
}

std::int32_t SkinEngine::SetStatusBarOptions(HWND window, OptInt inverse, OptInt glow, OptColour glowTextColour,
                                             OptColour glowColour, OptText face, OptInt size) {
    const std::int32_t windowPosition = PositionFromProp(window);
    if (!windowPosition) return 0;
    SkinnedWindow& w = SkinRegistry[windowPosition];
    // An option that is not given goes back to its default rather than keeping its value (inverse
    // on, glow off), while face and size keep theirs.
    w.statusInverse = inverse.value_or(1);
    w.statusGlow = glow.value_or(0);
    w.statusGlowTextColour = glowTextColour.value_or(0);
    w.statusGlowColour = glowColour.value_or(kStatusGlowColour);
    if (face) w.statusFontFace = *face;
    // The size is given at 96 DPI and stored scaled to the window's DPI.
    if (size) w.statusFontSize = Scale(*size, w.dpi);
    return 1;
}
