#include "core/search/text_search.h"

#include <gtest/gtest.h>

#include <string>

namespace webtrel {
namespace {

constexpr size_t kNone = std::string_view::npos;

TEST(TextSearch, Cases) {
    struct Case {
        std::string_view text;
        size_t from;
        std::string_view needle;
        bool matchCase;
        size_t found;
    };
    const Case cases[] = {
        {"xx abc", 0, "ABC", false, 3},
        {"xx abc", 0, "ABC", true, kNone},
        {"xx ABC abc", 0, "abc", true, 7},
        {"abc abc", 1, "abc", false, 4}, // from a place after the first
        {"abc abc", 4, "abc", false, 4}, // starting right on it
        {"abc abc", 5, "abc", false, kNone},
        {"abc", 3, "c", false, kNone},
        {"abc", 4, "c", false, kNone}, // past the end
        {"abc", 0, "", false, kNone},
        {"", 0, "", true, kNone},
        {"", 0, "a", false, kNone},
        {"ab", 0, "abc", false, kNone},
        {"xyz", 0, "XYZ", false, 0},
        {"xyz", 0, "Z", false, 2}, // at the end
        {"a[b]", 0, "[B]", false, 1},
        {"@`[{", 0, "`", false, 1}, // not letters: no case
        {"@`[{", 0, "{", false, 3},
        {"Łódź", 0, "ŁÓDŹ", false, 0},
        {"Łódź", 0, "łódź", false, 0},
        {"Łódź", 0, "łódź", true, kNone},
        {"w ąę", 0, "ĄĘ", false, 2},
        {"w ąę", 0, "ĄĘ", true, kNone},
        {"PÓŁKA", 0, "ół", false, 1},
        {"żółw ŻÓŁW", 1, "żółw", false, 8},
        {"Straße", 0, "STRASSE", false, kNone}, // ß has only a two-letter upper form
        {"ΣΟΦΙΑ σοφια", 0, "σοφια", false, 0},
        {"ΣΟΦΟΣ", 0, "σοφος", false, 0}, // final sigma
        {"Жизнь", 0, "ЖИЗНЬ", false, 0},
        {"ЁЖ", 0, "ёж", false, 0},
        {"ÀÉÎÕÜ", 0, "àéîõü", false, 0},
        {"Ÿ ÿ", 0, "ÿ", false, 0},
        {"µ", 0, "μ", false, 0},                // micro sign and Greek mu
        {"ſ", 0, "s", false, kNone},            // a long s would change the match's length
        {"\xE2\x84\xAA", 0, "k", false, kNone}, // the Kelvin sign has three bytes
        {"ÅÆ", 0, "åæ", false, 0},
        {"ǅ", 0, "ǆ", false, 0},
        {"€ x", 0, "€ X", false, 0},
        {"日本語 テキスト", 0, "テキスト", false, 10},
        {"😀a", 0, "😀A", false, 0},
        {"a\xFF"
         "b",
         0,
         "\xFF"
         "B",
         false, 1}, // a stray byte equals only itself
        {"a\xFF"
         "b",
         0,
         "\xFE"
         "b",
         false, kNone},
        {"ó", 0, "\xB3", false, 1}, // equal bytes always match ...
        {"ó", 0, "\xC3", false, 0}, // ... also a cut sequence
        {"Ó", 0, "\xB3", false, kNone},
        {"x\r\ny", 0, "\r\nY", false, 1},
        {std::string_view("a\0b", 3), 0, std::string_view("\0B", 2), false, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindText(c.text, c.from, c.needle, c.matchCase), c.found)
            << testing::PrintToString(std::string(c.text)) << " from " << c.from << " for "
            << testing::PrintToString(std::string(c.needle)) << (c.matchCase ? " case" : "");
}

// A long text, so that the block scan meets matches at every place and near the text's end,
// with letters that differ in case from the needle's only in the bytes the scan looks at.
TEST(TextSearch, LongText) {
    const std::string line = "<p class=\"tekst\">Zażółć gęślą jaźń &nbsp; text</p>\r\n";
    std::string text;
    for (int k = 0; k < 200; ++k)
        text += line;
    for (const std::string_view needle :
         {"ZAŻÓŁĆ GĘŚLĄ", "Jaźń &NBSP;", "</P>\r\n<P", "ĘŚ", "TEXT</P>"}) {
        size_t from = 0, hits = 0;
        for (size_t at; (at = FindText(text, from, needle, false)) != kNone; from = at + 1) {
            ASSERT_EQ(at % line.size(), FindText(line + line, 0, needle, false)) << needle;
            ++hits;
        }
        EXPECT_GE(hits, 199u) << needle;
        EXPECT_EQ(FindText(text, 0, needle, true), kNone) << needle;
    }
    EXPECT_EQ(FindText(text, 0, "tekstu", false), kNone);
    EXPECT_EQ(FindText(text + "TEKSTU", 0, "tekstu", false), text.size());
    EXPECT_EQ(FindText(text + "TEKSTU", text.size() - 3, "tekstu", false), text.size());
}

} // namespace
} // namespace webtrel
