/*
 * Reads an HTML start tag out of editor text and writes grid values back into it.
 * FindStartTagAround locates the tag around the caret. ReadStartTag records byte offsets for its
 * name, attributes and values in a StartTag, which ValuesForRows turns into one value per grid
 * row. RewriteStartTag applies only the changed values as edits to the original text, keeping the
 * spacing and quoting of untouched attributes. WriteNewTag builds a tag from grid values alone. A
 * StartTag's offsets refer to the text it was read from, so that same text must be passed back
 * with it.
 */
#include "core/inspector/start_tag.h"

#include "core/inspector/element_profile.h"
#include "core/markup/html_chars.h"

#include <algorithm>

namespace webtrel::inspector {

namespace {

using markup::IsAsciiLetter;
using markup::IsHtmlBlank;

std::size_t SkipBlanks(std::string_view text, std::size_t i) {
    while (i < text.size() && IsHtmlBlank(text[i]))
        ++i;
    return i;
}

std::string_view WithoutTrailingBlanks(std::string_view name) {
    while (!name.empty() && IsHtmlBlank(name.back()))
        name.remove_suffix(1);
    return name;
}

// Row names lose their trailing blanks before matching, and a blank row name matches nothing. The
// first attribute with a matching name wins, so a repeated attribute is read and rewritten only at
// its first occurrence.
const TagAttribute* FindAttribute(std::string_view tag, const StartTag& read,
                                  std::string_view rowName) {
    const std::string_view wanted = WithoutTrailingBlanks(rowName);
    if (wanted.empty())
        return nullptr;
    for (const TagAttribute& attribute : read.attributes)
        if (SameName(AttributeName(tag, attribute), wanted))
            return &attribute;
    return nullptr;
}

// What an unquoted value may hold and still read back as the same value.
bool SafeUnquoted(std::string_view value) {
    return !value.empty() && std::none_of(value.begin(), value.end(), [](char c) {
        return IsHtmlBlank(c) || c == '"' || c == '\'' || c == '=' || c == '<' || c == '>' ||
               c == '`';
    });
}

// Keeps the preferred quote unless the value holds it and lacks the other. Example: preferred '"'
// and value say "hi" give '\''. A value holding both kinds gets the preferred quote, which
// QuotedText then escapes.
char QuoteFor(std::string_view value, char preferred) {
    const char other = preferred == '"' ? '\'' : '"';
    if (value.find(preferred) == std::string_view::npos)
        return preferred;
    return value.find(other) == std::string_view::npos ? other : preferred;
}

// The value between `quote`s; a value holding both kinds of quote has the one it is
// written in as a character reference, so the tag still ends where it should.
std::string QuotedText(std::string_view value, char quote) {
    std::string text;
    for (char c : value) {
        if (c == quote)
            text += quote == '"' ? "&quot;" : "&#39;";
        else
            text += c;
    }
    return text;
}

std::string Quoted(std::string_view value, char preferred) {
    const char quote = QuoteFor(value, preferred);
    return quote + QuotedText(value, quote) + quote;
}

struct Edit {
    std::size_t begin;
    std::size_t end;
    std::string text;
};

} // namespace

std::optional<StartTag> ReadStartTag(std::string_view text) {
    // Returns nullopt unless the text opens with '<' and a letter and reaches a '>' outside any
    // quoted value. `end` is one past that '>', and `close` is where '>' or "/>" begins.
    if (text.size() < 2 || text[0] != '<' || !IsAsciiLetter(text[1]))
        return std::nullopt;
    StartTag tag;
    std::size_t i = 1;
    // The name runs to the first blank, '/' or '>'.
    while (i < text.size() && !IsHtmlBlank(text[i]) && text[i] != '/' && text[i] != '>')
        ++i;
    tag.nameEnd = i;
    for (;;) {
        i = SkipBlanks(text, i);
        if (i >= text.size())
            return std::nullopt;
        if (text[i] == '>') {
            tag.close = i;
            tag.end = i + 1;
            return tag;
        }
        if (text[i] == '/') {
            if (i + 1 < text.size() && text[i + 1] == '>') {
                tag.close = i;
                tag.end = i + 2;
                return tag;
            }
            // A lone '/' between attributes is skipped.
            ++i;
            continue;
        }
        TagAttribute attribute;
        attribute.begin = i;
        // A name may start with "=": only after its first byte does "=" end it.
        ++i;
        while (i < text.size() && !IsHtmlBlank(text[i]) && text[i] != '/' && text[i] != '>' &&
               text[i] != '=')
            ++i;
        // For a valueless attribute, all four offsets equal nameEnd and hasValue stays false.
        attribute.nameEnd = attribute.valueBegin = attribute.valueEnd = attribute.end = i;
        std::size_t j = SkipBlanks(text, i);
        // Blanks are allowed on both sides of '=', as in `a = "b"`.
        if (j < text.size() && text[j] == '=') {
            j = SkipBlanks(text, j + 1);
            if (j >= text.size())
                return std::nullopt;
            attribute.hasValue = true;
            if (text[j] == '"' || text[j] == '\'') {
                // A quoted value ends at the next quote of the same kind, and a '>' inside it does
                // not end the tag. An unclosed quote means no tag is read.
                const std::size_t closing = text.find(text[j], j + 1);
                if (closing == std::string_view::npos)
                    return std::nullopt;
                attribute.quote = text[j];
                attribute.valueBegin = j + 1;
                attribute.valueEnd = closing;
                attribute.end = closing + 1;
            } else {
                std::size_t k = j;
                // An unquoted value runs to a blank or '>', so in `<a href=x/>` the value is x/.
                while (k < text.size() && !IsHtmlBlank(text[k]) && text[k] != '>')
                    ++k;
                attribute.valueBegin = j;
                attribute.valueEnd = attribute.end = k;
            }
            i = attribute.end;
        }
        tag.attributes.push_back(attribute);
    }
}

std::optional<TagSpan> FindStartTagAround(std::string_view text, std::size_t caret) {
    if (text.empty())
        return std::nullopt;
    // Each "<" costs a read to the tag's end; a text full of stray ones must not make this
    // quadratic in the text's length.
    constexpr int kMostTries = 64;
    int tries = 0;
    // Scans backward, starting at the caret itself, or at the last byte when the caret is past the
    // end. Only '<' followed by a letter counts as a try.
    for (std::size_t p = std::min(caret, text.size() - 1) + 1; p-- > 0 && tries < kMostTries;) {
        if (text[p] != '<' || p + 1 >= text.size() || !IsAsciiLetter(text[p + 1]))
            continue;
        ++tries;
        // Caught inside the quoted value of a tag that does hold the caret, a complete tag
        // that ends before it does not stop the search.
        if (auto read = ReadStartTag(text.substr(p)); read && p + read->end > caret)
            return TagSpan{p, p + read->end};
    }
    return std::nullopt;
}

// Gives one value per row in row order, with an empty string for a row whose attribute the tag
// lacks.
std::vector<std::string> ValuesForRows(std::string_view tag, const StartTag& read,
                                       const std::vector<std::string>& rows) {
    std::vector<std::string> values;
    values.reserve(rows.size());
    for (const std::string& row : rows) {
        const TagAttribute* found = FindAttribute(tag, read, row);
        values.emplace_back(found ? AttributeValue(tag, *found) : std::string_view{});
    }
    return values;
}

std::string RewriteStartTag(std::string_view tag, const StartTag& read,
                            const std::vector<GridValue>& grid) {
    std::vector<Edit> edits;
    // New attributes go right after the last existing one, ahead of any '/' or '>', or right after
    // the name if there are none.
    const std::size_t addAt = read.attributes.empty() ? read.nameEnd : read.attributes.back().end;
    for (const GridValue& row : grid) {
        const TagAttribute* found = FindAttribute(tag, read, row.name);
        if (!found) {
            // A missing attribute is added only for a non-empty value and a non-blank name, and
            // the name is written untrimmed.
            if (!row.value.empty() && !WithoutTrailingBlanks(row.name).empty())
                edits.push_back({addAt, addAt, ' ' + row.name + '=' + Quoted(row.value, '"')});
            continue;
        }
        const TagAttribute& a = *found;
        // An unchanged value produces no edit, so the attribute keeps its quoting.
        if (row.value == AttributeValue(tag, a))
            continue;
        if (row.value.empty()) {
            // Removal also takes the blanks before the attribute, back to the name's end, so `
            // a="1"` leaves no double space.
            std::size_t from = a.begin;
            while (from > read.nameEnd && IsHtmlBlank(tag[from - 1]))
                --from;
            edits.push_back({from, a.end, {}});
        } else if (!a.hasValue) {
            // A valueless attribute gains `="value"` right after its name.
            edits.push_back({a.nameEnd, a.nameEnd, '=' + Quoted(row.value, '"')});
        } else if (a.quote == 0) {
            // An unquoted value stays unquoted when SafeUnquoted allows it; otherwise it becomes
            // double-quoted.
            edits.push_back({a.valueBegin, a.valueEnd,
                             SafeUnquoted(row.value) ? row.value : Quoted(row.value, '"')});
        } else if (QuoteFor(row.value, a.quote) == a.quote) {
            // The existing quote still works here, so only the text between the quotes is
            // replaced.
            edits.push_back({a.valueBegin, a.valueEnd, QuotedText(row.value, a.quote)});
        } else {
            // The value holds the existing quote but not the other, so the quotes are replaced
            // too; valueBegin - 1 is the opening quote. Example: 'a' set to it's becomes "it's".
            edits.push_back({a.valueBegin - 1, a.end, Quoted(row.value, a.quote)});
        }
    }
    // Edits are sorted by start so the tag is copied forward once. The stable sort keeps
    // insertions at addAt in grid order.
    std::stable_sort(edits.begin(), edits.end(),
                     [](const Edit& x, const Edit& y) { return x.begin < y.begin; });
    std::string written;
    std::size_t at = 0;
    // Copies the unchanged text up to each edit, writes the edit's text, and resumes after the
    // replaced span.
    for (const Edit& edit : edits) {
        written.append(tag.substr(at, edit.begin - at));
        written += edit.text;
        at = edit.end;
    }
    written.append(tag.substr(at));
    return written;
}

// Writes each non-empty value between double quotes exactly as given, attributes before events,
// with no reading of an existing tag.
std::string WriteNewTag(std::string_view name, const std::vector<GridValue>& attributes,
                        const std::vector<GridValue>& events, bool closeTag) {
    std::string tag = "<";
    tag += name;
    for (const auto* rows : {&attributes, &events})
        for (const GridValue& row : *rows) {
            if (row.value.empty())
                continue;
            tag += ' ';
            tag += row.name;
            tag += "=\"";
            tag += row.value;
            tag += '"';
        }
    tag += '>';
    if (closeTag) {
        tag += " </";
        tag += name;
        tag += '>';
    }
    return tag;
}

} // namespace webtrel::inspector
