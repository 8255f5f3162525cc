/*
 * Wraps the GDI+ flat API for images: listing encoders, loading images and bitmaps from byte
 * buffers, saving to files or bytes with encoder parameters, and reading or writing palettes,
 * frames and property items. Records that hold GUIDs as text and values as byte sets are packed
 * into the structures GDI+ expects. GDI+'s variable-size results are read into buffers sized by a
 * prior size query, then copied back out. Image keeps a native handle plus a memory stream that
 * GDI+ may read for as long as the handle lives. Bitmap adds its own typed handle and stream, kept
 * in step through OnNativeHandleSet and OnDerivedHandleSet, and disposal releases the image before
 * any stream it reads.
 */
#include "gdiplus/gdiplus_layer.h"

#include "gdiplus/gdip_call.h"

#include <cmath>
#include <cstring>

using namespace gdip_detail;

namespace {

// Property id read by GetFrameDelays, whose value bytes are taken as packed 32-bit integers.
constexpr PROPID kFrameDelayTag = 0x5100;

// A null pointer or a zero length gives an empty set without touching memory.
ByteSet CopyBytes(const void* first, std::size_t n) {
    if (!first || n == 0) return {};
    const auto* p = static_cast<const std::uint8_t*>(first);
    return ByteSet(p, p + n);
}

// The first sizeof(GUID) bytes of TextToGuid's result are copied as they are into the structure.
GUID GuidFromText(const std::string& text) {
    GUID guid{};
    const ByteSet bytes = TextToGuid(text);
    std::memcpy(&guid, bytes.data(), sizeof guid);
    return guid;
}

// The class id of the first encoder for a format; all zero when none has it,
// so the save then fails with GDI+'s own status. Formats are compared as
// GUIDs, so the letter case of the caller's text does not matter.
CLSID EncoderFor(const std::string& format) {
    CLSID none{};
    GUID wanted{};
    const std::wstring wide = gdip_detail::Wide(format);
    // Text that does not parse as a GUID string gives the all-zero class id.
    if (FAILED(CLSIDFromString(wide.c_str(), &wanted))) return none;
    UINT count = 0, size = 0;
    // GDI+ is asked for the count and total byte size first, then fills one buffer of that size.
    if (flat::GdipGetImageEncodersSize(&count, &size) != Gdiplus::Ok || count == 0) return none;
    std::vector<std::uint8_t> buffer(size, 0);
    // The buffer holds the codec array followed by the strings and signature bytes its pointers
    // refer to; the class id is copied out before the buffer is freed.
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (flat::GdipGetImageEncoders(count, size, codecs) != Gdiplus::Ok) return none;
    for (UINT i = 0; i < count; ++i)
        if (IsEqualGUID(codecs[i].FormatID, wanted)) return codecs[i].Clsid;
    return none;
}

// Bytes per value for each encoder value type code; for example, three values of type 5 need 24
// bytes.
std::size_t EncoderValueSize(std::uint32_t type) {
    switch (type) {
        case 1: case 2: case 7: return 1;
        case 3: return 2;
        case 4: return 4;
        case 5: case 6: return 8;
        case 8: return 16;
        default: return 0;  // no defined size: no value bytes are read
    }
}

// The published encoder-parameters layout built from a record: the count,
// then GUID, number of values, type and value address per parameter. The
// record's count says how many parameters are sent, never more than the
// array holds. The block keeps its own copy of every value, so nothing it
// hands to GDI+ depends on how long the caller's record lives.
class EncoderParamBlock {
public:
    // A null record leaves bytes empty, so get() returns null and GDI+ receives no parameter list,
    // while ok() stays true.
    explicit EncoderParamBlock(const EncoderParamsRecord* params) {
        if (!params) return;
        const auto& list = params->parameters;
        // For example, a count of 5 with only 3 records sends 3 parameters.
        const std::size_t count = std::min<std::size_t>(params->count, list.size());
        // Reserving first means push_back never reallocates, so value addresses already written
        // into bytes stay on live data.
        values.reserve(count);
        // Zeroed buffer sized for the count header plus one EncoderParameter per sent record.
        bytes.assign(sizeof(UINT) + count * sizeof(Gdiplus::EncoderParameter), 0);
        const UINT sent = static_cast<UINT>(count);
        std::memcpy(bytes.data(), &sent, sizeof sent);
        for (std::size_t i = 0; i < count; ++i) {
            const EncoderParamRecord& r = list[i];
            // GDI+ reads number-of-values x value-size bytes: a parameter
            // whose bytes are fewer, or whose type has no published size,
            // is refused before it can make GDI+ read past them.
            const std::size_t size = EncoderValueSize(r.type);
            // For example, type 4 with 3 values needs 12 bytes, and 10 bytes give 10/4 = 2 < 3, so
            // it is refused. Dividing rather than multiplying avoids overflow. An unknown type
            // passes only with zero values.
            if ((size == 0 && r.numberOfValues != 0) || r.values.size() / (size ? size : 1) < r.numberOfValues) {
                // Construction stops at the first bad parameter; callers check ok() and never send
                // the partly filled block.
                valid = false;
                return;
            }
            values.push_back(r.values);
            Gdiplus::EncoderParameter p{};
            p.Guid = GuidFromText(r.guid);
            p.NumberOfValues = r.numberOfValues;
            p.Type = r.type;
            // Points at the block's own copy in values, not at the caller's record.
            p.Value = Data(values.back());
            std::memcpy(bytes.data() + sizeof(UINT) + i * sizeof p, &p, sizeof p);
        }
    }
    // Copies are deleted because bytes holds raw pointers into this object's values; a copy would
    // point at the original's data.
    EncoderParamBlock(const EncoderParamBlock&) = delete;
    EncoderParamBlock& operator=(const EncoderParamBlock&) = delete;

