/*
 * Checks ParseLineNumber, which reads text as a decimal or hexadecimal number within 32 bits, or
 * gives nothing.
 */
#include "core/search/go_to_line.h"

#include <gtest/gtest.h>

#include <string>

namespace webtrel {
namespace {

TEST(GoToLine, LineNumber) {
    struct Case {
        std::string_view text;
        std::optional<long long> value;
    };
    // Decimal takes an optional sign and must lie in -2147483648..2147483647. Hexadecimal is led
    // by "$", "0x" or "x" in either case and allows no sign. Its value must fit 32 bits, though
    // leading zeros may run longer, and it reads as two's complement, so $FFFFFFFF is -1 and
    // $80000000 is -2147483648. Only leading spaces are skipped, not tabs.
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
