#pragma once
// The two text effects of the caption and the status bar, and the
// mnemonic handling of every caption the engine draws for a control.
#include <windows.h>

#include <cstdint>
#include <string>

#include "gdiplus/gdiplus_layer.h"

// One line of text with a four-way halo of `halo` (alpha 150) `offset`
// pixels around it, cut with an ellipsis where it does not fit.
void DrawHaloText(Graphics& graphics, const std::string& text, const RectRecord& layout, COLORREF colour,
                  COLORREF halo, float offset, const std::string& face, std::int32_t style, float size,
                  std::int32_t alignment, std::int32_t lineAlignment);
// Text over a blurred glow: drawn small, scaled down by `scale` and back up.
void DrawGlowText(Graphics& graphics, const std::string& text, const RectRecord& layout, COLORREF colour,
                  COLORREF glow, float scale, const std::string& face, float size, std::int32_t style);

// The hotkey-prefix setting for a caption drawn for `control`, as the
// system draws its controls' captions: "&" hidden and the character after it
// underlined while the control's window shows keyboard cues, hidden without
// the underline while it hides them (UISF_HIDEACCEL); "&&" is one "&" either
// way. (Buttons and group boxes have no style that turns prefixes off.)
int HotkeyPrefixFor(HWND control);
// True when the control's window hides keyboard accelerator cues.
bool AcceleratorCuesHidden(HWND control);
// The text as it is seen with prefixes: each lone "&" left out, "&&" as "&".
// For measuring what HotkeyPrefixFor draws.
std::string ShownMnemonicText(const std::string& text);