    bool ok() const { return valid; }
    const Gdiplus::EncoderParameters* get() const {
        return bytes.empty() ? nullptr : reinterpret_cast<const Gdiplus::EncoderParameters*>(bytes.data());
    }

private:
    std::vector<std::uint8_t> bytes;
    std::vector<ByteSet> values;
    bool valid = true;
};

}  // namespace

// Returns an empty list when the query fails or no encoder is installed.
std::vector<EncoderInfoRecord> GetImageEncoders() {
    UINT count = 0, size = 0;
    if (flat::GdipGetImageEncodersSize(&count, &size) != Gdiplus::Ok || count == 0) return {};
    // The strings and signatures live inside this buffer, so each is converted or copied into the
    // record before it goes.
    std::vector<std::uint8_t> buffer(size, 0);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (flat::GdipGetImageEncoders(count, size, codecs) != Gdiplus::Ok) return {};
    std::vector<EncoderInfoRecord> list;
    for (UINT i = 0; i < count; ++i) {
        const Gdiplus::ImageCodecInfo& c = codecs[i];
        EncoderInfoRecord r;
        r.classId = GuidToText(c.Clsid);
        r.formatId = GuidToText(c.FormatID);
        r.codecName = WideToText(c.CodecName);
        r.libraryName = WideToText(c.DllName);
        r.formatDescription = WideToText(c.FormatDescription);
        r.fileNameExtensions = WideToText(c.FilenameExtension);
        r.mimeType = WideToText(c.MimeType);
        r.flags = c.Flags;
        r.version = c.Version;
        r.signatureCount = c.SigCount;
        r.signatureSize = c.SigSize;
        // Every signature, not just the first: the pattern and mask hold
        // count x size bytes each.
        r.signaturePattern = CopyBytes(c.SigPattern, std::size_t{c.SigCount} * c.SigSize);
        r.signatureMask = CopyBytes(c.SigMask, std::size_t{c.SigCount} * c.SigSize);
        list.push_back(std::move(r));
    }
    return list;
}

// ---------------------------------------------------------------- Image

Image::Image(Image&& other) noexcept { TakeOver(other); }

// The current handle and its stream are released before the other's are adopted, so the old image
// is not leaked.
Image& Image::operator=(Image&& other) noexcept {
    if (this != &other) {
        DisposeImage();
        TakeOver(other);
    }
    return *this;
}

