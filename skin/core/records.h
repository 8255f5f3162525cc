#pragma once
// The records the skin keeps per skinned window and per skinned control.
// Positions in every list are 1-based; 0 means none.
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gdiplus/gdiplus_layer.h"
#include "skin/core/one_based_list.h"

using ByteSet = std::vector<std::uint8_t>;

struct CaptionButton {
    std::int32_t width = 0;   // 26, or 38 for the close button
    std::int32_t height = 0;  // 18
    ByteSet image;            // PNG of the normal glyph
    ByteSet altImage;         // restore glyph of the maximise button
    ByteSet extraImage;
    std::int32_t kind = 0;    // CaptionButtonKind
    std::string tooltipText;
    void (*handler)() = nullptr;  // run by a custom button
    float x = 0, y = 0, w = 0, h = 0;  // bounds in client coordinates
};

// The caption strip's sizes in 96-DPI pixels; a window scales them to its DPI.
constexpr std::int32_t kCaptionButtonWidth = 26;
constexpr std::int32_t kCloseButtonWidth = 38;
constexpr std::int32_t kCloseButtonHitWidth = 40;  // wider than its glyph
constexpr std::int32_t kCaptionButtonHeight = 18;
constexpr std::int32_t kCaptionButtonPitch = 27;  // whatever the button's own width
constexpr std::int32_t kCaptionStripHeight = 22;

enum CaptionButtonKind : std::int32_t {
    kCloseButton = 0,
    kMaximizeButton = 1,
    kMinimizeButton = 2,
    kMenuButton = 3,
    kHelpButton = 4,
    kCustomButton = 5,
};

// Every family record starts with these two fields.
struct ControlRecord {
    HWND hwnd = nullptr;
    WNDPROC previousProc = nullptr;
};

enum ButtonKind : std::int32_t {
    kPushButton = 0,
    kImageButton = 1,
    kToggleImageButton = 3,
    kRadioButton = 4,
    kCheckBox = 5,
};

struct ButtonRecord : ControlRecord {
    std::int32_t kind = kPushButton;
    ByteSet normalImage, hotImage, pressedImage, disabledImage;
    std::int32_t imageBesideText = 0;
    std::string text;
    std::int32_t hasFocus = 0;
    std::int32_t initialCheck = 0;
    HWND parent = nullptr;
    ToolTip tooltip;
    std::string fontFace;
    std::int32_t fontSize = 0;
    std::int32_t fontStyle = 0;
    // The caption is drawn with GDI in the control's own font (ControlFont::gdiOnly).
    std::int32_t gdiText = 0;
    // A push button (and a picture button made of one) is owner-drawn, so
    // its style no longer says that it is a push button to the dialog
    // manager, nor whether it is the default one (BS_DEFPUSHBUTTON): the
    // record keeps both.
    std::int32_t dialogPush = 0;
    std::int32_t isDefault = 0;
};

struct EditRecord : ControlRecord {
    std::int32_t hasFocus = 0;   // between WM_SETFOCUS and WM_KILLFOCUS
    std::int32_t hotFlag = 0;    // the hover state a frame paint uses when not told one
    std::int32_t mouseDown = 0;  // between WM_LBUTTONDOWN and WM_LBUTTONUP
};
struct ComboRecord : ControlRecord {
    std::int32_t hasFocus = 0;
};
struct TrackbarRecord : ControlRecord {
    std::int32_t vertical = 0;        // TBS_VERT
    std::int32_t tickPlacement = 0;   // 0 top/left, 1 bottom/right, 2 both, 3 none
    std::int32_t hot = 0;             // pointer over the trackbar
    std::int32_t selectionRange = 0;  // TBS_ENABLESELRANGE
};
struct ProgressRecord : ControlRecord {
    std::int32_t vertical = 0;  // PBS_VERTICAL
};
struct ListRecord : ControlRecord {
    std::int32_t kind = 0;  // which list class it is, read once: a class never changes
    std::int32_t hasFocus = 0;
    std::int32_t hot = 0;
    std::int32_t arrowKeyDown = 0;  // an arrow key is held down
};
struct UpDownRecord : ControlRecord {
    std::int32_t hot = 0;         // pointer over the control
    std::int32_t hotHalf = 0;     // half last painted hot: 0 left/top, 1 right/bottom
    std::int32_t pressed = 0;     // between button down and up
    std::int32_t horizontal = 0;  // UDS_HORZ
    std::int32_t lastPoint = 0;   // lParam of the last mouse message seen
};
struct HeaderRecord : ControlRecord {
    std::int32_t hot = 0;
    std::int32_t hotItem = 0;      // 1-based item under the pointer; 0 also on a divider
    std::int32_t lastHotItem = 0;  // item last painted hot
    std::int32_t buttons = 0;      // HDS_BUTTONS
    std::int32_t pressedItem = 0;
    std::int32_t mouseDown = 0;
    std::string fontFace;
    std::int32_t fontStyle = 0;
    std::int32_t fontSize = 0;
    HIMAGELIST imageList = nullptr;  // the header's, as last read; never owned by the skin
};

