#pragma once
// Reading a start tag that is already in a page, and writing it back with only the changed
// attributes rewritten: whatever the user did not touch keeps its bytes.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace webtrel::inspector {

// Byte offsets from the tag's "<".
struct TagAttribute {
    std::size_t begin = 0; // first byte of the name
    std::size_t nameEnd = 0;
    std::size_t valueBegin = 0; // the value without its quotes; valueBegin == valueEnd ==
    std::size_t valueEnd = 0;   // nameEnd when the attribute has no "=" at all
    std::size_t end = 0;        // past the closing quote, the value, or the name
    char quote = 0;             // '"', '\'' or 0 (unquoted, or no value)
    bool hasValue = false;
};

struct StartTag {
    std::size_t nameEnd = 0; // the name runs from 1 to here
    std::vector<TagAttribute> attributes;
    std::size_t close = 0; // the "/>" or ">" that ends the tag
    std::size_t end = 0;   // past the ">"
};

// `text` starts at a "<" followed by a letter and holds the whole tag; nullopt when it does
// not (an end tag, a comment, a tag that is not closed within `text`).
std::optional<StartTag> ReadStartTag(std::string_view text);

inline std::string_view TagName(std::string_view tag, const StartTag& read) {
    return tag.substr(1, read.nameEnd - 1);
}
inline std::string_view AttributeName(std::string_view tag, const TagAttribute& a) {
    return tag.substr(a.begin, a.nameEnd - a.begin);
}
// As written, quotes removed, entities kept as text.
inline std::string_view AttributeValue(std::string_view tag, const TagAttribute& a) {
    return tag.substr(a.valueBegin, a.valueEnd - a.valueBegin);
}

// The start tag that holds `caret` (from its "<" up to, not including, the byte after its
// ">"), looking back no further than `text` reaches: [begin, end) in `text`.
struct TagSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
};
std::optional<TagSpan> FindStartTagAround(std::string_view text, std::size_t caret);

// A row of the inspector: the attribute's name as the grid shows it, and its value cell.
struct GridValue {
    std::string name;
    std::string value;
};

// The grid's value cells for `rows` (names matched ignoring case and trailing blanks): the
// value of the first attribute of that name, or "" where the tag has none.
std::vector<std::string> ValuesForRows(std::string_view tag, const StartTag& read,
                                       const std::vector<std::string>& rows);

// The tag with the grid's values: an attribute whose value is unchanged keeps its bytes,
// a changed one gets the new value in its own quotes (others where the value holds them),
// an emptied one goes with the blanks before it, and a filled row the tag lacks is added
// after its last attribute. Attributes no row names stay as they are.
std::string RewriteStartTag(std::string_view tag, const StartTag& read,
                            const std::vector<GridValue>& grid);

// A new tag from the grids, by the inspector's one rule for both profiles: "<" and the name,
// then ` name="value"` for each row with a value, attributes before events, in row order,
// unescaped; ">"; with `closeTag`, a blank and the end tag.
std::string WriteNewTag(std::string_view name, const std::vector<GridValue>& attributes,
                        const std::vector<GridValue>& events, bool closeTag);

} // namespace webtrel::inspector
