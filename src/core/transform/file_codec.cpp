#include "core/transform/file_codec.h"

#include "core/transform/letter_converter.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace webtrel {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Windows-1250 upper half. The five bytes the code page leaves undefined map to the C1
// controls of the same value so that they survive a round trip.
constexpr std::array<char16_t, 128> kCp1250High = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039,
    0x015A, 0x0164, 0x017D, 0x0179, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141,
    0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB,
    0x013D, 0x02DD, 0x013E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3,
    0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB,
    0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// Each byte of the upper half, already as UTF-8 (at most three bytes).
struct Utf8Of {
    std::array<std::array<char, 4>, 128> bytes{};
    std::array<uint8_t, 128> length{};
    Utf8Of() {
        for (int i = 0; i < 128; ++i) {
            const char32_t c = kCp1250High[i];
            auto& b = bytes[i];
            if (c < 0x800) {
                b[0] = static_cast<char>(0xC0 | (c >> 6));
                b[1] = static_cast<char>(0x80 | (c & 0x3F));
                length[i] = 2;
            } else {
                b[0] = static_cast<char>(0xE0 | (c >> 12));
                b[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                b[2] = static_cast<char>(0x80 | (c & 0x3F));
                length[i] = 3;
            }
        }
    }
};

// Code point -> Windows-1250 byte, 0 where the code page has no such character.
constexpr char32_t kReverseLimit = 0x2123;
struct Reverse {
    std::array<uint8_t, kReverseLimit> byte{};
    Reverse() {
        for (int i = 0; i < 128; ++i)
            byte[kCp1250High[i]] = static_cast<uint8_t>(0x80 + i);
    }
};

const Utf8Of& utf8Of() {
    static const Utf8Of table;
    return table;
}

const Reverse& reverse() {
    static const Reverse table;
    return table;
}

// Length of the valid UTF-8 sequence at p, or 0.
size_t sequenceLength(const unsigned char* p, const unsigned char* end) {
    const unsigned char c = p[0];
    const size_t left = static_cast<size_t>(end - p);
    auto cont = [&](size_t i) { return i < left && (p[i] & 0xC0) == 0x80; };
    if (c >= 0xC2 && c <= 0xDF)
        return cont(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (!cont(1) || !cont(2))
            return 0;
        if (c == 0xE0 && p[1] < 0xA0)
            return 0; // overlong
        if (c == 0xED && p[1] >= 0xA0)
            return 0; // surrogate
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!cont(1) || !cont(2) || !cont(3))
            return 0;
        if (c == 0xF0 && p[1] < 0x90)
            return 0;
        if (c == 0xF4 && p[1] >= 0x90)
            return 0;
        return 4;
    }
    return 0;
}

char32_t decodeSequence(const unsigned char* p, size_t n) {
    switch (n) {
    case 2:
        return (char32_t(p[0] & 0x1F) << 6) | (p[1] & 0x3F);
    case 3:
        return (char32_t(p[0] & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
    default:
        return (char32_t(p[0] & 0x07) << 18) | (char32_t(p[1] & 0x3F) << 12) |
               (char32_t(p[2] & 0x3F) << 6) | (p[3] & 0x3F);
    }
}

LineBreak firstBreak(std::string_view bytes) {
    const size_t i = bytes.find_first_of("\r\n");
    if (i == std::string_view::npos)
        return LineBreak::CrLf;
    if (bytes[i] == '\n')
        return LineBreak::Lf;
    return i + 1 < bytes.size() && bytes[i + 1] == '\n' ? LineBreak::CrLf : LineBreak::Cr;
}

// Appends the line break at p (CR, LF or CR LF) as CR LF; returns the bytes consumed.
size_t appendBreak(std::string& out, const unsigned char* p, const unsigned char* end) {
    out += "\r\n";
    return (p[0] == '\r' && p + 1 < end && p[1] == '\n') ? 2 : 1;
}

constexpr uint64_t kOnes = 0x0101010101010101ULL;
constexpr uint64_t kHighs = 0x8080808080808080ULL;

// True when one of the eight bytes of w has the high bit set or is CR or LF.
inline bool needsAttention(uint64_t w, bool breaks) {
    if (w & kHighs)
        return true;
    if (!breaks)
        return false;
    auto hasZero = [](uint64_t v) { return ((v - kOnes) & ~v & kHighs) != 0; };
    return hasZero(w ^ (kOnes * '\r')) || hasZero(w ^ (kOnes * '\n'));
}

// Windows-1250 bytes to UTF-8, optionally turning every CR, LF or CR LF into CR LF.
// Writes through a raw pointer into a buffer of the worst-case size: this runs over whole
// files on open.
std::string decodeCp1250(std::string_view bytes, bool normalizeBreaks) {
    const auto& table = utf8Of();
    std::string out(bytes.size() * 3 + 4, '\0');
    char* d = out.data();
    auto p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto end = p + bytes.size();
    while (p < end) {
        while (end - p >= 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            if (needsAttention(w, normalizeBreaks))
                break;
            std::memcpy(d, p, 8);
            d += 8;
            p += 8;
        }
        if (p == end)
            break;
        const unsigned char c = *p++;
        if (c >= 0x80) {
            std::memcpy(d, table.bytes[c - 0x80].data(), 4);
            d += table.length[c - 0x80];
        } else if (normalizeBreaks && (c == '\r' || c == '\n')) {
            *d++ = '\r';
            *d++ = '\n';
            if (c == '\r' && p < end && *p == '\n')
                ++p;
        } else {
            *d++ = static_cast<char>(c);
        }
    }
    out.resize(static_cast<size_t>(d - out.data()));
    return out;
}

std::string decodeLegacy(std::string_view bytes) {
    // Stored letters back to the editing form first, then the code page.
    return decodeCp1250(ConvertPolishLetters(bytes, true), true);
}

std::string decodeUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 32 + 16);
    auto p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto end = p + bytes.size();
    while (p < end) {
        const unsigned char* q = p;
        while (q < end && *q != '\r' && *q != '\n')
            ++q;
        out.append(reinterpret_cast<const char*>(p), static_cast<size_t>(q - p));
        p = q;
        if (p < end)
            p += appendBreak(out, p, end);
    }
    return out;
}

