/*
 * Turns the bytes of a PNG or baseline JPEG file into a width, a height, an opaque flag and one
 * 0xAARRGGBB word per pixel, row by row. Any input outside the narrow set of formats it handles
 * yields an empty optional, so the caller can hand that input to GDI+ instead. DecodePicture picks
 * a path from the first bytes. The PNG path walks and CRC-checks the chunks, joins the IDAT data,
 * inflates it with the zlib reader here, undoes the row filters and expands the samples. The JPEG
 * path reads the marker segments into quantisation and Huffman tables, decodes one interleaved
 * sequential scan block by block through an integer inverse DCT, then converts YCbCr to RGB. The
 * only shared state is function-local statics (fixed Huffman codes, CRC table, colour tables),
 * each built on first use.
 */
#include "skin/core/picture_decoder.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace {

// A picture larger than this is left to GDI+, which reports what it can do.
constexpr std::int64_t kMaxPixels = std::int64_t{1} << 26;
constexpr std::int32_t kMaxSide = 32768;

// Taking both sides as 64-bit keeps the product from overflowing, because each side is at most
// 32768 and so the product is at most 2^30. For example, 8192 x 8192 is 67,108,864, which equals
// kMaxPixels and is accepted. 8192 x 8193 is rejected, and so is a zero side or a side of 32769.
bool SizeAccepted(std::int64_t width, std::int64_t height) {
    return width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

// The caller must have checked that four bytes are readable. For example, the bytes 00 00 01 02
// give 258.
std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
// Reads two bytes, most significant first. The caller checks that both are inside the buffer.
std::uint32_t BigEndian16(const std::uint8_t* p) { return (std::uint32_t{p[0]} << 8) | p[1]; }

// ------------------------------------------------------------------ inflate

// Reads a DEFLATE stream's bits, least significant first.
class DeflateBits {
public:
    // Only points at the bytes and does not own them, so the buffer must outlive the reader.
    DeflateBits(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    // Whole bytes are loaded into the top of buffer_ and the low `need` bits are handed out. After
    // each call fewer than 8 bits stay buffered, so at most need + 7 bits are ever held; with need
    // at most 13 here, that fits in 32 bits. For example, on byte 0xB5, Bits(3) returns 5 and
    // keeps the remaining 5 bits. If input runs out, it sets overrun_ and returns 0, and callers
    // test Overrun afterwards.
    std::uint32_t Bits(int need) {
        while (count_ < need) {
            if (pos_ >= size_) {
                overrun_ = true;
                return 0;
            }
            buffer_ |= std::uint32_t{data_[pos_++]} << count_;
            count_ += 8;
        }
        // When need is 0 the mask is 0, so a length or distance with no extra bits adds nothing.
        const std::uint32_t value = buffer_ & ((1u << need) - 1u);
        buffer_ >>= need;
        count_ -= need;
        return value;
    }
    // Drops the bits left of the current byte (stored blocks start on one).
    void Align() {
        // This is exact because Bits leaves fewer than 8 bits buffered, all taken from the byte
        // just before pos_. Clearing them makes pos_ the next byte boundary, which is where At and
        // Left then point.
        buffer_ = 0;
        count_ = 0;
    }
    bool Overrun() const { return overrun_; }
    // Does not check bounds itself; every call in Inflate follows a Left() check.
    void Skip(std::size_t n) { pos_ += n; }
    const std::uint8_t* At() const { return data_ + pos_; }
    std::size_t Left() const { return size_ - pos_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    std::uint32_t buffer_ = 0;
    int count_ = 0;
    bool overrun_ = false;
};

// This is the longest code length DEFLATE allows; it sizes the count arrays and bounds the decode
// loop.
constexpr int kMaxCodeBits = 15;

// A canonical Huffman code: how many codes of each length, and the symbols
// in code order.
struct HuffmanCode {
    // Indexed by code length; count[0] counts the symbols that take no part in the code.
    std::array<std::uint16_t, kMaxCodeBits + 1> count{};
    // 288 is the size of the largest alphabet built here, the fixed literal/length code.
    std::array<std::uint16_t, 288> symbol{};
};

// 0 for a complete code, > 0 for an incomplete one, < 0 for one that
// over-subscribes its lengths.
int BuildCode(HuffmanCode& code, const std::uint8_t* lengths, int n) {
    code.count.fill(0);
    for (int s = 0; s < n; ++s) ++code.count[lengths[s]];
    if (code.count[0] == n) return 0;
    int left = 1;
    for (int len = 1; len <= kMaxCodeBits; ++len) {
        left <<= 1;
        left -= code.count[len];
        if (left < 0) return left;
    }
    std::array<std::uint16_t, kMaxCodeBits + 1> offsets{};
    // offsets[len] is the first slot in `symbol` for codes of that length. For lengths B=1, A=2,
    // C=3, D=3, this gives offsets 0, 1, 2, so the canonical order is B, A, C, D.
    for (int len = 1; len < kMaxCodeBits; ++len) offsets[len + 1] = offsets[len] + code.count[len];
    for (int s = 0; s < n; ++s)
        if (lengths[s] != 0) code.symbol[offsets[lengths[s]]++] = static_cast<std::uint16_t>(s);
    return left;
}

// The next symbol, or -1 for bits that are no code.
int DecodeSymbol(DeflateBits& in, const HuffmanCode& code) {
    int value = 0, first = 0, index = 0;
    for (int len = 1; len <= kMaxCodeBits; ++len) {
        value |= static_cast<int>(in.Bits(1));
        const int count = code.count[len];
        if (value - count < first) return code.symbol[index + (value - first)];
        index += count;
        first = (first + count) << 1;
        value <<= 1;
        // A bit read past the end comes back as 0 and may still complete a code; callers catch
        // that case through Overrun.
        if (in.Overrun()) return -1;
    }
    return -1;
}

constexpr std::array<std::uint16_t, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                       31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> kDistanceBase = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                                         33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                                         1025, 1537, 2049, 3073, 4097, 6145,  8193,  12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> kDistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                         6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Appends literals and copies until the end-of-block symbol. The output never grows beyond
// `limit`, and a distance may reach back only into bytes already produced. The copy goes one byte
// at a time, so an overlapping match repeats data: after 'a', a match of distance 1 and length 4
// appends "aaaa".
bool InflateCodes(DeflateBits& in, std::vector<std::uint8_t>& out, std::size_t limit, const HuffmanCode& lengths,
                  const HuffmanCode& distances) {
    for (;;) {
        const int symbol = DecodeSymbol(in, lengths);
        if (symbol < 0) return false;
        if (symbol < 256) {
            if (out.size() >= limit) return false;
            out.push_back(static_cast<std::uint8_t>(symbol));
        } else if (symbol == 256) {
            return true;
        } else {
            const int l = symbol - 257;
            // Symbols 286 and 287 exist in the fixed code but stand for no length.
            if (l >= 29) return false;
            // Example: symbol 266 gives l = 9, base 13 and one extra bit, so the length is 13 or
            // 14.
            const std::size_t length = kLengthBase[l] + in.Bits(kLengthExtra[l]);
            const int d = DecodeSymbol(in, distances);
            if (d < 0 || d >= 30) return false;
            // Example: distance symbol 4 has base 5 and one extra bit, so the distance is 5 or 6.
            // Symbols 30 and 31, possible in the fixed code, are rejected just above.
            const std::size_t distance = kDistanceBase[d] + in.Bits(kDistanceExtra[d]);
            // The extra-bit reads may have run out of input, so Overrun is tested before their
            // values are trusted.
            if (in.Overrun() || distance > out.size() || out.size() + length > limit) return false;
            const std::size_t from = out.size() - distance;
            for (std::size_t k = 0; k < length; ++k) out.push_back(out[from + k]);
        }
    }
}

// The fixed literal/length and distance codes are built only once, on the first call, by a
// function-local static. All 30 distance symbols have length 5, which leaves that code incomplete;
// BuildCode's result is not checked here.
bool InflateFixed(DeflateBits& in, std::vector<std::uint8_t>& out, std::size_t limit) {
    static const auto codes = [] {
        std::pair<HuffmanCode, HuffmanCode> c;
        std::uint8_t lengths[288];
        for (int s = 0; s < 144; ++s) lengths[s] = 8;
        for (int s = 144; s < 256; ++s) lengths[s] = 9;
        for (int s = 256; s < 280; ++s) lengths[s] = 7;
        for (int s = 280; s < 288; ++s) lengths[s] = 8;
        BuildCode(c.first, lengths, 288);
        std::uint8_t distances[30];
        std::fill(std::begin(distances), std::end(distances), std::uint8_t{5});
        BuildCode(c.second, distances, 30);
        return c;
    }();
    return InflateCodes(in, out, limit, codes.first, codes.second);
}

// The block header gives how many literal/length, distance and code-length lengths follow. The
// code-length code is then read with its lengths in the fixed order that DEFLATE sends them. That
// code decodes a run-length coded list of the literal/length and distance lengths, which may run
// on from one list into the other.
bool InflateDynamic(DeflateBits& in, std::vector<std::uint8_t>& out, std::size_t limit) {
    static constexpr std::array<std::uint8_t, 19> kOrder = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5,
                                                            11, 4,  12, 3, 13, 2, 14, 1, 15};
    const int nlen = static_cast<int>(in.Bits(5)) + 257;
    const int ndist = static_cast<int>(in.Bits(5)) + 1;
    const int ncode = static_cast<int>(in.Bits(4)) + 4;
    // 286 and 30 are the largest counts DEFLATE allows; together they fit the 320-entry buffer.
    if (nlen > 286 || ndist > 30) return false;
    std::uint8_t lengths[320] = {};
    for (int k = 0; k < ncode; ++k) lengths[kOrder[k]] = static_cast<std::uint8_t>(in.Bits(3));
    HuffmanCode lengthCode;
    // The code-length code must be complete; an incomplete one returns a positive value and is
    // rejected too.
    if (BuildCode(lengthCode, lengths, 19) != 0) return false;
    // Clears the code-length lengths so they do not leak into the literal and distance lengths
    // read into the same buffer.
    std::fill(std::begin(lengths), std::end(lengths), std::uint8_t{0});
    for (int index = 0; index < nlen + ndist;) {
        int symbol = DecodeSymbol(in, lengthCode);
        if (symbol < 0) return false;
        if (symbol < 16) {
            lengths[index++] = static_cast<std::uint8_t>(symbol);
            continue;
        }
        std::uint8_t repeated = 0;
        int times = 0;
        // Symbol 16 repeats the previous length 3 to 6 times, 17 gives 3 to 10 zeros, and 18 gives
        // 11 to 138 zeros. A 16 with nothing before it has nothing to repeat.
        if (symbol == 16) {
            if (index == 0) return false;
            repeated = lengths[index - 1];
            times = 3 + static_cast<int>(in.Bits(2));
        } else if (symbol == 17) {
            times = 3 + static_cast<int>(in.Bits(3));
        } else {
            times = 11 + static_cast<int>(in.Bits(7));
        }
        // A run may not spill past the declared number of lengths.
        if (index + times > nlen + ndist) return false;
        while (times--) lengths[index++] = repeated;
    }
    if (lengths[256] == 0) return false;  // no end-of-block code
    // An incomplete code is only allowed as a single code of length one.
    HuffmanCode literalCode, distanceCode;
    int err = BuildCode(literalCode, lengths, nlen);
    // The literal/length and distance lengths are read in one list; the distance lengths start at
    // offset nlen. A code with exactly one used symbol has one length-1 code and so counts as
    // incomplete; it is accepted, while any other incomplete code is rejected.
    if (err < 0 || (err > 0 && nlen - literalCode.count[0] != 1)) return false;
    err = BuildCode(distanceCode, lengths + nlen, ndist);
    if (err < 0 || (err > 0 && ndist - distanceCode.count[0] != 1)) return false;
    return InflateCodes(in, out, limit, literalCode, distanceCode);
}

// The two sums are reduced modulo 65521 only every 5552 bytes, the longest run that keeps b from
// overflowing 32 bits. Empty input gives 1.
std::uint32_t Adler32(const std::vector<std::uint8_t>& bytes) {
    std::uint32_t a = 1, b = 0;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::size_t end = std::min(bytes.size(), i + 5552);
        for (; i < end; ++i) {
            a += bytes[i];
            b += a;
        }
        a %= 65521;
        b %= 65521;
    }
    return (b << 16) | a;
}

// A zlib stream's contents, at most `limit` bytes; nothing when damaged.
std::optional<std::vector<std::uint8_t>> Inflate(const std::vector<std::uint8_t>& zlib, std::size_t limit) {
    // Six bytes is the smallest possible stream: the two header bytes and the four checksum bytes.
    if (zlib.size() < 6) return std::nullopt;
    const std::uint32_t cmf = zlib[0], flg = zlib[1];
    // Requires method 8 with a window of at most 32K, header bits that make the first 16 bits a
    // multiple of 31, and no preset dictionary. For example, 0x78 0x9C is 30876, which is 31 x
    // 996, and passes.
    if ((cmf & 0x0F) != 8 || (cmf >> 4) > 7 || ((cmf << 8) | flg) % 31 != 0 || (flg & 0x20)) return std::nullopt;
    DeflateBits in(zlib.data() + 2, zlib.size() - 2);
    std::vector<std::uint8_t> out;
    out.reserve(limit);
    for (bool last = false; !last;) {
        // Each block starts with a final-block bit and a 2-bit type. Type 3 leaves ok false, so it
        // fails below.
        last = in.Bits(1) != 0;
        const std::uint32_t type = in.Bits(2);
        bool ok = false;
        if (type == 0) {
            in.Align();
            if (in.Left() < 4) return std::nullopt;
            const std::uint8_t* p = in.At();
            // A stored block has LEN and its one's complement NLEN, both little-endian, then LEN
            // raw bytes.
            const std::uint32_t length = p[0] | (std::uint32_t{p[1]} << 8);
            const std::uint32_t complement = p[2] | (std::uint32_t{p[3]} << 8);
            in.Skip(4);
            if (length != (~complement & 0xFFFF) || in.Left() < length || out.size() + length > limit)
                return std::nullopt;
            out.insert(out.end(), in.At(), in.At() + length);
            in.Skip(length);
            ok = true;
        } else if (type == 1) {
            ok = InflateFixed(in, out, limit);
        } else if (type == 2) {
            ok = InflateDynamic(in, out, limit);
        }
        // An overrun means some bits were made up as zeros, so the block is not trusted.
        if (!ok || in.Overrun()) return std::nullopt;
    }
    in.Align();
    // The checksum starts on the byte after the last block. Bytes after it are not looked at.
    if (in.Left() < 4 || BigEndian32(in.At()) != Adler32(out)) return std::nullopt;
    return out;
}

// ---------------------------------------------------------------------- PNG

std::uint32_t Crc32(const std::uint8_t* p, std::size_t n) {
    // The reflected CRC-32 table that PNG uses, built once on the first call. The register starts
    // all ones and is inverted at the end.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) c = table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Compares the four type bytes exactly, so letter case matters.
bool ChunkIs(const std::uint8_t* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

// Ancillary chunks that change nothing of what GDI+ makes of the pixels.
bool IgnoredChunk(const std::uint8_t* type) {
    for (const char* name : {"tEXt", "zTXt", "iTXt", "tIME", "pHYs", "bKGD", "hIST", "sPLT"})
        if (ChunkIs(type, name)) return true;
    return false;
}

// Predicts from left (a), up (b) and up-left (c): whichever is nearest to a + b - c wins, with
// ties going to a, then b. For example, a=10, b=20, c=15 gives p=15 and picks c.
std::uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

// Undoes the row filters in place; `rows` holds a filter byte before each row.
bool Unfilter(std::vector<std::uint8_t>& rows, std::size_t rowBytes, std::int32_t height, std::size_t bpp) {
    const std::size_t stride = rowBytes + 1;
    for (std::int32_t y = 0; y < height; ++y) {
        std::uint8_t* row = rows.data() + static_cast<std::size_t>(y) * stride;
        const std::uint8_t* up = y > 0 ? row - stride + 1 : nullptr;
        const std::uint8_t filter = row[0];
        std::uint8_t* x = row + 1;
        for (std::size_t i = 0; i < rowBytes; ++i) {
            const int a = i >= bpp ? x[i - bpp] : 0;
            const int b = up ? up[i] : 0;
            const int c = (up && i >= bpp) ? up[i - bpp] : 0;
            switch (filter) {
            case 0: break;
            case 1: x[i] = static_cast<std::uint8_t>(x[i] + a); break;
            case 2: x[i] = static_cast<std::uint8_t>(x[i] + b); break;
            case 3: x[i] = static_cast<std::uint8_t>(x[i] + ((a + b) >> 1)); break;
            case 4: x[i] = static_cast<std::uint8_t>(x[i] + Paeth(a, b, c)); break;
            default: return false;
            }
        }
    }
    return true;
}

// Chunks are read in file order, and each must pass its CRC. IHDR must come first. PLTE and tRNS
// must come before the first IDAT. IDAT data is joined into one zlib stream and IEND stops the
// walk. After inflating and unfiltering, each row is expanded to ARGB. Any chunk not named here
// fails.
std::optional<DecodedPicture> DecodePng(const std::uint8_t* bytes, std::size_t size) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (size < 8 || std::memcmp(bytes, kSignature, 8) != 0) return std::nullopt;
    std::size_t pos = 8;
    std::int64_t width = 0, height = 0;
    int depth = 0, colourType = -1;
    bool header = false, ended = false;
    std::vector<std::uint32_t> palette;  // 0xAARRGGBB
    bool transparency = false;
    std::vector<std::uint8_t> compressed;
    while (!ended) {
        // Each chunk carries at least 12 bytes: length, type and CRC.
        if (size - pos < 12) return std::nullopt;
        const std::uint32_t length = BigEndian32(bytes + pos);
        const std::uint8_t* type = bytes + pos + 4;
        // The bound is written as a subtraction so that a huge length cannot wrap the sum.
        if (length > size - pos - 12) return std::nullopt;
        const std::uint8_t* data = type + 4;
        // The CRC covers the type and the data, not the length.
        if (Crc32(type, length + 4) != BigEndian32(data + length)) return std::nullopt;
        if (!header && !ChunkIs(type, "IHDR")) return std::nullopt;
        if (ChunkIs(type, "IHDR")) {
            if (header || length != 13) return std::nullopt;
            header = true;
            width = BigEndian32(data);
            height = BigEndian32(data + 4);
            depth = data[8];
            colourType = data[9];
            // Compression and filter method 0, not interlaced.
            if (data[10] != 0 || data[11] != 0 || data[12] != 0 || !SizeAccepted(width, height)) return std::nullopt;
            // Accepted formats are 8-bit grey, RGB, grey with alpha and RGBA, and palettes at 1,
            // 2, 4 or 8 bits. Other depths fail.
            const bool eightBit = depth == 8 && (colourType == 0 || colourType == 2 || colourType == 4 || colourType == 6);
            const bool indexed = colourType == 3 && (depth == 1 || depth == 2 || depth == 4 || depth == 8);
            if (!eightBit && !indexed) return std::nullopt;
        } else if (ChunkIs(type, "PLTE")) {
            // 1 to 256 RGB entries, given once. Each starts fully opaque until a tRNS chunk sets
            // its alpha.
            if (length % 3 != 0 || length / 3 > 256 || length == 0 || !palette.empty() || !compressed.empty())
                return std::nullopt;
            for (std::uint32_t i = 0; i < length; i += 3)
                palette.push_back(0xFF000000u | (std::uint32_t{data[i]} << 16) | (std::uint32_t{data[i + 1]} << 8) |
                                  data[i + 2]);
        } else if (ChunkIs(type, "tRNS")) {
            // Only a palette's alphas; a colour key on grey or RGB is left to GDI+.
            if (colourType != 3 || palette.empty() || transparency || length > palette.size() || !compressed.empty())
                return std::nullopt;
            // tRNS may list fewer alphas than the palette has entries; the entries not listed stay
            // opaque.
            for (std::uint32_t i = 0; i < length; ++i)
                palette[i] = (palette[i] & 0x00FFFFFFu) | (std::uint32_t{data[i]} << 24);
            transparency = true;
        } else if (ChunkIs(type, "IDAT")) {
            compressed.insert(compressed.end(), data, data + length);
        } else if (ChunkIs(type, "IEND")) {
            ended = true;
        } else if (!IgnoredChunk(type)) {
            // Nothing has been consumed for this chunk yet, so the step below moves past its
            // length, type, data and CRC.
            return std::nullopt;  // colour management, or a chunk not known here
        }
        pos += std::size_t{length} + 12;
    }
    // A palette picture without PLTE, or a file without IDAT, has nothing to draw.
    if (compressed.empty() || (colourType == 3 && palette.empty())) return std::nullopt;

    // RGBA has 4 channels, RGB 3, grey with alpha 2, and grey and palette 1.
    const int channels = colourType == 6 ? 4 : colourType == 2 ? 3 : colourType == 4 ? 2 : 1;
    // Row bytes round partial bytes up. A width of 5 at 1 bit needs 1 byte, and RGBA at a width of
    // 10 needs 40 bytes.
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * channels * depth + 7) / 8;
    // bpp is the filter's left-neighbour distance, at least 1 byte, so a 4-bit palette gets 1 byte
    // rather than 0.
    const std::size_t bpp = std::max<std::size_t>(1, static_cast<std::size_t>(channels * depth / 8));
    // The limit makes a stream with extra data fail inside Inflate. A short stream fails the size
    // test below.
    const std::size_t expected = (rowBytes + 1) * static_cast<std::size_t>(height);
    std::optional<std::vector<std::uint8_t>> rows = Inflate(compressed, expected);
    compressed = {};
    if (!rows || rows->size() != expected || !Unfilter(*rows, rowBytes, static_cast<std::int32_t>(height), bpp))
        return std::nullopt;

    DecodedPicture picture;
    picture.width = static_cast<std::int32_t>(width);
    picture.height = static_cast<std::int32_t>(height);
    // Only grey and RGB without alpha are marked opaque. A palette picture is not marked opaque,
    // even without tRNS.
    picture.opaque = colourType == 0 || colourType == 2;
    picture.argb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::int32_t y = 0; y < picture.height; ++y) {
        const std::uint8_t* s = rows->data() + static_cast<std::size_t>(y) * (rowBytes + 1) + 1;
        std::uint32_t* d = picture.argb.data() + static_cast<std::size_t>(y) * picture.width;
        for (std::int32_t x = 0; x < picture.width; ++x) {
            std::uint32_t pixel = 0;
            switch (colourType) {
            case 6:
                // The file stores R, G, B, A; the pixel word puts alpha on top.
                pixel = (std::uint32_t{s[4 * x + 3]} << 24) | (std::uint32_t{s[4 * x]} << 16) |
                        (std::uint32_t{s[4 * x + 1]} << 8) | s[4 * x + 2];
                break;
            case 2:
                pixel = 0xFF000000u | (std::uint32_t{s[3 * x]} << 16) | (std::uint32_t{s[3 * x + 1]} << 8) | s[3 * x + 2];
                break;
            case 4:
                // Multiplying by 0x010101 copies the grey byte into red, green and blue, so 0x40
                // becomes 0x404040.
                pixel = (std::uint32_t{s[2 * x + 1]} << 24) | (std::uint32_t{s[2 * x]} * 0x010101u);
                break;
            case 0: pixel = 0xFF000000u | (std::uint32_t{s[x]} * 0x010101u); break;
            default: {
                // Packed samples fill each byte from its high bits first. For depth 2 and x = 5: 4
                // per byte, byte 1, shift 8 - 2 x 2 = 4, so it takes bits 5 and 4.
                const int perByte = 8 / depth;
                const int shift = 8 - depth * (x % perByte + 1);
                const std::uint32_t index = (s[x / perByte] >> shift) & ((1u << depth) - 1u);
                // An index past the end of the palette fails the whole picture.
                if (index >= palette.size()) return std::nullopt;
                pixel = palette[index];
                break;
            }
            }
            d[x] = pixel;
        }
    }
    return picture;
}

