/* Waits for a top-level window with the given title, tells whether the skin
   is attached to it, then asks the window to close.
     skin_probe.exe TITLE SECONDS [--children] [--keep]
   --keep leaves the window open (for a screenshot). Exit code 0: the window carries the skin's "Hw_lbID" property (and, with
   --children, at least one child control carries "Hw_FuID" naming the same
   window); 2: no such window in time; 3: the window is not skinned. Window
   properties are readable from another process, so the probe needs no help
   from the program it looks at. */
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static HANDLE windowPosition;
static int skinnedChildren;

static BOOL CALLBACK CountSkinnedChild(HWND child, LPARAM unused) {
    (void)unused;
    if (GetPropA(child, "Hw_FuID") == windowPosition) ++skinnedChildren;
    return TRUE;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: skin_probe TITLE SECONDS [--children] [--keep]\n");
        return 64;
    }
    int checkChildren = 0, keep = 0;
    for (int i = 3; i < argc; ++i) {
        if (strcmp(argv[i], "--children") == 0) checkChildren = 1;
        else if (strcmp(argv[i], "--keep") == 0) keep = 1;
        else {
            fprintf(stderr, "skin_probe: unknown option %s\n", argv[i]);
            return 64;
        }
    }
    const DWORD deadline = GetTickCount() + (DWORD)atoi(argv[2]) * 1000u;
    HWND window = NULL;
    while (!(window = FindWindowA(NULL, argv[1])) && (LONG)(deadline - GetTickCount()) > 0) Sleep(100);
    if (!window) {
        fprintf(stderr, "skin_probe: no window \"%s\"\n", argv[1]);
        return 2;
    }
    /* The skin is attached while the window is being created (WM_CREATE,
       WM_INITDIALOG); give the program the moment it needs to finish. */
    while (!(windowPosition = GetPropA(window, "Hw_lbID")) && (LONG)(deadline - GetTickCount()) > 0) Sleep(100);
    if (windowPosition && checkChildren) EnumChildWindows(window, CountSkinnedChild, 0);
    printf("skin_probe: \"%s\" Hw_lbID=%d, skinned children %d\n", argv[1], (int)(INT_PTR)windowPosition,
           skinnedChildren);
    if (!keep) PostMessageA(window, WM_CLOSE, 0, 0);
    if (!windowPosition || (checkChildren && skinnedChildren == 0)) return 3;
    return 0;
}
