#pragma once
// The one way the skin makes a GDI+ font from a face name. A face that this
// system does not have (for example "宋体" on a system without Chinese fonts)
// falls back to the first face of a short list that exists and has the
// text's characters, then to any installed face that has them, then to any
// installed face at all, so text is never silently dropped.
#include <cstdint>
#include <string>

#include "gdiplus/gdiplus_layer.h"

// Creates `font` for `face` (or its fallback) at `size` in `unit` with the
// GDI+ style bits. `text` is what will be drawn with it; without one the
// fallback looks for the script of the skin's own (Chinese) texts. Returns
// false only when no installed face works.
bool CreateSkinFont(Font& font, const std::string& face, float size, std::int32_t style, std::int32_t unit,
                    const std::string& text = {});

// The face that CreateSkinFont actually uses for `face` and `text` on this
// system; empty only when GDI+ lists no installed face at all.
std::string ResolveFontFace(const std::string& face, const std::string& text = {});
