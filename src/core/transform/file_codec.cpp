#include "core/transform/file_codec.h"

#include "core/transform/letter_converter.h"

#include <algorithm>
#include <array>
#include <bit>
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

// The same for a byte read in the stored form: the letter it stands for, as UTF-8.
struct StoredUtf8Of : Utf8Of {
    StoredUtf8Of() {
        const Utf8Of plain;
        for (int i = 0; i < 128; ++i) {
            const int read = ReadPolishByte(static_cast<unsigned char>(0x80 + i)) - 0x80;
            bytes[i] = plain.bytes[read];
            length[i] = plain.length[read];
        }
    }
};

const Utf8Of& storedUtf8Of() {
    static const StoredUtf8Of table;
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

constexpr uint64_t kOnes = 0x0101010101010101ULL;
constexpr uint64_t kHighs = 0x8080808080808080ULL;

// Copies whole eight-byte words until one needs a closer look or fewer than eight remain.
template <typename NeedsLook>
inline void copyQuietWords(const unsigned char*& p, const unsigned char* end, char*& d,
                           NeedsLook needsLook) {
    while (end - p >= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        if (needsLook(w))
            return;
        std::memcpy(d, p, 8);
        d += 8;
        p += 8;
    }
}

constexpr std::string_view kSmallOEntity = "&oacute;";
constexpr std::string_view kCapitalOEntity = "&Oacute;";

// The most bytes decodeCp1250Into writes for `size` bytes.
constexpr size_t decodedBound(size_t size) {
    return size * 3 + 8;
}

// Windows-1250 bytes to UTF-8 at d, optionally reading the Polish letters from their stored
// form; returns the end. One pass through raw pointers into room for the worst case
// (decodedBound): this runs over whole files on open. Plain bytes go eight at a time, and
// a word that holds a byte to look at still copies the plain bytes before it at once.
char* decodeCp1250Into(std::string_view bytes, bool storedLetters, char* d) {
    const Utf8Of& table = storedLetters ? storedUtf8Of() : utf8Of();
    auto p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto end = p + bytes.size();
    while (p < end) {
        while (end - p >= 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            uint64_t look = w & kHighs;
            if (storedLetters) {
                // The lowest lane flagged here is an '&' (borrows only flag lanes above one).
                const uint64_t x = w ^ (kOnes * '&');
                look |= (x - kOnes) & ~x & kHighs;
            }
            std::memcpy(d, p, 8);
            if (look == 0) {
                d += 8;
                p += 8;
                continue;
            }
            if constexpr (std::endian::native == std::endian::little) {
                const int plain = std::countr_zero(look) / 8;
                d += plain;
                p += plain;
            }
            break;
        }
        if (p == end)
            break;
        unsigned char c = *p++;
        if (storedLetters && c == '&') {
            const std::string_view rest(reinterpret_cast<const char*>(p - 1),
                                        static_cast<size_t>(end - p + 1));
            if (rest.starts_with(kSmallOEntity) || rest.starts_with(kCapitalOEntity)) {
                c = rest[1] == 'o' ? 0xF3 : 0xD3; // read as they are in the stored table
                p += kSmallOEntity.size() - 1;
            }
        }
        if (c < 0x80) {
            *d++ = static_cast<char>(c);
            continue;
        }
        // Letters often come several in a row: take the run before looking at words again.
        for (;;) {
            std::memcpy(d, table.bytes[c - 0x80].data(), 4);
            d += table.length[c - 0x80];
            if (p == end || *p < 0x80)
                break;
            c = *p++;
        }
    }
    return d;
}

std::string decodeCp1250(std::string_view bytes, bool storedLetters) {
    std::string out(decodedBound(bytes.size()), '\0');
    out.resize(
        static_cast<size_t>(decodeCp1250Into(bytes, storedLetters, out.data()) - out.data()));
    return out;
}

// "&#N;" at d; returns its end.
char* writeReference(char* d, char32_t c) {
    char digits[10];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + c % 10);
        c /= 10;
    } while (c);
    *d++ = '&';
    *d++ = '#';
    while (n)
        *d++ = digits[--n];
    *d++ = ';';
    return d;
}

