/*
 * scanBookmarks lists the name values of anchors written exactly as <a name="…">, lowercase, with
 * one space and double quotes. Names come in document order with duplicates kept, and empty or
 * unclosed names are skipped. Line breaks and non-ASCII letters inside a name stay.
 */
#include "core/snippets/bookmark_scan.h"

#include <gtest/gtest.h>

namespace webtrel::snippets {
namespace {

using Names = std::vector<std::string>;

TEST(ScanBookmarksTest, ListsExactAnchorsInOrder) {
    const struct {
        const char* text;
        Names names;
    } cases[] = {
        {R"(<a name="top"></a>x<a name=""></a><a name="top"></a>)", {"top", "top"}},
        {R"(<A name="a"> <a NAME="b"> <a name='c'> <a  name="d"> <a id="x" name="e">)", {}},
        {"<a name=\"two\r\nlines\"></a>", {"two\r\nlines"}},
        {R"(<a name="nazwa_zakładki"></a><a name="b">)", {"nazwa_zakładki", "b"}},
        {R"(<a name="ok"></a> <a name="open)", {"ok"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scanBookmarks(c.text), c.names) << c.text;
}

} // namespace
} // namespace webtrel::snippets
