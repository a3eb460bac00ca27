/*
 * Works out what a completion list at the caret should offer, then fills it. CompletionAt looks
 * back for the unfinished tag that holds the caret. It asks ZoneBefore whether that tag stands in
 * markup, a script or a style, and chooses the list from where WalkTag stopped. CompletionWords
 * fills that choice from the Vocabulary callbacks: it lower-cases names, drops attributes the tag
 * already has, sorts the words and removes repeats.
 */
#include "core/markup/completion_context.h"

#include "core/markup/html_chars.h"
#include "core/markup/tag_scan.h"

#include <algorithm>

namespace webtrel::markup {
namespace {

// Where the tag the caret is in begins: the last '<' within reach that opens a tag not
// closed before the caret (a '<' inside a value opens none).
std::optional<TagWalk> OpenTagAt(const MarkupText& text, size_t caret) {
    // Look-back is capped at kTagReach bytes before the caret, so the cost does not grow with the
    // page; near the start of the page the floor is 0.
    const size_t floor = caret > kTagReach ? caret - kTagReach : 0;
    size_t to = caret;
    while (const auto lt = text.findBack('<', floor, to)) {
        to = *lt;
        const Zone zone = text.zone(*lt);
        if (zone != Zone::Unknown && zone != Zone::Markup)
            continue;
        auto walk = WalkTag(text, *lt, caret);
        if (!walk)
            continue;
        // The nearest real tag decides. If it is closed before the caret, the caret lies between
        // tags, and older '<' marks are not tried.
        if (walk->tag.closed())
            return std::nullopt;
        return walk;
    }
    return std::nullopt;
}

} // namespace

CompletionContext CompletionAt(const MarkupText& text, size_t caret) {
    CompletionContext context;
    caret = std::min(caret, text.size());
    const auto walk = OpenTagAt(text, caret);
    if (!walk)
        return context;
    const Tag& tag = walk->tag;
    // The colouring of what comes before the tag says whether it is markup at all.
    const Zone zone = ZoneBefore(text, tag.begin);
    using At = TagWalk::At;
    // Inside a script or style, only an end tag's name gets a list, and that list names the block
    // itself.
    if (zone == Zone::Script || zone == Zone::Style) {
        // Only the block's own end tag can follow.
        if (tag.kind == TagKind::End && walk->at == At::Name) {
            context.kind = ListKind::ClosingTag;
            context.element = zone == Zone::Script ? "script" : "style";
            context.wordStart = walk->wordStart;
        }
        return context;
    }
    if (zone != Zone::Markup)
        return context;

    context.wordStart = walk->wordStart;
    if (tag.kind == TagKind::End && walk->at == At::Name) {
        // If no open element is found within reach, the kind stays Nothing, although wordStart has
        // already been set.
        if (auto open = InnermostOpen(text, tag.begin)) {
            context.kind = ListKind::ClosingTag;
            context.element = std::move(*open);
        }
        return context;
    }
    if (tag.kind != TagKind::Start)
        return context;
    switch (walk->at) {
    case At::Name:
        context.kind = ListKind::Elements;
        break;
    case At::Between:
        // Between attributes, a list appears only once a blank has been typed. For "<td |" the
        // word starts empty at the caret; right after a closing quote nothing is offered.
        if (caret == 0 || !IsHtmlBlank(text.at(caret - 1)))
            return context;
        context.wordStart = caret;
        [[fallthrough]];
    case At::AttributeName:
        context.kind = ListKind::Attributes;
        context.element = tag.name;
        context.present = walk->attributes;
        break;
    case At::QuotedValue:
        context.kind = ListKind::Values;
        context.element = tag.name;
        context.attribute = walk->attribute;
        break;
    // An unquoted value, or the point just after '=', gets no list.
    default:
        break;
    }
    return context;
}

std::vector<std::string> CompletionWords(const CompletionContext& context,
                                         const Vocabulary& vocabulary) {
    std::vector<std::string_view> source;
    switch (context.kind) {
    case ListKind::Elements:
        if (vocabulary.elements)
            source = vocabulary.elements();
        break;
    case ListKind::Attributes:
        if (vocabulary.attributes)
            source = vocabulary.attributes(context.element);
        break;
    case ListKind::Values:
        if (vocabulary.values)
            source = vocabulary.values(context.element, context.attribute);
        break;
    case ListKind::ClosingTag:
        // The element to close is returned as it is, with no lower-casing and no vocabulary
        // lookup.
        return {context.element};
    case ListKind::Nothing:
        break;
    }
    std::vector<std::string> words;
    words.reserve(source.size());
    for (const std::string_view word : source) {
        std::string lower(word);
        // Names are offered in lower case; values as the profile writes them.
        if (context.kind != ListKind::Values)
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
        // WalkTag has already lower-cased the tag's attribute names, so the comparison is made
        // after lowering: a vocabulary entry "ALIGN" is skipped when the tag has align.
        if (context.kind == ListKind::Attributes &&
            std::find(context.present.begin(), context.present.end(), lower) !=
                context.present.end())
            continue;
        words.push_back(std::move(lower));
    }
    std::sort(words.begin(), words.end());
    // Repeats created by lowering, such as "Align" and "align", collapse to one. Values keep their
    // case, so choices that differ only in case both stay.
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

} // namespace webtrel::markup
