#include "gallery/gallery_window.h"

#include <commctrl.h>
#include <commdlg.h>

#include <cwchar>
#include <iterator>

#include <string>
#include <vector>

#include "gallery/gallery_controls.h"
#include "gallery/gallery_ids.h"
#include "gallery/gallery_resources.h"
#include "gallery/layout_report.h"
#include "gallery/resource_data.h"
#include "skin/skin.h"

namespace {

// A Unicode window class: text typed in any script reaches the controls, and
// the system's dialog keys and notifications come in their wide forms.
const wchar_t* const kWindowClass = L"SkinGalleryWindow";
const wchar_t* const kTitle = L"皮肤控件画廊";
constexpr UINT kMsgWriteReport = WM_APP + 1;
constexpr UINT kMsgShowHelp = WM_APP + 2;
// Scrolling a list, expanding a tree node or dragging a column divider tells
// the parent nothing, so the report is also brought up to date on a timer.
constexpr UINT_PTR kReportTimer = 1;
constexpr UINT kReportInterval = 200;
constexpr COLORREF kWhiteTitle = RGB(255, 255, 255);
constexpr COLORREF kGoldTitle = RGB(255, 200, 40);
constexpr COLORREF kLabelColour = RGB(200, 30, 60);

// Caption-button handlers are called without arguments; there is one gallery
// window per process.
HWND galleryWindow = nullptr;
GalleryOptions galleryOptions;
bool reportPending = false;
bool goldTitle = false;
bool switchOn = false;
HWND focusBeforeDeactivation = nullptr;

void SetStatus(int item, const std::string& text) {
    if (Skin) Skin->SetStatusBarItem(galleryWindow, item, text, std::nullopt, std::nullopt);
}

std::string WindowText(HWND hwnd) {
    wchar_t text[256] = {};
    const int length = GetWindowTextW(hwnd, text, 256);
    return WideToUtf8(text, static_cast<std::size_t>(length > 0 ? length : 0));
}

// The text of item `index` of a list box or combo box (UTF-8); `lengthMessage`
// and `textMessage` are the family's LB_/CB_ pair. Empty when there is none.
std::string ItemText(HWND control, UINT lengthMessage, UINT textMessage, LRESULT index) {
    if (index < 0) return {};
    const LRESULT length = SendMessageW(control, lengthMessage, static_cast<WPARAM>(index), 0);
    if (length <= 0) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied =
        SendMessageW(control, textMessage, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    return WideToUtf8(text.data(), static_cast<std::size_t>(copied > 0 ? copied : 0));
}

// --- caption buttons ------------------------------------------------------

void OnCustomCaptionButton() {
    goldTitle = !goldTitle;
    if (Skin)
        Skin->SetTitleOptions(galleryWindow, std::nullopt, std::nullopt, goldTitle ? kGoldTitle : kWhiteTitle,
                              std::nullopt, std::nullopt);
    SetStatus(3, goldTitle ? "标题颜色：金色（再按星形按钮换回白色）" : "标题颜色：白色");
}

// The help is longer than the status bar's line: it gets a box of its own,
// opened once the caption button's click is over.
void OnHelpButton() { PostMessageA(galleryWindow, kMsgShowHelp, 0, 0); }

void ShowHelp() {
    MessageBoxA(galleryWindow,
                "Tab、Shift+Tab：在控件间移动\n"
                "Ctrl+Tab、Ctrl+PageDown、Ctrl+PageUp：换页\n"
                "方向键：在选中的页签上换页\n"
                "拖动窗口的边和角：改变大小",
                "皮肤控件画廊 帮助", MB_OK | MB_ICONINFORMATION);
}

// The system's own boxes and dialogs. Whatever the thread-wide skin does
// with them, each answers here as it would unskinned, and the status bar
// says what it answered.
const UINT kFindMessage = RegisterWindowMessageW(FINDMSGSTRINGW);
HWND findDialog = nullptr;
FINDREPLACEW findRequest{};
wchar_t findWhat[128] = {};

// The common dialogs' library, taken from System32 when first needed and
// never imported: a library a program imports is loaded before anything
// can restrict where libraries come from, and it would bring comctl32 from
// the program's own folder with it.
template <class Function>
Function CommonDialog(const char* name) {
    static HMODULE library = LoadLibraryExW(L"comdlg32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return library ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name))) : nullptr;
}

void ShowSystemDialog(int command) {
    switch (command) {
    case kCmdMessageBox: {
        const int answer = MessageBoxW(galleryWindow, L"这是一个系统消息框：文字、图标、按钮和按键都与未加皮肤时相同。\n要保留刚才的数值吗？",
                                       L"皮肤控件画廊", MB_YESNOCANCEL | MB_ICONQUESTION);
        SetStatus(3, answer == IDYES ? "消息框：是" : answer == IDNO ? "消息框：否" : "消息框：取消");
        return;
    }
    case kCmdOpenFile: {
        wchar_t file[MAX_PATH] = {};
        OPENFILENAMEW request{};
        request.lStructSize = sizeof request;
        request.hwndOwner = galleryWindow;
        request.lpstrFilter = L"所有文件\0*.*\0文本文件\0*.txt\0";
        request.lpstrFile = file;
        request.nMaxFile = MAX_PATH;
        request.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
        const auto open = CommonDialog<BOOL(WINAPI*)(OPENFILENAMEW*)>("GetOpenFileNameW");
        SetStatus(3, open && open(&request) ? "打开：" + WideToUtf8(file, std::wcslen(file)) : std::string("打开：已取消"));
        return;
    }
    case kCmdColour: {
        static COLORREF custom[16] = {};
        CHOOSECOLORW request{};
        request.lStructSize = sizeof request;
        request.hwndOwner = galleryWindow;
        request.rgbResult = RGB(0x3A, 0x6E, 0xA5);
        request.lpCustColors = custom;
        request.Flags = CC_RGBINIT | CC_FULLOPEN;
        const auto choose = CommonDialog<BOOL(WINAPI*)(CHOOSECOLORW*)>("ChooseColorW");
        if (choose && choose(&request)) {
            char text[64];
            wsprintfA(text, "颜色：#%02X%02X%02X", GetRValue(request.rgbResult), GetGValue(request.rgbResult),
                      GetBValue(request.rgbResult));
            SetStatus(3, text);
        } else {
            SetStatus(3, "颜色：已取消");
        }
        return;
    }
    case kCmdFind:
        if (findDialog) {
            SetActiveWindow(findDialog);
            return;
        }
        findRequest = FINDREPLACEW{};
        findRequest.lStructSize = sizeof findRequest;
        findRequest.hwndOwner = galleryWindow;
        findRequest.lpstrFindWhat = findWhat;
        findRequest.wFindWhatLen = static_cast<WORD>(std::size(findWhat));
        findRequest.Flags = FR_DOWN;
        if (const auto find = CommonDialog<HWND(WINAPI*)(FINDREPLACEW*)>("FindTextW")) findDialog = find(&findRequest);
        return;
    default:
        return;
    }
}

void OnFindMessage(const FINDREPLACEW& request) {
    if (request.Flags & FR_DIALOGTERM) {
        findDialog = nullptr;
        return;
    }
    if (request.Flags & FR_FINDNEXT) SetStatus(3, "查找：" + WideToUtf8(request.lpstrFindWhat, std::wcslen(request.lpstrFindWhat)));
}

void OnMenuButton() {
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, kCmdAbout, L"关于画廊");
    AppendMenuW(menu, MF_STRING, kCmdReset, L"重置数值");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, kCmdMessageBox, L"消息框…");
    AppendMenuW(menu, MF_STRING, kCmdOpenFile, L"打开文件…");
    AppendMenuW(menu, MF_STRING, kCmdColour, L"选择颜色…");
    AppendMenuW(menu, MF_STRING, kCmdFind, L"查找…");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, kCmdExit, L"退出");
    // Open the menu under the main-menu button: the third in the strip,
    // after the custom and help buttons, 27 pixels apart.
    RECT strip = Skin ? Skin->GetCaptionButtonStrip(galleryWindow) : RECT{};
    POINT at{strip.left + 2 + 2 * 27, strip.bottom};
    ClientToScreen(galleryWindow, &at);
    SetForegroundWindow(galleryWindow);
    const int command = TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_NONOTIFY, at.x,
                                       at.y, 0, galleryWindow, nullptr);
    DestroyMenu(menu);
    if (command) PostMessageW(galleryWindow, WM_COMMAND, command, 0);
}

