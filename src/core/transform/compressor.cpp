#include "core/transform/compressor.h"

#include "core/workspace/status_text.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__) && !defined(WEBTREL_NO_SIMD)
#include <emmintrin.h>
#define WEBTREL_SSE2 1
#endif

namespace webtrel {

namespace {

// Whether the scan has something to do at s[i] (anything else is copied as it is): a CR, LF
// or tab; a blank before a blank; "<!" that may open a comment; "--" that may close one.
inline bool isStop(const unsigned char* s, size_t i, size_t n) {
    const unsigned char c = s[i], next = i + 1 < n ? s[i + 1] : 0;
    return c == '\r' || c == '\n' || c == '\t' || (c == ' ' && next == ' ') ||
           (c == '<' && next == '!') || (c == '-' && next == '-');
}

// Copies s[i..] to out[w..] up to the next stop and returns its position (n when none).
// Never writes past out[n - 1]: w <= i always holds, as nothing is ever added.
size_t copyToStop(const unsigned char* s, size_t i, size_t n, unsigned char* out, size_t& w) {
#ifdef WEBTREL_SSE2
    // Each block is stored whole, then only the bytes before the stop are counted; the
    // block's second load reads one byte ahead for the pairs.
    const __m128i tab = _mm_set1_epi8('\t'), four = _mm_set1_epi8(4), blank = _mm_set1_epi8(' '),
                  lt = _mm_set1_epi8('<'), bang = _mm_set1_epi8('!'), dash = _mm_set1_epi8('-');
    for (; i + 17 <= n; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 1));
        // Tab, LF, VT, FF and CR in one test (x - 9 <= 4); VT and FF are copied on a closer look.
        const __m128i fromTab = _mm_sub_epi8(x, tab);
        __m128i stops = _mm_cmpeq_epi8(_mm_min_epu8(fromTab, four), fromTab);
        stops =
            _mm_or_si128(stops, _mm_and_si128(_mm_cmpeq_epi8(x, blank), _mm_cmpeq_epi8(y, blank)));
        stops = _mm_or_si128(stops, _mm_and_si128(_mm_cmpeq_epi8(x, lt), _mm_cmpeq_epi8(y, bang)));
        stops =
            _mm_or_si128(stops, _mm_and_si128(_mm_cmpeq_epi8(x, dash), _mm_cmpeq_epi8(y, dash)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + w), x);
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(stops));
        if (mask != 0) {
            const auto k = static_cast<size_t>(std::countr_zero(mask));
            w += k;
            return i + k;
        }
        w += 16;
    }
#endif
    for (; i < n && !isStop(s, i, n); ++i)
        out[w++] = s[i];
    return i;
}

// The position of the next "-->" at or after i, or n.
size_t findCommentEnd(const unsigned char* s, size_t i, size_t n) {
#ifdef WEBTREL_SSE2
    const __m128i dash = _mm_set1_epi8('-');
    for (; i + 17 <= n; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 1));
        auto mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(x, dash), _mm_cmpeq_epi8(y, dash))));
        for (; mask != 0; mask &= mask - 1) {
            const size_t at = i + static_cast<size_t>(std::countr_zero(mask));
            if (at + 2 < n && s[at + 2] == '>')
                return at;
        }
    }
#endif
    for (; i + 2 < n; ++i)
        if (s[i] == '-' && s[i + 1] == '-' && s[i + 2] == '>')
            return i;
    return n;
}

// The length of the well-formed UTF-8 sequence that starts a text of n > 0 bytes with a
// byte >= 0x80, or 0 when there is none (no overlong forms, surrogates or values past U+10FFFF).
size_t wellFormedLength(const unsigned char* s, size_t n) {
    auto in = [&](size_t k, unsigned lo, unsigned hi) { return k < n && s[k] >= lo && s[k] <= hi; };
    const unsigned lead = s[0];
    if (lead >= 0xC2 && lead <= 0xDF)
        return in(1, 0x80, 0xBF) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF)
        return in(1, lead == 0xE0 ? 0xA0 : 0x80, lead == 0xED ? 0x9F : 0xBF) && in(2, 0x80, 0xBF)
                   ? 3
                   : 0;
    if (lead >= 0xF0 && lead <= 0xF4)
        return in(1, lead == 0xF0 ? 0x90 : 0x80, lead == 0xF4 ? 0x8F : 0xBF) && in(2, 0x80, 0xBF) &&
                       in(3, 0x80, 0xBF)
                   ? 4
                   : 0;
    return 0;
}

} // namespace

std::string CompressHtml(std::string_view text) {
    const size_t n = text.size();
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    std::string result(n, '\0');
    auto* out = reinterpret_cast<unsigned char*>(result.data());
    size_t w = 0;
    size_t i = 0;
    while ((i = copyToStop(s, i, n, out, w)) < n) {
        const unsigned char c = s[i];
        if (c == '\r' || c == '\n' || c == '\t' || (c == ' ' && i + 1 < n && s[i + 1] == ' ')) {
            ++i;
        } else if (c == '<' && i + 3 < n && s[i + 1] == '!' && s[i + 2] == '-' && s[i + 3] == '-') {
            // The comment's own "-->" may share its dashes: "<!-->" is a whole comment.
            const size_t end = findCommentEnd(s, i + 2, n);
            i = end == n ? n : end + 3;
        } else if (c == '-' && i + 2 < n && s[i + 1] == '-' && s[i + 2] == '>') {
            i += 3; // a "-->" is deleted wherever it stands
        } else {
            out[w++] = c;
            ++i;
        }
    }
    result.resize(w);
    return result;
}

uint64_t Utf16Length(std::string_view utf8) {
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t n = utf8.size();
    constexpr uint64_t kHighs = 0x8080808080808080ULL;
    uint64_t units = 0;
    size_t i = 0;
    while (i < n) {
        // ASCII eight bytes at a time, up to the first byte with the high bit set.
        for (; i + 8 <= n; i += 8) {
            uint64_t w;
            std::memcpy(&w, s + i, 8);
            if (const uint64_t highs = w & kHighs; highs != 0) {
                const auto ascii = static_cast<size_t>((std::endian::native == std::endian::little
                                                            ? std::countr_zero(highs)
                                                            : std::countl_zero(highs)) /
                                                       8);
                units += ascii;
                i += ascii;
                break;
            }
            units += 8;
        }
        if (i == n)
            break;
        if (s[i] < 0x80) {
            ++units;
            ++i;
            continue;
        }
        const size_t length = wellFormedLength(s + i, n - i);
        units += length == 4 ? 2 : 1; // a stray byte is one unit of its own
        i += length == 0 ? 1 : length;
    }
    return units;
}

std::vector<std::string> CompressionReport(std::string_view fileName, uint64_t sizeBefore,
                                           uint64_t sizeAfter, char decimalSeparator) {
    return {"File: " + std::string(fileName),
            "File size before compression: " + FileSizeText(sizeBefore, decimalSeparator) + " KB",
            "", "File size: " + FileSizeText(sizeAfter, decimalSeparator) + " KB"};
}

} // namespace webtrel
