/*
 * Declares a move-only wrapper of a GDI+ string format and the record that names a run of
 * characters to measure. Most setters and getters are defined inline in string_format_inline.h,
 * which is included at the end. Move assignment, reading tab stops and setting character ranges
 * are defined in string_format.cpp. Each operation acts on formatHandle, and the destructor
 * deletes the held format.
 */
#pragma once
// StringFormat: alignment, trimming and layout of drawn text.

#include "gdiplus/gdip_object.h"

// A run of characters whose bounds MeasureCharacterRanges reports.
struct CharacterRangeRecord {
    // Index of the run's first character in the measured text.
    std::int32_t first = 0;
    // Number of characters in the run, counted from first.
    std::int32_t length = 0;
};

class StringFormat : public GdipObject {
public:
    StringFormat() = default;
    StringFormat(StringFormat&& other) noexcept { AdoptHandle(other); }
    StringFormat& operator=(StringFormat&& other) noexcept;
    ~StringFormat() override { DeleteStringFormat(); }

    bool DeleteStringFormat();
    // An absent flags or language becomes 0 in the inline definition.
    bool CreateStringFormat(std::optional<int> flags = {}, std::optional<int> language = {});
    // The generic formats are treated as created: the wrapper deletes them.
    bool StringFormatGetGenericDefault();
    bool StringFormatGetGenericTypographic();
    bool CloneStringFormat(StringFormat& target);
    bool SetStringFormatFlags(int flags);
    int GetStringFormatFlags();
    bool SetStringFormatAlign(int alignment);
    int GetStringFormatAlign();
    bool SetStringFormatLineAlign(int alignment);
    int GetStringFormatLineAlign();
    bool SetStringFormatTrimming(int trimming);
    int GetStringFormatTrimming();
    bool SetStringFormatHotkeyPrefix(int prefix);
    int GetStringFormatHotkeyPrefix();
    bool SetStringFormatTabStops(float firstOffset, const std::vector<float>& tabStops);
    // Returns the number of tab stops, or 0 when the count cannot be read; on success, tabStops is
    // resized to that count.
    int GetStringFormatTabStops(float& firstOffset, std::vector<float>& tabStops);
    bool SetStringFormatDigitSubstitution(int method, std::optional<int> language = {});
    // Both outputs are written even when the call fails, and then hold 0.
    bool GetStringFormatDigitSubstitution(int& method, int& language);
    bool SetStringFormatMeasurableCharacterRanges(const std::vector<CharacterRangeRecord>& ranges);
    // The number of ranges last set through SetStringFormatMeasurableCharacterRanges.
    int GetStringFormatMeasurableCharacterRangeCount();

protected:
    void OnNativeHandleSet(void* handle) override;

private:
    // Null until the object is created, given a generic format, or cloned into.
    Gdiplus::GpStringFormat* formatHandle = nullptr;
};

#include "gdiplus/string_format_inline.h"