// --- the skin -------------------------------------------------------------

void ApplySkin(HWND window) {
    if (!Skin) return;
    Skin->SetBackground("", ResourceData(IDR_GALLERY_BACKGROUND), std::nullopt, std::nullopt, 3);
    // The plain variant leaves every control in the system look, so a person
    // (or a test) can see what the skin changes.
    if (galleryOptions.plainControls) Skin->SetControlOptions(0, std::nullopt, std::nullopt);
    else Skin->SetControlOptions(1, 50, std::nullopt);

    OneBasedList<StatusBarItem> items{OneBasedList<StatusBarItem>::StartEmpty{}};
    items.Append({kStatusItemWidths[0], std::string("页面：") + kGalleryPageNames[0], ResourceData(IDR_STATUS_ICON), 0});
    items.Append({kStatusItemWidths[1], "选择：（尚无）", {}, 0});
    items.Append({kStatusItemWidths[2], "欢迎：每个控件都可以试用", {}, 0});
    Skin->SkinWindow(window, std::nullopt, 1, 1, 1, 1, 1, 0, kStatusBarHeight, items, ByteSet{}, std::nullopt);

    Skin->AddCaptionButton(window, ResourceData(IDR_CAPTION_STAR), "切换标题颜色", OnCustomCaptionButton);
    Skin->SetHelpHandler(window, OnHelpButton);
    Skin->SetMenuHandler(window, OnMenuButton);

    Skin->MakeImageButton(GalleryControlWindow(kIdImageButton), ResourceData(IDR_IMAGE_BUTTON), 0,
                          "图片按钮：图片在文字上方");
    Skin->MakeToggleImageButton(GalleryControlWindow(kIdToggleImageButton), ResourceData(IDR_SWITCH_OFF),
                                ResourceData(IDR_SWITCH_OFF_HOT), ResourceData(IDR_SWITCH_ON),
                                ResourceData(IDR_SWITCH_DISABLED), "开关按钮：按一下切换");

    // Containers and components, kind by kind as the tool does: group boxes,
    // labels, the picture box, then the tab control.
    constexpr std::int32_t kAlpha = 50;
    for (int id : {kIdGroupLeft, kIdGroupCentre, kIdGroupRight, kIdGroupDefault})
        Skin->MakeContainerTranslucent(GalleryControlWindow(id), std::nullopt, std::nullopt, kAlpha, std::nullopt);
    for (int id : {kIdLabelPlain, kIdLabelColoured, kIdLabelPicture})
        Skin->MakeComponentTranslucent(GalleryControlWindow(id), std::nullopt, std::nullopt, kAlpha);
    Skin->MakeComponentTranslucent(GalleryControlWindow(kIdPicture), std::nullopt, std::nullopt, kAlpha);
    Skin->MakeContainerTranslucent(GalleryControlWindow(kIdTab), std::nullopt, std::nullopt, kAlpha, std::nullopt);
    Skin->SetControlTextColour(GalleryControlWindow(kIdLabelColoured), kLabelColour);
}

