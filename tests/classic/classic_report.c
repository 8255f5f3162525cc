/* The classic programs' report; see classic_report.h. */
#include "classic_report.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Must match the name classic_ask registers, or both sides get different message ids. */
#define REQUEST_MESSAGE L"ClassicReportRequest"
/* The property classic_ask searches for among the top-level windows. */
#define TARGET_PROP L"ClassicReport"
/* Holds a pointer to the name given by ReportName, not a copy of it. */
#define NAME_PROP L"ClassicReportName"

/* One message count; the key reads "scope.message" and is cut to 71 characters by snprintf. */
typedef struct {
    char key[72];
    long count;
} Counter;

/* Fixed-size table: once all 256 slots are taken, new keys are not recorded, while keys already
   present keep counting. */
static Counter counters[256];
static int counterCount;
static HWND reportTarget;
static UINT requestMessage;
/* Open only inside WriteSection and NULL otherwise; every Put helper writes to it. */
static FILE *out;

/* A linear search for the key, with a new slot on the first sighting; scope "main" and "WM_PAINT"
   give the key "main.WM_PAINT". */
static void Count(const char *scope, const char *what) {
    char key[72];
    snprintf(key, sizeof key, "%s.%s", scope, what);
    for (int i = 0; i < counterCount; ++i)
        if (strcmp(counters[i].key, key) == 0) {
            ++counters[i].count;
            return;
        }
    if (counterCount < (int)(sizeof counters / sizeof counters[0])) {
        strcpy(counters[counterCount].key, key);
        counters[counterCount++].count = 1;
    }
}

/* Only these messages are counted; NULL tells ReportMessage to skip counting. */
static const char *CountedName(UINT message) {
    switch (message) {
    case WM_PAINT: return "WM_PAINT";
    case WM_ERASEBKGND: return "WM_ERASEBKGND";
    case WM_DRAWITEM: return "WM_DRAWITEM";
    case WM_MEASUREITEM: return "WM_MEASUREITEM";
    case WM_COMMAND: return "WM_COMMAND";
    case WM_CTLCOLORBTN: return "WM_CTLCOLORBTN";
    case WM_CTLCOLORSTATIC: return "WM_CTLCOLORSTATIC";
    case WM_CTLCOLOREDIT: return "WM_CTLCOLOREDIT";
    case WM_CTLCOLORDLG: return "WM_CTLCOLORDLG";
    case WM_CTLCOLORLISTBOX: return "WM_CTLCOLORLISTBOX";
    case WM_CTLCOLORSCROLLBAR: return "WM_CTLCOLORSCROLLBAR";
    case WM_INITMENUPOPUP: return "WM_INITMENUPOPUP";
    case WM_HSCROLL: return "WM_HSCROLL";
    case WM_VSCROLL: return "WM_VSCROLL";
    case WM_SIZE: return "WM_SIZE";
    case WM_CLOSE: return "WM_CLOSE";
    default: return NULL;
    }
}

/* Converts UTF-16 to UTF-8 into a 1024-byte buffer; when the conversion fails, for example because
   the text does not fit, nothing is written. Line breaks become spaces so each value stays on its
   own key=value line. */
static void PutText(const wchar_t *text) {
    char utf8[1024];
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, NULL, NULL);
    if (n <= 0) return;
    for (char *c = utf8; *c; ++c)
        if (*c == '\n' || *c == '\r') *c = ' ';
    fputs(utf8, out);
}

static void PutRect(const char *name, const char *key, RECT r) {
    /* Written as "name.key=left top right bottom". */
    fprintf(out, "%s.%s=%ld %ld %ld %ld\n", name, key, r.left, r.top, r.right, r.bottom);
}

/* Direct children of one reported window. */
typedef struct {
    HWND parent;
    const char *name;
} ChildScan;

/* EnumChildWindows visits all descendants, so the parent test keeps only direct children. Keys
   read "name.ctl.ID", for example "about.ctl.421". */
