#pragma once
// Names of the window properties the engine sets. The strings are a contract
// with any other code in the process that inspects or marks windows: they
// never change.

// On every subclassed window, control and container.
inline constexpr char kPropListPosition[] = "Hw_lbID";    // 1-based position in its list
inline constexpr char kPropWindowPosition[] = "Hw_FuID";  // its window's registry position
inline constexpr char kPropPreviousProc[] = "Hw_hProc";   // procedure the engine replaced
inline constexpr char kPropUnicode[] = "Hw_Unicode";      // 2: subclassed as a Unicode window, 1: as ANSI

// On controls and components.
inline constexpr char kPropTextColour[] = "Kj_Ztys";          // COLORREF of the control's text
inline constexpr char kPropBackgroundBrush[] = "Kj_dxjb";     // pattern brush of the colour replies
inline constexpr char kPropBackgroundBitmap[] = "Kj_wtjb";    // bitmap under that brush
inline constexpr char kPropComponentPosition[] = "Kj_lbID";   // 1-based position in Components
inline constexpr char kPropComponentWindow[] = "Kj_FuID";     // its window's registry position
inline constexpr char kPropComponentPreviousProc[] = "Kj_hProc";

// On skinned windows: the bitmaps of the window's off-screen picture.
inline constexpr char kPropBufferOriginalBitmap[] = "Ck_Ycjdx";  // selected when the buffer was made
inline constexpr char kPropBufferBitmap[] = "Ck_wtjbdx";         // selected now

// Windows that keep their own picture, and what lies in them.
inline constexpr char kPropOwnPictureWindow[] = "Mb_zpf";  // nearest ancestor that keeps one
inline constexpr char kPropOwnPictureDc[] = "Wxk_Cj";      // memory DC holding that picture
inline constexpr char kPropKeepsOwnPicture[] = "Wxk_Zpf";  // 1 marks such a window
