/*
 * Prepares a preview page's text: a UTF-8 byte-order mark comes first, and a <base> element, with
 * its address escaped for an attribute, goes where insertionPoint chooses.
 */
#include "core/preview/live_page.h"

#include <cctype>

namespace webtrel {
namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

// Where the <base> element may go: after a doctype that opens the page (blanks and a
// byte-order mark before it allowed), else at the very start.
size_t insertionPoint(std::string_view html) {
    size_t at = 0;
    // A leading mark is stepped over before the blanks, so a doctype behind it is still found.
    if (html.substr(0, 3) == "\xEF\xBB\xBF")
        at = 3;
    while (at < html.size() && std::isspace(static_cast<unsigned char>(html[at])))
        ++at;
    if (!startsWithNoCase(html.substr(at), "<!doctype"))
        return html.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    const size_t end = html.find('>', at);
    // If the doctype never closes, the element goes at the end of the text.
    return end == std::string_view::npos ? html.size() : end + 1;
}

} // namespace

std::string LivePageFileText(std::string_view html, std::string_view baseHref) {
    std::string base = "<base href=\"";
    for (char c : baseHref) {
        if (c == '&')
            base += "&amp;";
        else if (c == '"')
            base += "&quot;";
        else
            base += c;
    }
    base += "\">";

    const size_t at = insertionPoint(html);
    const bool hasMark = html.substr(0, 3) == "\xEF\xBB\xBF";
    std::string text;
    text.reserve(html.size() + base.size() + 3);
    // A page that already starts with the mark keeps it, and no second mark is added.
    if (!hasMark)
        text += "\xEF\xBB\xBF";
    text.append(html.substr(0, at));
    text += base;
    text.append(html.substr(at));
    return text;
}

} // namespace webtrel