// A translucent group box or tab control.
struct ContainerRecord {
    HWND hwnd = nullptr;
    COLORREF tintColour = 0;        // laid over the window background; 0 = no tint
    std::uint8_t tintAlpha = 0;     // 255 = opaque
    std::int32_t border = 0;        // draw the double rounded border (not group boxes)
    WNDPROC previousProc = nullptr;
    std::int32_t redrawPending = 0; // the next WM_PAINT paints the whole container
    std::int32_t isGroupBox = 0;
    std::int32_t enabled = 0;       // 0: painting is left to the previous procedure
    std::string fontFace;           // group-box caption font
    std::int32_t fontSize = 0;
    std::int32_t fontStyle = 0;     // GDI+ style bits
};

// A translucent label, picture box, drawing panel or shape.
struct ComponentRecord {
    HWND hwnd = nullptr;
    WNDPROC previousProc = nullptr;
    COLORREF keyColour = 0;  // pixels of this colour in the control's own painting are left out
};

struct StatusBarItem {
    std::int32_t width = 0;  // -1 takes the remaining width
    std::string text;
    ByteSet icon;
    COLORREF colour = 0;
};

struct ChildLayoutEntry {
    HWND hwnd = nullptr;
    std::int32_t top = 0;
};

struct FadeState {
    std::int32_t button = 0;
    std::int32_t step = 0;
};

// What the bottom of a window picture (background and frame) was last
// composed from at full quality. While `inPicture` holds, the window picture
// still carries that bottom everywhere but under the caption and status
// strips, whose clean copies are the strip caches: composing again at the
// same size with the same settings restores the two strips instead of
// drawing the bottom again.
struct FinishedStrips;  // skin/window/finished_strips.h

struct PreparedLayer {
    bool inPicture = false;
    RECT statusBar{};  // the status bar's place when the strip cache was taken
    std::int32_t captionCache = 0;  // how far down the caption's clean copy reaches
    std::int32_t width = 0, height = 0;
    ByteSet source;
    std::int32_t mode = 0;
    COLORREF colour = 0;
    std::int32_t hasCaption = 0, captionGloss = 0, captionHeight = 0;
    std::int32_t dpi = 0;
};

