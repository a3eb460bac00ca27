#include "core/search/text_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__) && !defined(WEBTREL_NO_SIMD)
#include <emmintrin.h>
#define WEBTREL_SSE2 1
#endif

namespace webtrel {

namespace {

// Simple case folding (Unicode 14) of the two-byte characters U+0080..U+07FF: each code
// point first..last, in steps of `step`, folds to itself + delta. The three whose folded form
// has another length (U+017F long s to 's', U+023A and U+023E to three-byte letters) are left
// out, so that folding never changes a length; U+00DF, U+0130, U+0149, U+01F0, U+0390, U+03B0
// and U+0587 fold only to several characters and stay as they are too.
struct FoldRange {
    uint16_t first, last;
    uint8_t step;
    int16_t delta;
};

constexpr FoldRange kFoldRanges[] = {
    {0x00B5, 0x00B5, 1, 775},  {0x00C0, 0x00D6, 1, 32},   {0x00D8, 0x00DE, 1, 32},
    {0x0100, 0x012E, 2, 1},    {0x0132, 0x0136, 2, 1},    {0x0139, 0x0147, 2, 1},
    {0x014A, 0x0176, 2, 1},    {0x0178, 0x0178, 1, -121}, {0x0179, 0x017D, 2, 1},
    {0x0181, 0x0181, 1, 210},  {0x0182, 0x0184, 2, 1},    {0x0186, 0x0186, 1, 206},
    {0x0187, 0x0187, 1, 1},    {0x0189, 0x018A, 1, 205},  {0x018B, 0x018B, 1, 1},
    {0x018E, 0x018E, 1, 79},   {0x018F, 0x018F, 1, 202},  {0x0190, 0x0190, 1, 203},
    {0x0191, 0x0191, 1, 1},    {0x0193, 0x0193, 1, 205},  {0x0194, 0x0194, 1, 207},
    {0x0196, 0x0196, 1, 211},  {0x0197, 0x0197, 1, 209},  {0x0198, 0x0198, 1, 1},
    {0x019C, 0x019C, 1, 211},  {0x019D, 0x019D, 1, 213},  {0x019F, 0x019F, 1, 214},
    {0x01A0, 0x01A4, 2, 1},    {0x01A6, 0x01A6, 1, 218},  {0x01A7, 0x01A7, 1, 1},
    {0x01A9, 0x01A9, 1, 218},  {0x01AC, 0x01AC, 1, 1},    {0x01AE, 0x01AE, 1, 218},
    {0x01AF, 0x01AF, 1, 1},    {0x01B1, 0x01B2, 1, 217},  {0x01B3, 0x01B5, 2, 1},
    {0x01B7, 0x01B7, 1, 219},  {0x01B8, 0x01B8, 1, 1},    {0x01BC, 0x01BC, 1, 1},
    {0x01C4, 0x01C4, 1, 2},    {0x01C5, 0x01C5, 1, 1},    {0x01C7, 0x01C7, 1, 2},
    {0x01C8, 0x01C8, 1, 1},    {0x01CA, 0x01CA, 1, 2},    {0x01CB, 0x01DB, 2, 1},
    {0x01DE, 0x01EE, 2, 1},    {0x01F1, 0x01F1, 1, 2},    {0x01F2, 0x01F4, 2, 1},
    {0x01F6, 0x01F6, 1, -97},  {0x01F7, 0x01F7, 1, -56},  {0x01F8, 0x021E, 2, 1},
    {0x0220, 0x0220, 1, -130}, {0x0222, 0x0232, 2, 1},    {0x023B, 0x023B, 1, 1},
    {0x023D, 0x023D, 1, -163}, {0x0241, 0x0241, 1, 1},    {0x0243, 0x0243, 1, -195},
    {0x0244, 0x0244, 1, 69},   {0x0245, 0x0245, 1, 71},   {0x0246, 0x024E, 2, 1},
    {0x0345, 0x0345, 1, 116},  {0x0370, 0x0372, 2, 1},    {0x0376, 0x0376, 1, 1},
    {0x037F, 0x037F, 1, 116},  {0x0386, 0x0386, 1, 38},   {0x0388, 0x038A, 1, 37},
    {0x038C, 0x038C, 1, 64},   {0x038E, 0x038F, 1, 63},   {0x0391, 0x03A1, 1, 32},
    {0x03A3, 0x03AB, 1, 32},   {0x03C2, 0x03C2, 1, 1},    {0x03CF, 0x03CF, 1, 8},
    {0x03D0, 0x03D0, 1, -30},  {0x03D1, 0x03D1, 1, -25},  {0x03D5, 0x03D5, 1, -15},
    {0x03D6, 0x03D6, 1, -22},  {0x03D8, 0x03EE, 2, 1},    {0x03F0, 0x03F0, 1, -54},
    {0x03F1, 0x03F1, 1, -48},  {0x03F4, 0x03F4, 1, -60},  {0x03F5, 0x03F5, 1, -64},
    {0x03F7, 0x03F7, 1, 1},    {0x03F9, 0x03F9, 1, -7},   {0x03FA, 0x03FA, 1, 1},
    {0x03FD, 0x03FF, 1, -130}, {0x0400, 0x040F, 1, 80},   {0x0410, 0x042F, 1, 32},
    {0x0460, 0x0480, 2, 1},    {0x048A, 0x04BE, 2, 1},    {0x04C0, 0x04C0, 1, 15},
    {0x04C1, 0x04CD, 2, 1},    {0x04D0, 0x052E, 2, 1},    {0x0531, 0x0556, 1, 48},
};

constexpr char32_t kTwoByteFirst = 0x80, kTwoByteEnd = 0x800;

// For each two-byte character: its folded form, and all characters with that folded form
// (at most four: Θ θ ϑ ϴ; zero marks an unused place).
struct FoldTables {
    std::array<char16_t, kTwoByteEnd - kTwoByteFirst> fold{};
    std::array<std::array<char16_t, 4>, kTwoByteEnd - kTwoByteFirst> members{};
};

const FoldTables& foldTables() {
    static const FoldTables tables = [] {
        FoldTables t;
        for (char32_t c = kTwoByteFirst; c < kTwoByteEnd; ++c)
            t.fold[c - kTwoByteFirst] = static_cast<char16_t>(c);
        for (const FoldRange& r : kFoldRanges)
            for (unsigned c = r.first; c <= r.last; c += r.step)
                t.fold[c - kTwoByteFirst] = static_cast<char16_t>(int(c) + r.delta);
        for (char32_t c = kTwoByteFirst; c < kTwoByteEnd; ++c) {
            auto& group = t.members[t.fold[c - kTwoByteFirst] - kTwoByteFirst];
            *std::find(group.begin(), group.end(), 0) = static_cast<char16_t>(c);
        }
        return t;
    }();
    return tables;
}

// One character of a text: a code point already folded, or (for a byte outside any
// well-formed sequence) 0x110000 + the byte; and its length in bytes.
struct Character {
    char32_t key;
    uint32_t length;
};

constexpr char32_t kStrayByte = 0x110000;

inline char32_t foldKey(char32_t c) {
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + 32 : c;
    if (c < kTwoByteEnd)
        return foldTables().fold[c - kTwoByteFirst];
    return c;
}

// Reads the character at s[0] (n > 0 bytes left), folded when `fold`.
inline Character readCharacter(const unsigned char* s, size_t n, bool fold) {
    const unsigned lead = s[0];
    auto in = [&](size_t k, unsigned lo, unsigned hi) { return k < n && s[k] >= lo && s[k] <= hi; };
    char32_t c;
    uint32_t length;
    if (lead < 0x80) {
        c = lead;
        length = 1;
    } else if (lead >= 0xC2 && lead <= 0xDF && in(1, 0x80, 0xBF)) {
        c = (char32_t(lead & 0x1F) << 6) | (s[1] & 0x3F);
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF &&
               in(1, lead == 0xE0 ? 0xA0 : 0x80, lead == 0xED ? 0x9F : 0xBF) && in(2, 0x80, 0xBF)) {
        c = (char32_t(lead & 0x0F) << 12) | (char32_t(s[1] & 0x3F) << 6) | (s[2] & 0x3F);
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4 &&
               in(1, lead == 0xF0 ? 0x90 : 0x80, lead == 0xF4 ? 0x8F : 0xBF) && in(2, 0x80, 0xBF) &&
               in(3, 0x80, 0xBF)) {
        c = (char32_t(lead & 0x07) << 18) | (char32_t(s[1] & 0x3F) << 12) |
            (char32_t(s[2] & 0x3F) << 6) | (s[3] & 0x3F);
        length = 4;
    } else {
        return {kStrayByte + lead, 1};
    }
    return {fold ? foldKey(c) : c, length};
}

// How common each byte is in web pages, roughly (0 rare .. 255 very common): where to look
// first. Only the order matters, and a poor guess costs speed, never a result.
constexpr std::array<uint8_t, 256> kCommonness = [] {
    std::array<uint8_t, 256> r{};
    for (int b = 0x20; b < 0x7F; ++b)
        r[b] = 40; // printable ASCII not named below
    const char* lower = "etaoinsrhldcumfpgwybvkxjqz";
    for (int k = 0; lower[k]; ++k) {
        r[static_cast<unsigned char>(lower[k])] = static_cast<uint8_t>(230 - 5 * k);
        r[static_cast<unsigned char>(lower[k] - 32)] = static_cast<uint8_t>(90 - 2 * k);
    }
    for (const char c : std::string_view("<>/=\"")) // markup
        r[static_cast<unsigned char>(c)] = 220;
    for (const char c : std::string_view(".,;:-_#&'()!0123456789"))
        r[static_cast<unsigned char>(c)] = 100;
    r[' '] = 255;
    r['\r'] = r['\n'] = 180;
    r['\t'] = 150;
    for (int b = 0x80; b < 0xC0; ++b)
        r[b] = 40;                     // continuation bytes: each names one letter (two, with case)
    r[0xC3] = r[0xC4] = r[0xC5] = 120; // leads of the Latin letters of Central Europe
    for (int b = 0xC6; b < 0xF0; ++b)
        r[b] = 30;
    return r;
}();

// The bytes that may stand at one offset of a match: at most four.
struct ByteSet {
    std::array<unsigned char, 4> bytes{};
    unsigned count = 0;

