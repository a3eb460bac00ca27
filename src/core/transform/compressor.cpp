#include "core/transform/compressor.h"

#include "core/document/status_text.h"

#include <algorithm>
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

// Copies s[i..] to out[w..] until the next stop, the end of the text or until out holds `room`
// bytes, and returns where it ended.
size_t copyToStop(const unsigned char* s, size_t i, size_t n, unsigned char* out, size_t& w,
                  size_t room) {
#ifdef WEBTREL_SSE2
    // Each block is stored whole, then only the bytes before the stop are counted; the
    // block's second load reads one byte ahead for the pairs.
    const __m128i tab = _mm_set1_epi8('\t'), four = _mm_set1_epi8(4), blank = _mm_set1_epi8(' '),
                  lt = _mm_set1_epi8('<'), bang = _mm_set1_epi8('!'), dash = _mm_set1_epi8('-');
    for (; i + 17 <= n && w + 16 <= room; i += 16) {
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
    for (; i < n && w < room && !isStop(s, i, n); ++i)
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

// The scan, writing into out[0..room); `full` takes the buffer's bytes each time it is full and
// once at the end. Nothing is ever added, so a room of the text's size is never full before.
template <typename Full>
void compress(std::string_view text, unsigned char* out, size_t room, Full full) {
    const size_t n = text.size();
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t w = 0, i = 0;
    while (i < n) {
        if (w == room) {
            full(w);
            w = 0;
        }
        i = copyToStop(s, i, n, out, w, room);
        if (i == n || w == room)
            continue;
        const unsigned char c = s[i];
        if (c == '\r' || c == '\n' || c == '\t' || (c == ' ' && i + 1 < n && s[i + 1] == ' ')) {
            // Indentation and line ends come in runs: all of the run goes in one loop.
            do
                ++i;
            while (i < n && (s[i] == '\r' || s[i] == '\n' || s[i] == '\t' ||
                             (s[i] == ' ' && i + 1 < n && s[i + 1] == ' ')));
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
    full(w);
}

} // namespace

std::string CompressHtml(std::string_view text) {
    std::string result(text.size(), '\0');
    compress(text, reinterpret_cast<unsigned char*>(result.data()), result.size(),
             [&](size_t used) { result.resize(used); });
    return result;
}

void CompressHtmlInPieces(std::string_view text, size_t pieceSize,
                          const std::function<void(std::string_view)>& consume) {
    std::string piece(std::max<size_t>(pieceSize, 1), '\0');
    compress(text, reinterpret_cast<unsigned char*>(piece.data()), piece.size(), [&](size_t used) {
        if (used > 0)
            consume(std::string_view(piece.data(), used));
    });
}

namespace {

// Adds the units of the character at s[i] to `units` and returns where the next one starts.
inline size_t countCharacter(const unsigned char* s, size_t i, size_t n, uint64_t& units) {
    if (s[i] < 0x80) {
        ++units;
        return i + 1;
    }
    const size_t length = wellFormedLength(s + i, n - i);
    units += length == 4 ? 2 : 1; // a stray byte is one unit of its own
    return i + (length == 0 ? 1 : length);
}

// Where counting a character at a time goes on after a block: a block may end with the lead
// of a two-byte character, which it has counted, and then its continuation byte is passed.
inline size_t afterBlock(const unsigned char* s, size_t i, size_t n) {
    const bool split =
        i > 0 && i < n && s[i - 1] >= 0xC2 && s[i - 1] <= 0xDF && (s[i] & 0xC0) == 0x80;
    return split ? i + 1 : i;
}

} // namespace

uint64_t Utf16Length(std::string_view utf8) {
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t n = utf8.size();
    uint64_t units = 0;
    size_t i = 0;
#ifdef WEBTREL_SSE2
    if (n > 0)
        i = countCharacter(s, 0, n, units);
    // Blocks of sixteen bytes with no lead byte of a longer sequence (nor C0, C1, F5..FF): there
    // every byte is a unit except a continuation byte right after a two-byte lead, which
    // completes that lead's character. Other blocks go a character at a time.
    const __m128i longLeads = _mm_set1_epi8(static_cast<char>(0xDF)),
                  contEnd = _mm_set1_epi8(static_cast<char>(0xC0 - 256)),
                  twoFirst = _mm_set1_epi8(static_cast<char>(0xC2 - 256 - 1)),
                  twoEnd = _mm_set1_epi8(static_cast<char>(0xE0 - 256));
    while (i + 16 <= n) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const auto highs = static_cast<unsigned>(_mm_movemask_epi8(x));
        if (highs == 0) {
            units += 16;
            i += 16;
            continue;
        }
        // Bytes above 0xDF, or C0 and C1 (the only ones below 0xC2 that are not continuations).
        const __m128i above = _mm_cmpeq_epi8(_mm_max_epu8(x, longLeads), x);
        const __m128i c0c1 =
            _mm_cmpeq_epi8(_mm_and_si128(x, _mm_set1_epi8(static_cast<char>(0xFE))),
                           _mm_set1_epi8(static_cast<char>(0xC0)));
        const __m128i twoByteLeadOnly = _mm_cmpeq_epi8(x, longLeads); // 0xDF is a two-byte lead
        const __m128i odd = _mm_andnot_si128(twoByteLeadOnly, _mm_or_si128(above, c0c1));
        if (_mm_movemask_epi8(odd) != 0) {
            const size_t end = i + 16;
            for (i = afterBlock(s, i, n); i < end;)
                i = countCharacter(s, i, n, units);
            continue;
        }
        const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i - 1));
        const __m128i conts = _mm_cmplt_epi8(x, contEnd);
        const __m128i leads =
            _mm_and_si128(_mm_cmpgt_epi8(before, twoFirst), _mm_cmplt_epi8(before, twoEnd));
        const auto completing =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(conts, leads)));
        units += 16 - static_cast<unsigned>(std::popcount(completing));
        i += 16;
    }
    i = afterBlock(s, i, n);
#endif
    while (i < n)
        i = countCharacter(s, i, n, units);
    return units;
}

std::vector<std::string> CompressionReport(std::string_view fileName, uint64_t unitsBefore,
                                           uint64_t unitsAfter, char decimalSeparator) {
    return {"File: " + std::string(fileName),
            "File size before compression: " + FileSizeText(unitsBefore, decimalSeparator) + " KB",
            "", "File size: " + FileSizeText(unitsAfter, decimalSeparator) + " KB"};
}

} // namespace webtrel