// UTF-8 -> Windows-1250 bytes; a character the code page lacks becomes "&#N;", an invalid
// byte "&#65533;".
std::string toCp1250(std::string_view text) {
    // The buffer always has room for the unread text: a word or byte copied, or a character
    // of the code page, writes no more bytes than it reads. Only a reference can write more:
    // "&#1114111;" is ten bytes for four, "&#65533;" eight for one invalid byte, so before
    // one is written the buffer grows to hold it and the rest of the text.
    constexpr size_t kLongestReference = 10;
    std::string out(text.size() + kLongestReference, '\0');
    char* d = out.data();
    auto p = reinterpret_cast<const unsigned char*>(text.data());
    const auto end = p + text.size();
    const auto& rev = reverse();
    while (p < end) {
        copyQuietWords(p, end, d, [](uint64_t w) { return (w & kHighs) != 0; });
        if (p == end)
            break;
        if (*p < 0x80) {
            *d++ = static_cast<char>(*p++);
            continue;
        }
        const size_t n = sequenceLength(p, end);
        const char32_t c = n ? decodeSequence(p, n) : 0xFFFD;
        p += n ? n : 1;
        const uint8_t b = c < kReverseLimit ? rev.byte[c] : 0;
        if (b) {
            *d++ = static_cast<char>(b);
            continue;
        }
        const size_t used = static_cast<size_t>(d - out.data());
        const size_t needed = used + static_cast<size_t>(end - p) + kLongestReference;
        if (needed > out.size()) {
            out.resize(std::max(needed, out.size() + out.size() / 2));
            d = out.data() + used;
        }
        d = writeReference(d, c);
    }
    out.resize(static_cast<size_t>(d - out.data()));
    return out;
}

constexpr bool kLittleEndian = std::endian::native == std::endian::little;

// The high bit set in each byte of w that equals b, exactly (no borrow into other bytes).
inline uint64_t bytesEqual(uint64_t w, unsigned char b) {
    const uint64_t x = w ^ (kOnes * b);
    return ~(((x & ~kHighs) + ~kHighs) | x | ~kHighs);
}

// The sum of the eight byte lanes of w, each at most 255.
inline uint64_t laneSum(uint64_t w) {
    constexpr uint64_t kEvenBytes = 0x00FF00FF00FF00FFULL;
    w = (w & kEvenBytes) + ((w >> 8) & kEvenBytes);
    return (w * 0x0001000100010001ULL) >> 48;
}

// Adds the CRs and LFs of s to cr and lf and returns how many of them are CR LF pairs.
// Counts are kept per byte lane and summed every 255 words, with no bit count per word.
uint64_t countBreaks(std::string_view s, uint64_t& cr, uint64_t& lf) {
    uint64_t pairs = 0;
    bool afterCr = false;
    size_t i = 0;
    if constexpr (kLittleEndian) {
        while (i + 8 <= s.size()) {
            uint64_t crLanes = 0, lfLanes = 0, pairLanes = 0;
            for (int k = 0; k < 255 && i + 8 <= s.size(); ++k, i += 8) {
                uint64_t w;
                std::memcpy(&w, s.data() + i, 8);
                // Most words hold no control character below CR at all.
                if (((w - kOnes * 0x0E) & ~w & kHighs) == 0) {
                    afterCr = false;
                    continue;
                }
                const uint64_t crs = bytesEqual(w, '\r'), lfs = bytesEqual(w, '\n');
                if ((crs | lfs) == 0) {
                    afterCr = false;
                    continue;
                }
                // A CR in byte k pairs with an LF in byte k + 1 (or the next word's first byte).
                const uint64_t paired = ((crs << 8) | (afterCr ? 0x80 : 0)) & lfs;
                crLanes += crs >> 7;
                lfLanes += lfs >> 7;
                pairLanes += paired >> 7;
                afterCr = (crs >> 63) != 0;
            }
            cr += laneSum(crLanes);
            lf += laneSum(lfLanes);
            pairs += laneSum(pairLanes);
        }
    }
    for (; i < s.size(); ++i) {
        cr += s[i] == '\r';
        lf += s[i] == '\n';
        pairs += afterCr && s[i] == '\n';
        afterCr = s[i] == '\r';
    }
    return pairs;
}

// How many bytes more than one each upper-half byte takes once read as a legacy file.
struct LegacyExtra {
    std::array<uint8_t, 256> extra{};
    LegacyExtra() {
        const Utf8Of& table = storedUtf8Of();
        for (int i = 0; i < 128; ++i)
            extra[0x80 + i] = static_cast<uint8_t>(table.length[i] - 1);
    }
};

