#pragma once
// The elements offered by the inspector: their names in element box order and one
// object of each element class, kept for the whole run so that every element remembers
// its own values.
#include "core/inspector/element_base.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace webtrel::inspector {

inline constexpr std::size_t kElementCount = 91;

// The element box's list, index 0 first.
inline constexpr std::array<std::string_view, kElementCount> kElementNames = {
    "a",        "abbr",     "acronym",  "address",    "applet",   "area",     "b",      "base",
    "basefont", "bdo",      "big",      "blockquote", "body",     "br",       "button", "caption",
    "center",   "cite",     "code",     "col",        "colgroup", "dd",       "del",    "dfn",
    "dir",      "div",      "dl",       "dt",         "em",       "fieldset", "font",   "form",
    "frame",    "frameset", "h1",       "h2",         "h3",       "h4",       "h5",     "h6",
    "head",     "hr",       "html",     "i",          "iframe",   "img",      "input",  "ins",
    "isindex",  "kbd",      "label",    "legend",     "li",       "link",     "map",    "menu",
    "meta",     "noframes", "noscript", "object",     "ol",       "optgroup", "option", "p",
    "param",    "pre",      "q",        "s",          "samp",     "script",   "select", "small",
    "span",     "strike",   "strong",   "style",      "sub",      "sup",      "table",  "tbody",
    "td",       "textarea", "tfoot",    "th",         "thead",    "title",    "tr",     "tt",
    "u",        "ul",       "var"};

// Index in kElementNames of text, matched exactly but ignoring letter case ("TD" finds
// td); nullopt when text names no element.
std::optional<std::size_t> ElementIndex(std::string_view text);

// A new object of the element class of kElementNames[index].
std::unique_ptr<TD> CreateElement(std::size_t index);

class ElementCatalogue {
public:
    // Creates one object of each element class, in element box order.
    ElementCatalogue();
    ElementCatalogue(const ElementCatalogue&) = delete;
    ElementCatalogue& operator=(const ElementCatalogue&) = delete;

    TD& At(std::size_t index) { return *elements_.at(index); }

private:
    std::vector<std::unique_ptr<TD>> elements_;
};

} // namespace webtrel::inspector
