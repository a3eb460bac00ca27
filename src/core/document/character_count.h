#pragma once
// Characters of the editor's text as its status bar and screen readers count them: a valid
// UTF-8 sequence is one character, every other byte one of its own (the editor shows it as
// a block), and each byte of a line break one.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace webtrel {

// The same count over text that comes in pieces (the editor holds its text in two parts
// around a gap, and a file is read in blocks): a character may be split between pieces.
class CharacterCounter {
public:
    void feed(std::string_view piece);
    // The count so far, the bytes held back for the next piece counted as the end.
    uint64_t count() const { return count_ + pendingSize_; }
    // Whether a character starts where the pieces so far end, whatever follows.
    bool atCharacterStart() const { return pendingSize_ == 0; }

private:
    uint64_t count_ = 0;
    // The start of a sequence that the last piece cut off (a lead byte and up to two more).
    unsigned char pending_[3] = {};
    size_t pendingSize_ = 0;
};

uint64_t CountCharacters(std::string_view text);

// Whether a character of the text must start at `byte`, whatever comes before it: any byte
// but a continuation byte (0x80..0xBF) does.
inline bool StartsCharacter(unsigned char byte) {
    return (byte & 0xC0) != 0x80;
}

// The editor's text as it lies in memory: the part before its gap, then the part after.
struct SplitText {
    std::string_view front;
    std::string_view back;

    uint64_t size() const { return front.size() + back.size(); }
    unsigned char at(uint64_t i) const {
        return static_cast<unsigned char>(i < front.size() ? front[i] : back[i - front.size()]);
    }
    // Hands the bytes [from, to) to `counter`, in at most two pieces.
    void feed(CharacterCounter& counter, uint64_t from, uint64_t to) const;
};

// Characters before any position of a long text under editing, with no count from the
// start each time: the total follows every change, and the counts before some positions
// are kept (marks about a megabyte apart, and the last position asked about), so that a
// question counts only from the nearest. A change regroups bytes into characters only
// within a few bytes of it: a byte that is no continuation byte always starts a character.
//
// The index is told of each change before it lands, as the editor tells: it takes the change
// in once the text shows it landed, when next told or asked anything (an insertion's bytes
// are read then), and answers for the text as it was until then.
class CharacterIndex {
public:
    explicit CharacterIndex(uint64_t markSpacing = uint64_t(1) << 20) : spacing_(markSpacing) {}

    // Counts the whole text afresh.
    void reset(const SplitText& text);
    // Whether the counts hold for `text`: told of every change since reset() (the last one
    // may not have landed yet).
    bool holds(const SplitText& text) const {
        return valid_ && (text.size() == length_ || (pending_ && landed(text)));
    }
    // The text changed without the index being told; it must be reset.
    void invalidate() { valid_ = false; }

    void beforeInsert(const SplitText& text, uint64_t position, uint64_t length);
    void beforeDelete(const SplitText& text, uint64_t position, uint64_t length);

    // For a text that holds(): its characters, and those before `position`, which must start
    // a character (or be the end).
    uint64_t total(const SplitText& text);
    uint64_t charactersBefore(const SplitText& text, uint64_t position);

private:
    struct Mark {
        uint64_t position;
        uint64_t characters;
    };
    // A change told of: `bytes` inserted (or removed, when negative) regrouping the stretch
    // [from, to) of `characters` characters. A deletion's new count is known beforehand.
    struct Change {
        uint64_t from;
        uint64_t to;
        int64_t bytes;
        uint64_t characters;
        uint64_t charactersAfter;
    };
    bool landed(const SplitText& text) const {
        return text.size() == uint64_t(int64_t(length_) + pending_->bytes);
    }
    // Takes in the change told of once `text` shows it (counting an insertion's bytes).
    void settle(const SplitText& text);
    // Moves what lies past a change of `delta` bytes and `characters` characters that
    // regrouped [from, to); marks inside that stretch are dropped.
    void shift(uint64_t from, uint64_t to, int64_t delta, int64_t characters);

    uint64_t spacing_;
    std::vector<Mark> marks_; // by position, each at a character start
    Mark last_{0, 0};
    uint64_t total_ = 0;
    uint64_t length_ = 0;
    std::optional<Change> pending_;
    bool valid_ = false;
};

} // namespace webtrel
