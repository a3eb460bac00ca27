/*
 * Reads a page held as two pieces around the editor's gap as if it were one string, and walks a
 * single tag from its '<'. The search helpers map each position to the piece that holds it, and
 * compare the text, ignoring ASCII case, against lower-case patterns. WalkTag runs a state machine
 * up to a stop position and records the state there, the word being typed and the attribute names
 * already written.
 */
#include "core/markup/markup_text.h"

#include "core/markup/html_chars.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace webtrel::markup {
namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Letters, digits and the few marks names of elements and attributes are made of.
bool IsNameChar(char c) {
    return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == ':' ||
           c == '.';
}

} // namespace

bool MarkupText::startsWith(size_t i, std::string_view s) const {
    // The pattern must be lower case, because only the text's letters are lowered: "<SCRIPT" in
    // the text matches "<script", but an upper-case pattern never matches.
    if (i + s.size() > size())
        return false;
    for (size_t k = 0; k < s.size(); ++k)
        if (Lower(at(i + k)) != s[k])
            return false;
    return true;
}

std::optional<size_t> MarkupText::findBack(char c, size_t from, size_t to) const {
    to = std::min(to, size());
    const std::string_view front = text_.front;
    // The piece after the gap, then the one before it.
    if (to > front.size()) {
        const size_t lo = std::max(from, front.size());
        for (size_t i = to; i > lo; --i)
            if (text_.back[i - 1 - front.size()] == c)
                return i - 1;
        to = lo;
    }
    for (size_t i = to; i > from; --i)
        if (front[i - 1] == c)
            return i - 1;
    return std::nullopt;
}

std::optional<size_t> MarkupText::find(std::string_view s, size_t from, size_t to) const {
    to = std::min(to, size());
    const std::string_view front = text_.front;
    // s must not be empty, since s[0] is read. memchr matches that first byte exactly and only
    // within one piece; startsWith then checks the rest, ignoring case, even across the gap.
    for (size_t i = from; i + s.size() <= to;) {
        // memchr over one piece for the first byte, then a check across the gap.
        const bool inFront = i < front.size();
        const char* base = inFront ? front.data() : text_.back.data();
        const size_t offset = inFront ? 0 : front.size();
        const size_t pieceEnd = inFront ? std::min(to, front.size()) : to;
        const void* hit = std::memchr(base + (i - offset), s[0], pieceEnd - i);
        if (!hit) {
            i = pieceEnd;
            continue;
        }
        i = size_t(static_cast<const char*>(hit) - base) + offset;
        if (i + s.size() > to)
            break;
        if (startsWith(i, s))
            return i;
        ++i;
    }
    return std::nullopt;
}

bool IsVoidElement(std::string_view name) {
    static constexpr std::array<std::string_view, 19> kVoid = {
        "area", "base",  "basefont", "bgsound", "br",   "col",  "embed", "frame",  "hr",   "image",
        "img",  "input", "isindex",  "keygen",  "link", "meta", "param", "source", "track"};
    // The comparison is exact, so names must already be lower case; wbr is tested apart from the
    // 19-entry array.
    return std::find(kVoid.begin(), kVoid.end(), name) != kVoid.end() || name == "wbr";
}

std::optional<TagWalk> WalkTag(const MarkupText& text, size_t lt, size_t stop) {
    stop = std::min(stop, text.size());
    TagWalk walk;
    walk.tag.begin = lt;
    size_t i = lt + 1;
    // With nothing after the '<' yet, the walk counts as a start tag at its name, with an empty
    // word starting at lt + 1.
    if (i >= stop) { // just after the '<'
        walk.tag.kind = TagKind::Start;
        walk.wordStart = i;
        return walk;
    }
    const char first = text.at(i);
    if (first == '!' || first == '?') {
        const bool comment = text.startsWith(i, "!--");
        walk.tag.kind = comment ? TagKind::Comment : TagKind::Other;
        const std::string_view close = comment ? "-->" : first == '?' ? "?>" : ">";
        // The search for the end starts past "!--", or past the '!' or '?'. tag.end stays 0 when
        // no close is found before stop.
        if (const auto end = text.find(close, i + (comment ? 3 : 1), stop))
            walk.tag.end = *end + close.size();
        return walk;
    }
    if (first == '/') {
        walk.tag.kind = TagKind::End;
        ++i;
    } else if (IsAsciiLetter(first)) {
        walk.tag.kind = TagKind::Start;
    } else {
        return std::nullopt;
    }
    walk.wordStart = i;
    for (; i < stop && IsNameChar(text.at(i)); ++i)
        walk.tag.name += Lower(text.at(i));
    if (i >= stop)
        return walk; // within the name

    using At = TagWalk::At;
    walk.at = At::Between;
    char quote = 0;
    for (; i < stop; ++i) {
        const char c = text.at(i);
        switch (walk.at) {
        case At::QuotedValue:
            // Inside quotes every byte, '>' and '<' included, is skipped until the same quote
            // comes back.
            if (c == quote)
                walk.at = At::Between;
            continue;
        case At::UnquotedValue:
            if (!IsHtmlBlank(c) && c != '>')
                continue;
            // A blank or '>' ends an unquoted value and is then handled like any byte between
            // attributes, so a '>' still closes the tag.
            walk.at = At::Between;
            break;
        case At::AfterEquals:
            if (IsHtmlBlank(c))
                continue;
            if (c == '"' || c == '\'') {
                quote = c;
                walk.at = At::QuotedValue;
                walk.wordStart = i + 1;
                continue;
            }
            if (c != '>') {
                walk.at = At::UnquotedValue;
                walk.wordStart = i;
                continue;
            }
            break;
        case At::AttributeName:
            if (IsNameChar(c) ||
                (!IsHtmlBlank(c) && c != '=' && c != '>' && c != '/' && c != '<')) {
                walk.attribute += Lower(c);
                continue;
            }
            // The byte that ends a name stores the name and is then read again below. For "a=",
            // the '=' moves the walk to AfterEquals with attribute "a".
            walk.attributes.push_back(walk.attribute);
            walk.at = At::Between;
            break;
        default:
            break;
        }
        // Between attributes (or just after one's name). A '<' here starts the next tag:
        // this one was never finished.
        if (c == '<')
            return std::nullopt;
        if (c == '>') {
            walk.tag.end = i + 1;
            walk.tag.selfClosing = i > lt && text.at(i - 1) == '/';
            return walk;
        }
        if (c == '=' && !walk.attributes.empty()) {
            walk.attribute = walk.attributes.back();
            walk.at = At::AfterEquals;
        } else if (!IsHtmlBlank(c) && c != '/' && c != '=') {
            walk.at = At::AttributeName;
            walk.attribute.assign(1, Lower(c));
            walk.wordStart = i;
        }
    }
    // Stopping before any '>' leaves tag.end at 0 and reports the state reached at stop.
    return walk;
}

} // namespace webtrel::markup
