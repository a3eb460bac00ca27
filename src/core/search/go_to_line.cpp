/*
 * Reads the go-to field's text as a 32-bit line number, choosing hexadecimal or decimal by the
 * first characters after the blanks.
 */
#include "core/search/go_to_line.h"

#include <cstdint>

namespace webtrel {

std::optional<long long> ParseLineNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    // at gives NUL past the end, so looking one character ahead needs no bounds test.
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
            // Above 0x0FFFFFFF the shift would drop the top digit, so a ninth significant digit is
            // refused. Leading zeros cost nothing.
            if (value > 0x0FFFFFFF)
                return std::nullopt;
            value = value << 4 | digit;
        }
        // All 32 bits are the number's: "$FFFFFFFF" is -1.
        return static_cast<long long>(static_cast<int32_t>(value));
    }
    const bool negative = first == '-';
    // A sign also leads here, where "-$1F" is refused because '$' is no digit.
    if (first == '-' || first == '+')
        ++i;
    if (i == text.size())
        return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
        // The cap is one above INT32_MAX so that "-2147483648" fits. The same value without a sign
        // is refused below.
        if (value > 2147483648LL)
            return std::nullopt;
    }
    if (!negative && value > INT32_MAX)
        return std::nullopt;
    return negative ? -value : value;
}

} // namespace webtrel
