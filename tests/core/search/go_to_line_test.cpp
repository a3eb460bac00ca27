#include "core/search/go_to_line.h"

#include <gtest/gtest.h>

#include <string>

namespace webtrel {
namespace {

TEST(GoToLine, EndOfLine) {
    struct Case {
        std::string_view text;
        long long line;
        std::optional<size_t> offset;
    };
    const Case cases[] = {
        {"ab\r\ncd\r\nef", 1, 2},
        {"ab\r\ncd\r\nef", 2, 6},
        {"ab\r\ncd\r\nef", 3, std::nullopt}, // the last line has no break after it
        {"ab\r\ncd\r\nef\r\n", 3, 10},
        {"ab\r\ncd\r\nef", 0, 0},
        {"ab\r\ncd\r\nef", -5, 0},
        {"", 0, 0},
        {"", 1, std::nullopt},
        {"\r\nab\r\n", 1, 0}, // an empty first line ends at the very start
        {"\r\nab\r\n", 2, 4},
        {"\n\n\n", 3, 2},
        {"ab\ncd\nef", 2, 5},
        {"ab\rcd\ref", 2, 5},
        {"a\r\nb\nc\rd\r\r\ne\n\rf", 4, 8},  // CR LF, LF, CR, then CR, CR LF ...
        {"a\r\nb\nc\rd\r\r\ne\n\rf", 5, 9},  // ... the CR LF after a lone CR
        {"a\r\nb\nc\rd\r\r\ne\n\rf", 7, 13}, // LF then CR: two breaks
        {"a\r\nb\nc\rd\r\r\ne\n\rf", 8, std::nullopt},
        {"ab\r\ncd", 1'000'000'000'000LL, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LineEndOffset(c.text, c.line), c.offset)
            << testing::PrintToString(std::string(c.text)) << " line " << c.line;
}

// Long texts go through the block scan: breaks at every place in a block, and a CR LF split
// across two blocks counted once.
TEST(GoToLine, LongTexts) {
    for (const std::string_view line :
         {"x\r\n", "xy\n", "abcdefghijklmno\r", "abcdefghijklmn\r\n"}) {
        std::string text;
        for (int k = 0; k < 100; ++k)
            text += line;
        for (long long n = 1; n <= 100; ++n)
            ASSERT_EQ(LineEndOffset(text, n),
                      size_t(n) * line.size() - (line.ends_with("\r\n") ? 2 : 1))
                << line << " " << n;
        EXPECT_EQ(LineEndOffset(text, 101), std::nullopt);
    }
}

TEST(GoToLine, LineNumber) {
    struct Case {
        std::string_view text;
        std::optional<long long> value;
    };
    const Case cases[] = {
        {"12", 12},
        {"+12", 12},
        {"-12", -12},
        {"0", 0},
        {"-0", 0},
        {"007", 7},
        {"  5", 5},           // leading blanks are skipped ...
        {"5 ", std::nullopt}, // ... trailing ones are not
        {" ", std::nullopt},
        {"", std::nullopt},
        {"x", std::nullopt},
        {"1x", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"- 5", std::nullopt},
        {"\t5", std::nullopt},
        {"1.5", std::nullopt},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"-2147483648", -2147483648LL},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"$1F", 31},
        {"0x1f", 31},
        {"0X1F", 31},
        {"x1F", 31},
        {"XaB", 171},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"$G", std::nullopt},
        {"$7FFFFFFF", 2147483647},
        {"$FFFFFFFF", -1}, // all 32 bits
        {"$80000000", -2147483648LL},
        {"$100000000", std::nullopt},
        {"$00000000001", 1},
        {"-$1", std::nullopt}, // no sign before a hexadecimal number
        {"-0x1", std::nullopt},
        {"00x1", std::nullopt},
        {"  $10", 16},
        {"\xD9\xA3", std::nullopt}, // a digit of another script
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseLineNumber(c.text), c.value) << '"' << c.text << '"';
}

} // namespace
} // namespace webtrel