// --- wiring ---------------------------------------------------------------

void SwitchPage(int page) {
    ShowGalleryPage(galleryWindow, page);
    SetStatus(1, std::string("页面：") + kGalleryPageNames[page]);
    ScheduleLayoutReport(galleryWindow);
}

void ToggleSwitch(HWND button) {
    switchOn = !switchOn;
    // Registering again replaces the pictures: the pressed picture always
    // shows the state a click leads to.
    if (Skin)
        Skin->MakeToggleImageButton(button, ResourceData(switchOn ? IDR_SWITCH_ON : IDR_SWITCH_OFF),
                                    ResourceData(switchOn ? IDR_SWITCH_ON_HOT : IDR_SWITCH_OFF_HOT),
                                    ResourceData(switchOn ? IDR_SWITCH_OFF : IDR_SWITCH_ON),
                                    ResourceData(IDR_SWITCH_DISABLED), "");
    InvalidateRect(button, nullptr, FALSE);
    SetStatus(3, switchOn ? "开关：开" : "开关：关");
}

void ResetValues() {
    SendMessageW(GalleryControlWindow(kIdTrackHorizontal), TBM_SETPOS, TRUE, 40);
    SendMessageW(GalleryControlWindow(kIdProgressHorizontal), PBM_SETPOS, 40, 0);
    SendMessageW(GalleryControlWindow(kIdTrackVertical), TBM_SETPOS, TRUE, 70);
    SendMessageW(GalleryControlWindow(kIdProgressVertical), PBM_SETPOS, 30, 0);
    SendMessageW(GalleryControlWindow(kIdTrackRange), TBM_SETPOS, TRUE, 45);
    SendMessageW(GalleryControlWindow(kIdUpDownVertical), UDM_SETPOS32, 0, 5);
    SendMessageW(GalleryControlWindow(kIdUpDownHorizontal), UDM_SETPOS32, 0, 10);
    SetStatus(3, "数值已重置");
    ScheduleLayoutReport(galleryWindow);
}

