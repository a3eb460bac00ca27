#include "core/snippets/link_path.h"

#include <algorithm>

namespace webtrel::snippets {

namespace {

bool isWindowsPath(std::string_view path) {
    const bool driveLetter =
        path.size() >= 2 && path[1] == ':' &&
        ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    return driveLetter || path.starts_with("\\\\");
}

// Windows takes either slash as a separator; on Linux a backslash is part of a name.
bool isSeparator(char c, bool windows) {
    return c == '/' || (windows && c == '\\');
}

std::size_t findSeparator(std::string_view path, std::size_t from, bool windows) {
    for (std::size_t i = from; i < path.size(); ++i)
        if (isSeparator(path[i], windows))
            return i;
    return std::string_view::npos;
}

// "C:" for a drive letter, "\\server\share" for a network path, "/" for an absolute
// Linux path, empty otherwise (for instance a document that has no path yet).
std::string_view fileDrive(std::string_view path) {
    if (isWindowsPath(path)) {
        if (path[1] == ':')
            return path.substr(0, 2);
        const std::size_t serverEnd = findSeparator(path, 2, true);
        if (serverEnd == std::string_view::npos)
            return path;
        return path.substr(0, findSeparator(path, serverEnd + 1, true));
    }
    return path.starts_with('/') ? path.substr(0, 1) : std::string_view{};
}

void appendEncoded(std::string& out, std::string_view path, bool windows) {
    for (char c : path) {
        switch (c) {
        case ' ':
            out += "%20";
            break;
        case '#':
            out += "%23";
            break;
        case '%':
            out += "%25";
            break;
        case '?':
            out += "%3F";
            break;
        case '\\':
            out += windows ? "/" : "%5C";
            break;
        default:
            out += c;
        }
    }
}

} // namespace

std::string MakeLinkPath(std::string_view documentPath, std::string_view filePath) {
    const bool windows = isWindowsPath(documentPath) || isWindowsPath(filePath);

    // The common leading folders, up to and including the last separator they share.
    const auto same = [windows](char a, char b) {
        return a == b || (isSeparator(a, windows) && isSeparator(b, windows));
    };
    const std::size_t shared =
        std::mismatch(documentPath.begin(),
                      documentPath.begin() + std::min(documentPath.size(), filePath.size()),
                      filePath.begin(), same)
            .first -
        documentPath.begin();
    std::size_t common = 0;
    for (std::size_t i = 0; i < shared; ++i)
        if (isSeparator(documentPath[i], windows))
            common = i + 1;

    std::string link;
    std::string_view rest = filePath.substr(common);
    if (fileDrive(documentPath) != fileDrive(filePath)) {
        // The whole path: two shares of one server share a leading "\\server\".
        rest = filePath;
        link = rest.starts_with('/') ? "file://" : "file:///";
    } else {
        const std::string_view below = documentPath.substr(common);
        const auto levels = std::count_if(below.begin(), below.end(),
                                          [windows](char c) { return isSeparator(c, windows); });
        for (std::ptrdiff_t i = 0; i < levels; ++i)
            link += "../";
    }
    appendEncoded(link, rest, windows);
    return link;
}

std::string hyperlinkText(std::string_view address, std::string_view name) {
    std::string text = "<a href=\"";
    text += address;
    text += "\">";
    text += name;
    text += "</a>";
    return text;
}

std::string bookmarkAddress(std::string_view bookmark) {
    std::string address = "#";
    address += bookmark;
    return address;
}

} // namespace webtrel::snippets