// Adds the valid multi-byte sequences of s, the high bytes outside them, and what every
// high byte would add to the text if the file were legacy.
void countSequences(std::string_view s, uint64_t& valid, uint64_t& invalid, uint64_t& legacyExtra) {
    static const LegacyExtra kLegacy;
    auto p = reinterpret_cast<const unsigned char*>(s.data());
    const auto end = p + s.size();
    while (p < end) {
        if (end - p >= 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            const uint64_t highs = w & kHighs;
            if (highs == 0) {
                p += 8;
                continue;
            }
            if constexpr (kLittleEndian) {
                // A word of ASCII and whole two-byte sequences (most UTF-8 text outside Asia):
                // each continuation byte follows a lead C2..DF and each such lead has one. Were
                // the file legacy, no byte would take more than two more.
                const uint64_t bit6 = (w << 1) & kHighs, bit5 = (w << 2) & kHighs;
                const uint64_t continuations = highs & ~bit6;
                const uint64_t leads = highs & bit6 & ~bit5;
                if ((highs & bit6 & bit5) == 0 && (leads >> 63) == 0 &&
                    bytesEqual(w & ~kOnes, 0xC0) == 0 && continuations == (leads << 8)) {
                    valid += laneSum(leads >> 7);
                    legacyExtra += 2 * laneSum(highs >> 7);
                    p += 8;
                    continue;
                }
                p += std::countr_zero(highs) / 8; // straight to the first high byte
            }
        }
        if (*p < 0x80) {
            ++p;
            continue;
        }
        // Letters often come several in a row: take the run before looking at words again.
        do {
            const size_t n = sequenceLength(p, end);
            valid += n != 0;
            invalid += n == 0;
            for (size_t k = 0; k < std::max<size_t>(n, 1); ++k)
                legacyExtra += kLegacy.extra[p[k]];
            p += n ? n : 1;
        } while (p < end && *p >= 0x80);
    }
}