void OnCommand(int id, int code, HWND control) {
    switch (id) {
    case kCmdMessageBox:
    case kCmdOpenFile:
    case kCmdColour:
    case kCmdFind:
        ShowSystemDialog(id);
        return;
    case kCmdAbout:
        SetStatus(3, "皮肤控件画廊：皮肤引擎的每一类控件都在这里");
        return;
    case kCmdReset:
        ResetValues();
        return;
    case kCmdExit:
        PostMessageW(galleryWindow, WM_CLOSE, 0, 0);
        return;
    default:
        break;
    }
    if (!control) return;
    // The report carries what the single-line edits show.
    if (code == EN_CHANGE) ScheduleLayoutReport(galleryWindow);
    switch (id) {
    case kIdPush:
    case kIdDefaultPush:
    case kIdImageButton:
        if (code == BN_CLICKED) SetStatus(3, WindowText(control) + "：已按下");
        return;
    case kIdToggleImageButton:
        if (code == BN_CLICKED) ToggleSwitch(control);
        return;
    case kIdCheckBold:
    case kIdCheckItalic:
    case kIdCheckThreeState:
    case kIdCheckEnabled:
        if (code == BN_CLICKED) {
            const LRESULT state = SendMessageW(control, BM_GETCHECK, 0, 0);
            SetStatus(3, WindowText(control) + (state == BST_CHECKED ? "：选中" : state == BST_UNCHECKED ? "：未选中" : "：不确定"));
        }
        return;
    case kIdRadioSmall:
    case kIdRadioLarge:
    case kIdRadioRows:
    case kIdRadioColumns:
        if (code == BN_CLICKED) SetStatus(3, WindowText(control) + "：已选");
        return;
    case kIdListBox:
        if (code == LBN_SELCHANGE) {
            const LRESULT index = SendMessageW(control, LB_GETCURSEL, 0, 0);
            SetStatus(2, "列表框：" + ItemText(control, LB_GETTEXTLEN, LB_GETTEXT, index));
        }
        return;
    case kIdComboSimple:
    case kIdComboDropDown:
    case kIdComboDropList:
        if (code == CBN_SELCHANGE) {
            const LRESULT index = SendMessageW(control, CB_GETCURSEL, 0, 0);
            SetStatus(2, "组合框：" + ItemText(control, CB_GETLBTEXTLEN, CB_GETLBTEXT, index));
        }
        return;
    default:
        return;
    }
}

void OnScroll(HWND control) {
    if (!control) return;
    const int id = GetDlgCtrlID(control);
    const int pos = static_cast<int>(SendMessageW(control, TBM_GETPOS, 0, 0));
    switch (id) {
    case kIdTrackHorizontal:
        SendMessageW(GalleryControlWindow(kIdProgressHorizontal), PBM_SETPOS, pos, 0);
        SetStatus(3, "水平滑块：" + std::to_string(pos));
        break;
    case kIdTrackVertical:
        SendMessageW(GalleryControlWindow(kIdProgressVertical), PBM_SETPOS, 100 - pos, 0);
        SetStatus(3, "垂直滑块：" + std::to_string(100 - pos));
        break;
    case kIdTrackRange:
        SetStatus(3, "范围滑块：" + std::to_string(pos) + "（选择范围 20–70）");
        break;
    default:
        break;
    }
    // The report carries the new positions.
    ScheduleLayoutReport(galleryWindow);
}

std::string TreeSelectionText(HWND tree) {
    wchar_t text[256] = {};
    TVITEMW item{};
    item.mask = TVIF_TEXT;
    item.hItem = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    item.pszText = text;
    item.cchTextMax = 256;
    if (item.hItem) SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    return WideToText(text);
}