void Image::TakeOver(Image& other) noexcept {
    AdoptHandle(other);
    imageStream = std::move(other.imageStream);
    // A Bitmap made from bytes keeps them in a stream of its own. GDI+ may
    // read them for as long as the image lives, so they go wherever the
    // handle goes, also into a plain Image.
    MemoryStream* derived = other.DerivedStream();
    // The derived stream moves only when this object has no stream of its own. Image loaded from
    // bytes keeps them in imageStream, a Bitmap in bitmapStream.
    if (derived && !imageStream.GetHGlobal()) imageStream = std::move(*derived);
}

// Keeps imageHandle in step with the base handle, then lets a subclass update its own typed
// pointer.
void Image::OnNativeHandleSet(void* handle) {
    imageHandle = static_cast<Gdiplus::GpImage*>(handle);
    OnDerivedHandleSet(handle);
}

// A plain Image has no typed handle of its own to update.
void Image::OnDerivedHandleSet(void*) {}

// Returns false when no handle is held; otherwise returns the dispose status.
bool Image::DisposeImage() {
    if (!GetNativeHandle()) return false;
    // The image goes before its stream: GDI+ may still touch the stream while
    // it lets go of the image, and the block must outlive that.
    const bool ok = Act(flat::GdipDisposeImage, imageHandle);
    // The handle is cleared even if the dispose failed, so a second call returns false rather than
    // disposing again.
    SetNativeHandle(nullptr);
    imageStream.Close();
    return ok;
}

bool Image::LoadImageFromBytes(const ByteSet& bytes, std::optional<bool> icm) {
    // Replacing the stream frees the bytes an image already held here may
    // still be reading, so that image is disposed rather than left dangling.
    if (GetNativeHandle()) DisposeImage();
    imageStream.CreateFromBytes(bytes);
    // A missing icm flag means false and the plain stream loader.
    return Create(*this, imageHandle,
                  icm.value_or(false) ? flat::GdipLoadImageFromStreamICM : flat::GdipLoadImageFromStream,
                  imageStream.GetStream());
}

// Fills params with the parameters the encoder chosen by format accepts.
bool Image::GetEncoderParameterList(const std::string& format, EncoderParamsRecord& params) {
    const CLSID encoder = EncoderFor(format);
    UINT size = 0;
    if (Call(flat::GdipGetEncoderParameterListSize, imageHandle, &encoder, &size) != Gdiplus::Ok) return false;
    // A size smaller than the count header leaves nothing to read, so it is reported as
    // GenericError.
    if (size < sizeof(UINT)) return Refuse(Gdiplus::GenericError);
    std::vector<std::uint8_t> buffer(size, 0);
    auto* list = reinterpret_cast<Gdiplus::EncoderParameters*>(buffer.data());
    if (Call(flat::GdipGetEncoderParameterList, imageHandle, &encoder, size, list) != Gdiplus::Ok) return false;
    params.count = list->Count;
    // Both count and parameters come from GDI+'s count, so they agree afterwards.
    params.parameters.assign(list->Count, EncoderParamRecord{});
    for (UINT i = 0; i < list->Count; ++i) {
        const Gdiplus::EncoderParameter& p = list->Parameter[i];
        EncoderParamRecord& r = params.parameters[i];
        r.guid = GuidToText(p.Guid);
        r.numberOfValues = p.NumberOfValues;
        r.type = p.Type;
        // Values are copied before the buffer is freed; for example, two type 3 values give 4
        // bytes, while a type with no size gives none.
        r.values = CopyBytes(p.Value, p.NumberOfValues * EncoderValueSize(p.Type));
    }
    return true;
}

bool Image::SaveToFile(const std::wstring& path, std::optional<std::string>& format,
                       const std::optional<EncoderParamsRecord>& params) {
    // format is in and out: when absent it is set to kBmpFormat, and the caller sees which format
    // was used.
    if (!format) format = kBmpFormat;
    const CLSID encoder = EncoderFor(*format);
    const EncoderParamBlock block(params ? &*params : nullptr);
    if (!block.ok()) return Refuse();
    return Act(flat::GdipSaveImageToFile, imageHandle, path.c_str(), &encoder, block.get());
}

