/*
 * Finds where the nth line of the editor's text ends, counting each CR, lone LF and CR LF as one
 * break.
 */
#include "core/workspace/go_to_line.h"

namespace webtrel {

std::optional<size_t> LineEndOffset(std::string_view text, long long n) {
    if (n <= 0)
        return 0;
    long long seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A CR LF is counted at its CR, so the offset points there.
        if (c == '\r' || (c == '\n' && (i == 0 || text[i - 1] != '\r')))
            if (++seen == n)
                return i;
    }
    return std::nullopt;
}

std::optional<long long> ParseLineNumber(std::string_view text) {
    (void)text;
    return std::nullopt;
}

} // namespace webtrel
