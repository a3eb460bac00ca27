#include "core/search/go_to_line.h"

#include <bit>
#include <cstdint>

#if defined(__SSE2__) && !defined(WEBTREL_NO_SIMD)
#include <emmintrin.h>
#define WEBTREL_SSE2 1
#endif

namespace webtrel {

namespace {

// A break starts at every CR and at every LF that does not follow a CR.
inline bool breakStartsAt(std::string_view text, size_t i) {
    return text[i] == '\r' || (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'));
}

} // namespace

std::optional<size_t> LineEndOffset(std::string_view text, long long n) {
    if (n <= 0)
        return 0;
    auto left = static_cast<unsigned long long>(n); // breaks still to pass
    size_t i = 0;
#ifdef WEBTREL_SSE2
    // Sixteen bytes at a time; the byte before each block tells whether an LF ends a CR LF.
    if (!text.empty() && breakStartsAt(text, 0) && --left == 0)
        return 0;
    i = 1;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    for (; i + 16 <= text.size(); i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i - 1));
        const __m128i starts =
            _mm_or_si128(_mm_cmpeq_epi8(x, cr),
                         _mm_andnot_si128(_mm_cmpeq_epi8(before, cr), _mm_cmpeq_epi8(x, lf)));
        auto mask = static_cast<unsigned>(_mm_movemask_epi8(starts));
        const auto count = static_cast<unsigned>(std::popcount(mask));
        if (count < left) {
            left -= count;
            continue;
        }
        for (; left > 1; --left)
            mask &= mask - 1;
        return i + static_cast<size_t>(std::countr_zero(mask));
    }
#endif
    for (; i < text.size(); ++i)
        if (breakStartsAt(text, i) && --left == 0)
            return i;
    return std::nullopt;
}

std::optional<long long> ParseLineNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    auto at = [&](size_t k) { return k < text.size() ? text[k] : '\0'; };
    const char first = at(i);
    const bool hex = first == '$' || first == 'x' || first == 'X' ||
                     (first == '0' && (at(i + 1) == 'x' || at(i + 1) == 'X'));
    if (hex) {
        i += first == '0' ? 2 : 1;
        if (i == text.size())
            return std::nullopt;
        uint32_t value = 0;
        for (; i < text.size(); ++i) {
            const char c = text[i];
            unsigned digit;
            if (c >= '0' && c <= '9')
                digit = unsigned(c - '0');
            else if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f')
                digit = unsigned((c | 0x20) - 'a' + 10);
            else
                return std::nullopt;
            if (value > 0x0FFFFFFF)
                return std::nullopt;
            value = value << 4 | digit;
        }
        // All 32 bits are the number's: "$FFFFFFFF" is -1.
        return static_cast<long long>(static_cast<int32_t>(value));
    }
    const bool negative = first == '-';
    if (first == '-' || first == '+')
        ++i;
    if (i == text.size())
        return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
        if (value > 2147483648LL)
            return std::nullopt;
    }
    if (!negative && value > INT32_MAX)
        return std::nullopt;
    return negative ? -value : value;
}

} // namespace webtrel
