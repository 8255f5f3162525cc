#include "app/main_window.h"

#include "app/decorate.h"
#include "app/hosts.h"

#include <map>

#include "skin/skin.h"

const char* const kMainWindowClass = "VideoAdBlockMain";
const char* const kTransparentLabelClass = "VideoAdBlockTransparentLabel";
const char* const kUndoMenuText = "撤销拦截(&U)";

namespace {

HFONT DesignFont(int dpi) {
    // The design's font: 宋体 at 9 points (12 pixels at 96 DPI), one per
    // DPI the window has been shown at; they live as long as the process.
    static std::map<int, HFONT> fonts;
    HFONT& font = fonts[dpi];
    if (!font) {
        font = CreateFontA(-Scale(12, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                           "宋体");
    }
    return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

int ShowMessage(const std::string& text, const std::string& title, UINT type) {
    return MessageBoxA(nullptr, text.c_str(), title.c_str(), type);
}

// The window menu at a screen point, as the system shows it for a right
// click on its own caption. The skinned caption lies in the client area, so
// the system does not do it by itself; Alt+Space needs no help.
void ShowWindowMenu(HWND window, POINT at) {
    HMENU menu = GetSystemMenu(window, FALSE);
    if (!menu) return;
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    const bool iconic = IsIconic(window), zoomed = IsZoomed(window);
    auto enable = [&](UINT command, bool on) {
        EnableMenuItem(menu, command, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
    };
    enable(SC_RESTORE, iconic || zoomed);
    enable(SC_MOVE, !iconic && !zoomed);
    enable(SC_SIZE, (style & WS_THICKFRAME) && !iconic && !zoomed);
    enable(SC_MINIMIZE, (style & WS_MINIMIZEBOX) && !iconic);
    enable(SC_MAXIMIZE, (style & WS_MAXIMIZEBOX) && !zoomed);
    SetMenuDefaultItem(menu, SC_CLOSE, FALSE);
    const UINT command = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, at.x,
                                        at.y, 0, window, nullptr);
    if (command) PostMessageA(window, WM_SYSCOMMAND, command, 0);
}

void LayOutControls(HWND window, int dpi);

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == kBlockButton && HIWORD(wParam) == BN_CLICKED) {
            BlockHosts(window, SystemHostsPath(), ShowMessage);
            return 0;
        }
        break;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == kUndoCommand) {
            UndoBlocks(SystemHostsPath(), ShowMessage);
            return 0;
        }
        break;
    case WM_CONTEXTMENU:
        // lParam -1 comes from the keyboard (Shift+F10), which is not a
        // click on the caption.
        if (reinterpret_cast<HWND>(wParam) == window && lParam != -1) {
            POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            POINT inside = at;
            ScreenToClient(window, &inside);
            if (inside.y >= 0 && inside.y < Scale(kCaptionHeight, WindowDpi(window))) {
                ShowWindowMenu(window, at);
                return 0;
            }
        }
        break;
    case WM_DPICHANGED:
        // The skin has taken the suggested rectangle already.
        LayOutControls(window, HIWORD(wParam));
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// A label without a background of its own: it is transparent to painting
// (WS_EX_TRANSPARENT), so whatever its parent paints under it stays visible
// and only the text is drawn on top.
LRESULT CALLBACK TransparentLabelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_SETFONT:
        SetPropA(window, "Label_Font", reinterpret_cast<HANDLE>(wParam));
        if (LOWORD(lParam)) InvalidateRect(window, nullptr, FALSE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(GetPropA(window, "Label_Font"));
    case WM_SETTEXT: {
        LRESULT r = DefWindowProcA(window, message, wParam, lParam);
        InvalidateRect(GetParent(window), nullptr, FALSE);
        return r;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        // Wide text: GDI's narrow text calls follow the font's charset, not
        // the program's UTF-8 code page.
        wchar_t text[256] = {};
        GetWindowTextW(window, text, 256);
        RECT r;
        GetClientRect(window, &r);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 0));
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(GetPropA(window, "Label_Font")));
        DrawTextW(dc, text, -1, &r, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        SelectObject(dc, old);
        EndPaint(window, &ps);
        return 0;
    }
    case WM_NCDESTROY:
        RemovePropA(window, "Label_Font");
        break;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool RegisterClasses(HINSTANCE instance) {
    static bool registered = false;
    if (registered) return true;
    WNDCLASSEXA main{};
    main.cbSize = sizeof main;
    main.style = CS_DBLCLKS;
    main.lpfnWndProc = MainWindowProc;
    main.hInstance = instance;
    main.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    main.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    main.lpszClassName = kMainWindowClass;
    main.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(129));
    WNDCLASSEXA label{};
    label.cbSize = sizeof label;
    label.lpfnWndProc = TransparentLabelProc;
    label.hInstance = instance;
    label.hCursor = main.hCursor;
    label.lpszClassName = kTransparentLabelClass;
    registered = RegisterClassExA(&main) && RegisterClassExA(&label);
    return registered;
}