// Notifications come in the ANSI or the wide form depending on what the
// control's parent answered when it was created (the wide one, from this
// Unicode window); both are handled.
LRESULT OnNotify(const NMHDR& header, LPARAM lParam) {
    const int id = static_cast<int>(header.idFrom);
    const int code = static_cast<int>(header.code);
    if (id == kIdTab && code == static_cast<int>(TCN_SELCHANGE)) {
        SwitchPage(static_cast<int>(SendMessageW(header.hwndFrom, TCM_GETCURSEL, 0, 0)));
    } else if (id == kIdTreeView && (code == static_cast<int>(TVN_SELCHANGEDA) || code == static_cast<int>(TVN_SELCHANGEDW))) {
        SetStatus(2, "树：" + TreeSelectionText(header.hwndFrom));
    } else if (id == kIdListView && code == static_cast<int>(LVN_ITEMCHANGED)) {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED) && change->iItem >= 0) {
            wchar_t text[256] = {};
            LVITEMW item{};
            item.iSubItem = 0;
            item.pszText = text;
            item.cchTextMax = 256;
            SendMessageW(header.hwndFrom, LVM_GETITEMTEXTW, change->iItem, reinterpret_cast<LPARAM>(&item));
            SetStatus(2, "列表视图：" + WideToText(text));
        }
    } else if (id == kIdHeader && (code == static_cast<int>(HDN_ITEMCLICKA) || code == static_cast<int>(HDN_ITEMCLICKW))) {
        // Both forms of the record start alike up to the item index.
        const auto* click = reinterpret_cast<const NMHEADERW*>(lParam);
        wchar_t text[256] = {};
        HDITEMW item{};
        item.mask = HDI_TEXT;
        item.pszText = text;
        item.cchTextMax = 256;
        SendMessageW(header.hwndFrom, HDM_GETITEMW, click->iItem, reinterpret_cast<LPARAM>(&item));
        SetStatus(2, "表头：" + WideToText(text));
    }
    return 0;
}

LRESULT CALLBACK GalleryWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DPICHANGED: {
        // The skin has taken the suggested rectangle when skinned; the plain
        // window takes it here (the same rectangle again costs nothing).
        SetGalleryDpi(HIWORD(wParam));
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        RECT client{};
        GetClientRect(window, &client);
        LayoutGalleryControls(window, client.right, client.bottom);
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    }
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED) {
            LayoutGalleryControls(window, LOWORD(lParam), HIWORD(lParam));
            ScheduleLayoutReport(window);
        }
        return 0;
    case WM_GETMINMAXINFO: {
        // The skin has set its own limits before passing this on; the layout
        // needs more room than they give. The skinned window is frameless,
        // so its size is its client size.
        // Without the skin the system's frame comes on top of the client size.
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        RECT least{0, 0, Scale(kGalleryMinWidth, GalleryDpi()), Scale(kGalleryMinHeight, GalleryDpi())};
        AdjustWindowRectExForDpi(&least, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), FALSE, 0,
                                 static_cast<UINT>(GalleryDpi()));
        const LONG leastWidth = least.right - least.left, leastHeight = least.bottom - least.top;
        if (info->ptMinTrackSize.x < leastWidth) info->ptMinTrackSize.x = leastWidth;
        if (info->ptMinTrackSize.y < leastHeight) info->ptMinTrackSize.y = leastHeight;
        return 0;
    }
    case WM_ACTIVATE:
        // Focus goes back to the control that had it, as in a dialog.
        if (LOWORD(wParam) == WA_INACTIVE) {
            focusBeforeDeactivation = GetFocus();
        } else if (focusBeforeDeactivation && IsWindow(focusBeforeDeactivation) &&
                   IsWindowVisible(focusBeforeDeactivation)) {
            SetFocus(focusBeforeDeactivation);
            return 0;
        }
        break;
    case WM_NEXTDLGCTL: {
        // What the dialog manager does for a dialog. A multi-line edit wants
        // every key, so Tab and Shift+Tab reach it rather than the
        // navigation in the message loop; it asks its parent to move the
        // focus on with this message (wParam 0: to the next control,
        // otherwise the previous; or, with lParam set, to wParam itself).
        HWND next = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                   : GetNextDlgTabItem(window, GetFocus(), wParam != 0);
        if (next) {
            SetFocus(next);
            if (SendMessageA(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageA(next, EM_SETSEL, 0, -1);
        }
        return 0;
    }
    case kMsgShowHelp:
        ShowHelp();
        return 0;
    case DM_GETDEFID:
        return MAKELRESULT(kIdDefaultPush, DC_HASDEFID);
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
        OnScroll(reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_NOTIFY:
        if (lParam) return OnNotify(*reinterpret_cast<const NMHDR*>(lParam), lParam);
        return 0;
    case WM_TIMER:
        if (wParam != kReportTimer) break;
        ScheduleLayoutReport(window);
        return 0;
    case kMsgWriteReport:
        reportPending = false;
        if (!galleryOptions.layoutPath.empty() &&
            !WriteLayoutReport(galleryOptions.layoutPath, window, GalleryControls())) {
            OutputDebugStringA("SkinGallery: the layout report could not be written\n");
            SetStatus(3, "无法写入布局文件");
        }
        return 0;
    case WM_DESTROY:
        galleryWindow = nullptr;
        PostQuitMessage(0);
        return 0;
    default:
        if (message == kFindMessage && lParam) {
            OnFindMessage(*reinterpret_cast<const FINDREPLACEW*>(lParam));
            return 0;
        }
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool RegisterGalleryClass(HINSTANCE instance) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    // Every size change redraws the whole picture: the skin composes it for
    // the new size.
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = GalleryWindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kWindowClass;
    wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_GALLERY_ICON));
    return RegisterClassExW(&wc) != 0;
}

}  // namespace

