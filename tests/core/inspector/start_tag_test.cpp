// Reading start tags from a page and writing them back with only the changed attributes
// rewritten.
#include "core/inspector/element_profile.h"
#include "core/inspector/start_tag.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace webtrel::inspector {
namespace {

using Texts = std::vector<std::string>;

StartTag Read(std::string_view tag) {
    auto read = ReadStartTag(tag);
    EXPECT_TRUE(read.has_value()) << tag;
    return read.value_or(StartTag{});
}

std::vector<GridValue> Grid(const Texts& names, const Texts& values) {
    std::vector<GridValue> grid;
    for (std::size_t i = 0; i < names.size(); ++i)
        grid.push_back({names[i], values[i]});
    return grid;
}

TEST(StartTag, ReadsNamesValuesAndTheirSpans) {
    const std::string_view tag = "<TD  colspan=2\n\talign='center' nowrap title=\"a &amp; b\"/>";
    const StartTag read = Read(tag);
    EXPECT_EQ(TagName(tag, read), "TD");
    ASSERT_EQ(read.attributes.size(), 4u);
    const std::pair<std::string_view, std::string_view> expected[] = {
        {"colspan", "2"}, {"align", "center"}, {"nowrap", ""}, {"title", "a &amp; b"}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(AttributeName(tag, read.attributes[i]), expected[i].first);
        EXPECT_EQ(AttributeValue(tag, read.attributes[i]), expected[i].second);
    }
    EXPECT_EQ(read.attributes[1].quote, '\'');
    EXPECT_FALSE(read.attributes[2].hasValue);
    EXPECT_EQ(tag.substr(read.close), "/>");
    EXPECT_EQ(read.end, tag.size());
    // A ">" inside quotes is part of the value.
    EXPECT_EQ(Read("<a title=\"x > y\" href=z>").end, 24u);
}

TEST(StartTag, NotAStartTag) {
    for (std::string_view text :
         {"</td>", "<!-- x -->", "< td>", "<td title=\"open", "<td", "<1>", "<a href="})
        EXPECT_FALSE(ReadStartTag(text).has_value()) << text;
}

TEST(StartTag, FoundAroundTheCaret) {
    struct Case {
        std::string_view text; // "|" marks the caret
        std::string_view tag;  // expected, or "" for none
    };
    const Case cases[] = {
        {"<p>x</p><td |colspan=2>", "<td colspan=2>"},
        {"|<td>", "<td>"},
        {"<td>|x", ""},
        {"<td>x|</td>", ""},
        {"</t|d>", ""},
        {"<a title=\"<b>\" hr|ef=x>", "<a title=\"<b>\" href=x>"},
        {"<img src=\"a.png\" al|t=\"x\"", ""}, // not closed
        {"<a href=\"x\">text <b|>", "<b>"},
    };
    for (const Case& c : cases) {
        std::string text(c.text);
        const std::size_t caret = text.find('|');
        text.erase(caret, 1);
        const auto span = FindStartTagAround(text, caret);
        const std::string found = span ? text.substr(span->begin, span->end - span->begin) : "";
        EXPECT_EQ(found, c.tag) << c.text;
    }
}

// Tags as people write them: each read into its grid rows and written back unchanged, then
// with one value changed.
TEST(StartTag, RoundTripKeepsEveryUntouchedByte) {
    struct Case {
        std::string_view tag;
        Texts rows;
        Texts values;        // what the grid shows
        std::size_t changed; // row given the value "NEW"
        std::string_view afterChange;
    };
    const Case cases[] = {
        {"<td colspan=\"2\" align=\"center\">",
         {"colspan", "align", "nowrap"},
         {"2", "center", ""},
         1,
         "<td colspan=\"2\" align=\"NEW\">"},
        {"<td colspan=2 align=center>",
         {"colspan", "align"},
         {"2", "center"},
         0,
         "<td colspan=NEW align=center>"},
        {"<a href='x.html' title='Tom &amp; Jerry'>",
         {"href", "title", "name"},
         {"x.html", "Tom &amp; Jerry", ""},
         0,
         "<a href='NEW' title='Tom &amp; Jerry'>"},
        {"<div data-x=\"1\" aria-label=\"Menu\" foo class=\"c\">",
         {"id", "class"},
         {"", "c"},
         1,
         "<div data-x=\"1\" aria-label=\"Menu\" foo class=\"NEW\">"},
        {"<IMG\n  SRC = \"a.png\"   ALT=''\t/>",
         {"alt", "src"},
         {"", "a.png"},
         0,
         "<IMG\n  SRC = \"a.png\"   ALT='NEW'\t/>"},
        {"<input disabled type=text>",
         {"type", "disabled", "value"},
         {"text", "", ""},
         1,
         "<input disabled=\"NEW\" type=text>"},
        {"<object width =\"3\">", {"width "}, {"3"}, 0, "<object width =\"NEW\">"},
        {"<br>", {"clear", "id"}, {"", ""}, 1, "<br id=\"NEW\">"},
        {"<img src=a.png/>", {"src", "alt"}, {"a.png/", ""}, 1, "<img src=a.png/ alt=\"NEW\">"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        const StartTag read = Read(c.tag);
        const Texts values = ValuesForRows(c.tag, read, c.rows);
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(RewriteStartTag(c.tag, read, Grid(c.rows, values)), c.tag);
        Texts changed = values;
        changed[c.changed] = "NEW";
        EXPECT_EQ(RewriteStartTag(c.tag, read, Grid(c.rows, changed)), c.afterChange);
    }
}

TEST(StartTag, EmptiedValuesGoQuotesAreKeptSafe) {
    struct Case {
        std::string_view tag;
        Texts rows, values;
        std::string_view written;
    };
    const Case cases[] = {
        // Emptied: the attribute goes with the blanks before it; unknown ones stay.
        {"<td  colspan=\"2\" data-k=v align=left>",
         {"colspan", "align"},
         {"", "left"},
         "<td data-k=v align=left>"},
        {"<td colspan=2 align=left>", {"colspan", "align"}, {"", ""}, "<td>"},
        // A value holding the tag's quote switches to the other; holding both, it is escaped.
        {"<a title=\"x\">", {"title"}, {"say \"hi\""}, "<a title='say \"hi\"'>"},
        {"<a title='x'>", {"title"}, {"it's \"so\""}, "<a title='it&#39;s \"so\"'>"},
        {"<a title=x>", {"title"}, {"two words"}, "<a title=\"two words\">"},
        // Added rows come after the last attribute, in grid order, before "/>".
        {"<img src=a.png />",
         {"alt", "src", "width"},
         {"A", "a.png", "5"},
         "<img src=a.png alt=\"A\" width=\"5\" />"},
        // Only the first of two same-named attributes is the grid's.
        {"<p class=a class=b>", {"class"}, {"c"}, "<p class=c class=b>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(RewriteStartTag(c.tag, Read(c.tag), Grid(c.rows, c.values)), c.written);
    }
}

} // namespace
} // namespace webtrel::inspector
