// Attaching the skin to a top-level window.
#include "skin/controls/families.h"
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

// The order the families take a parent's children in: push buttons before
// check and radio buttons (both are BUTTONs), edits and combo boxes before
// list controls (a combo box's list is a child of its own).
constexpr FamilySetup kFamilySetups[] = {
    SkinPushButtons, SkinCheckAndRadioButtons, SkinEditsAndComboBoxes, SkinTrackbars,
    SkinProgressBars, SkinListControls,        SkinUpDowns,            SkinHeaders,
};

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
    if (!window || FindSkinnedWindow(window) >= 1) return;  // one record per window
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    resizeBorder = 3;

    SkinnedWindow record;
    record.hwnd = window;
    const std::int32_t dpi = WindowDpi(window);
    record.dpi = dpi;
    record.captionHeight = Scale(std::max(captionHeight.value_or(0), 25), dpi);
    // A window with a system frame keeps it: its caption is the system's
    // band unless the program asks for a taller one, it sizes only with a
    // sizing border, and its caption shows the boxes its style shows.
    record.framed = HasSystemFrame(window) ? 1 : 0;
    if (record.framed) {
        const bool systemCaption = (style & WS_CAPTION) == WS_CAPTION;
        record.askedCaptionHeight = captionHeight ? Scale(*captionHeight, dpi) : systemCaption ? 0 : Scale(25, dpi);
    }
    record.showHelpButton = helpButton.value_or(0);
    record.showMenuButton = menuButton.value_or(0);
    const bool systemMenu = !record.framed || (style & WS_SYSMENU);
    record.showMinimizeButton = systemMenu && (style & WS_MINIMIZEBOX) ? 1 : 0;
    record.showMaximizeButton = systemMenu && (style & WS_MAXIMIZEBOX) ? 1 : 0;
    record.hasCaption = hasCaption.value_or(1);
    record.showCloseButton = systemMenu ? 1 : 0;
    // A framed window sizes where the system frame sizes it: only with a
    // sizing border, and not when the program turned resizing off.
    record.resizable = record.framed ? ((style & WS_THICKFRAME) && resizable.value_or(1) ? 1 : 0)
                                     : resizable.value_or(1);
    record.showTitle = showTitle.value_or(1);
    record.captionGloss = captionGloss.value_or(0);
    record.ownMode = mode.value_or(BackgroundMode);
    record.minTrackWidth = Scale(200, dpi);
    record.minTrackHeight = Scale(150, dpi);
    record.maxTrackWidth = GetSystemMetrics(SM_CXSCREEN);
    record.maxTrackHeight = GetSystemMetrics(SM_CYSCREEN);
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
    std::int32_t widths = 0;
    auto add = [&](CaptionButton b) {
        widths += b.width;
        record.CaptionButtons.Append(std::move(b));
    };
    constexpr std::int32_t kWidth = kCaptionButtonWidth;
    if (record.showHelpButton) add(MakeCaptionButton(kHelpButton, kWidth, EmbeddedAsset::CaptionHelp, "帮助", dpi));
    if (record.showMenuButton) add(MakeCaptionButton(kMenuButton, kWidth, EmbeddedAsset::CaptionMenu, "主菜单", dpi));
    if (record.showMinimizeButton)
        add(MakeCaptionButton(kMinimizeButton, kWidth, EmbeddedAsset::CaptionMinimize, "最小化", dpi));
    if (record.showMaximizeButton) {
        CaptionButton b = MakeCaptionButton(kMaximizeButton, kWidth, EmbeddedAsset::CaptionMaximize, "最大化", dpi);
        b.altImage = AssetBytesForDpi(EmbeddedAsset::CaptionRestore, dpi);
        add(std::move(b));
    }
    if (record.showCloseButton)
        add(MakeCaptionButton(kCloseButton, kCloseButtonWidth, EmbeddedAsset::CaptionClose, "关闭", dpi));
    const std::int32_t count = record.CaptionButtons.Count();
    record.buttonStripWidth = count > 0 ? widths + Scale((count - 1) + 3, dpi) : 0;
    record.buttonStripHeight = Scale(kCaptionStripHeight, dpi);
    record.buttonStripLeft = 0;  // LayoutCaption places the strip
    record.buttonStripTop = 0;

    // A popup gets the window menu (Alt+Space) its skin caption stands for;
    // a framed window keeps the style the program gave it.
    if (!record.framed) SetWindowLongW(window, GWL_STYLE, GetWindowLongW(window, GWL_STYLE) | WS_SYSMENU);
    UpdateFrameBands(record, Scale(resizeBorder, dpi));

    const std::int32_t windowPosition = AddSkinnedWindow(record);
    SkinnedWindow& w = SkinRegistry[windowPosition];
    w.tooltip.Create(window, false);
    for (std::int32_t i = 1; i <= w.CaptionButtons.Count(); ++i) {
        const CaptionButton& b = w.CaptionButtons[i];
        const RECT tool{static_cast<LONG>(b.x), static_cast<LONG>(b.y), static_cast<LONG>(b.x + b.w),
                        static_cast<LONG>(b.y + b.h)};
        w.tooltip.AddTool(tool, b.tooltipText, i);
        w.tooltipCount = i;
    }
    LayoutCaption(windowPosition);
    if (statusBarHeight.value_or(0) >= 1) {
        SetStatusBar(windowPosition, *statusBarHeight, items ? *items : OneBasedList<StatusBarItem>{}, items.has_value());
        SkinnedWindow& bar = SkinRegistry[windowPosition];
        bar.statusGlowTextColour = kStatusGlowTextColour;
        bar.statusGlowColour = kStatusGlowColour;
        bar.statusFontFace = "宋体";
        bar.statusFontSize = Scale(12, dpi);
    }
    LayoutStatusBar(windowPosition);
    UpdateFrameBands(SkinRegistry[windowPosition], Scale(resizeBorder, dpi));
    SetFamilySetups(kFamilySetups, sizeof kFamilySetups / sizeof kFamilySetups[0]);
    SkinChildControls(windowPosition, window);
    SkinnedWindow& done = SkinRegistry[windowPosition];
    done.backgroundDirty = 1;
    done.previousProc = SubclassKeepingForm(window, windowProcEntry);
    SetIntProp(window, kPropPreviousProc, reinterpret_cast<std::intptr_t>(done.previousProc));
    SetIntProp(window, kPropListPosition, windowPosition);
    AdoptFrame(done);
    // The frame change sends WM_SIZE, which may be the process's first and
    // would leave the picture marked clean before anything was composed.
    if (SkinnedWindow* adopted = SkinnedWindowAt(FindSkinnedWindow(window))) adopted->backgroundDirty = 1;
}
