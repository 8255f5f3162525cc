/* A small notepad: a multi-line edit that fills the client area (laid out
   from WM_SIZE), Find (FindText), Font (ChooseFont), Open and Save
   (GetOpenFileName, GetSaveFileName), and an Exit that asks whether to save
   the changes first. */
#include <windows.h>

#include <commdlg.h>
#include <stdlib.h>
#include <wchar.h>

#include "classic_ids.h"
#include "classic_report.h"
#ifdef SKINNED
#include "classic_skin.h"
#endif

/* The caption of every message box. */
static const wchar_t kAppName[] = L"Classic Notepad";
/* findDialog is NULL whenever the Find box is not open. */
static HWND edit, findDialog;
/* Registered at run time, so it is no constant and WndProc has to compare against it before its
   switch. */
static UINT findMessage;
/* Static because the open Find dialog keeps using this structure and the findWhat buffer until it
   closes. */
static FINDREPLACEW find;
static wchar_t findWhat[80];
/* Starts as the description of DEFAULT_GUI_FONT and is handed to ChooseFontW as its starting
   choice. */
static LOGFONTW logFont;
/* The font the program created for the edit, or NULL while the edit still uses its default. */
static HFONT editFont;

/* Returns a heap copy that the caller must free, with its length in characters (without the
   terminator); on a failed allocation it returns NULL with length still set. */
static wchar_t *EditText(int *length) {
    *length = GetWindowTextLengthW(edit);
    wchar_t *text = malloc(((size_t)*length + 1) * sizeof *text);
    if (text) GetWindowTextW(edit, text, *length + 1);
    return text;
}

/* Searches forward, matching case exactly, from the end of the current selection. With "abcabc",
   selection 0 to 3 and "abc", the hit is at 3 and 3 to 6 is selected; the next search, from 6,
   finds nothing. */
static void FindNext(void) {
    int length;
    wchar_t *text = EditText(&length);
    if (!text) return;
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
    /* An end past the text is not searched. */
    const wchar_t *hit = end <= (DWORD)length ? wcsstr(text + end, findWhat) : NULL;
    if (hit) {
        const int at = (int)(hit - text);
        SendMessageW(edit, EM_SETSEL, at, at + (int)wcslen(findWhat));
        SendMessageW(edit, EM_SCROLLCARET, 0, 0);
    } else {
        /* Owned by the Find dialog so the message appears over it. */
        MessageBoxW(findDialog, L"Cannot find the text.", kAppName, MB_OK | MB_ICONINFORMATION);
    }
    free(text);
}

static void ChooseEditFont(HWND window) {
    CHOOSEFONTW choose = {sizeof choose};
    choose.hwndOwner = window;
    choose.lpLogFont = &logFont;
    /* CF_INITTOLOGFONTSTRUCT makes the dialog start from logFont, which ChooseFontW also fills in. */
    choose.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
    if (!ChooseFontW(&choose)) return;
    HFONT font = CreateFontIndirectW(&logFont);
    if (!font) return;
    /* The new font is set before the old one is deleted, so the edit never holds a deleted font. */
    SendMessageW(edit, WM_SETFONT, (WPARAM)font, TRUE);
    if (editFont) DeleteObject(editFont);
    editFont = font;
}

/* Filter pairs end with a double NUL; lpstrDefExt adds ".txt" when the user types no extension. */
static void FileDialogSetUp(OPENFILENAMEW *file, HWND window, wchar_t *name) {
    ZeroMemory(file, sizeof *file);
    file->lStructSize = sizeof *file;
    file->hwndOwner = window;
    file->lpstrFilter = L"Text files (*.txt)\0*.txt\0All files\0*.*\0";
    file->lpstrFile = name;
    file->nMaxFile = MAX_PATH;
    file->lpstrDefExt = L"txt";
}

