/* Asks the running classic program for a report section:
     classic_ask.exe TAG
   Finds the top-level window that carries the "ClassicReport" property (set
   by ReportStart when CLASSIC_REPORT is set) and sends it the registered
   request with TAG as a global atom; the program has written the section
   when the call returns. Exit code 0: answered; 2: no such window; 3: the
   program did not answer within 15 s. */
#include <windows.h>

#include <stdio.h>

static BOOL CALLBACK FindTarget(HWND window, LPARAM param) {
    if (!GetPropW(window, L"ClassicReport")) return TRUE;
    *(HWND *)param = window;
    return FALSE;
}

int wmain(int argc, wchar_t **argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: classic_ask TAG\n");
        return 64;
    }
    HWND target = NULL;
    EnumWindows(FindTarget, (LPARAM)&target);
    if (!target) return 2;
    const UINT request = RegisterWindowMessageW(L"ClassicReportRequest");
    const ATOM tag = GlobalAddAtomW(argv[1]);
    DWORD_PTR answer = 0;
    const LRESULT sent = SendMessageTimeoutW(target, request, tag, 0, SMTO_NORMAL, 15000, &answer);
    GlobalDeleteAtom(tag);
    return sent ? 0 : 3;
}
