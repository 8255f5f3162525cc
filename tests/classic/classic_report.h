/* What a classic program tells its test. Only when the environment variable
   CLASSIC_REPORT names a file: the program then appends a section of
   "key=value" lines to it each time classic_ask.exe asks (a registered
   message sent to the window named by ReportStart), and an "[exit]" section
   when that window is destroyed. A section holds what the program itself
   can observe: its visible windows (rectangles, client size and origin,
   owner and position relative to it, menu bar and item rectangles, scroll
   bars), their controls (rectangle, text, check state, the width of the
   label in the control's own font), open popup menus, and how many of each
   message the program's procedures received. Without the variable every
   call does nothing but count. */
#ifndef CLASSIC_REPORT_H
#define CLASSIC_REPORT_H

#include <windows.h>

/* The window classic_ask.exe talks to; reported as "main". */
void ReportStart(HWND mainWindow);
/* Reports a further top-level window under this name (a string literal). */
void ReportName(HWND window, const char *name);
/* Call first in a window or dialog procedure: counts the message under
   `scope` and answers a report request. TRUE: the message was the request
   and is answered (return 0, or TRUE from a dialog procedure). */
BOOL ReportMessage(const char *scope, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

#endif
