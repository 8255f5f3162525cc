// Headers, standing alone or as a list view's column header: painted item
// by item by the skin, with hover and press looks in button style. For a
// list view the strip right of the last column belongs to the last column.
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "skin/core/window_props.h"
#include "skin/controls/headers.h"
#include "skin/core/background_snapshot.h"
#include "skin/core/gdi_handles.h"
#include "skin/core/colours.h"
#include "skin/core/paint_routines.h"
#include "skin/core/skin_font.h"

namespace {

constexpr double kTolerance = 1e-7;
constexpr std::size_t kItemTextCapacity = 260;

// Registers the headers among `owner`'s children (only the first when
// `firstOnly`), with the font `fontOf` gives for each.
template <class FontOf>
void RegisterHeaders(std::int32_t windowPosition, HWND owner, bool firstOnly, FontOf fontOf) {
    bool taken = false;
    RegisterChildren(
        windowPosition, owner, "SysHeader32", &SkinnedWindow::Headers, HeaderWndProc,
        [&](HWND) { return !(firstOnly && taken); },
        [&](HeaderRecord& record, HWND header) {
            taken = true;
            record.buttons = (GetWindowLongW(header, GWL_STYLE) & HDS_BUTTONS) ? 1 : 0;
            record.imageList = reinterpret_cast<HIMAGELIST>(SendMessageW(header, HDM_GETIMAGELIST, 0, 0));
            const ControlFont font = fontOf(header);
            record.fontFace = font.face;
            record.fontStyle = font.style;
            record.fontSize = font.size;
        });
}

struct HeaderItem {
    RECT rect{};
    std::string text;
    std::int32_t format = 0;
    std::int32_t image = 0;
};

HeaderItem ReadItem(HWND header, int index) {
    HeaderItem item;
    SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item.rect));
    wchar_t text[kItemTextCapacity] = {};
    HDITEMW data{};
    data.mask = HDI_TEXT | HDI_FORMAT | HDI_IMAGE;
    data.pszText = text;
    data.cchTextMax = static_cast<int>(kItemTextCapacity);
    if (SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&data))) {
        item.text = WideToText(data.pszText);
        item.format = data.fmt;
        item.image = data.iImage;
    }
    return item;
}

void FillVertical(Graphics& g, std::int32_t width, std::int32_t height, std::uint32_t top, std::uint32_t bottom) {
    LinearGradientBrush brush;
    brush.CreateLineBrushI({0, 0}, {0, height}, top, bottom);
    g.FillRectangleI(brush, 0, 0, width, height);
}

}  // namespace

std::int32_t HeaderContentX(std::int32_t format, std::int32_t itemWidth, std::int32_t iconWidth,
                            std::int32_t textWidth, std::int32_t margin) {
    const bool crowded = static_cast<double>(iconWidth + margin + textWidth) >= itemWidth - kTolerance;
    if (format & HDF_RIGHT) return crowded ? margin : itemWidth - iconWidth - textWidth;
    if (format & HDF_CENTER) return crowded ? margin : (itemWidth - iconWidth - margin - textWidth) / 2;
    return margin;
}

void SkinHeaders(std::int32_t windowPosition, HWND parent) {
    // A header of its own has no list view to take a font from: it uses its
    // own font, or a face this system has.
    RegisterHeaders(windowPosition, parent, false, [](HWND header) { return ReadControlFont(header); });
    for (HWND list = FindWindowExA(parent, nullptr, "SysListView32", nullptr); list;
         list = FindWindowExA(parent, list, "SysListView32", nullptr))
        RegisterHeaders(windowPosition, list, true, [list](HWND) { return ReadControlFont(list); });
}

