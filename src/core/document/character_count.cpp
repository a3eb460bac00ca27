#include "core/document/character_count.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace webtrel {
namespace {

constexpr uint64_t kHighs = 0x8080808080808080ULL;

constexpr uint64_t kOnes = 0x0101010101010101ULL;

// The high bit set in each byte of w that equals b, exactly (no borrow into other bytes).
inline uint64_t bytesEqual(uint64_t w, unsigned char b) {
    const uint64_t x = w ^ (kOnes * b);
    return ~(((x & ~kHighs) + ~kHighs) | x | ~kHighs);
}

// How many bytes of w have their high bit set, for a w with no other bits.
inline uint64_t laneCount(uint64_t highs) {
    return ((highs >> 7) * kOnes) >> 56;
}

// The length a lead byte announces; 0 for a byte that starts no sequence.
inline size_t announced(unsigned char c) {
    if (c >= 0xC2 && c <= 0xDF)
        return 2;
    if (c >= 0xE0 && c <= 0xEF)
        return 3;
    if (c >= 0xF0 && c <= 0xF4)
        return 4;
    return 0;
}

// The bytes of the character at p (1 for a byte that is one alone), or 0 when the bytes
// end inside what may still become a valid sequence.
inline size_t characterLength(const unsigned char* p, const unsigned char* end) {
    const unsigned char c = *p;
    const size_t n = announced(c);
    if (n == 0)
        return 1;
    const size_t left = static_cast<size_t>(end - p);
    for (size_t k = 1; k < n; ++k) {
        if (k == left)
            return 0;
        if (!(p[k] >= 0x80 && p[k] <= 0xBF))
            return 1;
        if (k == 1 && ((c == 0xE0 && p[1] < 0xA0) || (c == 0xED && p[1] >= 0xA0) ||
                       (c == 0xF0 && p[1] < 0x90) || (c == 0xF4 && p[1] >= 0x90)))
            return 1; // overlong, surrogate or beyond U+10FFFF
    }
    return n;
}

} // namespace

void CharacterCounter::feed(std::string_view piece) {
    auto p = reinterpret_cast<const unsigned char*>(piece.data());
    const auto end = p + piece.size();
    if (pendingSize_ > 0) {
        // Finish the cut sequence with the first bytes of this piece.
        unsigned char joined[7];
        std::memcpy(joined, pending_, pendingSize_);
        const size_t take = std::min<size_t>(piece.size(), 4);
        std::memcpy(joined + pendingSize_, p, take);
        const size_t size = pendingSize_ + take;
        size_t i = 0;
        while (i < pendingSize_) {
            const size_t n = characterLength(joined + i, joined + size);
            if (n == 0) { // still cut: this piece was shorter than the rest of it
                pendingSize_ = size - i;
                std::memmove(pending_, joined + i, pendingSize_);
                return;
            }
            ++count_;
            i += n;
        }
        p += i - pendingSize_;
        pendingSize_ = 0;
    }
    // A two-byte lead that ended the last word, its continuation due in this word's first byte.
    bool leadOpen = false;
    for (;;) {
        if (end - p >= 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            const uint64_t highs = w & kHighs;
            if (highs == 0 && !leadOpen) {
                count_ += 8;
                p += 8;
                continue;
            }
            if constexpr (std::endian::native == std::endian::little) {
                // ASCII and two-byte letters (most text beyond ASCII outside Asia) eight at a
                // time: each continuation byte must follow a lead C2..DF, each such lead have one.
                const uint64_t bit6 = (w << 1) & kHighs, bit5 = (w << 2) & kHighs;
                const uint64_t continuations = highs & ~bit6;
                const uint64_t leads = highs & bit6 & ~bit5;
                const uint64_t due = (leads << 8) | (leadOpen ? 0x80 : 0);
                if ((highs & bit6 & bit5) == 0 && bytesEqual(w & ~kOnes, 0xC0) == 0 &&
                    continuations == due) {
                    count_ += 8 - laneCount(continuations);
                    leadOpen = (leads >> 63) != 0;
                    p += 8;
                    continue;
                }
                if (leadOpen) { // that lead is looked at again on its own
                    --p;
                    --count_;
                    leadOpen = false;
                    continue;
                }
                const int plain = std::countr_zero(highs) / 8; // straight to the first high byte
                count_ += uint64_t(plain);
                p += plain;
            }
        } else {
            if (leadOpen) {
                --p;
                --count_;
                leadOpen = false;
            }
            if (p == end)
                break;
        }
        const size_t n = characterLength(p, end);
        if (n == 0) {
            pendingSize_ = static_cast<size_t>(end - p);
            std::memcpy(pending_, p, pendingSize_);
            return;
        }
        ++count_;
        p += n;
    }
}

uint64_t CountCharacters(std::string_view text) {
    CharacterCounter counter;
    counter.feed(text);
    return counter.count();
}

void SplitText::feed(CharacterCounter& counter, uint64_t from, uint64_t to) const {
    const uint64_t split = front.size();
    if (from < split)
        counter.feed(front.substr(from, std::min(to, split) - from));
    if (to > split) {
        const uint64_t start = std::max(from, split);
        counter.feed(back.substr(start - split, to - start));
    }
}