static BOOL CALLBACK ReportChild(HWND child, LPARAM param) {
    const ChildScan *scan = (const ChildScan *)param;
    if (GetParent(child) != scan->parent) return TRUE;
    char key[96];
    wchar_t text[256], className[64];
    snprintf(key, sizeof key, "%s.ctl.%d", scan->name, GetDlgCtrlID(child));
    RECT rect;
    /* GetWindowRect gives screen coordinates. */
    GetWindowRect(child, &rect);
    PutRect(key, "rect", rect);
    GetClassNameW(child, className, 64);
    fprintf(out, "%s.class=", key);
    PutText(className);
    fprintf(out, "\n%s.style=0x%08lx\n%s.visible=%d\n", key, (unsigned long)GetWindowLongW(child, GWL_STYLE), key,
            IsWindowVisible(child) ? 1 : 0);
    GetWindowTextW(child, text, 256);
    fprintf(out, "%s.text=", key);
    PutText(text);
    fputc('\n', out);
    if (_wcsicmp(className, L"Button") == 0) {
        fprintf(out, "%s.check=%ld\n", key, (long)SendMessageW(child, BM_GETCHECK, 0, 0));
        /* The label as the control's own font measures it. */
        HDC dc = GetDC(child);
        HFONT font = (HFONT)SendMessageW(child, WM_GETFONT, 0, 0);
        /* A control with no font set answers WM_GETFONT with NULL, so SYSTEM_FONT is measured
           instead. */
        HGDIOBJ old = SelectObject(dc, font ? (HGDIOBJ)font : GetStockObject(SYSTEM_FONT));
        RECT measure = {0, 0, 0, 0};
        /* DT_CALCRECT draws nothing; it sets right and bottom of the zero rectangle to the width
           and height of the single-line label. */
        DrawTextW(dc, text, -1, &measure, DT_CALCRECT | DT_SINGLELINE);
        LOGFONTW face;
        memset(&face, 0, sizeof face);
        /* The face is read back from the font selected in the DC, so the SYSTEM_FONT fallback is
           reported as well. */
        GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof face, &face);
        /* The old font is restored before the DC is released. */
        SelectObject(dc, old);
        ReleaseDC(child, dc);
        fprintf(out, "%s.textw=%ld\n%s.texth=%ld\n%s.font=", key, measure.right, key, measure.bottom, key);
        PutText(face.lfFaceName);
        fprintf(out, " %ld\n", face.lfHeight);
    } else if (_wcsicmp(className, L"Edit") == 0) {
        DWORD start = 0, end = 0;
        /* Start and end character offsets of the current selection. */
        SendMessageW(child, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
        fprintf(out, "%s.sel=%lu %lu\n%s.modified=%d\n", key, start, end, key,
                SendMessageW(child, EM_GETMODIFY, 0, 0) ? 1 : 0);
    } else if (_wcsicmp(className, L"ScrollBar") == 0) {
        fprintf(out, "%s.pos=%ld\n", key, (long)SendMessageW(child, SBM_GETPOS, 0, 0));
    }
    return TRUE;
}

/* Writes the bar rectangle, the line-button size, whether the bar is hidden and the position. With
   key "v" the keys are "name.vbar", "name.vbar.button", "name.vbar.hidden" and "name.vpos".
   rgstate[0] describes the whole bar. Nothing is written when GetScrollBarInfo fails. */
static void ReportScrollBar(HWND window, const char *name, LONG object, int bar, const char *key) {
    SCROLLBARINFO info;
    memset(&info, 0, sizeof info);
    info.cbSize = sizeof info;
    if (!GetScrollBarInfo(window, object, &info)) return;
    char full[64];
    snprintf(full, sizeof full, "%sbar", key);
    PutRect(name, full, info.rcScrollBar);
    fprintf(out, "%s.%sbar.button=%d\n%s.%sbar.hidden=%d\n%s.%spos=%d\n", name, key, info.dxyLineButton, name, key,
            (info.rgstate[0] & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN)) ? 1 : 0, name, key,
            GetScrollPos(window, bar));
}

/* Up to 32 windows, each with a name of at most 31 characters; the same index links a window to
   its name. */
typedef struct {
    HWND windows[32];
    char names[32][32];
    int count;
} WindowList;