ByteSet Image::SaveImageToBytes(const std::optional<std::string>& format,
                                const std::optional<EncoderParamsRecord>& params) {
    // Without a format, the image is encoded in the format GetImageRawFormat names.
    const CLSID encoder = EncoderFor(format ? *format : GetImageRawFormat());
    const EncoderParamBlock block(params ? &*params : nullptr);
    if (!block.ok()) {
        Refuse();
        return {};
    }
    MemoryStream target;
    target.CreateFromBytes({});
    // Act's result is not used here, so the returned bytes are whatever the stream holds after the
    // call.
    Act(flat::GdipSaveImageToStream, imageHandle, target.GetStream(), &encoder, block.get());
    return target.ToBytes();
}

// Passes params to GdipSaveAdd for this image; a bad record is refused before GDI+ is called.
bool Image::SaveAdd(const EncoderParamsRecord& params) {
    const EncoderParamBlock block(&params);
    if (!block.ok()) return Refuse();
    return Act(flat::GdipSaveAdd, imageHandle, block.get());
}

bool Image::SaveAddImage(const Image& image, const EncoderParamsRecord& params) {
    const EncoderParamBlock block(&params);
    if (!block.ok()) return Refuse();
    // Same checks as SaveAdd, with a second image passed along with this one.
    return Act(flat::GdipSaveAddImage, imageHandle, image, block.get());
}

bool Image::GetImagePalette(PaletteRecord& palette) {
    INT size = 0;
    if (Call(flat::GdipGetImagePaletteSize, imageHandle, &size) != Gdiplus::Ok) return false;
    // A size smaller than the Flags and Count header is reported as GenericError.
    if (size < static_cast<INT>(2 * sizeof(UINT))) return Refuse(Gdiplus::GenericError);
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(size), 0);
    auto* gp = reinterpret_cast<Gdiplus::ColorPalette*>(buffer.data());
    if (Call(flat::GdipGetImagePalette, imageHandle, gp, size) != Gdiplus::Ok) return false;
    palette.flags = gp->Flags;
    palette.count = gp->Count;
    // Entries are bounded by the buffer as well as by Count. For example, a 40-byte buffer gives
    // (40 - 8) / 4 = 8 entries even if Count says 256, while palette.count still keeps GDI+'s
    // count.
    const std::size_t room = (buffer.size() - 2 * sizeof(UINT)) / sizeof(Gdiplus::ARGB);
    palette.entries.assign(std::min<std::size_t>(gp->Count, room), 0);
    if (!palette.entries.empty())
        std::memcpy(palette.entries.data(), buffer.data() + 2 * sizeof(UINT),
                    palette.entries.size() * sizeof(Gdiplus::ARGB));
    return true;
}

bool Image::SetImagePalette(const PaletteRecord& palette) {
    // Only entries that both the count and the vector cover are sent.
    const std::size_t count = std::min<std::size_t>(palette.count, palette.entries.size());
    // Room for at least one entry is kept even when count is 0, so the buffer is never smaller
    // than the header and one entry. For example, count 0 gives 8 + 4 = 12 bytes.
    std::vector<std::uint8_t> buffer(2 * sizeof(UINT) + std::max<std::size_t>(count, 1) * sizeof(Gdiplus::ARGB), 0);
    auto* gp = reinterpret_cast<Gdiplus::ColorPalette*>(buffer.data());
    gp->Flags = palette.flags;
    gp->Count = static_cast<UINT>(count);
    if (count) std::memcpy(buffer.data() + 2 * sizeof(UINT), palette.entries.data(), count * sizeof(Gdiplus::ARGB));
    return Act(flat::GdipSetImagePalette, imageHandle, gp);
}

std::uint32_t Image::ImageGetFrameCount(const std::string& dimension) {
    // The dimension arrives as GUID text; the count comes back from Value.
    const GUID guid = GuidFromText(dimension);
    return Value(flat::GdipImageGetFrameCount, imageHandle, &guid);
}

