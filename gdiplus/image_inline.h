/*
 * Forwards each Image and Bitmap operation to the matching GDI+ flat function: Image methods work
 * on imageHandle, Bitmap methods on bitmapHandle. Narrow-path overloads convert their text and
 * defer to the W forms, and every save overload funnels into the private SaveToFile. Creation goes
 * through gdip_detail::Create, which receives the wrapper and the handle field to fill, and
 * cloning goes through CloneInto with the target wrapper. Most methods report success as a bool,
 * while value getters return whatever gdip_detail::Value yields.
 */
#pragma once
// The pass-through operations of Image and Bitmap, inline so that a program
// compiles in only those it calls (see gdip_call.h). Included at the end of
// image.h.

#include "gdiplus/image.h"
#include "gdiplus/gdip_call.h"
#include "gdiplus/graphics.h"

// ---------------------------------------------------------------- Image

inline bool Image::LoadImageFromFile(const std::string& path, std::optional<bool> icm) {
    // The path is turned into the wide byte form, so both loaders share one creation path.
    return LoadImageFromFileW(ToWideText(path), icm);
}

// The wide copy must stay alive until Create returns, because only its c_str pointer is passed to
// GDI+.
inline bool Image::LoadImageFromFileW(const ByteSet& path, std::optional<bool> icm) {
    const std::wstring wide = gdip_detail::WideFromBytes(path);
    // With no icm argument, the plain loader is used rather than the ICM one.
    return gdip_detail::Create(
        *this, imageHandle,
        icm.value_or(false) ? gdip_detail::flat::GdipLoadImageFromFileICM : gdip_detail::flat::GdipLoadImageFromFile,
        wide.c_str());
}

// The clone lands in target; this image's own handle is left as it is.
inline bool Image::CloneImage(Image& target) {
    return gdip_detail::CloneInto(target, gdip_detail::flat::GdipCloneImage, imageHandle);
}

inline bool Image::SaveImageToFile(const std::string& path) {
    // A local empty format lets SaveToFile apply its default, and the format id it chooses is
    // discarded instead of reaching the caller.
    std::optional<std::string> format;
    return SaveToFile(gdip_detail::Wide(path), format, {});
}

inline bool Image::SaveImageToFile(const std::string& path, std::optional<std::string>& format,
                                   const std::optional<EncoderParamsRecord>& params) {
    return SaveToFile(gdip_detail::Wide(path), format, params);
}

inline bool Image::SaveImageToFileW(const ByteSet& path) {
    // Same default-format handling as the narrow overload, for a path given as wide bytes.
    std::optional<std::string> format;
    return SaveToFile(gdip_detail::WideFromBytes(path), format, {});
}

inline bool Image::SaveImageToFileW(const ByteSet& path, std::optional<std::string>& format,
                                    const std::optional<EncoderParamsRecord>& params) {
    return SaveToFile(gdip_detail::WideFromBytes(path), format, params);
}

inline int Image::GetImageType() { return gdip_detail::Value(gdip_detail::flat::GdipGetImageType, imageHandle); }

inline SizeRecord Image::GetImageDimension() {
    // The status from Act is ignored, so on failure the caller gets the record exactly as it was
    // default-constructed.
    SizeRecord size;
    gdip_detail::Act(gdip_detail::flat::GdipGetImageDimension, imageHandle, &size.width, &size.height);
    return size;
}

inline int Image::GetImageBounds(RectRecord& bounds, int& unit) {
    // unit is in/out: the caller's value is passed in as a Gdiplus::Unit, and GDI+ overwrites it
    // with the unit the bounds are measured in.
    Gdiplus::Unit gpUnit = static_cast<Gdiplus::Unit>(unit);
    const Gdiplus::Status status =
        gdip_detail::Call(gdip_detail::flat::GdipGetImageBounds, imageHandle, gdip_detail::Out(bounds), &gpUnit);
    unit = gpUnit;
    // The status converts to int, so the caller can tell the kinds of failure apart.
    return status;
}

