#include "core/markup/tag_scan.h"

#include <algorithm>

namespace webtrel::markup {
namespace {

bool IsRawText(std::string_view name) {
    return name == "script" || name == "style";
}

bool InMarkup(const MarkupText& text, size_t i) {
    const Zone zone = text.zone(i);
    return zone == Zone::Unknown || zone == Zone::Markup;
}

// Last `s` starting in [floor, to).
std::optional<size_t> FindBack(const MarkupText& text, std::string_view s, size_t floor,
                               size_t to) {
    while (const auto hit = text.findBack(s[0], floor, to)) {
        if (text.startsWith(*hit, s))
            return hit;
        to = *hit;
    }
    return std::nullopt;
}

bool Opens(const Tag& tag) {
    return tag.kind == TagKind::Start && !tag.selfClosing && !IsVoidElement(tag.name);
}

// Drops the innermost `name` and what was opened inside it; false when none is open.
bool CloseIn(std::vector<std::string>& open, const std::string& name) {
    const auto it = std::find(open.rbegin(), open.rend(), name);
    if (it == open.rend())
        return false;
    open.erase(std::prev(it.base()), open.end());
    return true;
}

// How far back the text alone is read for a comment, script, style or PHP block the caret
// may be in, where the colouring has not reached.
constexpr size_t kZoneReach = 64 << 10;

// The nearest mark before `pos` that opens or closes a block decides.
Zone TextZoneBefore(const MarkupText& text, size_t pos) {
    // Back to where the colouring ends at most: from there on it knows.
    const size_t floor = std::max(pos > kZoneReach ? pos - kZoneReach : 0, text.coloured());
    for (size_t i = pos; i > floor;) {
        --i;
        const char c = text.at(i);
        if (c == '>') {
            if (i >= 1 && (text.at(i - 1) == '?' ||
                           (i >= 2 && text.at(i - 1) == '-' && text.at(i - 2) == '-')))
                return Zone::Markup;
            continue;
        }
        if (c != '<')
            continue;
        if (text.startsWith(i, "<!--"))
            return Zone::Comment;
        if (text.startsWith(i, "<?"))
            return Zone::Php;
        if (text.startsWith(i, "</script") || text.startsWith(i, "</style"))
            return Zone::Markup;
        for (const auto& [open, zone] :
             {std::pair{"<script", Zone::Script}, std::pair{"<style", Zone::Style}})
            if (text.startsWith(i, open)) {
                const auto walk = WalkTag(text, i, pos);
                return walk && walk->tag.closed() ? zone : Zone::Markup;
            }
    }
    if (floor > 0 && floor == text.coloured()) {
        const Zone zone = text.zone(floor - 1);
        return zone == Zone::Value ? Zone::Markup : zone;
    }
    return Zone::Markup;
}

} // namespace

Zone ZoneBefore(const MarkupText& text, size_t pos) {
    Zone zone = pos > 0 ? text.zone(pos - 1) : Zone::Markup;
    if (zone == Zone::Unknown)
        zone = TextZoneBefore(text, pos);
    if (zone != Zone::Markup)
        return zone;
    // The colouring does not tell a style sheet from text; a style element holds no tag,
    // so its start tag is the nearest one.
    const size_t floor = pos > kZoneReach ? pos - kZoneReach : 0;
    if (const auto lt = text.findBack('<', floor, pos); lt && text.startsWith(*lt, "<style")) {
        const auto walk = WalkTag(text, *lt, pos);
        if (walk && walk->tag.closed() && walk->tag.name == "style")
            return Zone::Style;
    }
    return zone;
}

std::optional<Tag> PreviousTag(const MarkupText& text, size_t& pos, size_t floor) {
    const size_t start = pos;
    for (size_t i = pos; i > floor;) {
        --i;
        const char c = text.at(i);
        if (c == '>' && i >= floor + 2) {
            std::optional<size_t> open;
            if (text.at(i - 1) == '-' && text.at(i - 2) == '-')
                open = FindBack(text, "<!--", floor, i - 1);
            else if (text.at(i - 1) == '?')
                open = FindBack(text, "<?", floor, i - 1);
            else
                continue;
            if (!open)
                break;
            i = *open;
            continue;
        }
        if (c != '<' || !InMarkup(text, i))
            continue;
        const auto walk = WalkTag(text, i, std::min(start, i + kTagReach));
        if (!walk || !walk->tag.closed() ||
            (walk->tag.kind != TagKind::Start && walk->tag.kind != TagKind::End))
            continue;
        if (walk->tag.kind == TagKind::End && IsRawText(walk->tag.name)) {
            // A script's text may hold anything that looks like a tag.
            const auto open = FindBack(text, "<" + walk->tag.name, floor, i);
            if (!open)
                break;
            i = *open;
            pos = i;
            Tag tag = walk->tag;
            tag.kind = TagKind::Other; // the pair taken together, which opens nothing
            return tag;
        }
        pos = i;
        return walk->tag;
    }
    pos = floor;
    return std::nullopt;
}

std::optional<Tag> NextTag(const MarkupText& text, size_t& pos, size_t limit) {
    limit = std::min(limit, text.size());
    while (const auto lt = text.find("<", pos, limit)) {
        pos = *lt + 1;
        if (!InMarkup(text, *lt))
            continue;
        // A comment or processing instruction may be long; a tag is not.
        const bool special =
            *lt + 1 < limit && (text.at(*lt + 1) == '!' || text.at(*lt + 1) == '?');
        const auto walk = WalkTag(text, *lt, special ? limit : std::min(limit, *lt + kTagReach));
        if (!walk)
            continue;
        const Tag& tag = walk->tag;
        if (tag.kind == TagKind::Comment || tag.kind == TagKind::Other) {
            if (!tag.closed())
                break; // runs past the reach
            pos = tag.end;
            continue;
        }
        if (!tag.closed())
            continue;
        pos = tag.end;
        if (tag.kind == TagKind::Start && !tag.selfClosing && IsRawText(tag.name)) {
            const auto close = text.find("</" + tag.name, pos, limit);
            if (!close)
                break;
            pos = *close;
        }
        return tag;
    }
    pos = limit;
    return std::nullopt;
}

std::optional<std::string> InnermostOpen(const MarkupText& text, size_t pos, size_t reach) {
    const size_t floor = pos > reach ? pos - reach : 0;
    std::vector<std::string> closed;
    while (const auto tag = PreviousTag(text, pos, floor)) {
        // A start tag left open inside an element that is closed was closed with it.
        if (tag->kind == TagKind::End)
            closed.push_back(tag->name);
        else if (Opens(*tag) && !CloseIn(closed, tag->name) && closed.empty())
            return tag->name;
    }
    return std::nullopt;
}

std::optional<Tag> TagAround(const MarkupText& text, size_t caret) {
    caret = std::min(caret, text.size());
    const size_t floor = caret > kTagReach ? caret - kTagReach : 0;
    auto usable = [&](size_t lt) -> std::optional<Tag> {
        if (!InMarkup(text, lt))
            return std::nullopt;
        const auto walk = WalkTag(text, lt, std::min(text.size(), lt + kTagReach));
        if (!walk || !walk->tag.closed() ||
            (walk->tag.kind != TagKind::Start && walk->tag.kind != TagKind::End))
            return std::nullopt;
        // A block's own end tag is the only tag inside it.
        const Zone zone = ZoneBefore(text, lt);
        const bool ownEnd = walk->tag.kind == TagKind::End &&
                            ((zone == Zone::Script && walk->tag.name == "script") ||
                             (zone == Zone::Style && walk->tag.name == "style"));
        if (zone != Zone::Markup && !ownEnd)
            return std::nullopt;
        return walk->tag;
    };
    if (const auto lt = text.findBack('<', floor, caret))
        if (auto tag = usable(*lt); tag && caret <= tag->end)
            return tag;
    if (caret < text.size() && text.at(caret) == '<')
        return usable(caret);
    return std::nullopt;
}

std::optional<Tag> PartnerOf(const MarkupText& text, const Tag& tag, size_t reach) {
    std::vector<std::string> open;
    if (tag.kind == TagKind::Start) {
        if (!Opens(tag) || IsRawText(tag.name)) {
            if (!IsRawText(tag.name) || tag.selfClosing)
                return std::nullopt;
            // Nothing inside a script or style is a tag: its end is the first end tag.
            const auto close = text.find("</" + tag.name, tag.end, tag.end + reach);
            if (!close)
                return std::nullopt;
            size_t pos = *close;
            return NextTag(text, pos, *close + kTagReach);
        }
        size_t pos = tag.end;
        const size_t limit = tag.end + reach;
        while (const auto next = NextTag(text, pos, limit)) {
            if (Opens(*next))
                open.push_back(next->name);
            else if (next->kind == TagKind::End && !CloseIn(open, next->name))
                return next->name == tag.name ? next : std::nullopt;
        }
        return std::nullopt;
    }
    if (tag.kind != TagKind::End)
        return std::nullopt;
    size_t pos = tag.begin;
    const size_t floor = pos > reach ? pos - reach : 0;
    if (IsRawText(tag.name)) {
        const auto start = FindBack(text, "<" + tag.name, floor, pos);
        if (!start)
            return std::nullopt;
        const auto walk = WalkTag(text, *start, std::min(pos, *start + kTagReach));
        return walk && walk->tag.closed() && walk->tag.name == tag.name
                   ? std::optional<Tag>(walk->tag)
                   : std::nullopt;
    }
    while (const auto previous = PreviousTag(text, pos, floor)) {
        if (previous->kind == TagKind::End)
            open.push_back(previous->name);
        else if (Opens(*previous) && !CloseIn(open, previous->name) && previous->name == tag.name)
            return previous;
    }
    return std::nullopt;
}

} // namespace webtrel::markup
