// Attaching the skin to a top-level window.
#include "skin/controls/framework.h"
#include "skin/core/colours.h"
#include "skin/core/dpi.h"
#include "skin/core/embedded_assets.h"
#include "skin/core/paint_routines.h"
#include "skin/core/registry.h"
#include "skin/core/skin_engine.h"
#include "skin/core/skin_state.h"
#include "skin/core/window_props.h"
#include "skin/window/frame.h"

namespace {

// Scales the given width and the shared caption button height by `dpi`, and takes the glyph bytes
// chosen for that dpi; kind, glyph and tooltip text come from the caller.
CaptionButton MakeCaptionButton(std::int32_t kind, std::int32_t width, EmbeddedAsset glyph, const char* tooltip,
                                std::int32_t dpi) {
    CaptionButton b;
    b.kind = kind;
    b.width = Scale(width, dpi);
    b.height = Scale(kCaptionButtonHeight, dpi);
    b.image = AssetBytesForDpi(glyph, dpi);
    b.tooltipText = tooltip;
    return b;
}

}  // namespace

void SkinEngine::SkinWindow(HWND window, OptInt captionHeight, OptInt hasCaption, OptInt resizable,
                            OptInt helpButton, OptInt menuButton, OptInt showTitle, OptInt captionGloss,
                            OptInt statusBarHeight, const std::optional<OneBasedList<StatusBarItem>>& items,
                            const ByteSet& windowImage, OptInt mode) {
    // Returns at once for a null handle or for a window already in the registry (FindSkinnedWindow
    // gives 1 or more), so a second call keeps the first record and its subclass.
    if (!window || FindSkinnedWindow(window) >= 1) return;  // one record per window
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    RECT client{};
    GetClientRect(window, &client);
    // resizeBorder is an engine member, set here before the strip position below reads it.
    resizeBorder = 3;

    SkinnedWindow record;
    record.hwnd = window;
    const std::int32_t dpi = WindowDpi(window);
    record.dpi = dpi;
    // The caption is at least 25 unscaled units: a requested height of 20, or none, gives
    // Scale(25, dpi).
    record.captionHeight = Scale(std::max(captionHeight.value_or(0), 25), dpi);
    record.showHelpButton = helpButton.value_or(0);
    record.showMenuButton = menuButton.value_or(0);
    // Minimize and maximize follow the window's own styles; help and menu default off; close is
    // always added.
    record.showMinimizeButton = (style & WS_MINIMIZEBOX) ? 1 : 0;
    record.showMaximizeButton = (style & WS_MAXIMIZEBOX) ? 1 : 0;
    record.hasCaption = hasCaption.value_or(1);
    record.showCloseButton = 1;
    record.resizable = resizable.value_or(1);
    record.showTitle = showTitle.value_or(1);
    record.captionGloss = captionGloss.value_or(0);
    record.ownMode = mode.value_or(BackgroundMode);
    record.minTrackWidth = Scale(200, dpi);
    record.minTrackHeight = Scale(150, dpi);
    record.maxTrackWidth = GetSystemMetrics(SM_CXSCREEN);
    record.maxTrackHeight = GetSystemMetrics(SM_CYSCREEN);
    // With a window image, its average colour becomes the window's own colour; modes 0 and 1 blend
    // the image's edges toward that colour (mode 1 with an extra 0), and any other mode keeps the
    // image as given.
    if (!windowImage.empty()) {
        record.ownColour = ImageAverageColour(windowImage, 2000);
        if (record.ownMode == 0) record.ownImage = ImageEdgeBlend(windowImage, std::nullopt, record.ownColour);
        else if (record.ownMode == 1) record.ownImage = ImageEdgeBlend(windowImage, std::nullopt, record.ownColour, 0);
        else record.ownImage = windowImage;
    }
    record.titleColour = kTitleColour;
    record.titleShadowColour = kTitleShadowColour;
    record.titleFontFace = "宋体";
    record.titleFontSize = Scale(12, dpi);
    record.titleFontStyle = 1;

    record.CaptionButtons.Clear();
    // Sums each added button's width so the strip can be sized once all buttons are in.
    std::int32_t widths = 0;
    auto add = [&](CaptionButton b) {
        widths += b.width;
        record.CaptionButtons.Append(std::move(b));
    };
    constexpr std::int32_t kWidth = kCaptionButtonWidth;
    // Buttons are appended in the order help, menu, minimize, maximize, close, so close is always
    // the last entry.
    if (record.showHelpButton) add(MakeCaptionButton(kHelpButton, kWidth, EmbeddedAsset::CaptionHelp, "帮助", dpi));
    if (record.showMenuButton) add(MakeCaptionButton(kMenuButton, kWidth, EmbeddedAsset::CaptionMenu, "主菜单", dpi));
    if (record.showMinimizeButton)
        add(MakeCaptionButton(kMinimizeButton, kWidth, EmbeddedAsset::CaptionMinimize, "最小化", dpi));
    if (record.showMaximizeButton) {
        CaptionButton b = MakeCaptionButton(kMaximizeButton, kWidth, EmbeddedAsset::CaptionMaximize, "最大化", dpi);
        // The maximize button also carries the restore glyph, so one button can show either.
        b.altImage = AssetBytesForDpi(EmbeddedAsset::CaptionRestore, dpi);
        add(std::move(b));
    }
    add(MakeCaptionButton(kCloseButton, kCloseButtonWidth, EmbeddedAsset::CaptionClose, "关闭", dpi));
    const std::int32_t count = record.CaptionButtons.Count();
    // The strip is the buttons' widths plus one unit per gap and 3 more, scaled; e.g. three
    // buttons add Scale(5, dpi).
    record.buttonStripWidth = widths + Scale((count - 1) + 3, dpi);
    record.buttonStripHeight = Scale(kCaptionStripHeight, dpi);
    // Right-aligns the strip in the client area, inside the scaled resize border and 2 more
    // pixels.
    record.buttonStripLeft = client.right - Scale(resizeBorder, dpi) - record.buttonStripWidth - 2;
    record.buttonStripTop = 0;

    SetWindowLongW(window, GWL_STYLE, GetWindowLongW(window, GWL_STYLE) | WS_SYSMENU);

    // The record is copied into the registry; later steps work on SkinRegistry[windowPosition] and
    // fetch the reference again after calls that take only the position.
    const std::int32_t windowPosition = AddSkinnedWindow(record);
    SkinnedWindow& w = SkinRegistry[windowPosition];
    // One tooltip tool per caption button, with the button's index as its id; tooltipCount ends
    // equal to the button count.
    w.tooltip.Create(window, false);
    for (std::int32_t i = 1; i <= w.CaptionButtons.Count(); ++i) {
        const CaptionButton& b = w.CaptionButtons[i];
        const RECT tool{static_cast<LONG>(b.x), static_cast<LONG>(b.y), static_cast<LONG>(b.x + b.w),
                        static_cast<LONG>(b.y + b.h)};
        w.tooltip.AddTool(tool, b.tooltipText, i);
        w.tooltipCount = i;
    }
    LayoutCaption(windowPosition);
    // A status bar only for a height of 1 or more; absent items become an empty list, and the last
    // argument tells SetStatusBar whether a list was given.
    if (statusBarHeight.value_or(0) >= 1) {
        SetStatusBar(windowPosition, *statusBarHeight, items ? *items : OneBasedList<StatusBarItem>{}, items.has_value());
        SkinnedWindow& bar = SkinRegistry[windowPosition];
        bar.statusGlowTextColour = kStatusGlowTextColour;
        bar.statusGlowColour = kStatusGlowColour;
        bar.statusFontFace = "宋体";
        bar.statusFontSize = Scale(12, dpi);
    }
    // Runs whether or not a status bar was set.
    LayoutStatusBar(windowPosition);
    SkinChildControls(windowPosition, window);
    SkinnedWindow& done = SkinRegistry[windowPosition];
    done.backgroundDirty = 1;
    // The procedure is replaced only after record, tooltip, bars and child controls exist; the
    // previous one is kept in the record and as a window property, which PassOnAsIfUnskinned
    // reads.
    done.previousProc = SubclassKeepingForm(window, windowProcEntry);
    SetIntProp(window, kPropPreviousProc, reinterpret_cast<std::intptr_t>(done.previousProc));
    SetIntProp(window, kPropListPosition, windowPosition);
    AdoptWholeWindow(done);
    // The frame change sends WM_SIZE, which may be the process's first and
    // would leave the picture marked clean before anything was composed.
    if (SkinnedWindow* adopted = SkinnedWindowAt(FindSkinnedWindow(window))) adopted->backgroundDirty = 1;
}
