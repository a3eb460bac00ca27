#include "core/transform/compressor.h"

#include <gtest/gtest.h>

#include <string>

namespace webtrel {
namespace {

TEST(Compressor, Cases) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},
        {"a  b", "a b"},
        {"a     b", "a b"},
        {"a  ", "a "},
        {"  ", " "},
        {"one\r\ntwo", "onetwo"},
        {"one \r\ntwo", "one two"},
        {"one\r\n    two", "one two"},
        {"one\ntwo\rthree", "onetwothree"},
        {"a\tb", "ab"},
        {"a \tb", "a b"}, // the blank before a tab is not before a blank
        {"a\t b", "a b"},
        {"x<!-- note -->y", "xy"},
        {"<!--[if IE]><p>old</p><![endif]-->z", "z"},
        {"<!-->", ""},
        {"<!--->", ""},
        {"<!---->", ""},
        {"a<!-->b", "ab"},
        {"a-->b", "ab"}, // a closing marker outside a comment goes alone
        {"a--->b", "a-b"},
        {"a<!-- never closed", "a"},
        {"a<!--", "a"},
        {"<!-", "<!-"},
        {"<!x", "<!x"},
        {"a--b", "a--b"},
        {"a-->", "a"},
        {"--", "--"},
        {"<!-- a --> <!-- b -->", " "},
        {"<!-- one --><!-- two -->x", "x"},
        {"<!-- <!-- nested --> after -->", " after "}, // the first "-->" ends it
        {"<script>if (a<!--b) x--;</script>", "<script>if (a"},
        {"<p title=\"a  <!-- b -->\">", "<p title=\"a \">"},
        {"<?php $a  =  1; // --> ?>", "<?php $a = 1; //  ?>"},
        {" <!-- x --> ", "  "}, // blanks around a comment both stay
        {"Zażółć  gęślą\r\njaźń", "Zażółć gęśląjaźń"},
        {"\xFF\xC5  \r\n\x80", "\xFF\xC5 \x80"}, // stray bytes are copied as they are
        {"a\v\fb", "a\v\fb"},
        {std::string_view("a\0  b", 5), std::string_view("a\0 b", 4)},
    };
    for (const auto& [text, compressed] : cases)
        EXPECT_EQ(CompressHtml(text), compressed) << testing::PrintToString(std::string(text));
}

// Each case again at every place of a long line of letters, so that the markers stand at all
// places of the blocks the scan reads, and across their edges.
TEST(Compressor, MarkersAtEveryPlace) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"  ", " "},  {"\r\n", ""},  {"\t", ""},     {"<!-- c -->", ""},
        {"-->", ""},  {"<!-->", ""}, {"<!--->", ""}, {"<!-", "<!-"},
        {"--", "--"}, {"<!", "<!"},  {"- -", "- -"}, {"---->", "--"},
    };
    const std::string letters(40, 'q');
    for (const auto& [marker, kept] : cases)
        for (size_t at = 0; at <= letters.size(); ++at) {
            const std::string text =
                letters.substr(0, at) + std::string(marker) + letters.substr(at);
            const std::string want = letters.substr(0, at) + std::string(kept) + letters.substr(at);
            ASSERT_EQ(CompressHtml(text), want) << marker << " at " << at;
        }
    // An unclosed comment anywhere takes the rest away.
    for (size_t at = 0; at <= letters.size(); ++at)
        ASSERT_EQ(CompressHtml(letters.substr(0, at) + "<!--" + letters), letters.substr(0, at));
}

// Pieces of every size up to past the blocks the scan reads, and a piece size of 0 (taken as 1).
TEST(Compressor, PiecesJoinToTheWhole) {
    const std::string text = "<ul>\r\n    <li>Zażółć  gęślą</li> <!-- a  \r\n b --> x-->y\r\n"
                             "\t<li>jaźń</li>   \r\n</ul>\r\n<!-- never closed";
    const std::string whole = CompressHtml(text);
    for (size_t size = 0; size <= 40; ++size) {
        std::string joined;
        CompressHtmlInPieces(text, size, [&](std::string_view piece) {
            ASSERT_FALSE(piece.empty());
            ASSERT_LE(piece.size(), std::max<size_t>(size, 1));
            joined += piece;
        });
        ASSERT_EQ(joined, whole) << size;
    }
    CompressHtmlInPieces("", 8, [](std::string_view) { FAIL() << "a piece of nothing"; });
}

TEST(Compressor, Utf16Length) {
    const std::pair<std::string_view, uint64_t> cases[] = {
        {"", 0},
        {"abc", 3},
        {"ąę", 2},
        {"€", 1},
        {"😀", 2}, // a surrogate pair
        {"Zażółć gęślą jaźń 😀 €", 22},
        {"\xFF", 1},
        {"\xC5", 1}, // a sequence cut at the end
        {"\xE2\x82"
         "a",
         3},                     // a cut sequence: two stray bytes
        {"\xC0\xAF", 2},         // overlong
        {"\xED\xA0\x80", 3},     // a surrogate written in UTF-8
        {"\xF4\x90\x80\x80", 4}, // past U+10FFFF
        {"\x80\x80\x80", 3},
        {"abcdefgh\xC4\x85"
         "abcdefghijklmnop\xF0\x9F\x98\x80xyz",
         30},
    };
    for (const auto& [text, units] : cases)
        EXPECT_EQ(Utf16Length(text), units) << testing::PrintToString(std::string(text));

    // Each again at every place of a longer text of ASCII and two-byte letters, so that it
    // stands at all places of the blocks read at once, and across their edges.
    const std::string around = "abcdefghijklmnopqrstuvwxyzżółćabcdefghijklmnopqrstuvwxyz";
    const uint64_t aroundUnits = 56;
    for (const auto& [text, units] : cases)
        for (size_t at = 0; at <= around.size(); ++at) {
            const std::string whole = around.substr(0, at) + std::string(text) + around.substr(at);
            // Cutting the text into a letter takes the letter's two bytes apart.
            const bool cut = at > 0 && (static_cast<unsigned char>(around[at]) & 0xC0) == 0x80;
            if (!cut) {
                ASSERT_EQ(Utf16Length(whole), aroundUnits + units)
                    << testing::PrintToString(std::string(text)) << " at " << at;
            }
        }
}

TEST(Compressor, Report) {
    struct Case {
        uint64_t before, after;
        char separator;
        std::string_view beforeText, afterText;
    };
    const Case cases[] = {
        {0, 0, '.', "0.00", "0.00"},
        {1, 1, '.', "0.00", "0.00"},
        {6, 5, '.', "0.01", "0.01"},
        {127, 4, '.', "0.13", "0.00"},
        {2047, 1023, '.', "2.00", "1.00"},
        {2047, 1023, ',', "2,00", "1,00"},
        {1048575, 511, ',', "1024,00", "0,50"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> want = {
            "File: C:\\strony\\index.html",
            "File size before compression: " + std::string(c.beforeText) + " KB", "",
            "File size: " + std::string(c.afterText) + " KB"};
        EXPECT_EQ(CompressionReport("C:\\strony\\index.html", c.before, c.after, c.separator), want)
            << c.before << " " << c.after;
    }
    EXPECT_EQ(CompressionReport("", 0, 0, '.').front(), "File: ");
}

} // namespace
} // namespace webtrel