inline std::uint32_t Image::GetImageWidth() {
    return gdip_detail::Value(gdip_detail::flat::GdipGetImageWidth, imageHandle);
}
inline std::uint32_t Image::GetImageHeight() {
    return gdip_detail::Value(gdip_detail::flat::GdipGetImageHeight, imageHandle);
}
inline float Image::GetImageHorizontalResolution() {
    return gdip_detail::Value(gdip_detail::flat::GdipGetImageHorizontalResolution, imageHandle);
}
inline float Image::GetImageVerticalResolution() {
    return gdip_detail::Value(gdip_detail::flat::GdipGetImageVerticalResolution, imageHandle);
}
inline std::uint32_t Image::GetImageFlags() {
    return gdip_detail::Value(gdip_detail::flat::GdipGetImageFlags, imageHandle);
}

inline std::string Image::GetImageRawFormat() {
    GUID format{};
    gdip_detail::Act(gdip_detail::flat::GdipGetImageRawFormat, imageHandle, &format);
    return GuidToText(format);
}

inline int Image::GetImagePixelFormat() {
    return gdip_detail::Value(gdip_detail::flat::GdipGetImagePixelFormat, imageHandle);
}

inline bool Image::GetImageThumbnail(std::uint32_t width, std::uint32_t height, Image& target) {
    Gdiplus::GpImage* thumbnail = nullptr;
    // The two trailing nulls are GDI+'s abort callback and its data, so no callback is used.
    const bool ok = gdip_detail::Act(gdip_detail::flat::GdipGetImageThumbnail, imageHandle, width, height, &thumbnail,
                                     nullptr, nullptr);
    // target receives the thumbnail only on success; on failure it is handed a null handle
    // instead.
    target.SetNativeHandle(ok ? thumbnail : nullptr);
    return ok;
}

inline bool Image::ImageRotateFlip(int rotateFlipType) {
    // Rotates or flips this image in place, using the published RotateFlipType value.
    return gdip_detail::Act(gdip_detail::flat::GdipImageRotateFlip, imageHandle, rotateFlipType);
}

inline bool Image::RemovePropertyItem(std::uint32_t id) {
    return gdip_detail::Act(gdip_detail::flat::GdipRemovePropertyItem, imageHandle, id);
}

// ---------------------------------------------------------------- Bitmap

inline bool Bitmap::CreateBitmapFromFile(const std::string& path, std::optional<bool> icm) {
    // Mirrors LoadImageFromFile, but creates a bitmap handle rather than a plain image handle.
    return CreateBitmapFromFileW(ToWideText(path), icm);
}

inline bool Bitmap::CreateBitmapFromFileW(const ByteSet& path, std::optional<bool> icm) {
    const std::wstring wide = gdip_detail::WideFromBytes(path);
    return gdip_detail::Create(*this, bitmapHandle,
                               icm.value_or(false) ? gdip_detail::flat::GdipCreateBitmapFromFileICM
                                                   : gdip_detail::flat::GdipCreateBitmapFromFile,
                               wide.c_str());
}

inline bool Bitmap::CreateBitmapFromScan0(int width, int height, int stride, int pixelFormat, std::uint8_t* scan0) {
    // When scan0 is non-null, the bitmap uses that caller-owned buffer of stride bytes per row, so
    // the buffer must outlive the bitmap.
    return gdip_detail::Create(*this, bitmapHandle, gdip_detail::flat::GdipCreateBitmapFromScan0, width, height, stride,
                               pixelFormat, scan0);
}

inline bool Bitmap::CreateBlankBitmap(int width, int height, std::optional<int> pixelFormat) {
    // A stride of 0 and a null scan0 make GDI+ allocate and own the pixel memory; without a
    // pixelFormat, 32bpp ARGB is used.
    return gdip_detail::Create(*this, bitmapHandle, gdip_detail::flat::GdipCreateBitmapFromScan0, width, height, 0,
                               pixelFormat.value_or(PixelFormat32bppARGB), nullptr);
}

inline bool Bitmap::CreateBitmapFromGraphics(int width, int height, const Graphics& graphics) {
    return gdip_detail::Create(*this, bitmapHandle, gdip_detail::flat::GdipCreateBitmapFromGraphics, width, height,
                               graphics);
}

