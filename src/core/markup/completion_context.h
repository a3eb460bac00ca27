#pragma once
#include "core/markup/markup_text.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace webtrel::markup {

// What a list offered at the caret would hold.
enum class ListKind { Nothing, Elements, Attributes, Values, ClosingTag };

struct CompletionContext {
    ListKind kind = ListKind::Nothing;
    size_t wordStart = 0;             // a choice replaces [wordStart, caret)
    std::string element;              // whose attributes or values, or the one to close
    std::string attribute;            // whose values
    std::vector<std::string> present; // attributes the tag already has
};

// The context at `caret`, looking back no further than the tag the caret is in (and, after
// "</", than the open elements' reach). Nothing inside comments, scripts, styles and PHP.
CompletionContext CompletionAt(const MarkupText& text, size_t caret);

// The names a profile knows; empty lists where it knows none.
struct Vocabulary {
    std::function<std::vector<std::string_view>()> elements;
    std::function<std::vector<std::string_view>(std::string_view element)> attributes;
    std::function<std::vector<std::string_view>(std::string_view element,
                                                std::string_view attribute)>
        values;
};

// The words of the list for `context`, in lower case, sorted and once each; the
// attributes the tag already has are left out. Empty when there is nothing to offer.
std::vector<std::string> CompletionWords(const CompletionContext& context,
                                         const Vocabulary& vocabulary);

} // namespace webtrel::markup
