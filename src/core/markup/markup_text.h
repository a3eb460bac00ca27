#pragma once
// core/markup: what the markup around the caret is, read with bounded look-back so that a
// keystroke costs the same anywhere in a large page.
#include "core/document/character_count.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace webtrel::markup {

// What the editor's colouring says a position is. Unknown where it has not coloured the
// position (yet): the text alone then decides, within the same bounds.
enum class Zone : unsigned char { Unknown, Markup, Value, Comment, Script, Style, Php };
using ZoneAt = std::function<Zone(size_t position)>;

// A page under editing as it lies (two pieces around the editor's gap), with the editor's
// colouring of the positions before `coloured` (all of them by default).
class MarkupText {
public:
    explicit MarkupText(SplitText text, ZoneAt zoneAt = {}, size_t coloured = size_t(-1))
        : text_(text), zoneAt_(std::move(zoneAt)),
          coloured_(zoneAt_ ? std::min(coloured, size_t(text.size())) : 0) {}
    explicit MarkupText(std::string_view text, ZoneAt zoneAt = {}, size_t coloured = size_t(-1))
        : MarkupText(SplitText{text, {}}, std::move(zoneAt), coloured) {}

    size_t size() const { return size_t(text_.size()); }
    char at(size_t i) const { return char(text_.at(i)); }
    Zone zone(size_t i) const { return i < coloured_ ? zoneAt_(i) : Zone::Unknown; }
    // Where the colouring ends: the text after it is read alone.
    size_t coloured() const { return coloured_; }
    bool startsWith(size_t i, std::string_view s) const;
    // Last `c` in [from, to), or nullopt.
    std::optional<size_t> findBack(char c, size_t from, size_t to) const;
    // First `s` in [from, to), or nullopt.
    std::optional<size_t> find(std::string_view s, size_t from, size_t to) const;

private:
    SplitText text_;
    ZoneAt zoneAt_;
    size_t coloured_;
};

// The elements that never have content or an end tag (br, img, input...).
bool IsVoidElement(std::string_view lowerName);

enum class TagKind { Start, End, Comment, Other };

// One tag as written from its '<'.
struct Tag {
    size_t begin = 0;
    size_t end = 0; // just past its '>'; 0 when it is not closed before the limit
    TagKind kind = TagKind::Other;
    std::string name; // lower case; empty for comments and declarations
    bool selfClosing = false;
    bool closed() const { return end != 0; }
};

// Where a tag stands at a position inside it.
struct TagWalk {
    enum class At { Name, Between, AttributeName, AfterEquals, QuotedValue, UnquotedValue };
    Tag tag;
    At at = At::Name;
    size_t wordStart = 0;                // of the name or value being written
    std::string attribute;               // the one whose name or value is being written
    std::vector<std::string> attributes; // written before it, lower case
};

// Reads the tag whose '<' is at `lt` up to `stop` (or its '>', whichever comes first;
// `stop` is also where the search for the end of a comment gives up). Nothing when the
// '<' opens no tag ("a < b"), or one left unfinished before the next '<'.
std::optional<TagWalk> WalkTag(const MarkupText& text, size_t lt, size_t stop);

} // namespace webtrel::markup