// --------------------------------------------------------------------- JPEG

// Where each coefficient of the stream's zig-zag order goes in the block.
constexpr std::array<std::uint8_t, 64> kNaturalOrder = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// For each code length, maxCode holds the largest code of that length, or -1 when there is none.
// valueOffset[len] plus a code gives that code's position in `values`.
struct JpegHuffman {
    bool defined = false;
    std::array<std::int32_t, 18> maxCode{};
    std::array<std::int32_t, 17> valueOffset{};
    std::array<std::uint8_t, 256> values{};
};

// Builds the canonical code from the 16 per-length counts. For example, with counts len2 = 2 and
// len3 = 1, the codes 00 and 01 map to values 0 and 1, and code 100 (4) gets offset -2, so it maps
// to value 2. More codes than a length can hold fails.
bool BuildJpegHuffman(JpegHuffman& table, const std::uint8_t* counts, const std::uint8_t* values, std::size_t total) {
    if (total > 256) return false;
    std::int32_t code = 0;
    std::size_t k = 0;
    for (int len = 1; len <= 16; ++len) {
        table.valueOffset[len] = static_cast<std::int32_t>(k) - code;
        k += counts[len - 1];
        code += counts[len - 1];
        table.maxCode[len] = counts[len - 1] ? code - 1 : -1;
        if (code > (1 << len)) return false;
        code <<= 1;
    }
    table.maxCode[17] = 0x7FFFFFFF;
    // A later DHT with the same class and id replaces the whole table.
    std::copy(values, values + total, table.values.begin());
    table.defined = true;
    return true;
}