namespace {

uint64_t countBetween(const SplitText& text, uint64_t from, uint64_t to) {
    CharacterCounter counter;
    text.feed(counter, from, to);
    return counter.count();
}

// The character start at or before `position` that no change at `position` can regroup
// across: the nearest byte before it that is no continuation byte, among the four that a
// sequence ending there could begin with; `position` itself when there is none.
uint64_t stableStartBefore(const SplitText& text, uint64_t position) {
    for (uint64_t back = 1; back <= 4 && back <= position; ++back)
        if (StartsCharacter(text.at(position - back)))
            return position - back;
    return position;
}

// The same after `position`: a lead byte before it takes at most three continuation bytes.
uint64_t stableStartFrom(const SplitText& text, uint64_t position) {
    const uint64_t limit = std::min(text.size(), position + 3);
    while (position < limit && !StartsCharacter(text.at(position)))
        ++position;
    return position;
}

// The start of the character that holds the byte at `position` (a program may put the
// caret inside one).
uint64_t characterStart(const SplitText& text, uint64_t position) {
    if (position == text.size() || StartsCharacter(text.at(position)))
        return position;
    for (uint64_t back = 1; back <= 3 && back <= position; ++back) {
        if (!StartsCharacter(text.at(position - back)))
            continue;
        unsigned char bytes[4] = {};
        const uint64_t from = position - back;
        const uint64_t size = std::min<uint64_t>(4, text.size() - from);
        for (uint64_t i = 0; i < size; ++i)
            bytes[i] = text.at(from + i);
        const size_t length = characterLength(bytes, bytes + size);
        return length > back ? from : position;
    }
    return position;
}

} // namespace

void CharacterIndex::reset(const SplitText& text) {
    marks_.clear();
    CharacterCounter counter;
    for (uint64_t at = 0; at < text.size(); at += spacing_) {
        if (at > 0 && counter.atCharacterStart())
            marks_.push_back({at, counter.count()});
        text.feed(counter, at, std::min(text.size(), at + spacing_));
    }
    total_ = counter.count();
    length_ = text.size();
    last_ = {0, 0};
    pending_.reset();
    valid_ = true;
}

void CharacterIndex::shift(uint64_t from, uint64_t to, int64_t delta, int64_t characters) {
    auto move = [&](Mark& mark) {
        mark.position = uint64_t(int64_t(mark.position) + delta);
        mark.characters = uint64_t(int64_t(mark.characters) + characters);
    };
    if (last_.position >= to)
        move(last_);
    auto first = std::upper_bound(marks_.begin(), marks_.end(), from,
                                  [](uint64_t p, const Mark& m) { return p < m.position; });
    auto kept = std::lower_bound(first, marks_.end(), to,
                                 [](const Mark& m, uint64_t p) { return m.position < p; });
    std::for_each(kept, marks_.end(), move);
    marks_.erase(first, kept);
    total_ = uint64_t(int64_t(total_) + characters);
    length_ = uint64_t(int64_t(length_) + delta);
}

void CharacterIndex::settle(const SplitText& text) {
    if (!pending_ || !landed(text))
        return;
    const Change change = *pending_;
    pending_.reset();
    const uint64_t after = change.bytes > 0
                               ? countBetween(text, change.from, change.to + uint64_t(change.bytes))
                               : change.charactersAfter;
    shift(change.from, change.to, change.bytes, int64_t(after) - int64_t(change.characters));
}

void CharacterIndex::beforeInsert(const SplitText& text, uint64_t position, uint64_t length) {
    settle(text);
    const uint64_t from = stableStartBefore(text, position);
    const uint64_t to = stableStartFrom(text, position);
    pending_ = Change{from, to, int64_t(length), countBetween(text, from, to), 0};
}

void CharacterIndex::beforeDelete(const SplitText& text, uint64_t position, uint64_t length) {
    settle(text);
    const uint64_t from = stableStartBefore(text, position);
    const uint64_t to = stableStartFrom(text, position + length);
    // The last position asked about may be among the bytes that go.
    if (last_.position > from && last_.position < to)
        last_ = {from, last_.characters - countBetween(text, from, last_.position)};
    CharacterCounter after;
    text.feed(after, from, position);
    text.feed(after, position + length, to);
    pending_ = Change{from, to, -int64_t(length), countBetween(text, from, to), after.count()};
}

uint64_t CharacterIndex::total(const SplitText& text) {
    settle(text);
    return total_;
}

uint64_t CharacterIndex::charactersBefore(const SplitText& text, uint64_t position) {
    settle(text);
    position = characterStart(text, std::min(position, text.size()));
    // The nearest known count: the start, the end, the last answer or a mark.
    Mark best{0, 0};
    auto consider = [&](const Mark& m) {
        const auto distance = [position](const Mark& k) {
            return k.position > position ? k.position - position : position - k.position;
        };
        if (distance(m) < distance(best))
            best = m;
    };
    consider({length_, total_});
    consider(last_);
    auto next = std::lower_bound(marks_.begin(), marks_.end(), position,
                                 [](const Mark& m, uint64_t p) { return m.position < p; });
    if (next != marks_.end())
        consider(*next);
    if (next != marks_.begin())
        consider(*(next - 1));
    const uint64_t characters = best.position <= position
                                    ? best.characters + countBetween(text, best.position, position)
                                    : best.characters - countBetween(text, position, best.position);
    // Kept only for a text with no change under way: a deletion told of may be about to take
    // this very position.
    if (!pending_ && (position == text.size() || StartsCharacter(text.at(position))))
        last_ = {position, characters};
    return characters;
}

} // namespace webtrel