bool HandleFindDialogMessage(MSG& msg) { return findDialog && IsDialogMessageW(findDialog, &msg); }

HWND CreateGalleryWindow(HINSTANCE instance, const GalleryOptions& options) {
    if (!RegisterGalleryClass(instance)) return nullptr;
    galleryOptions = options;
    // Frameless: the skin draws caption, frame and status bar inside the
    // client area and resizes the window from its edges.
    // Without the skin the system draws an ordinary frame around the same
    // client area.
    const DWORD style = options.plain ? WS_OVERLAPPEDWINDOW : WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    RECT bounds{0, 0, kGalleryDesignWidth, kGalleryDesignHeight};
    AdjustWindowRectEx(&bounds, style, FALSE, 0);
    HWND window = CreateWindowExW(0, kWindowClass, L"", style, 60, 40, bounds.right - bounds.left,
                                  bounds.bottom - bounds.top, nullptr, nullptr, instance, nullptr);
    if (!window) return nullptr;
    galleryWindow = window;
    // Opened on a scaled monitor, the window grows by its scale before
    // anything is laid out in it.
    if (const int dpi = WindowDpi(window); dpi != kDefaultDpi) {
        SetGalleryDpi(dpi);
        RECT scaled{0, 0, Scale(kGalleryDesignWidth, dpi), Scale(kGalleryDesignHeight, dpi)};
        AdjustWindowRectExForDpi(&scaled, style, FALSE, 0, static_cast<UINT>(dpi));
        SetWindowPos(window, nullptr, 0, 0, scaled.right - scaled.left, scaled.bottom - scaled.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CreateGalleryControls(window, instance);
    RECT client{};
    GetClientRect(window, &client);
    LayoutGalleryControls(window, client.right, client.bottom);
    ShowGalleryPage(window, 0);
    if (!options.plain) ApplySkin(window);
    // Set after the skin is attached, so the skinned caption paints it.
    SetWindowTextW(window, kTitle);
    SetFocus(GalleryControlWindow(kIdCheckBold));
    if (!options.layoutPath.empty()) SetTimer(window, kReportTimer, kReportInterval, nullptr);
    return window;
}

void ScheduleLayoutReport(HWND window) {
    if (galleryOptions.layoutPath.empty() || reportPending) return;
    reportPending = PostMessageW(window, kMsgWriteReport, 0, 0) != FALSE;
}

bool HandleGalleryKey(HWND window, const MSG& msg) {
    if (msg.message != WM_KEYDOWN || GetKeyState(VK_CONTROL) >= 0) return false;
    if (msg.hwnd != window && !IsChild(window, msg.hwnd)) return false;
    int step = 0;
    if (msg.wParam == VK_TAB) step = GetKeyState(VK_SHIFT) < 0 ? -1 : 1;
    else if (msg.wParam == VK_NEXT) step = 1;
    else if (msg.wParam == VK_PRIOR) step = -1;
    if (step == 0) return false;
    const int current = static_cast<int>(SendMessageW(GalleryControlWindow(kIdTab), TCM_GETCURSEL, 0, 0));
    SwitchPage((current + step + kGalleryPageCount) % kGalleryPageCount);
    return true;
}
