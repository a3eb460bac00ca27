#pragma once
#include "core/markup/markup_text.h"

namespace webtrel::markup {

// How far the scans look. A start tag longer than kTagReach is not read as one; an open
// element further back than kOpenReach is not offered; a partner further away than
// kPartnerReach is not shown. Each keeps a keystroke or caret move within one frame at
// any place of a large page.
constexpr size_t kTagReach = 8 << 10;
constexpr size_t kOpenReach = 256 << 10;
constexpr size_t kPartnerReach = 1 << 20;

// What the text just before `pos` is: the colouring's word where it has one, else the
// nearest mark within a bounded look-back that opens or closes a comment, script, style
// or PHP block.
Zone ZoneBefore(const MarkupText& text, size_t pos);

// The start or end tag before [floor, *pos), skipping comments, processing instructions,
// the content of scripts and styles, and whatever the colouring says is no markup. *pos
// moves to the tag's '<' (or to `floor` when there is none).
std::optional<Tag> PreviousTag(const MarkupText& text, size_t& pos, size_t floor);
// The start or end tag in [*pos, limit), skipping the same; *pos moves past it.
std::optional<Tag> NextTag(const MarkupText& text, size_t& pos, size_t limit);

// The innermost element left open before `pos` (lower case): void and self-closed
// elements never count, nor do elements whose end tag is left out and implied.
std::optional<std::string> InnermostOpen(const MarkupText& text, size_t pos,
                                         size_t reach = kOpenReach);

// The start or end tag the caret is in, or just after (or just before, when it is after
// none).
std::optional<Tag> TagAround(const MarkupText& text, size_t caret);
// The end tag of a start tag or the start tag of an end tag; nothing for void elements,
// unclosed elements and stray end tags.
std::optional<Tag> PartnerOf(const MarkupText& text, const Tag& tag, size_t reach = kPartnerReach);

} // namespace webtrel::markup