struct SkinnedWindow {
    HWND hwnd = nullptr;
    // The DPI every size below was scaled to (skin/core/dpi.h); sizes a
    // program hands over in 96-DPI units are scaled on the way in.
    std::int32_t dpi = 96;
    std::int32_t captionHeight = 0;
    std::int32_t showHelpButton = 0;
    std::int32_t showMenuButton = 0;
    std::int32_t showMinimizeButton = 0;
    std::int32_t showMaximizeButton = 0;
    std::int32_t showCloseButton = 0;
    std::int32_t showTitle = 0;
    std::int32_t captionGloss = 0;
    WNDPROC previousProc = nullptr;
    ByteSet ownImage;
    std::int32_t ownMode = 0;
    COLORREF ownColour = 0;
    OneBasedList<CaptionButton> CaptionButtons;
    std::int32_t buttonStripLeft = 0, buttonStripTop = 0, buttonStripWidth = 0, buttonStripHeight = 0;
    HGDIOBJ captionCacheOldBitmap = nullptr;
    HBITMAP captionCacheBitmap = nullptr;
    HGDIOBJ stripCacheOldBitmap = nullptr;
    HBITMAP stripCacheBitmap = nullptr;
    std::int32_t maximized = 0;
    std::int32_t minimized = 0;
    // IsZoomed as last seen: `maximized` follows it whenever it changes.
    std::int32_t zoomedSeen = 0;
    // The descendant that had the focus when the window was last deactivated
    // or minimised; it gets the focus back on activation.
    HWND focusedChild = nullptr;
    std::int32_t minTrackWidth = 0, minTrackHeight = 0;
    std::int32_t maxTrackWidth = 0, maxTrackHeight = 0;
    std::int32_t resizable = 0;
    std::int32_t hasCaption = 0;
    // A window made with a system frame (WS_CAPTION or WS_THICKFRAME) keeps
    // its client area: the skin paints its caption, frame and status bar in
    // non-client bands around it, as thick as these (window coordinates:
    // left, top with the caption, right, bottom with the status bar). The
    // menu bar, scroll bars and client edge inside them stay the system's.
    // A frameless popup has the whole window as client area and no bands.
    std::int32_t framed = 0;
    RECT frameBands{};
    // The caption height the program asked for (at the window's DPI), 0 when
    // it left it to the frame: a framed window's caption is the system's band
    // unless asked taller (and then only without a menu bar, which the
    // system places right under its own caption).
    std::int32_t askedCaptionHeight = 0;
    // A framed window's caption button held down by the left button; the
    // skin tracks it with the mouse captured until the button goes up.
    std::int32_t pressedCaptionButton = 0;
    // 1 while the picture is being composed: setting the window region paints
    // a shown window's frame again, and that paint must not compose anew.
    std::int32_t composing = 0;
    COLORREF titleColour = 0;
    COLORREF titleShadowColour = 0;
    std::string titleFontFace;
    std::int32_t titleFontSize = 0;
    std::int32_t titleFontStyle = 0;
    std::int32_t hotCaptionButton = 0;
    std::int32_t hotFamily = 0;
    HWND hotParent = nullptr;
    void (*helpHandler)() = nullptr;
    void (*menuHandler)() = nullptr;
    ToolTip tooltip;
    std::int32_t statusBarHeight = 0;
    RECT statusBarRect{};  // x, y, width, height in left/top/right/bottom
    OneBasedList<StatusBarItem> StatusBarItems;
    OneBasedList<RECT> statusBarItemRects;
    std::int32_t statusInverse = 0;
    std::int32_t statusGlow = 0;
    COLORREF statusGlowTextColour = 0;
    COLORREF statusGlowColour = 0;
    std::string statusFontFace;
    std::int32_t statusFontSize = 0;
    OneBasedList<ButtonRecord> Buttons;
    OneBasedList<EditRecord> Edits;
    OneBasedList<ListRecord> ListControls;
    OneBasedList<TrackbarRecord> Trackbars;
    OneBasedList<ProgressRecord> ProgressBars;
    OneBasedList<ComboRecord> ComboBoxes;
    OneBasedList<UpDownRecord> UpDowns;
    OneBasedList<HeaderRecord> Headers;
    OneBasedList<ComponentRecord> Components;
    std::int32_t backgroundDirty = 0;
    HDC windowBuffer = nullptr;
    HDC captionCacheDc = nullptr;
    HDC stripCacheDc = nullptr;
    std::int32_t hotIndex = 0;
    std::int32_t pointerIndex = 0;
    std::int32_t tooltipCount = 0;
    OneBasedList<ContainerRecord> Containers;
    OneBasedList<ChildLayoutEntry> childLayout;
    std::int32_t mouseInside = 0;
    FadeState fadeIn;
    FadeState fadeOut;
    std::int32_t fadeTimerRunning = 0;
    // Client size and DPI the rounded window region was last built for.
    std::int32_t regionWidth = 0, regionHeight = 0, regionDpi = 0;
    // 1 between WM_ENTERSIZEMOVE and WM_EXITSIZEMOVE: the picture is composed
    // in draft quality, so that each step of a drag keeps up with the pointer.
    std::int32_t liveResize = 0;
    // 1 while the picture on show is a draft, to be composed again at full
    // quality when the resize ends.
    std::int32_t draftPicture = 0;
    PreparedLayer baseLayer;
    // The caption and status strips as the last composition over that
    // bottom finished them (made by PaintWindow, freed with the record).
    std::shared_ptr<FinishedStrips> finishedStrips;
};
