/*
 * Path text helpers: a file address, and the name after the last separator.
 */
#include "core/document/file_names.h"

namespace webtrel {

std::string MakeFileUrl(std::string_view path) {
    std::string url = path.starts_with('/') ? "file://" : "file:///";
    url.reserve(url.size() + path.size());
    for (const char c : path) {
        if (c == ' ')
            url += "%20";
        else if (c == '\\')
            url += '/';
        else
            url += c;
    }
    return url;
}

std::string_view FileNamePart(std::string_view path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

} // namespace webtrel