static void OpenTextFile(HWND window) {
    wchar_t name[MAX_PATH] = L"";
    OPENFILENAMEW file;
    FileDialogSetUp(&file, window, name);
    file.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    if (!GetOpenFileNameW(&file)) return;
    HANDLE handle = CreateFileW(name, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (handle == INVALID_HANDLE_VALUE) return;
    DWORD size = GetFileSize(handle, NULL), got = 0;
    /* Files of 1 MiB or more get no buffer and end in the warning below. */
    char *bytes = size < (1u << 20) ? malloc(size + 1) : NULL;
    wchar_t *text = bytes ? malloc(((size_t)size + 1) * sizeof *text) : NULL;
    if (text && ReadFile(handle, bytes, size, &got, NULL)) {
        /* A UTF-8 byte never yields more than one UTF-16 unit, so size units suffice and the extra
           unit holds the terminator; a failed conversion leaves empty text. */
        const int n = MultiByteToWideChar(CP_UTF8, 0, bytes, (int)got, text, (int)size);
        text[n > 0 ? n : 0] = 0;
        SetWindowTextW(edit, text);
        /* Freshly loaded text counts as unchanged, so closing does not offer to save it. */
        SendMessageW(edit, EM_SETMODIFY, FALSE, 0);
    } else {
        MessageBoxW(window, L"The file could not be read.", kAppName, MB_OK | MB_ICONWARNING);
    }
    free(text);
    free(bytes);
    CloseHandle(handle);
}

static BOOL SaveTextFile(HWND window) {
    wchar_t name[MAX_PATH] = L"";
    OPENFILENAMEW file;
    FileDialogSetUp(&file, window, name);
    file.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
    if (!GetSaveFileNameW(&file)) return FALSE;
    int length;
    wchar_t *text = EditText(&length);
    /* The first call only measures; length leaves out the terminator, so none is written. An empty
       edit gives 0 bytes and an empty file. */
    const int bytes = text ? WideCharToMultiByte(CP_UTF8, 0, text, length, NULL, 0, NULL, NULL) : 0;
    char *utf8 = malloc((size_t)bytes + 1);
    BOOL saved = FALSE;
    /* CREATE_ALWAYS replaces any file of that name. */
    HANDLE handle = CreateFileW(name, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    if (utf8 && handle != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WideCharToMultiByte(CP_UTF8, 0, text, length, utf8, bytes, NULL, NULL);
        /* A short write counts as a failure. */
        saved = WriteFile(handle, utf8, (DWORD)bytes, &written, NULL) && written == (DWORD)bytes;
    }
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    if (!saved) MessageBoxW(window, L"The file could not be saved.", kAppName, MB_OK | MB_ICONWARNING);
    free(utf8);
    free(text);
    return saved;
}

/* TRUE when the window may close. */
static BOOL OfferToSave(HWND window) {
    /* An unchanged edit closes without asking. */
    if (!SendMessageW(edit, EM_GETMODIFY, 0, 0)) return TRUE;
    switch (MessageBoxW(window, L"Do you want to save the changes to Untitled?", kAppName,
                        MB_YESNOCANCEL | MB_ICONQUESTION)) {
    /* A cancelled save dialog or a failed save returns FALSE and keeps the window open. */
    case IDYES: return SaveTextFile(window);
    case IDNO: return TRUE;
    default: return FALSE;
    }
}

static LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (ReportMessage("main", window, message, wParam, lParam)) return 0;
    if (message == findMessage) {
        /* FR_DIALOGTERM means the Find box is closing, so its handle is forgotten; FR_FINDNEXT
           asks for the next match. */
        if (find.Flags & FR_DIALOGTERM) findDialog = NULL;
        else if (find.Flags & FR_FINDNEXT) FindNext();
        return 0;
    }
    switch (message) {
    case WM_CREATE:
        edit = CreateWindowW(L"EDIT", NULL,
                             WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_LEFT | ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL,
                             0, 0, 0, 0, window, (HMENU)IDC_NP_EDIT, ((LPCREATESTRUCTW)lParam)->hInstance, NULL);
        /* -1 makes CreateWindowW fail, and wWinMain returns 1. */
        return edit ? 0 : -1;
    case WM_SETFOCUS:
        /* Focus given to the main window is passed on so typing goes to the edit. */
        SetFocus(edit);
        return 0;
    case WM_SIZE:
        /* The low and high words of lParam are the new client width and height. */
        MoveWindow(edit, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDM_NP_OPEN:
            OpenTextFile(window);
            break;
        case IDM_NP_FIND:
            /* A second request only brings the open Find box forward. */
            if (findDialog) {
                SetFocus(findDialog);
                break;
            }
            /* The structure is cleared every time, but findWhat keeps the last search, so it
               reappears in the box. */
            ZeroMemory(&find, sizeof find);
            find.lStructSize = sizeof find;
            find.hwndOwner = window;
            find.lpstrFindWhat = findWhat;
            find.wFindWhatLen = sizeof findWhat / sizeof findWhat[0];
            /* Direction, case and whole-word choices are hidden because FindNext only searches
               forward with exact case. */
            find.Flags = FR_DOWN | FR_HIDEUPDOWN | FR_HIDEMATCHCASE | FR_HIDEWHOLEWORD;
            findDialog = FindTextW(&find);
            break;
        case IDM_NP_FONT:
            ChooseEditFont(window);
            break;
        case IDM_NP_EXIT:
            /* Exit goes through WM_CLOSE so it asks about saving just like the close box. */
            SendMessageW(window, WM_CLOSE, 0, 0);
            break;
        }
        return 0;
    case WM_CLOSE:
        /* Returning 0 without DefWindowProcW keeps the window open when OfferToSave says no. */
        if (OfferToSave(window)) DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        if (editFont) DeleteObject(editFont);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR commandLine, int show) {
    (void)previous;
    (void)commandLine;
#ifdef SKINNED
    ClassicSkinStart();
#endif
    /* Registered before the window exists so WndProc can recognise Find messages from the start. */
    findMessage = RegisterWindowMessageW(FINDMSGSTRINGW);
    /* Copies the stock font's description into logFont as the Font dialog's first choice. */
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof logFont, &logFont);

    WNDCLASSW windowClass = {0};
    windowClass.lpfnWndProc = WndProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(NULL, (LPCWSTR)IDI_APPLICATION);
    windowClass.hCursor = LoadCursorW(NULL, (LPCWSTR)IDC_ARROW);
    windowClass.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    windowClass.lpszMenuName = MAKEINTRESOURCEW(IDR_NOTEPAD);
    windowClass.lpszClassName = L"ClassicNotepad";
    if (!RegisterClassW(&windowClass)) return 1;
    HWND window = CreateWindowW(L"ClassicNotepad", L"Untitled - Classic Notepad", WS_OVERLAPPEDWINDOW, 80, 70, 480,
                                360, NULL, NULL, instance, NULL);
    if (!window) return 1;
    ReportStart(window);
#ifdef SKINNED
    ClassicSkinWindow(window);
#endif
    ShowWindow(window, show);
    UpdateWindow(window);

    HACCEL accelerators = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDR_NOTEPAD));
    MSG msg;
    while (GetMessageW(&msg, NULL, 0, 0) > 0) {
        /* The modeless Find box gets the first look at each message so its keyboard navigation
           works. */
        if (findDialog && IsDialogMessageW(findDialog, &msg)) continue;
        if (TranslateAcceleratorW(window, accelerators, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return (int)msg.wParam;
}