std::uint32_t Image::ImageGetFrameDimensionsList(std::vector<std::string>& dimensions) {
    UINT n = 0;
    // Returns 0 on failure, leaving dimensions unchanged.
    if (Call(flat::GdipImageGetFrameDimensionsCount, imageHandle, &n) != Gdiplus::Ok) return 0;
    std::vector<GUID> guids(n);
    if (Call(flat::GdipImageGetFrameDimensionsList, imageHandle, Data(guids), n) != Gdiplus::Ok) return 0;
    dimensions.clear();
    for (const GUID& g : guids) dimensions.push_back(GuidToText(g));
    return n;
}

bool Image::ImageSelectActiveFrame(const std::string& dimension, std::uint32_t index) {
    const GUID guid = GuidFromText(dimension);
    // Later reads of pixels or properties act on the frame selected here.
    return Act(flat::GdipImageSelectActiveFrame, imageHandle, &guid, index);
}

bool Image::GetFrameDelays(std::vector<std::int32_t>& delays) {
    PropertyItemRecord item;
    // Fails when the image has no such property.
    if (!GetPropertyItem(kFrameDelayTag, item)) return false;
    // Trailing bytes that do not fill a whole integer are dropped; for example, 10 bytes give 2
    // delays.
    delays.assign(item.value.size() / sizeof(std::int32_t), 0);
    if (!delays.empty()) std::memcpy(delays.data(), item.value.data(), delays.size() * sizeof(std::int32_t));
    return true;
}

bool Image::GetPropertyItem(std::uint32_t id, PropertyItemRecord& item) {
    UINT size = 0;
    if (Call(flat::GdipGetPropertyItemSize, imageHandle, id, &size) != Gdiplus::Ok) return false;
    // A size smaller than the PropertyItem header is reported as GenericError.
    if (size < sizeof(Gdiplus::PropertyItem)) return Refuse(Gdiplus::GenericError);
    std::vector<std::uint8_t> buffer(size, 0);
    auto* gp = reinterpret_cast<Gdiplus::PropertyItem*>(buffer.data());
    if (Call(flat::GdipGetPropertyItem, imageHandle, id, size, gp) != Gdiplus::Ok) return false;
    item.id = gp->id;
    item.length = gp->length;
    item.type = gp->type;
    // GDI+ places the value right after the header, inside the buffer.
    const auto* value = static_cast<const std::uint8_t*>(gp->value);
    const std::uint8_t* end = buffer.data() + buffer.size();
    // The value pointer is used only if it lies within the buffer; otherwise the value stays
    // empty.
    const bool inside = value >= buffer.data() && value <= end;
    // The length is clipped to the bytes left before the buffer's end.
    item.value = CopyBytes(value, inside ? std::min<std::size_t>(gp->length, end - value) : 0);
    return true;
}

// item is in and out: id, length and type are written back from the structure after the call.
bool Image::SetPropertyItem(PropertyItemRecord& item) {
    // A length beyond the value bytes is refused, so GDI+ is not handed a length longer than the
    // data.
    if (item.length > item.value.size()) return Refuse();
    Gdiplus::PropertyItem gp{};
    gp.id = item.id;
    gp.length = item.length;
    gp.type = static_cast<WORD>(item.type);
    gp.value = Data(item.value);
    const bool ok = Act(flat::GdipSetPropertyItem, imageHandle, &gp);
    item.id = gp.id;
    item.length = gp.length;
    item.type = gp.type;
    return ok;
}

std::uint32_t Image::GetPropertyIdList(std::vector<std::uint32_t>& ids) {
    UINT n = 0;
    if (Call(flat::GdipGetPropertyCount, imageHandle, &n) != Gdiplus::Ok) return 0;
    std::vector<PROPID> list(n);
    // With no properties the list call is skipped, and ids ends up empty with 0 returned.
    if (n > 0 && Call(flat::GdipGetPropertyIdList, imageHandle, n, list.data()) != Gdiplus::Ok) return 0;
    ids.assign(list.begin(), list.end());
    return n;
}

// ---------------------------------------------------------------- Bitmap