static BOOL CALLBACK CollectWindow(HWND window, LPARAM param) {
    WindowList *list = (WindowList *)param;
    /* Invisible windows are skipped, and after 32 entries the rest are passed over while the
       enumeration goes on. */
    if (!IsWindowVisible(window) || list->count == 32) return TRUE;
    const char *given = (const char *)GetPropW(window, NAME_PROP);
    char *name = list->names[list->count];
    if (given) {
        snprintf(name, 32, "%s", given);
    } else {
        wchar_t className[64];
        GetClassNameW(window, className, 64);
        /* "#32768" is the system class of popup menus and "#32770" that of dialogs. */
        const char *kind = wcscmp(className, L"#32768") == 0 ? "popup" : wcscmp(className, L"#32770") == 0 ? "dialog"
                                                                                                           : "window";
        /* The number counts earlier names of the same kind, so the first unnamed dialog becomes
           "dialog0" and the next "dialog1". */
        int same = 0;
        for (int i = 0; i < list->count; ++i)
            if (strncmp(list->names[i], kind, strlen(kind)) == 0) ++same;
        snprintf(name, 32, "%s%d", kind, same);
    }
    list->windows[list->count++] = window;
    return TRUE;
}

static void ReportWindow(const WindowList *list, int index) {
    HWND window = list->windows[index];
    const char *name = list->names[index];
    wchar_t text[256];
    RECT rect, client;
    POINT origin = {0, 0};
    GetWindowRect(window, &rect);
    GetClientRect(window, &client);
    /* The client origin in screen coordinates; the client size comes from right and bottom, since
       GetClientRect always gives left and top as 0. */
    ClientToScreen(window, &origin);
    GetWindowTextW(window, text, 256);
    fprintf(out, "%s.title=", name);
    PutText(text);
    GetClassNameW(window, text, 256);
    fprintf(out, "\n%s.class=", name);
    PutText(text);
    fputc('\n', out);
    PutRect(name, "rect", rect);
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    fprintf(out, "%s.client=%ld %ld\n%s.origin=%ld %ld\n%s.style=0x%08lx\n%s.unicode=%d\n", name, client.right,
            client.bottom, name, origin.x, origin.y, name, (unsigned long)style, name, IsWindowUnicode(window) ? 1 : 0);
    /* The owner is reported only when it is in the list too; rel is the offset between the two
       top-left corners, so an owner at 40 50 and a dialog at 100 120 give rel=60 70. */
    HWND owner = GetWindow(window, GW_OWNER);
    for (int i = 0; owner && i < list->count; ++i)
        if (list->windows[i] == owner) {
            RECT ownerRect;
            GetWindowRect(owner, &ownerRect);
            fprintf(out, "%s.owner=%s\n%s.rel=%ld %ld\n", name, list->names[i], name, rect.left - ownerRect.left,
                    rect.top - ownerRect.top);
        }
    /* For a child window GetMenu does not return a menu, so children are skipped. */
    HMENU menu = (style & WS_CHILD) ? NULL : GetMenu(window);
    if (menu) {
        MENUBARINFO bar;
        memset(&bar, 0, sizeof bar);
        bar.cbSize = sizeof bar;
        if (GetMenuBarInfo(window, OBJID_MENU, 0, &bar)) PutRect(name, "menubar", bar.rcBar);
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            RECT item;
            char key[24];
            snprintf(key, sizeof key, "menuitem.%d", i);
            /* Screen coordinates of each menu-bar item, in item order. */
            if (GetMenuItemRect(window, menu, (UINT)i, &item)) PutRect(name, key, item);
        }
    }
    if (style & WS_VSCROLL) ReportScrollBar(window, name, OBJID_VSCROLL, SB_VERT, "v");
    if (style & WS_HSCROLL) ReportScrollBar(window, name, OBJID_HSCROLL, SB_HORZ, "h");
    /* Only windows named through ReportName have their controls listed. */
    if (GetPropW(window, NAME_PROP)) {
        ChildScan scan = {window, name};
        EnumChildWindows(window, ReportChild, (LPARAM)&scan);
    }
}

/* Does nothing unless CLASSIC_REPORT names a file. Append mode lets sections pile up across
   requests, and binary mode keeps lines ending in "\n" alone. */
