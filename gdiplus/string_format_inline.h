/*
 * Defines StringFormat's pass-through operations, each forwarding to one flat GDI+ call on
 * formatHandle. Setters go through gdip_detail::Act and return whether the call succeeded. Getters
 * use Value and return the call's single output. Create and the two generic-format calls set the
 * handle through the object itself. Optional arguments become 0 when absent.
 */
#pragma once
// The pass-through operations of StringFormat, inline so that a program
// compiles in only those it calls (see gdip_call.h). Included at the end of
// string_format.h.

#include "gdiplus/string_format.h"
#include "gdiplus/gdip_call.h"

inline bool StringFormat::DeleteStringFormat() {
    return gdip_detail::Delete(*this, formatHandle, gdip_detail::flat::GdipDeleteStringFormat);
}
inline bool StringFormat::CreateStringFormat(std::optional<int> flags, std::optional<int> language) {
    // language is narrowed to LANGID, the 16-bit type the flat call takes, and an absent language
    // gives 0.
    return gdip_detail::Create(*this, formatHandle, gdip_detail::flat::GdipCreateStringFormat, flags.value_or(0),
                               static_cast<LANGID>(language.value_or(0)));
}
inline bool StringFormat::StringFormatGetGenericDefault() {
    // Goes through Create like a newly made format, so this handle is held and later deleted like
    // any other.
    return gdip_detail::Create(*this, formatHandle, gdip_detail::flat::GdipStringFormatGetGenericDefault);
}
inline bool StringFormat::StringFormatGetGenericTypographic() {
    return gdip_detail::Create(*this, formatHandle, gdip_detail::flat::GdipStringFormatGetGenericTypographic);
}
inline bool StringFormat::CloneStringFormat(StringFormat& target) {
    // The copy goes into target; formatHandle is only the source.
    return gdip_detail::CloneInto(target, gdip_detail::flat::GdipCloneStringFormat, formatHandle);
}
inline bool StringFormat::SetStringFormatFlags(int flags) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetStringFormatFlags, formatHandle, flags);
}
inline int StringFormat::GetStringFormatFlags() {
    return gdip_detail::Value(gdip_detail::flat::GdipGetStringFormatFlags, formatHandle);
}
inline bool StringFormat::SetStringFormatAlign(int alignment) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetStringFormatAlign, formatHandle, alignment);
}
inline int StringFormat::GetStringFormatAlign() {
    return gdip_detail::Value(gdip_detail::flat::GdipGetStringFormatAlign, formatHandle);
}
inline bool StringFormat::SetStringFormatLineAlign(int alignment) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetStringFormatLineAlign, formatHandle, alignment);
}
inline int StringFormat::GetStringFormatLineAlign() {
    return gdip_detail::Value(gdip_detail::flat::GdipGetStringFormatLineAlign, formatHandle);
}
inline bool StringFormat::SetStringFormatTrimming(int trimming) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetStringFormatTrimming, formatHandle, trimming);
}
inline int StringFormat::GetStringFormatTrimming() {
    return gdip_detail::Value(gdip_detail::flat::GdipGetStringFormatTrimming, formatHandle);
}
inline bool StringFormat::SetStringFormatHotkeyPrefix(int prefix) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetStringFormatHotkeyPrefix, formatHandle, prefix);
}
inline int StringFormat::GetStringFormatHotkeyPrefix() {
    return gdip_detail::Value(gdip_detail::flat::GdipGetStringFormatHotkeyPrefix, formatHandle);
}
inline bool StringFormat::SetStringFormatTabStops(float firstOffset, const std::vector<float>& tabStops) {
    // Count and Data give the vector's length and its storage, matching the flat call's
    // count-then-array order.
    return gdip_detail::Act(gdip_detail::flat::GdipSetStringFormatTabStops, formatHandle, firstOffset,
                            gdip_detail::Count(tabStops), gdip_detail::Data(tabStops));
}

inline bool StringFormat::SetStringFormatDigitSubstitution(int method, std::optional<int> language) {
    // The flat call takes the language before the method, the reverse of this function's
    // parameters.
    return gdip_detail::Act(gdip_detail::flat::GdipSetStringFormatDigitSubstitution, formatHandle,
                            static_cast<LANGID>(language.value_or(0)), method);
}

inline bool StringFormat::GetStringFormatDigitSubstitution(int& method, int& language) {
    // Both start at zero, so a failed call reports method 0 and language 0.
    LANGID gpLanguage = 0;
    Gdiplus::StringDigitSubstitute gpMethod{};
    const bool ok =
        gdip_detail::Act(gdip_detail::flat::GdipGetStringFormatDigitSubstitution, formatHandle, &gpLanguage, &gpMethod);
    // Written back whatever ok says, then widened to int.
    method = gpMethod;
    language = gpLanguage;
    return ok;
}

inline int StringFormat::GetStringFormatMeasurableCharacterRangeCount() {
    return gdip_detail::Value(gdip_detail::flat::GdipGetStringFormatMeasurableCharacterRangeCount, formatHandle);
}