struct ControlDesign {
    int id;
    const char* text;
    int x, y, w, h;
};

// The radio buttons in the order they are created; the first starts the group.
const ControlDesign kRadios[] = {
    {kRadioAll, "全部", 24, 49, 80, 24},   {kRadioSohu, "搜狐", 120, 48, 80, 24},
    {kRadioYouku, "优酷", 24, 83, 80, 24}, {kRadioWole, "我乐网", 120, 83, 80, 24},
    {kRadioSina, "新浪", 24, 117, 80, 24}, {kRadioTudou, "土豆", 121, 114, 80, 24},
};

const ControlDesign kBlockButtonDesign{kBlockButton, "一键拦截", 216, 43, 64, 101};
const ControlDesign kCreditDesign{kCreditLabel, "感谢云杉阁论坛 ID:muyang  提供协议", 40, 152, 224, 24};
constexpr int kWindowWidth = 294, kWindowHeight = 186;

// Positions are the design's 96-DPI pixels times the window's scale.
HWND AddControl(HWND parent, HINSTANCE instance, DWORD exStyle, const char* cls, DWORD style,
                const ControlDesign& d, int dpi) {
    HWND h = CreateWindowExA(exStyle, cls, d.text, WS_CHILD | WS_VISIBLE | style, Scale(d.x, dpi), Scale(d.y, dpi),
                             Scale(d.w, dpi), Scale(d.h, dpi), parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(d.id)), instance, nullptr);
    SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(DesignFont(dpi)), FALSE);
    return h;
}

void LayOutControl(HWND window, const ControlDesign& d, int dpi) {
    HWND h = GetDlgItem(window, d.id);
    if (!h) return;
    SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(DesignFont(dpi)), FALSE);
    MoveWindow(h, Scale(d.x, dpi), Scale(d.y, dpi), Scale(d.w, dpi), Scale(d.h, dpi), TRUE);
}

void LayOutControls(HWND window, int dpi) {
    for (const ControlDesign& radio : kRadios) LayOutControl(window, radio, dpi);
    LayOutControl(window, kBlockButtonDesign, dpi);
    LayOutControl(window, kCreditDesign, dpi);
    InvalidateRect(window, nullptr, TRUE);
}

}  // namespace

HWND CreateMainWindow(HINSTANCE instance) {
    if (!RegisterClasses(instance)) return nullptr;
    // Frameless: the skin draws its own caption inside the client area, so
    // client coordinates are the design's.
    HWND window = CreateWindowExA(0, kMainWindowClass, "", WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, 50, 50, kWindowWidth,
                                  kWindowHeight,
                                  nullptr, nullptr, instance, nullptr);
    if (!window) return nullptr;
    const int dpi = WindowDpi(window);
    if (dpi != kDefaultDpi) {
        SetWindowPos(window, nullptr, 0, 0, Scale(kWindowWidth, dpi), Scale(kWindowHeight, dpi),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (HMENU menu = GetSystemMenu(window, FALSE)) {
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(menu, MF_STRING, kUndoCommand, kUndoMenuText);
    }
    bool first = true;
    for (const ControlDesign& radio : kRadios) {
        AddControl(window, instance, 0, "BUTTON", BS_AUTORADIOBUTTON | (first ? WS_GROUP | WS_TABSTOP : 0), radio,
                   dpi);
        first = false;
    }
    CheckRadioButton(window, kRadioYouku, kRadioTudou, kRadioAll);
    AddControl(window, instance, 0, "BUTTON", BS_PUSHBUTTON | BS_MULTILINE | WS_GROUP | WS_TABSTOP,
               kBlockButtonDesign, dpi);
    AddControl(window, instance, WS_EX_TRANSPARENT, kTransparentLabelClass, 0, kCreditDesign, dpi);
    DecorateMainWindow(window);
    return window;
}
