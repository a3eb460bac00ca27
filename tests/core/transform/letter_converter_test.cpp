#include "core/transform/letter_converter.h"

#include <gtest/gtest.h>

namespace webtrel {
namespace {

struct Case {
    const char* input;
    bool back;
    const char* expected;
};

TEST(ConvertPolishLetters, Table) {
    const Case cases[] = {
        // z a ż ó ł ć: only ó changes when written.
        {"za\xBF\xF3\xB3\xE6", false, "za\xBF&oacute;\xB3\xE6"},
        {"\xB9\x8C", false, "\xB1\xA6"},         // ą Ś
        {"\xF3\xD3", false, "&oacute;&Oacute;"}, // ó Ó
        {"\x9C\x9F\xA5\x8F", false, "\xB6\xBC\xA1\xAC"},
        {"&oacute;", false, "&oacute;"}, // a typed entity is written as it is
        {"&oacute;x&Oacute;", true, "\xF3x\xD3"},
        {"&OACUTE; &oacute &#243;", true, "&OACUTE; &oacute &#243;"},
        {"\xB1\xB6\xBC\xA1\xA6\xAC", true, "\xB9\x9C\x9F\xA5\x8C\x8F"},
        {"\xB9", true, "\xB9"}, // editing-form bytes are left alone
        {"", false, ""},
        {"", true, ""},
        {"a\r\nb\0c", false, "a\r\nb"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvertPolishLetters(c.input, c.back), c.expected) << c.input << " " << c.back;
}

// The row-by-row find-and-replace the program is defined by, kept here as the oracle
// for the one-pass version.
std::string rowByRow(std::string text, bool back) {
    const std::pair<std::string, std::string> rows[] = {
        {"\xB9", "\xB1"}, {"\xF3", "&oacute;"}, {"\x9C", "\xB6"}, {"\x9F", "\xBC"},
        {"\xA5", "\xA1"}, {"\xD3", "&Oacute;"}, {"\x8C", "\xA6"}, {"\x8F", "\xAC"},
    };
    for (const auto& [editing, stored] : rows) {
        const std::string& from = back ? stored : editing;
        const std::string& to = back ? editing : stored;
        for (size_t i; (i = text.find(from)) != std::string::npos;)
            text.replace(i, from.size(), to);
    }
    return text;
}

TEST(ConvertPolishLetters, MatchesRowByRowOnAllBytesAndEntities) {
    std::string all;
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<char>(i));
    all += "&oacute;&Oacute;&&oacute;&oacute&Oacute;;";
    for (const bool back : {false, true})
        EXPECT_EQ(ConvertPolishLetters(all, back), rowByRow(all, back));
}

} // namespace
} // namespace webtrel