Bitmap::Bitmap(Bitmap&& other) noexcept : Image(std::move(other)), bitmapStream(std::move(other.bitmapStream)) {
    // Image's part ran before this object was a Bitmap: tell the bitmap
    // field about the handle now.
    SetNativeHandle(GetNativeHandle());
}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
    if (this != &other) {
        // Disposing here releases this bitmap's handle and both streams first, so the base
        // assignment's own dispose finds no handle.
        DisposeImage();
        Image::operator=(std::move(other));
        bitmapStream = std::move(other.bitmapStream);
    }
    return *this;
}

// Keeps bitmapHandle pointing at the same object as the base handle.
void Bitmap::OnDerivedHandleSet(void* handle) { bitmapHandle = static_cast<Gdiplus::GpBitmap*>(handle); }

// Lets TakeOver move bitmapStream along with the handle when a Bitmap is moved into another
// object.
MemoryStream* Bitmap::DerivedStream() { return &bitmapStream; }

bool Bitmap::DisposeImage() {
    if (!GetNativeHandle()) return false;
    // The image part goes first, so the handle is released before bitmapStream is closed.
    const bool ok = Image::DisposeImage();
    bitmapStream.Close();
    return ok;
}

bool Bitmap::CreateBitmapFromBytes(const ByteSet& bytes, std::optional<bool> icm) {
    if (GetNativeHandle()) DisposeImage();  // as in LoadImageFromBytes
    // Like the Image loader, a missing icm flag selects the plain stream function.
    bitmapStream.CreateFromBytes(bytes);
    return Create(*this, bitmapHandle,
                  icm.value_or(false) ? flat::GdipCreateBitmapFromStreamICM : flat::GdipCreateBitmapFromStream,
                  bitmapStream.GetStream());
}

bool Bitmap::BitmapApplyEffect(const GdipObject& effect, const std::optional<RectRecordI>& area) {
    // MinGW's import library lacks this GDI+ 1.1 export, so it is the one
    // function the layer looks up itself; a GDI+ without it is reported as
    // NotImplemented.
    using ApplyEffect = Gdiplus::Status(WINGDIPAPI*)(Gdiplus::GpBitmap*, Gdiplus::CGpEffect*, RECT*, BOOL, void**,
                                                     INT*);
    // Static, so the lookup runs only once per process.
    static const auto apply = reinterpret_cast<ApplyEffect>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("gdiplus.dll"), "GdipBitmapApplyEffect")));
    if (!apply) return Refuse(Gdiplus::NotImplemented);
    // The published region of interest is a RECT: right and bottom edges.
    RECT roi{};
    // For example, x 10 and width 20 give left 10 and right 30.
    if (area) roi = {area->x, area->y, area->x + area->width, area->y + area->height};
    // A null region applies the effect to the whole bitmap; FALSE asks for no auxiliary data.
    return Act(apply, bitmapHandle, effect, area ? &roi : nullptr, FALSE, nullptr, nullptr);
}

// Rotates the four corners about the centre by angle degrees and takes the widest spread.
// Half-sizes use size - 1, so distances run between pixel centres. For example, 3 x 1 at 90
// degrees gives hw 1, hh 0 and a result of 0 x 2.
void Bitmap::GetRotatedSize(float width, float height, int angle, float& rotatedWidth, float& rotatedHeight) {
    const auto theta = static_cast<float>(angle * 3.1415926535 / 180.0);
    const float s = std::sin(theta);
    const float c = std::cos(theta);
    const float hw = (width - 1) / 2;
    const float hh = (height - 1) / 2;
    struct Corner {
        float x, y;
    };
    Corner p[4] = {{-hw, hh}, {hw, hh}, {-hw, -hh}, {hw, -hh}};
    for (Corner& q : p) q = {c * q.x + s * q.y, -s * q.x + c * q.y};
    rotatedWidth = std::max(std::fabs(p[3].x - p[0].x), std::fabs(p[2].x - p[1].x));
    rotatedHeight = std::max(std::fabs(p[3].y - p[0].y), std::fabs(p[2].y - p[1].y));
}

