/*
 * Holds the layer's shared pieces: the process-wide last status, the UTF-8, UTF-16 and GUID text
 * conversions built on the Windows conversion functions, and the handle plumbing of GdipObject.
 * SetNativeHandle stores a handle and then tells the derived wrapper through OnNativeHandleSet,
 * and AdoptHandle moves a handle between wrappers through it. WideFromBytes and Wide back the
 * gdip_detail text helpers used by the W operations.
 */
#include "gdiplus/gdip_object.h"

#include "gdiplus/gdip_call.h"

#include <cstring>
#include <cwchar>

using namespace gdip_detail;

Gdiplus::Status GdipLastStatus = Gdiplus::Ok;

std::wstring Utf8ToWide(const std::string& text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    // A first call with no buffer returns the needed length, and the second converts into a buffer
    // of exactly that size. Passing the explicit byte count means no terminator is counted, but
    // zeros inside the text are converted too, so "ab\0c" gives 4 wide characters.
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    if (n <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), n);
    // A text ends at its first zero, as it would for the system.
    wide.resize(std::wcslen(wide.c_str()));
    return wide;
}

// The explicit length means the result carries no terminator, and a null or empty input gives an
// empty text without calling the system.
std::string WideToUtf8(const wchar_t* wide, std::size_t length) {
    if (!wide || length == 0) return {};
    const int size = static_cast<int>(length);
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide, size, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return {};
    std::string text(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, size, text.data(), n, nullptr, nullptr);
    return text;
}

// "hi" gives 2 wide characters and so 6 bytes, the last two of them zero.
ByteSet ToWideText(const std::string& text) {
    const std::wstring wide = Utf8ToWide(text);
    // The zero fill supplies the terminator.
    ByteSet bytes(2 * (wide.size() + 1), 0);
    if (!wide.empty()) std::memcpy(bytes.data(), wide.data(), 2 * wide.size());
    return bytes;
}

std::string WideToText(const wchar_t* wide) { return wide ? WideToUtf8(wide, std::wcslen(wide)) : std::string(); }

std::string WideToText(const ByteSet& wide) {
    return WideToText(gdip_detail::WideFromBytes(wide).c_str());
}

std::string GuidToText(const GUID& guid) {
    // The braced form is 38 characters, so with its terminator it fits in 40.
    wchar_t buffer[40] = {};
    StringFromGUID2(guid, buffer, 40);
    return WideToText(buffer);
}

std::string GuidToText(const ByteSet& guidBytes) {
    GUID guid{};
    // A shorter byte set fills only the leading bytes and leaves the rest zero; extra bytes are
    // ignored.
    std::memcpy(&guid, guidBytes.data(), std::min(guidBytes.size(), sizeof guid));
    return GuidToText(guid);
}

ByteSet TextToGuid(const std::string& text) {
    ByteSet bytes(sizeof(GUID), 0);
    GUID guid{};
    const std::wstring wide = gdip_detail::Wide(text);
    // On failure the 16 zero bytes are returned.
    if (SUCCEEDED(CLSIDFromString(wide.c_str(), &guid))) std::memcpy(bytes.data(), &guid, sizeof guid);
    return bytes;
}

// The field is stored before the hook runs, so an override already sees the new value through
// GetNativeHandle.
void GdipObject::SetNativeHandle(void* handle) {
    nativeHandle = handle;
    OnNativeHandleSet(handle);
}

void* GdipObject::Alloc(std::size_t size) const { return flat::GdipAlloc(size); }

void GdipObject::Free(void* block) const { flat::GdipFree(block); }

// The other wrapper is emptied before this one takes the handle, so the handle never has two
// holders.
void GdipObject::AdoptHandle(GdipObject& other) noexcept {
    void* handle = other.nativeHandle;
    other.SetNativeHandle(nullptr);
    SetNativeHandle(handle);
}

namespace gdip_detail {

std::wstring WideFromBytes(const ByteSet& bytes) {
    // An odd trailing byte is dropped: 5 bytes give 2 wide characters. The wcslen cut then ends
    // the text at its first zero.
    std::wstring wide(bytes.size() / 2, L'\0');
    if (!wide.empty()) std::memcpy(wide.data(), bytes.data(), wide.size() * 2);
    wide.resize(std::wcslen(wide.c_str()));
    return wide;
}

std::wstring Wide(const std::string& text) { return Utf8ToWide(text); }

}  // namespace gdip_detail
