/* The skin, callable from C: the classic programs' skinned builds start it
   once and attach it to each of their top-level windows. */
#ifndef CLASSIC_SKIN_H
#define CLASSIC_SKIN_H

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Creates the skin object, starts GDI+ and the default settings; the skin
   is ended when the program exits. */
void ClassicSkinStart(void);
/* Skins a top-level window or dialog with the caption it has (WS_CAPTION)
   and resizable as it is (WS_THICKFRAME). */
void ClassicSkinWindow(HWND window);

#ifdef __cplusplus
}
#endif

#endif
