/* win32skin.h: the skin engine's C interface.

   One header for C (C89 and later) and C++. Every function uses the
   __stdcall convention (WIN32SKIN_CALL, the one Windows' own libraries use),
   takes only C types, and returns a WIN32SKIN_RESULT: WIN32SKIN_OK or one
   of the WIN32SKIN_E_* codes below, never an abort. Texts are UTF-16
   (const wchar_t*, as a Unicode Win32 program holds them); pictures are
   the bytes of an encoded file (PNG, JPEG, BMP, GIF...) given as a pointer
   and a size.

   The same functions are in the static library (CMake target
   Win32Skin::skin) and in win32skin.dll (Win32Skin::dll, or the import
   library made from win32skin.def); the DLL exports them by these plain
   names. docs/api.md describes every function, its defaults and its
   errors.

   The header takes the program's own windows.h settings as they are
   (_WIN32_WINNT, NOMINMAX, WIN32_LEAN_AND_MEAN, UNICODE) and defines
   nothing but its own WIN32SKIN_ names. */
#ifndef WIN32SKIN_H
#define WIN32SKIN_H

#include <windows.h>
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

#define WIN32SKIN_CALL __stdcall

/* The interface's version: major * 10000 + minor * 100 + patch. */
#define WIN32SKIN_VERSION 10100

/* ---- Results --------------------------------------------------------- */

typedef int WIN32SKIN_RESULT;

#define WIN32SKIN_OK 0
/* A required pointer is null, or a value is out of its range. */
#define WIN32SKIN_E_ARGUMENT 1
/* The window handle is null, destroyed, or names no window. */
#define WIN32SKIN_E_NO_WINDOW 2
/* The window belongs to another process, or to another thread. */
#define WIN32SKIN_E_FOREIGN_WINDOW 3
/* The window is not skinned (for a control: no ancestor is). */
#define WIN32SKIN_E_NOT_SKINNED 4
/* The window or control is skinned, or registered, already. */
#define WIN32SKIN_E_ALREADY 5
/* The window is not of the kind the call needs (a child where a top-level
   window is needed, a non-button for a picture button...). */
#define WIN32SKIN_E_WRONG_KIND 6
/* The picture is empty, cut short, too large or not a picture. */
#define WIN32SKIN_E_PICTURE 7
/* The file cannot be opened or read (GetLastError() tells why). */
#define WIN32SKIN_E_FILE 8
/* The record's cbSize is zero, smaller than the record, or absurd. */
#define WIN32SKIN_E_RECORD_SIZE 9
/* The record is larger than this engine knows, and the fields it does
   not know are not all zero: it asks for something this engine lacks. */
#define WIN32SKIN_E_UNSUPPORTED 10
/* win32skin_start has not been called (or win32skin_stop has). */
#define WIN32SKIN_E_NOT_STARTED 11
/* win32skin_start has been called already. */
#define WIN32SKIN_E_STARTED 12
/* Called from another thread than the one that started the engine. */
#define WIN32SKIN_E_WRONG_THREAD 13
/* win32skin_stop while skinned windows still exist. */
#define WIN32SKIN_E_BUSY 14
/* The status-bar item number names no item. */
#define WIN32SKIN_E_NO_ITEM 15
/* Too many callbacks are registered in the process at once. */
#define WIN32SKIN_E_LIMIT 16
/* Memory ran out; nothing was changed. */
#define WIN32SKIN_E_NO_MEMORY 17
/* GDI+ did not start. */
#define WIN32SKIN_E_GDIPLUS 18
/* An unexpected failure inside the engine; nothing was changed. */
#define WIN32SKIN_E_INTERNAL 19

/* ---- Values that mean "not given" ------------------------------------ */

/* Switches (on/off settings). WIN32SKIN_AUTO (0) is "not given": in the
   window options record it takes the default that the window's style
   suggests, in a call that changes one setting it keeps the current value. */
#define WIN32SKIN_AUTO 0
#define WIN32SKIN_ON 1
#define WIN32SKIN_OFF 2