// Reads the entropy-coded bits of a scan, most significant first, with the
// stuffed zero after each 0xFF taken out. A marker met inside the data
// stops it: the reader then fails rather than invent bits.
class ScanBits {
public:
    // Starts reading at `pos`, the first entropy-coded byte. The bytes are not owned.
    ScanBits(const std::uint8_t* data, std::size_t size, std::size_t pos) : data_(data), size_(size), pos_(pos) {}

    // After a failure, every later byte load returns 0 without reading. Bits already in current_
    // are still handed out.
    int Bit() {
        if (count_ == 0) {
            if (pos_ >= size_ || failed_) {
                failed_ = true;
                return 0;
            }
            std::uint8_t byte = data_[pos_];
            if (byte == 0xFF) {
                if (pos_ + 1 >= size_ || data_[pos_ + 1] != 0x00) {
                    failed_ = true;
                    return 0;
                }
                ++pos_;
            }
            ++pos_;
            current_ = byte;
            count_ = 8;
        }
        --count_;
        return (current_ >> count_) & 1;
    }
    // Collects n bits, first bit most significant; n = 0 gives 0.
    std::int32_t Bits(int n) {
        std::int32_t v = 0;
        for (int i = 0; i < n; ++i) v = (v << 1) | Bit();
        return v;
    }
    // Extends the code one bit at a time until it is no larger than the largest code of its
    // length; a length with no codes has maxCode -1, so it is always passed over. With the table
    // from BuildJpegHuffman's example, the bits 1,0,0 reach code 4 at length 3, which gives index
    // 2.
    int Decode(const JpegHuffman& table) {
        std::int32_t code = Bit();
        int len = 1;
        while (code > table.maxCode[len]) {
            code = (code << 1) | Bit();
            if (++len > 16) {
                failed_ = true;
                return 0;
            }
        }
        // The index check keeps a damaged table from reading outside `values`.
        const std::int32_t index = table.valueOffset[len] + code;
        if (index < 0 || index > 255) {
            failed_ = true;
            return 0;
        }
        return table.values[static_cast<std::size_t>(index)];
    }
    bool Failed() const { return failed_; }
    std::size_t Position() const { return pos_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_;
    std::uint8_t current_ = 0;
    int count_ = 0;
    bool failed_ = false;
};

// Maps a `bits`-bit magnitude to a signed value. For 3 bits, 2 is below 4 and becomes 2 - 8 + 1 =
// -5, while 5 stays 5.
std::int32_t Extend(std::int32_t value, int bits) {
    return bits == 0 ? 0 : value < (1 << (bits - 1)) ? value - (1 << bits) + 1 : value;
}

// The accurate integer inverse DCT of the common JPEG library (13-bit
// constants, two passes), so the samples match GDI+'s to the bit.
constexpr std::int32_t kConstBits = 13, kPass1Bits = 2;
constexpr std::int32_t kFix0298631336 = 2446, kFix0390180644 = 3196, kFix0541196100 = 4433, kFix0765366865 = 6270,
                       kFix0899976223 = 7373, kFix1175875602 = 9633, kFix1501321110 = 12299,
                       kFix1847759065 = 15137, kFix1961570560 = 16069, kFix2053119869 = 16819,
                       kFix2562915447 = 20995, kFix3072711026 = 25172;

// Rounding right shift: Descale(13, 2) is (13 + 2) >> 2, which is 3.
std::int32_t Descale(std::int32_t x, int n) { return (x + (1 << (n - 1))) >> n; }

template <class Out>
void IdctPass(const std::int32_t* in, std::size_t step, Out out) {
    std::int32_t z2 = in[2 * step], z3 = in[6 * step];
    std::int32_t z1 = (z2 + z3) * kFix0541196100;
    std::int32_t tmp2 = z1 + z3 * -kFix1847759065;
    std::int32_t tmp3 = z1 + z2 * kFix0765366865;
    // in[0] needs no step, since index 0 is the same in either direction.
    z2 = in[0];
    z3 = in[4 * step];
    std::int32_t tmp0 = (z2 + z3) * (1 << kConstBits);
    std::int32_t tmp1 = (z2 - z3) * (1 << kConstBits);
    const std::int32_t tmp10 = tmp0 + tmp3, tmp13 = tmp0 - tmp3, tmp11 = tmp1 + tmp2, tmp12 = tmp1 - tmp2;

    tmp0 = in[7 * step];
    tmp1 = in[5 * step];
    tmp2 = in[3 * step];
    tmp3 = in[1 * step];
    z1 = tmp0 + tmp3;
    z2 = tmp1 + tmp2;
    z3 = tmp0 + tmp2;
    std::int32_t z4 = tmp1 + tmp3;
    const std::int32_t z5 = (z3 + z4) * kFix1175875602;
    tmp0 *= kFix0298631336;
    tmp1 *= kFix2053119869;
    tmp2 *= kFix3072711026;
    tmp3 *= kFix1501321110;
    z1 *= -kFix0899976223;
    z2 *= -kFix2562915447;
    z3 *= -kFix1961570560;
    z4 *= -kFix0390180644;
    z3 += z5;
    z4 += z5;
    tmp0 += z1 + z3;
    tmp1 += z2 + z4;
    tmp2 += z2 + z3;
    tmp3 += z1 + z4;
    // The outputs come in butterfly pairs, even sum plus and minus odd sum, for the mirrored
    // positions.
    out(0, tmp10 + tmp3);
    out(7, tmp10 - tmp3);
    out(1, tmp11 + tmp2);
    out(6, tmp11 - tmp2);
    out(2, tmp12 + tmp1);
    out(5, tmp12 - tmp1);
    out(3, tmp13 + tmp0);
    out(4, tmp13 - tmp0);
}

// Adds back the 128 level shift and clamps, so -200 gives 0 and 150 gives 255.
std::uint8_t RangeLimit(std::int32_t x) { return static_cast<std::uint8_t>(std::clamp(x + 128, 0, 255)); }

// No encoder makes a dequantised coefficient of 8-bit samples much beyond
// 1024 in size; a block with one far larger is damaged, and the fixed-point
// passes could overflow on it.
constexpr std::int32_t kMaxCoefficient = 4096;

// Dequantises and transforms one block into 8 x 8 samples; false for a
// damaged block.
bool InverseDct(const std::int16_t* coefficients, const std::uint16_t* quant, std::uint8_t* out, std::size_t stride) {
    std::int32_t dequantised[64], work[64];
    for (int i = 0; i < 64; ++i) {
        dequantised[i] = std::int32_t{coefficients[i]} * quant[i];
        // The bound is checked before any multiplication in the passes.
        if (dequantised[i] > kMaxCoefficient || dequantised[i] < -kMaxCoefficient) return false;
    }
    for (int column = 0; column < 8; ++column)
        IdctPass(dequantised + column, 8, [&](int row, std::int32_t v) {
            work[row * 8 + column] = Descale(v, kConstBits - kPass1Bits);
        });
    for (int row = 0; row < 8; ++row)
        IdctPass(work + row * 8, 1, [&](int column, std::int32_t v) {
            out[static_cast<std::size_t>(row) * stride + column] = RangeLimit(Descale(v, kConstBits + kPass1Bits + 3));
        });
    return true;
}

struct JpegComponent {
    // h and v are sampling factors, and only 1 is accepted. dcTable and acTable are chosen by the
    // scan header.
    int id = 0, h = 0, v = 0, quant = 0, dcTable = 0, acTable = 0;
    // The running DC value. DC values are coded as differences from the previous block of the same
    // component.
    std::int32_t prediction = 0;
    // One byte per sample, in rows stride wide. Padding blocks at the right and bottom edges are
    // decoded but cropped when the pixels are made.
    std::vector<std::uint8_t> samples;  // whole blocks wide and high
};

// YCbCr to RGB as the JPEG library converts it (16-bit fixed point tables).
struct ColourTables {
    std::array<std::int32_t, 256> crR{}, cbB{}, crG{}, cbG{};
    ColourTables() {
        constexpr int kScale = 16;
        constexpr std::int32_t kHalf = 1 << (kScale - 1);
        auto fix = [](double x) { return static_cast<std::int32_t>(x * (1 << kScale) + 0.5); };
        for (int i = 0; i < 256; ++i) {
            const std::int32_t x = i - 128;
            crR[i] = (fix(1.40200) * x + kHalf) >> kScale;
            cbB[i] = (fix(1.77200) * x + kHalf) >> kScale;
            crG[i] = -fix(0.71414) * x;
            cbG[i] = -fix(0.34414) * x + kHalf;
        }
    }
};

std::uint8_t Clamp255(std::int32_t x) { return static_cast<std::uint8_t>(std::clamp(x, 0, 255)); }

// Marker segments are read in order until EOI. Tables are kept by id, so they can be redefined
// before the scan. Exactly one 8-bit, three-component, unsubsampled sequential scan is decoded,
// and its end is found by searching for the next marker. The colour space is then inferred and
// YCbCr converted to pixels.
std::optional<DecodedPicture> DecodeJpeg(const std::uint8_t* bytes, std::size_t size) {
    if (size < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return std::nullopt;
    std::array<std::array<std::uint16_t, 64>, 4> quant{};
    std::array<bool, 4> quantDefined{};
    std::array<JpegHuffman, 4> dcTables{}, acTables{};
    std::vector<JpegComponent> components;
    std::int32_t width = 0, height = 0;
    bool jfif = false, adobe = false, scanned = false;
    int adobeTransform = -1;
    std::size_t pos = 2;
    for (;;) {
        // Fill bytes (0xFF) may come before a marker.
        if (pos >= size || bytes[pos] != 0xFF) return std::nullopt;
        while (pos < size && bytes[pos] == 0xFF) ++pos;
        if (pos >= size) return std::nullopt;
        const std::uint8_t marker = bytes[pos++];
        // EOI has no length field; it is the only way out of the loop besides failing.
        if (marker == 0xD9) break;  // end of image
        if (size - pos < 2) return std::nullopt;
        const std::size_t length = BigEndian16(bytes + pos);
        // The length counts its own two bytes and must stay inside the file.
        if (length < 2 || length > size - pos) return std::nullopt;
        const std::uint8_t* data = bytes + pos + 2;
        const std::size_t n = length - 2;
        switch (marker) {
        case 0xE0:
            if (n >= 5 && std::memcmp(data, "JFIF\0", 5) == 0) jfif = true;
            break;
        case 0xEE:
            if (n >= 12 && std::memcmp(data, "Adobe", 5) == 0) {
                adobe = true;
                // Byte 11 of the Adobe segment is the colour transform flag.
                adobeTransform = data[11];
            }
            break;
        case 0xDB:
            // One segment may hold several tables. Precision 0 means 8-bit entries and 1 means
            // 16-bit. Entries are stored in block order through kNaturalOrder, so they line up
            // with the coefficients placed the same way.
            for (std::size_t k = 0; k < n;) {
                const int precision = data[k] >> 4, id = data[k] & 0x0F;
                const std::size_t entry = precision ? 2 : 1;
                // k < n here, so n - k - 1 cannot wrap.
                if (precision > 1 || id > 3 || n - k - 1 < 64 * entry) return std::nullopt;
                for (int i = 0; i < 64; ++i) {
                    const std::uint8_t* e = data + k + 1 + i * entry;
                    quant[id][kNaturalOrder[i]] = static_cast<std::uint16_t>(precision ? BigEndian16(e) : e[0]);
                }
                quantDefined[id] = true;
                k += 1 + 64 * entry;
            }
            break;
        case 0xC4:
            // Each table is a class/id byte, 16 counts, then that many values. Class 0 is DC and
            // class 1 is AC.
            for (std::size_t k = 0; k < n;) {
                if (n - k < 17) return std::nullopt;
                const int cls = data[k] >> 4, id = data[k] & 0x0F;
                if (cls > 1 || id > 3) return std::nullopt;
                std::size_t total = 0;
                for (int i = 0; i < 16; ++i) total += data[k + 1 + i];
                if (n - k - 17 < total) return std::nullopt;
                JpegHuffman& table = cls ? acTables[id] : dcTables[id];
                if (!BuildJpegHuffman(table, data + k + 1, data + k + 17, total)) return std::nullopt;
                k += 17 + total;
            }
            break;
        case 0xC0:
        case 0xC1: {
            // Only one frame is accepted, and it must have 8-bit precision.
            if (!components.empty() || n < 6 || data[0] != 8) return std::nullopt;
            height = static_cast<std::int32_t>(BigEndian16(data + 1));
            width = static_cast<std::int32_t>(BigEndian16(data + 3));
            const int count = data[5];
            if (!SizeAccepted(width, height) || count != 3 || n != 6 + 3u * count) return std::nullopt;
            for (int c = 0; c < count; ++c) {
                JpegComponent component;
                component.id = data[6 + 3 * c];
                component.h = data[7 + 3 * c] >> 4;
                component.v = data[7 + 3 * c] & 0x0F;
                component.quant = data[8 + 3 * c];
                // One sampling for all: no chroma is upsampled.
                if (component.h != 1 || component.v != 1 || component.quant > 3) return std::nullopt;
                components.push_back(std::move(component));
            }
            break;
        }
        case 0xDD:
            // Restart markers are left to GDI+: none of the pictures the
            // tests compare has them, so nothing would hold this decoder to
            // GDI+'s handling of them.
            if (n != 2 || BigEndian16(data) != 0) return std::nullopt;
            break;
        case 0xDA: {
            if (components.empty() || scanned || n < 1) return std::nullopt;
            const std::size_t count = data[0];
            // The scan must list every frame component, in frame order.
            if (count != components.size() || n != 4 + 2 * count) return std::nullopt;
            for (std::size_t c = 0; c < count; ++c) {
                JpegComponent& component = components[c];
                if (data[1 + 2 * c] != component.id) return std::nullopt;
                component.dcTable = data[2 + 2 * c] >> 4;
                component.acTable = data[2 + 2 * c] & 0x0F;
                if (component.dcTable > 3 || component.acTable > 3 || !dcTables[component.dcTable].defined ||
                    !acTables[component.acTable].defined || !quantDefined[component.quant])
                    return std::nullopt;
            }
            // Sequential: the whole band of coefficients at once.
            if (data[1 + 2 * count] != 0 || data[2 + 2 * count] != 63 || data[3 + 2 * count] != 0)
                return std::nullopt;
            // Blocks cover the picture rounded up to 8. A width of 17 gives 3 block columns and a
            // stride of 24.
            const std::int32_t columns = (width + 7) / 8, rows = (height + 7) / 8;
            const std::size_t stride = static_cast<std::size_t>(columns) * 8;
            for (JpegComponent& component : components) component.samples.assign(stride * rows * 8, 0);
            // Entropy-coded data starts right after the SOS header.
            ScanBits in(bytes, size, pos + length);
            for (std::int32_t by = 0; by < rows; ++by) {
                for (std::int32_t bx = 0; bx < columns; ++bx) {
                    // With no subsampling, each MCU is one block of each component, in component
                    // order.
                    for (JpegComponent& component : components) {
                        std::int16_t block[64] = {};
                        const int dcBits = in.Decode(dcTables[component.dcTable]);
                        // For 8-bit samples a DC difference needs at most 11 bits; a larger
                        // category means damaged data.
                        if (dcBits > 11) return std::nullopt;
                        component.prediction += Extend(in.Bits(dcBits), dcBits);
                        if (component.prediction > kMaxCoefficient || component.prediction < -kMaxCoefficient)
                            return std::nullopt;
                        block[0] = static_cast<std::int16_t>(component.prediction);
                        for (int k = 1; k < 64;) {
                            const int rs = in.Decode(acTables[component.acTable]);
                            // Low nibble is the coefficient's bit size; high nibble is the zero
                            // run before it. With size 0, run 15 skips 16 zeros, and any other run
                            // ends the block.
                            const int run = rs >> 4, bits = rs & 0x0F;
                            if (bits == 0) {
                                if (run != 15) break;
                                k += 16;
                                continue;
                            }
                            k += run;
                            // A run past the last coefficient, or an AC value wider than 10 bits,
                            // means damaged data.
                            if (k > 63 || bits > 10) return std::nullopt;
                            block[kNaturalOrder[k]] = static_cast<std::int16_t>(Extend(in.Bits(bits), bits));
                            ++k;
                        }
                        // Failure is checked once per block, after all of its bits are read.
                        if (in.Failed()) return std::nullopt;
                        if (!InverseDct(block, quant[component.quant].data(),
                                        component.samples.data() + static_cast<std::size_t>(by) * 8 * stride + bx * 8,
                                        stride))
                            return std::nullopt;
                    }
                }
            }
            // The scan ends where its next marker starts (after padding bits
            // of the last byte read).
            std::size_t end = in.Position();
            while (end + 1 < size && !(bytes[end] == 0xFF && bytes[end + 1] != 0x00)) ++end;
            // The top of the loop expects pos on a 0xFF. A stuffed 0xFF 0x00 is data, so the
            // search passes over it.
            scanned = true;
            pos = end;
            // pos already points past the scan, so the length step is skipped.
            continue;
        }
        default:
            // Other application data and comments say nothing about the
            // pixels; any other marker (progressive or arithmetic frames,
            // a second scan, a line count after the scan) is left to GDI+.
            if (!((marker >= 0xE1 && marker <= 0xEF) || marker == 0xFE)) return std::nullopt;
            break;
        }
        pos += length;
    }
    // Without a scan there are no samples to convert.
    if (!scanned) return std::nullopt;
    // The colour space the JPEG library infers: JFIF is YCbCr; otherwise an
    // Adobe marker's transform, or the component ids, say whether the
    // samples are RGB. Only YCbCr is decoded here.
    bool ycc = jfif;
    if (!jfif) {
        if (adobe) ycc = adobeTransform == 1;
        else ycc = components[0].id == 1 && components[1].id == 2 && components[2].id == 3;
    }
    if (!ycc) return std::nullopt;

    // Built once, on the first JPEG decoded.
    static const ColourTables tables;
    DecodedPicture picture;
    picture.width = width;
    picture.height = height;
    picture.opaque = true;
    picture.argb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // Same stride as the scan used, so row y starts at y x stride in each component.
    const std::size_t stride = static_cast<std::size_t>((width + 7) / 8) * 8;
    for (std::int32_t y = 0; y < height; ++y) {
        const std::uint8_t* ys = components[0].samples.data() + static_cast<std::size_t>(y) * stride;
        const std::uint8_t* cbs = components[1].samples.data() + static_cast<std::size_t>(y) * stride;
        const std::uint8_t* crs = components[2].samples.data() + static_cast<std::size_t>(y) * stride;
        std::uint32_t* d = picture.argb.data() + static_cast<std::size_t>(y) * width;
        for (std::int32_t x = 0; x < width; ++x) {
            const std::int32_t luma = ys[x], cb = cbs[x], cr = crs[x];
            const std::uint32_t r = Clamp255(luma + tables.crR[cr]);
            // cbG already carries the rounding half, so one shift rounds the sum of both green
            // terms.
            const std::uint32_t g = Clamp255(luma + ((tables.cbG[cb] + tables.crG[cr]) >> 16));
            const std::uint32_t b = Clamp255(luma + tables.cbB[cb]);
            d[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
    }
    return picture;
}

}  // namespace

// The entry point. Eight bytes cover the PNG signature check. A first byte of 0x89 goes to the PNG
// path, and 0xFF 0xD8 goes to the JPEG path. Anything else gives an empty optional.
std::optional<DecodedPicture> DecodePicture(const std::uint8_t* bytes, std::size_t size) {
    if (!bytes || size < 8) return std::nullopt;
    if (bytes[0] == 0x89) return DecodePng(bytes, size);
    if (bytes[0] == 0xFF && bytes[1] == 0xD8) return DecodeJpeg(bytes, size);
    return std::nullopt;
}