// Whether a piece of text may end before text[e] without splitting a character: e is not
// inside a valid multi-byte sequence. Only a lead byte up to three bytes back can start one.
bool isCharacterBoundary(std::string_view text, size_t e) {
    if (e == 0 || e >= text.size())
        return true;
    auto p = reinterpret_cast<const unsigned char*>(text.data());
    for (size_t k = 1; k <= 3 && k <= e; ++k) {
        if ((p[e - k] & 0xC0) != 0x80) // the nearest byte that is no continuation
            return p[e - k] < 0x80 || sequenceLength(p + e - k, p + text.size()) <= k;
    }
    return true;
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

void LineChunks::feed(std::string_view bytes, bool last,
                      const std::function<void(std::string_view)>& consume) {
    std::string_view rest = bytes;
    if (!carry_.empty()) {
        // Complete the carried line with what this piece brings up to its first break.
        const size_t lf = bytes.find('\n');
        if (lf == std::string_view::npos && !last) {
            carry_.append(bytes);
            return;
        }
        const size_t take = lf == std::string_view::npos ? bytes.size() : lf + 1;
        carry_.append(bytes.substr(0, take));
        consume(carry_);
        carry_.clear();
        rest = bytes.substr(take);
    }
    const size_t cut = last ? rest.size() : rest.rfind('\n') + 1; // npos + 1 == 0
    if (cut > 0)
        consume(rest.substr(0, cut));
    if (cut < rest.size())
        carry_.assign(rest.substr(cut));
}

void FormatDetector::feed(std::string_view bytes, bool last) {
    // The pieces end after a line feed, so neither a CR LF nor a UTF-8 sequence is split.
    chunks_.feed(bytes, last, [this](std::string_view piece) {
        if (!started_) {
            started_ = true;
            bom_ = piece.starts_with(kBom);
            if (bom_)
                piece.remove_prefix(kBom.size());
        }
        bytes_ += piece.size();
        const uint64_t crLfs = countBreaks(piece, cr_, lf_);
        crLf_ += crLfs;
        cr_ -= crLfs; // lone ones only
        lf_ -= crLfs;
        if (!bom_)
            countSequences(piece, validSequences_, invalidBytes_, legacyExtra_);
    });
}

FileFormat FormatDetector::result() const {
    FileFormat format;
    format.lineBreak = crLf_ >= lf_ && crLf_ >= cr_ ? LineBreak::CrLf
                       : lf_ >= cr_                 ? LineBreak::Lf
                                                    : LineBreak::Cr;
    format.byteOrderMark = bom_;
    const bool utf8 = bom_ || (validSequences_ > 0 && invalidBytes_ * 4 <= validSequences_);
    format.encoding = utf8 ? Encoding::Utf8 : Encoding::Legacy;
    return format;
}

uint64_t FormatDetector::decodedSizeEstimate() const {
    // UTF-8 is taken as it is; a legacy byte becomes its letter's UTF-8 (an entity read
    // as a letter only shrinks the text).
    return bytes_ + (result().encoding == Encoding::Legacy ? legacyExtra_ : 0);
}

void ChunkDecoder::decode(std::string_view bytes, bool last,
                          const std::function<void(std::string_view)>& consume) {
    if (encoding_ == Encoding::Utf8) {
        // Taken as it is, straight from `bytes`; only a byte-order mark at the start is held
        // apart, and for that the first three bytes are waited for.
        if (first_) {
            if (head_.size() + bytes.size() < kBom.size() && !last) {
                head_.append(bytes);
                return;
            }
            first_ = false;
            const size_t take = std::min(bytes.size(), kBom.size() - head_.size());
            head_.append(bytes.substr(0, take));
            bytes.remove_prefix(take);
            std::string_view head = head_;
            if (head.starts_with(kBom))
                head.remove_prefix(kBom.size());
            if (!head.empty())
                consume(head);
        }
        if (!bytes.empty())
            consume(bytes);
        return;
    }
    chunks_.feed(bytes, last, [&](std::string_view piece) {
        if (buffer_.size() < decodedBound(piece.size()))
            buffer_.resize(decodedBound(piece.size()));
        const char* end = decodeCp1250Into(piece, true, buffer_.data());
        consume(std::string_view(buffer_.data(), static_cast<size_t>(end - buffer_.data())));
    });
}

std::string ChunkDecoder::decode(std::string_view bytes, bool last) {
    std::string out;
    decode(bytes, last, [&out](std::string_view piece) { out.append(piece); });
    return out;
}

FileFormat DetectFormat(std::string_view bytes) {
    FormatDetector detector;
    detector.feed(bytes, true);
    return detector.result();
}

DecodedFile DecodeFile(std::string_view bytes) {
    const FileFormat format = DetectFormat(bytes);
    DecodedFile result{ChunkDecoder(format.encoding).decode(bytes, true), format};
    return result;
}

DecodedFile DecodeFile(std::string_view bytes, Encoding encoding) {
    FileFormat format = DetectFormat(bytes);
    format.encoding = encoding;
    format.byteOrderMark = encoding == Encoding::Utf8 && bytes.starts_with(kBom);
    return DecodedFile{ChunkDecoder(encoding).decode(bytes, true), format};
}

std::string EncodeFile(std::string_view text, const FileFormat& format) {
    if (format.encoding == Encoding::Legacy)
        return ConvertPolishLetters(toCp1250(text), false);
    std::string out;
    out.reserve(text.size() + kBom.size());
    if (format.byteOrderMark)
        out += kBom;
    out += text;
    return out;
}

void EncodeFileInPieces(std::string_view text, const FileFormat& format, size_t pieceSize,
                        const std::function<void(std::string_view)>& write) {
    FileFormat piece = format;
    size_t at = 0;
    do {
        size_t end = std::min(text.size(), at + std::max<size_t>(pieceSize, 1));
        while (end > at && !isCharacterBoundary(text, end))
            --end;
        if (end == at && at < text.size()) { // less than the character at its start
            const auto p = reinterpret_cast<const unsigned char*>(text.data());
            end = at + std::max<size_t>(1, sequenceLength(p + at, p + text.size()));
        }
        write(EncodeFile(text.substr(at, end - at), piece));
        piece.byteOrderMark = false;
        at = end;
    } while (at < text.size());
}

std::string Cp1250ToUtf8(std::string_view bytes) {
    return decodeCp1250(bytes, false);
}

std::string Utf8ToCp1250(std::string_view text) {
    return toCp1250(text);
}

const char* EncodingName(Encoding encoding) {
    return encoding == Encoding::Utf8 ? "UTF-8" : "Windows-1250";
}

} // namespace webtrel
