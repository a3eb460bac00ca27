#include "core/document/character_count.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace webtrel {
namespace {

const std::pair<std::string, uint64_t> kCases[] = {
    {"", 0},
    {"plain ascii, long enough for whole words\r\n", 42},
    {"zażółć\r\n", 8},
    {"😀€", 2},
    {"\xEF\xBF\xBE", 1},              // a non-character is still one sequence
    {"\x80\xBF", 2},                  // continuation bytes alone
    {"\xC5", 1},                      // a lead cut off at the end
    {"\xE2\x82", 2},                  // so is one with a continuation
    {"\xE2\x82x", 3},                 // and one that ASCII ends
    {"\xC0\xAF\xED\xA0\x80", 5},      // overlong and surrogate: every byte alone
    {"\xF4\x90\x80\x80\xF0\x8F", 6},  // beyond U+10FFFF, overlong four-byte lead
    {"\xC5\xB9\xB9\xB9 \xF5\xFF", 6}, // valid pair, then strays
    {"12345678\xC5\xB9"
     "12345678",
     17},
};

TEST(CharacterCount, ValidSequencesCountOnceAndEveryOtherByteAlone) {
    for (const auto& [text, count] : kCases)
        EXPECT_EQ(CountCharacters(text), count) << text;
}

// The editor's text comes in two parts split anywhere, a file in blocks of any size.
TEST(CharacterCount, PiecesCountAsTheWhole) {
    for (const auto& [text, count] : kCases) {
        for (size_t cut = 0; cut <= text.size(); ++cut) {
            CharacterCounter counter;
            counter.feed(std::string_view(text).substr(0, cut));
            counter.feed(std::string_view(text).substr(cut));
            EXPECT_EQ(counter.count(), count) << text << " cut at " << cut;
        }
        for (size_t step = 1; step <= 3; ++step) {
            CharacterCounter counter;
            for (size_t at = 0; at < text.size(); at += step)
                counter.feed(std::string_view(text).substr(at, step));
            EXPECT_EQ(counter.count(), count) << text << " step " << step;
        }
    }
}

// The rule read a byte at a time, for text made of ASCII, letters of every length and
// stray bytes in any order (the word-at-a-time paths must agree with it).
uint64_t countOneByOne(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    uint64_t count = 0;
    for (size_t i = 0; i < size; ++count) {
        const unsigned char c = p[i];
        const size_t n = c >= 0xC2 && c <= 0xDF   ? 2
                         : c >= 0xE0 && c <= 0xEF ? 3
                         : c >= 0xF0 && c <= 0xF4 ? 4
                                                  : 1;
        bool valid = n > 1 && i + n <= size;
        for (size_t k = 1; valid && k < n; ++k)
            valid = (p[i + k] & 0xC0) == 0x80;
        if (valid && n >= 3) {
            const unsigned char d = p[i + 1];
            valid = !(c == 0xE0 && d < 0xA0) && !(c == 0xED && d >= 0xA0) &&
                    !(c == 0xF0 && d < 0x90) && !(c == 0xF4 && d >= 0x90);
        }
        i += valid ? n : 1;
    }
    return count;
}

TEST(CharacterCount, MixedTextAgreesWithTheRuleByteByByte) {
    const std::string parts[] = {"a",        "<p>",      "ż",        "ó",    "€",
                                 "😀",        "\r\n",     "\xC5",     "\xB9", "\xC0",
                                 "\xE2\x82", "\xED\xA0", "\xF4\x90", "\xFF"};
    std::mt19937 random(7);
    for (int round = 0; round < 400; ++round) {
        std::string text;
        const int length = int(random() % 40);
        for (int i = 0; i < length; ++i)
            text += parts[random() % std::size(parts)];
        const uint64_t expected = countOneByOne(text);
        ASSERT_EQ(CountCharacters(text), expected) << text;
        const size_t cut = text.empty() ? 0 : random() % text.size();
        CharacterCounter counter;
        counter.feed(std::string_view(text).substr(0, cut));
        counter.feed(std::string_view(text).substr(cut));
        ASSERT_EQ(counter.count(), expected) << text << " cut at " << cut;
    }
}

SplitText splitAt(const std::string& text, size_t gap) {
    return {std::string_view(text).substr(0, gap), std::string_view(text).substr(gap)};
}

// Edits told to the index as the editor tells them, with the text split at some gap, must
// leave it answering what counting from the start answers; marks a few bytes apart make
// edits land on and next to them.
TEST(CharacterIndex, FollowsEditsAsACountFromTheStart) {
    const std::string parts[] = {"ab",   "ż",    "€",    "😀",    "\r\n", "\xC5",    "\xB9",
                                 "\x82", "\xE2", "\xF0", "\x9F", "x",    "\xE2\x82"};
    std::mt19937 random(11);
    auto piece = [&] {
        std::string s;
        for (int i = int(random() % 4); i >= 0; --i)
            s += parts[random() % std::size(parts)];
        return s;
    };
    for (int round = 0; round < 40; ++round) {
        std::string text;
        for (int i = 0; i < 40; ++i)
            text += piece();
        // Marks everywhere, or none at all so that the last answer is what the next starts
        // from.
        CharacterIndex index(round % 2 ? 1 + random() % 5 : uint64_t(1) << 20);
        index.reset(splitAt(text, random() % (text.size() + 1)));
        for (int edit = 0; edit < 60; ++edit) {
            const SplitText now = splitAt(text, random() % (text.size() + 1));
            ASSERT_TRUE(index.holds(now));
            const size_t at = random() % (text.size() + 1);
            const uint64_t before = CountCharacters(text);
            if (random() % 2 || text.empty()) {
                const std::string inserted = piece();
                index.beforeInsert(now, at, inserted.size());
                // Asked while told, before the change lands: the text as it still is.
                ASSERT_EQ(index.total(now), before);
                text.insert(at, inserted);
            } else {
                const size_t length = std::min<size_t>(1 + random() % 6, text.size() - at);
                index.beforeDelete(now, at, length);
                ASSERT_EQ(index.total(now), before);
                size_t start = at;
                while (start < text.size() &&
                       !StartsCharacter(static_cast<unsigned char>(text[start])))
                    ++start;
                ASSERT_EQ(index.charactersBefore(now, start),
                          CountCharacters(std::string_view(text).substr(0, start)));
                text.erase(at, length);
            }
            const SplitText after = splitAt(text, random() % (text.size() + 1));
            ASSERT_TRUE(index.holds(after));
            if (random() % 3 == 0)
                continue; // the next edit is told before anything is asked
            ASSERT_EQ(index.total(after), CountCharacters(text)) << text;
            // Asked where a character starts, as the caret always is: at the edit or anywhere.
            size_t caret = random() % 2 ? std::min(at, text.size()) : random() % (text.size() + 1);
            while (caret < text.size() && !StartsCharacter(static_cast<unsigned char>(text[caret])))
                ++caret;
            ASSERT_EQ(index.charactersBefore(after, caret),
                      CountCharacters(std::string_view(text).substr(0, caret)))
                << text << " at " << caret;
        }
    }
}

TEST(CharacterIndex, CountsFromTheNearestMarkInALongText) {
    std::string text;
    while (text.size() < 5 << 20)
        text += "<p>zażółć gęślą jaźń 😀</p>\r\n";
    CharacterIndex index;
    index.reset(splitAt(text, text.size() / 3));
    const SplitText split = splitAt(text, 1000);
    for (const size_t at : {size_t(0), text.size() / 2 + 1, text.size() - 7, size_t(12345)}) {
        size_t start = at;
        while (!StartsCharacter(static_cast<unsigned char>(text[start])))
            ++start;
        EXPECT_EQ(index.charactersBefore(split, start),
                  CountCharacters(std::string_view(text).substr(0, start)));
    }
    // An edit in the middle moves what comes after it.
    index.beforeInsert(split, 200, 4);
    text.insert(200, "ąę");
    const SplitText edited = splitAt(text, 5);
    EXPECT_EQ(index.charactersBefore(edited, text.size() - 3),
              CountCharacters(std::string_view(text).substr(0, text.size() - 3)));
    EXPECT_EQ(index.total(edited), CountCharacters(text));
}

} // namespace
} // namespace webtrel