/* A colour not given (the same value as CLR_INVALID). */
#define WIN32SKIN_AUTO_COLOUR ((COLORREF)0xFFFFFFFFUL)
/* An alpha (0 to 255) not given. */
#define WIN32SKIN_AUTO_ALPHA (-1)
/* win32skin_set_control_options: controls drawn opaque. */
#define WIN32SKIN_OPAQUE_CONTROLS (-1)
/* A status-bar item that takes what is left of the bar's width. */
#define WIN32SKIN_REST_OF_BAR (-1)

/* How a background picture is laid out. */
#define WIN32SKIN_LAYOUT_AUTO 0
/* At its size at the top left, fading into the background colour along its
   right and bottom edges. */
#define WIN32SKIN_LAYOUT_TOP_LEFT 1
/* The same, flush with the right edge, fading along its left and bottom. */
#define WIN32SKIN_LAYOUT_TOP_RIGHT 2
#define WIN32SKIN_LAYOUT_CENTRED 3
#define WIN32SKIN_LAYOUT_STRETCHED 4
/* Repeated side by side along the top, every second copy mirrored. */
#define WIN32SKIN_LAYOUT_TILED 5
/* The background colour only. */
#define WIN32SKIN_LAYOUT_COLOUR_ONLY 6

/* Where a picture button draws its picture. */
#define WIN32SKIN_PICTURE_ABOVE_TEXT 0
#define WIN32SKIN_PICTURE_LEFT_OF_TEXT 1

/* ---- Records --------------------------------------------------------- */

/* An encoded picture. */
typedef struct WIN32SKIN_PICTURE {
    const void* data;
    UINT size; /* bytes at data */
} WIN32SKIN_PICTURE;

/* One item of a status bar. This record never grows. */
typedef struct WIN32SKIN_STATUS_ITEM {
    int width;           /* 96-DPI pixels (more than 0), or WIN32SKIN_REST_OF_BAR */
    const wchar_t* text; /* NULL: no text */
    const void* icon;    /* NULL: no icon */
    UINT iconSize;
    COLORREF textColour; /* used while the bar does not invert its text */
} WIN32SKIN_STATUS_ITEM;

/* How win32skin_skin_window skins a window. Set cbSize to the record's
   size; every field left 0 takes its default, so

       WIN32SKIN_WINDOW_OPTIONS options = { sizeof options };

   skins a window as its system frame suggests. The record may grow at its
   end in later versions; cbSize tells the engine which version it holds. */
typedef struct WIN32SKIN_WINDOW_OPTIONS {
    UINT cbSize;
    /* The skin's caption: title, caption buttons, dragging.
       Default: on when the window has a title bar (WS_CAPTION). */
    int caption;
    /* The caption's height in 96-DPI pixels. Default (0): the height the
       window's frame suggests. A smaller value than the engine's least
       caption height is raised to it. */
    int captionHeight;
    /* Edge resizing and maximising by double click.
       Default: on when the window has a sizing border (WS_THICKFRAME). */
    int resizable;
    /* The window's text in the caption. Default: on. */
    int title;
    /* A white gloss over the caption. Default: off. */
    int gloss;
    /* A help caption button, running the help callback (by default it
       starts the system's context help, SC_CONTEXTHELP).
       Default: on when the window has WS_EX_CONTEXTHELP. */
    int helpButton;
    /* A main-menu caption button, running the menu callback. Default: off. */
    int menuButton;
    /* A status bar along the bottom, this high in 96-DPI pixels.
       Default (0): none. */
    int statusBarHeight;
    /* The status bar's items, left to right, numbered from 1.
       Default (NULL, 0): none. */
    const WIN32SKIN_STATUS_ITEM* statusItems;
    UINT statusItemCount;
    /* This window's own background picture. Default (NULL, 0): the
       process-wide background. */
    const void* background;
    UINT backgroundSize;
    /* Its layout (WIN32SKIN_LAYOUT_*). Default: the process-wide layout. */
    int backgroundLayout;
} WIN32SKIN_WINDOW_OPTIONS;

/* Run by a caption button: the window and the context given with the
   callback. The callback may destroy the window. */
typedef void (WIN32SKIN_CALL* WIN32SKIN_CALLBACK)(HWND window, void* context);

/* ---- Start and stop -------------------------------------------------- */

