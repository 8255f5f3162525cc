/*
 * Implements the one-call operations of Font, FontFamily and FontCollection by handing each
 * class's native handle and arguments to the flat GDI+ functions through gdip_detail helpers.
 * Create is given the handle field to fill, CloneInto fills another wrapper, and Act, Value and
 * YesNo report a status, a value or an answer. Narrow-name creation converts the name to wide text
 * and goes through the wide version.
 */
#pragma once
// The pass-through operations of Font, FontFamily and FontCollection, inline
// so that a program compiles in only those it calls (see gdip_call.h).
// Included at the end of fonts.h.

#include "gdiplus/fonts.h"
#include "gdiplus/gdip_call.h"
#include "gdiplus/graphics.h"

inline bool Font::DeleteFont() { return gdip_detail::Delete(*this, fontHandle, gdip_detail::flat::GdipDeleteFont); }

inline bool Font::CreateFont(const FontFamily& family, float size, std::optional<int> style, std::optional<int> unit) {
    // An empty style and unit each become 0, which GDI+ reads as FontStyleRegular and UnitWorld.
    return gdip_detail::Create(*this, fontHandle, gdip_detail::flat::GdipCreateFont, family, size, style.value_or(0),
                               unit.value_or(0));
}

inline bool Font::CreateFontFromName(const std::string& familyName, float size, std::optional<int> style,
                                     std::optional<int> unit) {
    // After conversion this goes through CreateFontFromNameW, which also releases the temporary
    // family it creates.
    return CreateFontFromNameW(ToWideText(familyName), size, style, unit);
}

inline bool Font::CreateFontFromDC(HDC dc) {
    return gdip_detail::Create(*this, fontHandle, gdip_detail::flat::GdipCreateFontFromDC, dc);
}

inline bool Font::CreateFontFromLogfontA(HDC dc, const LOGFONTA* logFont) {
    // A null logical font falls back to the font selected into dc instead of failing;
    // CreateFontFromLogfontW below does the same.
    return logFont ? gdip_detail::Create(*this, fontHandle, gdip_detail::flat::GdipCreateFontFromLogfontA, dc, logFont)
                   : gdip_detail::Create(*this, fontHandle, gdip_detail::flat::GdipCreateFontFromDC, dc);
}

inline bool Font::CreateFontFromLogfontW(HDC dc, const LOGFONTW* logFont) {
    return logFont ? gdip_detail::Create(*this, fontHandle, gdip_detail::flat::GdipCreateFontFromLogfontW, dc, logFont)
                   : gdip_detail::Create(*this, fontHandle, gdip_detail::flat::GdipCreateFontFromDC, dc);
}

inline bool Font::CloneFont(Font& target) {
    return gdip_detail::CloneInto(target, gdip_detail::flat::GdipCloneFont, fontHandle);
}
inline bool Font::GetLogFontA(const Graphics& graphics, LOGFONTA* logFont) {
    return gdip_detail::Act(gdip_detail::flat::GdipGetLogFontA, fontHandle, graphics, logFont);
}
inline bool Font::GetLogFontW(const Graphics& graphics, LOGFONTW* logFont) {
    return gdip_detail::Act(gdip_detail::flat::GdipGetLogFontW, fontHandle, graphics, logFont);
}
inline bool Font::GetFamily(FontFamily& target) {
    // Uses CloneInto, so target receives the family handle while this font keeps its own.
    return gdip_detail::CloneInto(target, gdip_detail::flat::GdipGetFamily, fontHandle);
}
inline int Font::GetFontStyle() { return gdip_detail::Value(gdip_detail::flat::GdipGetFontStyle, fontHandle); }
inline float Font::GetFontSize() { return gdip_detail::Value(gdip_detail::flat::GdipGetFontSize, fontHandle); }
inline int Font::GetFontUnit() { return gdip_detail::Value(gdip_detail::flat::GdipGetFontUnit, fontHandle); }
inline float Font::GetFontHeight(const Graphics& graphics) {
    return gdip_detail::Value(gdip_detail::flat::GdipGetFontHeight, fontHandle, graphics);
}
inline float Font::GetFontHeightGivenDPI(float dpi) {
    return gdip_detail::Value(gdip_detail::flat::GdipGetFontHeightGivenDPI, fontHandle, dpi);
}

// ---------------------------------------------------------------- FontFamily

inline bool FontFamily::DeleteFontFamily() {
    return gdip_detail::Delete(*this, familyHandle, gdip_detail::flat::GdipDeleteFontFamily);
}

inline bool FontFamily::CreateFontFamilyFromName(const std::string& name, const FontCollection& collection) {
    return CreateFontFamilyFromNameW(ToWideText(name), collection);
}

inline bool FontFamily::CreateFontFamilyFromNameW(const ByteSet& name, const FontCollection& collection) {
    // The wide string is held in a local so the pointer from c_str stays valid through the Create
    // call. An empty collection wrapper is passed on as it is.
    const std::wstring wide = gdip_detail::WideFromBytes(name);
    return gdip_detail::Create(*this, familyHandle, gdip_detail::flat::GdipCreateFontFamilyFromName, wide.c_str(),
                               collection);
}

inline bool FontFamily::GetGenericFontFamilySansSerif() {
    // The generic families are set up through Create with no arguments beyond the handle field,
    // the same way as the constructors.
    return gdip_detail::Create(*this, familyHandle, gdip_detail::flat::GdipGetGenericFontFamilySansSerif);
}
inline bool FontFamily::GetGenericFontFamilySerif() {
    return gdip_detail::Create(*this, familyHandle, gdip_detail::flat::GdipGetGenericFontFamilySerif);
}
inline bool FontFamily::GetGenericFontFamilyMonospace() {
    return gdip_detail::Create(*this, familyHandle, gdip_detail::flat::GdipGetGenericFontFamilyMonospace);
}
inline bool FontFamily::CloneFontFamily(FontFamily& target) {
    return gdip_detail::CloneInto(target, gdip_detail::flat::GdipCloneFontFamily, familyHandle);
}

inline bool FontFamily::IsStyleAvailable(int style) {
    // Goes through YesNo rather than Value, so GDI+'s BOOL answer for this style comes back as a
    // bool.
    return gdip_detail::YesNo(gdip_detail::flat::GdipIsStyleAvailable, familyHandle, style);
}
inline std::uint16_t FontFamily::GetEmHeight(int style) {
    // The metrics come back for the given style as 16-bit values, the type GDI+ uses for design
    // units.
    return gdip_detail::Value(gdip_detail::flat::GdipGetEmHeight, familyHandle, style);
}
inline std::uint16_t FontFamily::GetCellAscent(int style) {
    return gdip_detail::Value(gdip_detail::flat::GdipGetCellAscent, familyHandle, style);
}
inline std::uint16_t FontFamily::GetCellDescent(int style) {
    return gdip_detail::Value(gdip_detail::flat::GdipGetCellDescent, familyHandle, style);
}
inline std::uint16_t FontFamily::GetLineSpacing(int style) {
    return gdip_detail::Value(gdip_detail::flat::GdipGetLineSpacing, familyHandle, style);
}

// ---------------------------------------------------------------- FontCollection

inline int FontCollection::GetFontCollectionFamilyCount() {
    // Counts through the collection's own handle, which is null for an empty wrapper.
    return gdip_detail::Value(gdip_detail::flat::GdipGetFontCollectionFamilyCount, collectionHandle);
}
