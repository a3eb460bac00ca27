#include "core/snippets/bookmark_scan.h"

namespace webtrel::snippets {

std::vector<std::string> scanBookmarks(std::string_view text) {
    constexpr std::string_view opener = "<a name=\"";
    std::vector<std::string> names;
    std::size_t pos = 0;
    while ((pos = text.find(opener, pos)) != std::string_view::npos) {
        const std::size_t start = pos + opener.size();
        const std::size_t close = text.find('"', start);
        if (close == std::string_view::npos)
            break; // any later anchor would hold a quote, so nothing more can be found
        if (close > start)
            names.emplace_back(text.substr(start, close - start));
        pos = close + 1;
    }
    return names;
}

} // namespace webtrel::snippets