bool Bitmap::CreateRotatedBitmap(float angle, Bitmap& target, std::optional<Gdiplus::ARGB> background,
                                 std::optional<int> interpolation, std::optional<SizeRecord> size) {
    UINT w = 0, h = 0;
    flat::GdipGetImageWidth(bitmapHandle, &w);
    flat::GdipGetImageHeight(bitmapHandle, &h);
    SizeRecord canvas;
    // An explicit size takes precedence; otherwise the angle's fractional part is dropped for the
    // size, so 45.7 is treated as 45.
    if (size)
        canvas = *size;
    else
        GetRotatedSize(static_cast<float>(w), static_cast<float>(h), static_cast<int>(angle), canvas.width,
                       canvas.height);
    const float cw = canvas.width, ch = canvas.height;

    Gdiplus::GpBitmap* rotated = nullptr;
    // The canvas size is truncated to whole pixels for a new 32bpp ARGB bitmap.
    if (Call(flat::GdipCreateBitmapFromScan0, static_cast<INT>(cw), static_cast<INT>(ch), 0, PixelFormat32bppARGB,
             nullptr, &rotated) != Gdiplus::Ok)
        return false;
    float dpiX = 0, dpiY = 0;
    flat::GdipGetImageHorizontalResolution(bitmapHandle, &dpiX);
    flat::GdipGetImageVerticalResolution(bitmapHandle, &dpiY);
    // With matching resolutions, GdipDrawImage, which scales by the source DPI relative to the
    // target's, draws the source one pixel per pixel.
    flat::GdipBitmapSetResolution(rotated, dpiX, dpiY);

    Gdiplus::GpGraphics* graphics = nullptr;
    if (Call(flat::GdipGetImageGraphicsContext, rotated, &graphics) != Gdiplus::Ok) {
        flat::GdipDisposeImage(rotated);
        return false;
    }
    // On later failures this frees both the graphics and the new bitmap, leaving target untouched.
    auto giveUp = [&] {
        flat::GdipDeleteGraphics(graphics);
        flat::GdipDisposeImage(rotated);
        return false;
    };
    if (background) {
        Gdiplus::GpSolidFill* brush = nullptr;
        if (Call(flat::GdipCreateSolidFill, *background, &brush) != Gdiplus::Ok) return giveUp();
        Call(flat::GdipFillRectangle, graphics, brush, 0.0f, 0.0f, cw, ch);
        flat::GdipDeleteBrush(brush);
    }
    if (interpolation)
        flat::GdipSetInterpolationMode(graphics, static_cast<Gdiplus::InterpolationMode>(*interpolation));

    // Prepended one after another, these centre the source on the canvas and
    // turn it about the canvas centre.
    Gdiplus::GpMatrix* matrix = nullptr;
    if (Call(flat::GdipCreateMatrix, &matrix) != Gdiplus::Ok) return giveUp();
    flat::GdipTranslateMatrix(matrix, cw / 2, ch / 2, Gdiplus::MatrixOrderPrepend);
    flat::GdipRotateMatrix(matrix, angle, Gdiplus::MatrixOrderPrepend);
    flat::GdipTranslateMatrix(matrix, -cw / 2, -ch / 2, Gdiplus::MatrixOrderPrepend);
    // For example, a 100 x 50 source on a 50 x 100 canvas is offset by (-25, 25), putting its
    // centre (50, 25) at the canvas centre (25, 50).
    flat::GdipTranslateMatrix(matrix, (cw - static_cast<float>(w)) / 2, (ch - static_cast<float>(h)) / 2,
                              Gdiplus::MatrixOrderPrepend);
    flat::GdipSetWorldTransform(graphics, matrix);
    const bool drawn = Act(flat::GdipDrawImage, graphics, bitmapHandle, 0.0f, 0.0f);
    flat::GdipResetWorldTransform(graphics);
    flat::GdipDeleteMatrix(matrix);
    flat::GdipDeleteGraphics(graphics);
    // The new bitmap goes to target whether or not the draw succeeded; drawn reports the draw's
    // status.
    target.SetNativeHandle(rotated);
    return drawn;
}
