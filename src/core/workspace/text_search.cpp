/*
 * Finds the first place a needle occurs at or after a byte offset; an empty needle finds nothing.
 */
#include "core/workspace/text_search.h"

namespace webtrel {

size_t FindText(std::string_view text, size_t from, std::string_view needle, bool matchCase) {
    (void)matchCase;
    if (needle.empty() || from > text.size())
        return std::string_view::npos;
    return text.find(needle, from);
}

} // namespace webtrel