    void add(unsigned char b) {
        for (unsigned k = 0; k < count; ++k)
            if (bytes[k] == b)
                return;
        bytes[count++] = b;
    }
    bool has(unsigned char b) const {
        for (unsigned k = 0; k < count; ++k)
            if (bytes[k] == b)
                return true;
        return false;
    }
    unsigned commonness() const {
        unsigned sum = 0;
        for (unsigned k = 0; k < count; ++k)
            sum += kCommonness[bytes[k]];
        return sum;
    }
};

// The needle prepared: its folded characters and the two offsets whose bytes are looked for
// first, with the bytes a match may have there.
struct Pattern {
    std::string_view needle;
    bool matchCase;
    std::vector<Character> characters; // folded (matchCase false only)
    size_t first = 0, second = 0;
    ByteSet firstBytes, secondBytes;
};

void encodeTwoBytes(char16_t c, unsigned char out[2]) {
    out[0] = static_cast<unsigned char>(0xC0 | (c >> 6));
    out[1] = static_cast<unsigned char>(0x80 | (c & 0x3F));
}

Pattern preparePattern(std::string_view needle, bool matchCase) {
    Pattern p{needle, matchCase, {}, 0, 0, {}, {}};
    const auto* s = reinterpret_cast<const unsigned char*>(needle.data());
    std::vector<ByteSet> sets(needle.size());
    for (size_t i = 0; i < needle.size();) {
        const Character ch = readCharacter(s + i, needle.size() - i, !matchCase);
        if (!matchCase)
            p.characters.push_back(ch);
        for (uint32_t k = 0; k < ch.length; ++k)
            sets[i + k].add(s[i + k]);
        if (!matchCase && ch.key < 0x80 && ch.key >= 'a' && ch.key <= 'z') {
            sets[i].add(static_cast<unsigned char>(ch.key - 32));
            sets[i].add(static_cast<unsigned char>(ch.key));
        } else if (!matchCase && ch.length == 2) {
            for (const char16_t member : foldTables().members[ch.key - kTwoByteFirst]) {
                if (member == 0)
                    break;
                unsigned char bytes[2];
                encodeTwoBytes(member, bytes);
                sets[i].add(bytes[0]);
                sets[i + 1].add(bytes[1]);
            }
        }
        i += ch.length;
    }
    auto rarer = [&](size_t a, size_t b) { return sets[a].commonness() < sets[b].commonness(); };
    std::vector<size_t> order(needle.size());
    for (size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    std::stable_sort(order.begin(), order.end(), rarer);
    p.first = order[0];
    p.second = order.size() > 1 ? order[1] : order[0];
    p.firstBytes = sets[p.first];
    p.secondBytes = sets[p.second];
    return p;
}

// Whether the needle matches text at `at` (the whole needle lies inside the text). Equal bytes
// always match, so that ignoring case finds whatever respecting it finds, even where a needle
// ending in a cut sequence would read differently inside the text.
bool matchesAt(const Pattern& p, const unsigned char* text, size_t n, size_t at) {
    if (std::memcmp(text + at, p.needle.data(), p.needle.size()) == 0)
        return true;
    if (p.matchCase)
        return false;
    size_t i = at;
    for (const Character& want : p.characters) {
        const Character got = readCharacter(text + i, n - i, true);
        if (got.key != want.key || got.length != want.length)
            return false;
        i += got.length;
    }
    return true;
}

#ifdef WEBTREL_SSE2
inline __m128i matchSet(__m128i x, const ByteSet& set) {
    __m128i m = _mm_cmpeq_epi8(x, _mm_set1_epi8(static_cast<char>(set.bytes[0])));
    for (unsigned k = 1; k < set.count; ++k)
        m = _mm_or_si128(m, _mm_cmpeq_epi8(x, _mm_set1_epi8(static_cast<char>(set.bytes[k]))));
    return m;
}
#endif

} // namespace

size_t FindText(std::string_view text, size_t from, std::string_view needle, bool matchCase) {
    const size_t n = text.size(), m = needle.size();
    if (m == 0 || from > n || m > n - from)
        return std::string_view::npos;
    const Pattern p = preparePattern(needle, matchCase);
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t last = n - m; // the last possible start
    size_t at = from;
#ifdef WEBTREL_SSE2
    // Sixteen starts at a time: the bytes at both chosen offsets must be possible ones.
    for (; at + 15 <= last; at += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + at + p.first));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + at + p.second));
        auto mask = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_and_si128(matchSet(a, p.firstBytes), matchSet(b, p.secondBytes))));
        for (; mask != 0; mask &= mask - 1) {
            const size_t start = at + static_cast<size_t>(std::countr_zero(mask));
            if (matchesAt(p, s, n, start))
                return start;
        }
    }
#endif
    for (; at <= last; ++at)
        if (p.firstBytes.has(s[at + p.first]) && p.secondBytes.has(s[at + p.second]) &&
            matchesAt(p, s, n, at))
            return at;
    return std::string_view::npos;
}

} // namespace webtrel