std::string_view breakText(LineBreak lb) {
    switch (lb) {
    case LineBreak::Lf:
        return "\n";
    case LineBreak::Cr:
        return "\r";
    default:
        return "\r\n";
    }
}

// UTF-8 -> Windows-1250 bytes; a character the code page lacks becomes "&#N;".
std::string toCp1250(std::string_view text, std::string_view lineBreak, bool convertBreaks) {
    // "&#1114111;" is the longest reference: ten bytes for a four-byte sequence.
    std::string out(text.size() * 3 + 16, '\0');
    char* d = out.data();
    auto p = reinterpret_cast<const unsigned char*>(text.data());
    const auto end = p + text.size();
    const auto& rev = reverse();
    while (p < end) {
        while (end - p >= 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            if (needsAttention(w, convertBreaks))
                break;
            std::memcpy(d, p, 8);
            d += 8;
            p += 8;
        }
        if (p == end)
            break;
        if (*p < 0x80) {
            if (convertBreaks && *p == '\r' && p + 1 < end && p[1] == '\n') {
                std::memcpy(d, lineBreak.data(), lineBreak.size());
                d += lineBreak.size();
                p += 2;
            } else {
                *d++ = static_cast<char>(*p++);
            }
            continue;
        }
        const size_t n = sequenceLength(p, end);
        const char32_t c = n ? decodeSequence(p, n) : 0xFFFD;
        p += n ? n : 1;
        const uint8_t b = c < kReverseLimit ? rev.byte[c] : 0;
        if (b) {
            *d++ = static_cast<char>(b);
        } else {
            const std::string reference = "&#" + std::to_string(static_cast<uint32_t>(c)) + ";";
            std::memcpy(d, reference.data(), reference.size());
            d += reference.size();
        }
    }
    out.resize(static_cast<size_t>(d - out.data()));
    return out;
}

} // namespace

bool IsValidUtf8(std::string_view bytes) {
    auto p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto end = p + bytes.size();
    while (p < end) {
        if (end - p >= 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            if ((word & 0x8080808080808080ULL) == 0) {
                p += 8;
                continue;
            }
        }
        if (*p < 0x80) {
            ++p;
            continue;
        }
        const size_t n = sequenceLength(p, end);
        if (n == 0)
            return false;
        p += n;
    }
    return true;
}

FileFormat DetectFormat(std::string_view bytes) {
    FileFormat format;
    format.lineBreak = firstBreak(bytes);
    if (bytes.starts_with(kBom)) {
        format.encoding = Encoding::Utf8;
        format.byteOrderMark = true;
        return format;
    }
    bool multiByte = false;
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            multiByte = true;
            break;
        }
    }
    if (multiByte && IsValidUtf8(bytes))
        format.encoding = Encoding::Utf8;
    return format;
}

DecodedFile DecodeFile(std::string_view bytes) {
    const FileFormat format = DetectFormat(bytes);
    DecodedFile result = DecodeFile(bytes, format.encoding);
    result.format.lineBreak = format.lineBreak;
    return result;
}

DecodedFile DecodeFile(std::string_view bytes, Encoding encoding) {
    DecodedFile result;
    result.format.encoding = encoding;
    result.format.lineBreak = firstBreak(bytes);
    if (encoding == Encoding::Utf8) {
        if (bytes.starts_with(kBom)) {
            result.format.byteOrderMark = true;
            bytes.remove_prefix(kBom.size());
        }
        result.text = decodeUtf8(bytes);
    } else {
        result.text = decodeLegacy(bytes);
    }
    return result;
}

std::string EncodeFile(std::string_view text, const FileFormat& format) {
    const std::string_view lineBreak = breakText(format.lineBreak);
    const bool convertBreaks = format.lineBreak != LineBreak::CrLf;
    std::string out;
    out.reserve(text.size() + 16);
    if (format.encoding == Encoding::Utf8 && format.byteOrderMark)
        out += kBom;

    auto p = reinterpret_cast<const unsigned char*>(text.data());
    const auto end = p + text.size();
    if (format.encoding == Encoding::Utf8) {
        if (!convertBreaks) {
            out.append(text);
            return out;
        }
        while (p < end) {
            const unsigned char* q = p;
            while (q < end && !(*q == '\r' && q + 1 < end && q[1] == '\n'))
                ++q;
            out.append(reinterpret_cast<const char*>(p), static_cast<size_t>(q - p));
            p = q;
            if (p < end) {
                out += lineBreak;
                p += 2;
            }
        }
        return out;
    }

    out += ConvertPolishLetters(toCp1250(text, lineBreak, convertBreaks), false);
    return out;
}

std::string Cp1250ToUtf8(std::string_view bytes) {
    return decodeCp1250(bytes, false);
}

std::string Utf8ToCp1250(std::string_view text) {
    return toCp1250(text, "\r\n", false);
}

const char* EncodingName(Encoding encoding) {
    return encoding == Encoding::Utf8 ? "UTF-8" : "Windows-1250";
}

} // namespace webtrel