static void WriteSection(const wchar_t *tag) {
    const wchar_t *path = _wgetenv(L"CLASSIC_REPORT");
    if (!path || !*path) return;
    out = _wfopen(path, L"ab");
    if (!out) return;
    fputc('[', out);
    PutText(tag);
    fputs("]\n", out);
    fprintf(out, "sys.cycaption=%d\nsys.cymenu=%d\n", GetSystemMetrics(SM_CYCAPTION), GetSystemMetrics(SM_CYMENU));
    WindowList list;
    memset(&list, 0, sizeof list);
    /* Lists the top-level windows of the calling thread. */
    EnumThreadWindows(GetCurrentThreadId(), CollectWindow, (LPARAM)&list);
    int popups = 0, dialogs = 0;
    for (int i = 0; i < list.count; ++i) {
        ReportWindow(&list, i);
        /* Counted by name prefix, so a given name that starts with "popup" or "dialog" counts too. */
        if (strncmp(list.names[i], "popup", 5) == 0) ++popups;
        if (strncmp(list.names[i], "dialog", 6) == 0) ++dialogs;
    }
    fprintf(out, "popups=%d\ndialogs=%d\n", popups, dialogs);
    /* Counters run from process start and are never reset, so each section shows running totals. */
    for (int i = 0; i < counterCount; ++i) fprintf(out, "count.%s=%ld\n", counters[i].key, counters[i].count);
    /* Closed after each section, so the file is complete by the time classic_ask's
       SendMessageTimeoutW returns. */
    fclose(out);
    out = NULL;
}

/* Records the target and registers the request message; the property that classic_ask looks for is
   set only when the variable is defined, so without it no window can be found. */
void ReportStart(HWND mainWindow) {
    reportTarget = mainWindow;
    requestMessage = RegisterWindowMessageW(REQUEST_MESSAGE);
    ReportName(mainWindow, "main");
    /* The value only has to be non-NULL, because FindTarget tests GetPropW for non-NULL. */
    if (_wgetenv(L"CLASSIC_REPORT")) SetPropW(mainWindow, TARGET_PROP, (HANDLE)1);
}

void ReportName(HWND window, const char *name) {
    /* Only the pointer is stored, so the name must live as long as the window. */
    SetPropW(window, NAME_PROP, (HANDLE)name);
}

BOOL ReportMessage(const char *scope, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    /* requestMessage stays 0 until ReportStart, so no request can be matched before then. */
    if (requestMessage && message == requestMessage) {
        /* Keeps "unnamed" if the atom cannot be read. */
        wchar_t tag[64] = L"unnamed";
        GlobalGetAtomNameW((ATOM)wParam, tag, 64);
        WriteSection(tag);
        return TRUE;
    }
    const char *name = CountedName(message);
    if (name) {
        char detail[48];
        Count(scope, name);
        /* Commands are also counted per id and notification code; menu item 401 gives
           "main.WM_COMMAND.401.0". */
        if (message == WM_COMMAND) {
            snprintf(detail, sizeof detail, "WM_COMMAND.%u.%u", LOWORD(wParam), HIWORD(wParam));
            Count(scope, detail);
        } else if (message == WM_DRAWITEM) {
            const DRAWITEMSTRUCT *item = (const DRAWITEMSTRUCT *)lParam;
            static const struct {
                UINT bit;
                const char *name;
            } actions[] = {{ODA_DRAWENTIRE, "entire"}, {ODA_SELECT, "select"}, {ODA_FOCUS, "focus"}};
            /* One WM_DRAWITEM can count under several actions when more than one bit is set. */
            for (int i = 0; i < 3; ++i)
                if (item->itemAction & actions[i].bit) {
                    snprintf(detail, sizeof detail, "WM_DRAWITEM.%u.%s", item->CtlID, actions[i].name);
                    Count(scope, detail);
                }
        }
    }
    /* The exit section is written while the window still exists, and the property is removed
       afterwards so classic_ask no longer finds it. */
    if (window == reportTarget && message == WM_DESTROY) {
        WriteSection(L"exit");
        RemovePropW(window, TARGET_PROP);
    }
    /* FALSE for every message but the request, so the caller goes on to handle it as usual. */
    return FALSE;
}