/* Starts the engine for the process: the skin object, GDI+, the start
   values of the settings. Call it once, on the thread that will create the
   skinned windows; every other call must come from that thread. */
WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_start(void);
/* Stops the engine and frees all it holds. Destroy the skinned windows
   first (WIN32SKIN_E_BUSY otherwise). win32skin_start may follow again. */
WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_stop(void);
/* The version of the engine behind the interface (WIN32SKIN_VERSION's
   form), for a program that loads the DLL at run time. */
WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_get_version(int* version);
/* An English text for a result, for messages and logs. Never NULL. */
const wchar_t* WIN32SKIN_CALL win32skin_result_text(WIN32SKIN_RESULT result);

/* ---- Windows --------------------------------------------------------- */

/* Skins a top-level window (a plain window or a dialog) and, while the
   control option is on, its child controls. NULL options: every default.
   Call it in WM_CREATE or WM_INITDIALOG, or any time later. */
WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_skin_window(HWND window, const WIN32SKIN_WINDOW_OPTIONS* options);
/* Adds a caption button at the far left of the caption buttons, drawing the
   picture, with a tooltip (NULL: none); a click runs the callback. */
WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_add_caption_button(HWND window, const void* picture, UINT size,
                                                             const wchar_t* tooltip, WIN32SKIN_CALLBACK callback,
                                                             void* context);
/* What the help and the main-menu caption buttons run; NULL callback: the
   default (help: the system's context help; menu: nothing). */
WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_set_help_callback(HWND window, WIN32SKIN_CALLBACK callback, void* context);
WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_set_menu_callback(HWND window, WIN32SKIN_CALLBACK callback, void* context);
/* The title's font face (NULL: keep), size in points (0: keep), colour and
   halo colour (WIN32SKIN_AUTO_COLOUR: keep), and bold (a switch; AUTO:
   keep). Redraws the title. */
WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_set_title_options(HWND window, const wchar_t* face, int pointSize,
                                                            COLORREF colour, COLORREF haloColour, int bold);
/* The pictures of the window's minimise, maximise, restore and close
   caption buttons; NULL keeps a picture. */
WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_set_system_button_pictures(HWND window, const WIN32SKIN_PICTURE* minimize,
                                                                     const WIN32SKIN_PICTURE* maximize,
                                                                     const WIN32SKIN_PICTURE* restore,
                                                                     const WIN32SKIN_PICTURE* close);
/* This window's own background picture (bytes, or a file) and its layout
   (WIN32SKIN_LAYOUT_AUTO: keep the window's layout). */
WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_set_window_background(HWND window, const void* picture, UINT size,
                                                                int layout);
WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_set_window_background_file(HWND window, const wchar_t* path, int layout);

/* ---- Status bar ------------------------------------------------------ */

/* Gives the window a status bar this high (96-DPI pixels; 0 removes it)
   with these items (replacing any it had). */
WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_set_status_bar(HWND window, int height, const WIN32SKIN_STATUS_ITEM* items,
                                                         UINT count);
/* Item `item` (from 1): its text, and its text colour (AUTO_COLOUR: keep). */
WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_set_status_item(HWND window, int item, const wchar_t* text,
                                                          COLORREF textColour);
/* Item `item`'s icon; NULL and 0 remove it. */
WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_set_status_item_icon(HWND window, int item, const void* icon, UINT size);
/* How the bar draws its texts: inverted from the background colour
   (switch), glowing (switch), the glowing text's and glow's colours, font
   face and size in points. Each AUTO, AUTO_COLOUR, NULL or 0 keeps its
   value. At skinning: not inverted, no glow, black on white, the title's
   face at 12 points. */
WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_set_status_options(HWND window, int inverse, int glow,
                                                             COLORREF glowTextColour, COLORREF glowColour,
                                                             const wchar_t* face, int pointSize);

/* ---- Process-wide settings ------------------------------------------- */

/* The background of every skinned window without its own: a picture
   (bytes, or a file) laid out by `layout` (AUTO: WIN32SKIN_LAYOUT_TILED)
   over `colour` (AUTO_COLOUR: the picture's average colour). No picture
   (NULL, 0): the colour alone, which must then be given. Repaints the
   skinned windows. */
WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_set_background(const void* picture, UINT size, int layout, COLORREF colour);
WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_set_background_file(const wchar_t* path, int layout, COLORREF colour);
/* The accent of hot controls and caption buttons (AUTO_COLOUR: the start
   value). */
WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_set_theme_colour(COLORREF colour);
/* The background colour in use (the given one, or the picture's average). */
WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_get_background_colour(COLORREF* colour);
/* Sets the three control options at once; each AUTO takes its start value.
   skinControls (switch, start on): the controls of a window are skinned
   with it. veilAlpha: WIN32SKIN_OPAQUE_CONTROLS (start) draws controls
   opaque; 0 to 255 draws them over the window's picture under a white veil
   of that alpha. trackbarFrame (switch, start on): trackbars draw their
   rounded frame. Affects windows skinned afterwards. */
WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_set_control_options(int skinControls, int veilAlpha, int trackbarFrame);
/* The icon drawn at the caption's left, copied (the program keeps its
   own); NULL removes it. Windows skinned afterwards show it. */
WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_set_caption_icon(HICON icon);

/* ---- Controls -------------------------------------------------------- */

/* Turns a push button of a skinned window into a picture button drawing
   the picture where `placement` says (WIN32SKIN_PICTURE_*), with a tooltip
   (NULL: none). Called again, it replaces the picture. */
WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_make_image_button(HWND button, const void* picture, UINT size,
                                                            int placement, const wchar_t* tooltip);
/* The same with one picture per state; a NULL one draws `normal`. */
WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_make_toggle_image_button(HWND button, const WIN32SKIN_PICTURE* normal,
                                                                   const WIN32SKIN_PICTURE* hot,
                                                                   const WIN32SKIN_PICTURE* pressed,
                                                                   const WIN32SKIN_PICTURE* disabled,
                                                                   const wchar_t* tooltip);
/* Makes a group box, tab control or panel of a skinned window translucent
   and skins the controls in it: a tint (AUTO_COLOUR: none) of `tintAlpha`
   (AUTO_ALPHA: 255), and a rounded border (switch, AUTO: off). */
WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_make_container_translucent(HWND container, COLORREF tint, int tintAlpha,
                                                                     int border);
/* Changes a translucent container's tint alpha (0 to 255). */
WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_set_container_alpha(HWND container, int alpha);
/* Lays a control the skin has no family for (a label, picture, panel) over
   the window's picture: what it paints in `keyColour` (AUTO_COLOUR: the
   button-face colour) becomes transparent. A control with children is
   also made a container with `tint` (AUTO_COLOUR: none) of `tintAlpha`
   (AUTO_ALPHA: 0). */
WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_make_component_translucent(HWND control, COLORREF keyColour, COLORREF tint,
                                                                     int tintAlpha);
/* The text colour the skin draws a control's text in. */
WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_set_control_text_colour(HWND control, COLORREF colour);

/* ---- Every window of a thread ------------------------------------------ */

/* Asked once per window, just before the thread-wide skin skins it, on the
   thread that created it: the window, its class name ("#32770" for dialogs
   and message boxes) and the context given to win32skin_skin_thread.
   Return 0 to leave that window unskinned. */
typedef int (WIN32SKIN_CALL* WIN32SKIN_WINDOW_FILTER)(HWND window, const wchar_t* className, void* context);

/* Skins every top-level window and dialog the calling thread creates from
   now on: its own windows, dialogs from templates, message boxes and the
   common dialogs, each when it is ready (a dialog at WM_INITDIALOG, another
   window at its first show), as its frame suggests. Of the options
   (NULL: every default) captionHeight, title, gloss, background and
   backgroundLayout apply; the rest are taken from each window. filter may
   be NULL (every window). Windows of other threads are never touched. A
   second call on the same thread replaces the options and the filter. */
WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_skin_thread(const WIN32SKIN_WINDOW_OPTIONS* options,
                                                      WIN32SKIN_WINDOW_FILTER filter, void* context);
/* Stops it for the calling thread: windows skinned so far stay skinned,
   windows created from now on are not. */
WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_stop_skinning_thread(void);

#ifdef __cplusplus
}
#endif

#endif /* WIN32SKIN_H */