std::int32_t HeaderItemAt(const HeaderRecord& record, LPARAM point) {
    if (!record.hwnd) return 0;
    const double x = static_cast<short>(LOWORD(point));
    const int count = static_cast<int>(SendMessageW(record.hwnd, HDM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        RECT r{};
        SendMessageW(record.hwnd, HDM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
        if (x >= r.left + kHeaderDividerZone - kTolerance && x <= r.right - kHeaderDividerZone + kTolerance)
            return i + 1;
    }
    return 0;
}

void PaintHeader(HeaderRecord& record, HDC dc) {
    HWND header = record.hwnd;
    if (!header) return;
    // The owner may have given the header another list since it was
    // skinned, or destroyed the old one: use the one it has now.
    record.imageList = reinterpret_cast<HIMAGELIST>(SendMessageW(header, HDM_GETIMAGELIST, 0, 0));
    const int count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    const std::int32_t margin = static_cast<std::int32_t>(SendMessageW(header, HDM_GETBITMAPMARGIN, 0, 0));
    HWND parent = GetParent(header);
    const bool onListView = parent && ClassNameOf(parent) == "SysListView32";
    // The strip right of the last column belongs to that column: up to the
    // list view's edge for a list view's header, up to its own edge for a
    // standalone one (nothing else would ever paint it).
    RECT stripEdge{};
    GetClientRect(onListView ? parent : header, &stripEdge);

    // Every item and the part of the bar it paints (the snapshot spans the
    // strip too, so the strip shows the window picture behind it like the
    // column does).
    struct Column {
        HeaderItem item;
        RECT painted;
    };
    std::vector<Column> columns;
    RECT bounds{};
    std::int64_t paintedArea = 0;
    for (int i = 1; i <= count; ++i) {
        Column column{ReadItem(header, i - 1), {}};
        const RECT& r = column.item.rect;
        std::int32_t paintedWidth = r.right - r.left;
        if (i == count && r.right < stripEdge.right) paintedWidth = stripEdge.right - r.left;
        column.painted = RECT{r.left, r.top, r.left + paintedWidth, r.bottom};
        if (paintedWidth > 0 && r.bottom > r.top) {
            UnionRect(&bounds, &bounds, &column.painted);
            paintedArea += std::int64_t{paintedWidth} * (r.bottom - r.top);
        }
        columns.push_back(std::move(column));
    }
    if (IsRectEmpty(&bounds)) return;

    // All columns are drawn on one canvas of the bar, each clipped to its
    // own part, so a paint takes one snapshot and one graphics, not one of
    // each per column. Each column sees exactly the pixels it would on a
    // canvas of its own: its drawing moves by whole pixels and stops at its
    // edges.
    ControlCanvas canvas;
    if (!BeginControlPaint(header, bounds, canvas)) return;
    Graphics& g = canvas.graphics;
    Font font;
    StringFormat format;
    SolidBrush ink;
    bool textReady = false;

    WindowDc ownDc;
    if (!dc) {
        ownDc = WindowDc(header);
        dc = ownDc.get();
    }
    for (int i = 1; i <= count; ++i) {
        const HeaderItem& item = columns[i - 1].item;
        const RECT& r = item.rect;
        const RECT& part = columns[i - 1].painted;
        const std::int32_t w = r.right - r.left, h = r.bottom - r.top;
        const std::int32_t paintedWidth = part.right - part.left;
        if (paintedWidth <= 0 || h <= 0) continue;
        UniqueIcon icon;
        if ((item.format & HDF_IMAGE) && record.imageList)
            icon.reset(ImageList_GetIcon(record.imageList, item.image, ILD_TRANSPARENT));

        g.ResetWorldTransform();
        g.ResetClip();
        g.TranslateWorldTransform(static_cast<float>(part.left - bounds.left), static_cast<float>(part.top - bounds.top));
        g.SetClipRectI(0, 0, paintedWidth, h);
        {
            SolidBrush ground;
            ground.CreateSolidFill(ControlsTranslucent ? ColourToArgb(kVeilColour, ControlAlpha, true) : 0xFFFFFFFF);
            g.FillRectangleI(ground, 0, 0, paintedWidth, h);
        }
        if (record.buttons)
            FillVertical(g, paintedWidth, h, 0x50FFFFFF, ColourToArgb(ThemeColour, 120, true));
        else
            FillVertical(g, paintedWidth, h, ColourToArgb(ThemeColour, 60, true), ColourToArgb(ThemeColour, 10, true));
        if (record.buttons && record.hot == 1 && i == record.hotItem)
            FillVertical(g, w, h, ColourToArgb(ThemeColour, 60, true), 0x1E000000);
        if (record.buttons && i == record.pressedItem) FillVertical(g, w, h, 0x1E000000, 0x78FFFFFF);
        {
            LinearGradientBrush line;
            line.CreateLineBrushI({w - 1, 0}, {w - 1, h}, 0x3C000000, 0x32FFFFFF);
            Pen pen;
            pen.CreatePen2(line, 1.0f);
            g.DrawLineI(pen, w - 1, 0, w - 1, h);
        }

        std::int32_t iconWidth = 0, iconHeight = 0;
        Bitmap iconBitmap;
        if (icon && iconBitmap.CreateBitmapFromHICON(icon.get())) {
            iconWidth = static_cast<std::int32_t>(iconBitmap.GetImageWidth());
            iconHeight = static_cast<std::int32_t>(iconBitmap.GetImageHeight());
        }
        const std::int32_t textWidth =
            item.text.empty() ? 0 : MeasureTextWidth(item.text, record.fontFace, record.fontSize, record.fontStyle);
        const std::int32_t x = HeaderContentX(item.format, w, iconWidth, textWidth, margin);
        if (iconWidth > 0) g.DrawImageRectI(iconBitmap, x, (h - iconHeight) / 2, iconWidth, iconHeight);

        if (!item.text.empty()) {
            if (!textReady) {
                // The same font, format and ink for every column.
                CreateSkinFont(font, record.fontFace, static_cast<float>(record.fontSize), record.fontStyle, 0);
                format.CreateStringFormat();
                format.SetStringFormatTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
                // In the middle of the bar's height, as the system's header
                // places it (the icon is centred the same way).
                format.SetStringFormatLineAlign(Gdiplus::StringAlignmentCenter);
                format.SetStringFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
                ink.CreateSolidFill(0xFF000000);
                textReady = true;
            }
            g.DrawString(item.text, font, ink,
                         RectRecord{static_cast<float>(x + iconWidth), 0.0f,
                                    static_cast<float>(w - iconWidth - 2 * margin), static_cast<float>(h)},
                         format);
        }
    }
    g.DeleteGraphics();  // the drawing reaches the snapshot before it is copied
    const std::int32_t boundsWidth = bounds.right - bounds.left, boundsHeight = bounds.bottom - bounds.top;
    if (paintedArea == std::int64_t{boundsWidth} * boundsHeight) {
        // The columns fill the bar: one copy.
        canvas.CopyTo(dc, bounds.left, bounds.top);
        return;
    }
    for (const Column& column : columns) {
        const RECT& part = column.painted;
        if (part.right <= part.left || part.bottom <= part.top) continue;
        BitBlt(dc, part.left, part.top, part.right - part.left, part.bottom - part.top, canvas.snapshot.get(),
               part.left - bounds.left, part.top - bounds.top, SRCCOPY);
    }
}

LRESULT CALLBACK HeaderWndProc(HWND header, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOVE:
    case WM_PAINT:
    case WM_ERASEBKGND:
    case WM_NCDESTROY:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSELEAVE:
        break;
    default:
        // Everything else, the questions the header's list view and the
        // skin's painter ask it above all, goes straight on.
        return PassOn(header, message, wParam, lParam);
    }
    SkinnedWindow* window = nullptr;
    HeaderRecord* record = FindControlRecord(header, &SkinnedWindow::Headers, &window);
    if (!record) return PassOn(header, message, wParam, lParam);
    const std::int32_t position = static_cast<std::int32_t>(GetIntProp(header, kPropListPosition));

    switch (message) {
    case WM_MOVE:
        PaintHeader(*record, nullptr);
        break;
    case WM_PAINT: {
        // BeginPaint validates the whole update region: nothing is left for
        // the default handling to validate.
        const PaintDc dc(header);
        PaintHeader(*record, dc.get());
        return 0;
    }
    case WM_ERASEBKGND:
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        return 1;
    case WM_NCDESTROY:
        // The image list is its owner's (the program's, or the list view's,
        // which destroys it itself): the header only lets go of it.
        record->imageList = nullptr;
        break;
    case WM_MOUSEMOVE: {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, header, 0};
        TrackMouseEvent(&track);
        window->pointerIndex = position;
        record->hot = 1;
        // While the button is down (a press, or a divider drag) the highlight
        // stays on the column it was on.
        if (!record->mouseDown) record->hotItem = HeaderItemAt(*record, lParam);
        window->hotFamily = kFamilyHeaders;
        if (record->lastHotItem != record->hotItem && record->hotItem >= 1 && !record->mouseDown) {
            PaintHeader(*record, nullptr);
            record->lastHotItem = record->hotItem;
        } else if (record->hotItem == 0) {
            record->lastHotItem = record->hotItem = record->hot = 0;
            PaintHeader(*record, nullptr);
        }
        window->hotIndex = window->pointerIndex;
        break;
    }
    case WM_LBUTTONDOWN:
        record->mouseDown = 1;
        if (record->hotItem >= 1) record->pressedItem = record->hotItem;
        break;
    case WM_LBUTTONUP:
        record->mouseDown = 0;
        record->pressedItem = 0;
        break;
    case WM_MOUSELEAVE:
        window->hotIndex = 0;
        record->lastHotItem = record->hotItem = record->hot = 0;
        PaintHeader(*record, nullptr);
        break;
    default:
        break;
    }
    return PassOn(header, message, wParam, lParam);
}