inline bool Bitmap::CreateBitmapFromGdiDib(const BITMAPINFO* info, void* bits) {
    return gdip_detail::Create(*this, bitmapHandle, gdip_detail::flat::GdipCreateBitmapFromGdiDib, info, bits);
}

inline bool Bitmap::CreateBitmapFromHBITMAP(HBITMAP bitmap, std::optional<HPALETTE> palette) {
    // With no palette given, a null HPALETTE is passed.
    return gdip_detail::Create(*this, bitmapHandle, gdip_detail::flat::GdipCreateBitmapFromHBITMAP, bitmap,
                               palette.value_or(static_cast<HPALETTE>(nullptr)));
}

inline bool Bitmap::CreateBitmapFromHICON(HICON icon) {
    return gdip_detail::Create(*this, bitmapHandle, gdip_detail::flat::GdipCreateBitmapFromHICON, icon);
}

inline bool Bitmap::CreateBitmapFromResource(HINSTANCE module, const wchar_t* name) {
    return gdip_detail::Create(*this, bitmapHandle, gdip_detail::flat::GdipCreateBitmapFromResource, module, name);
}

inline HBITMAP Bitmap::CreateHBITMAPFromBitmap(std::optional<Gdiplus::ARGB> background) {
    // result stays null if the call fails, so a null return means failure; the caller owns any
    // HBITMAP returned.
    HBITMAP result = nullptr;
    // Without a background, 0 is passed as the ARGB colour.
    gdip_detail::Act(gdip_detail::flat::GdipCreateHBITMAPFromBitmap, bitmapHandle, &result, background.value_or(0));
    return result;
}

inline HICON Bitmap::CreateHICONFromBitmap() {
    return gdip_detail::Value(gdip_detail::flat::GdipCreateHICONFromBitmap, bitmapHandle);
}

inline bool Bitmap::CloneBitmapArea(const RectRecord& area, int pixelFormat, Bitmap& target) {
    // The float variant of the area clone, converting to pixelFormat; the copy goes into target.
    return gdip_detail::CloneInto(target, gdip_detail::flat::GdipCloneBitmapArea, area.x, area.y, area.width,
                                  area.height, pixelFormat, bitmapHandle);
}

inline bool Bitmap::CloneBitmapAreaI(const RectRecordI& area, int pixelFormat, Bitmap& target) {
    return gdip_detail::CloneInto(target, gdip_detail::flat::GdipCloneBitmapAreaI, area.x, area.y, area.width,
                                  area.height, pixelFormat, bitmapHandle);
}

inline bool Bitmap::BitmapLockBits(const RectRecordI& rect, std::uint32_t flags, int pixelFormat,
                                   Gdiplus::BitmapData& data) {
    // Each successful lock must be matched by BitmapUnlockBits with the same data before the
    // bitmap is used in other ways.
    return gdip_detail::Act(gdip_detail::flat::GdipBitmapLockBits, bitmapHandle, gdip_detail::In(rect), flags,
                            pixelFormat, &data);
}

inline bool Bitmap::BitmapUnlockBits(Gdiplus::BitmapData& data) {
    return gdip_detail::Act(gdip_detail::flat::GdipBitmapUnlockBits, bitmapHandle, &data);
}

inline Gdiplus::ARGB Bitmap::BitmapGetPixel(int x, int y) {
    return gdip_detail::Value(gdip_detail::flat::GdipBitmapGetPixel, bitmapHandle, x, y);
}

inline bool Bitmap::BitmapSetPixel(int x, int y, Gdiplus::ARGB colour) {
    // Writes a single pixel through GDI+; for many pixels, BitmapLockBits avoids a call per pixel.
    return gdip_detail::Act(gdip_detail::flat::GdipBitmapSetPixel, bitmapHandle, x, y, colour);
}

inline bool Bitmap::BitmapSetResolution(float dpiX, float dpiY) {
    // Changes only the stored dpi; the pixel dimensions stay the same.
    return gdip_detail::Act(gdip_detail::flat::GdipBitmapSetResolution, bitmapHandle, dpiX, dpiY);
}
