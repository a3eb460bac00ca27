/*
 * Checks LivePageFileText, which starts the page with a UTF-8 byte order mark and inserts a <base
 * href> element for the given address. The base goes after a doctype only when the doctype leads
 * the page; otherwise it goes at the very start.
 */
#include "core/preview/live_page.h"

#include <gtest/gtest.h>

namespace webtrel {
namespace {

TEST(LivePage, BaseGoesAfterALeadingDoctypeWithAByteOrderMarkFirst) {
    const std::string bom = "\xEF\xBB\xBF";
    const std::string base = "<base href=\"file:///d/\">";
    const std::pair<std::string, std::string> cases[] = {
        {"<p>a</p>", bom + base + "<p>a</p>"},
        {"<!DOCTYPE html><p>", bom + "<!DOCTYPE html>" + base + "<p>"},
        {"\r\n  <!doctype html>\n<html>", bom + "\r\n  <!doctype html>" + base + "\n<html>"},
        {bom + "<!DocType html><p>", bom + "<!DocType html>" + base + "<p>"},
        {bom + "<p>", bom + base + "<p>"},
        // A doctype further in is no doctype: the page is already in quirks mode.
        {"<p>x</p><!DOCTYPE html>", bom + base + "<p>x</p><!DOCTYPE html>"},
        {"<!DOCTYPE html", bom + "<!DOCTYPE html" + base},
        {"", bom + base},
    };
    // A page that already begins with the byte order mark keeps just one, and a doctype with no
    // '>' gets the base appended after it.
    for (const auto& [html, expected] : cases)
        EXPECT_EQ(LivePageFileText(html, "file:///d/"), expected) << html;
}

TEST(LivePage, AddressIsEscapedForTheAttribute) {
    // '&' and '"' in the address become &amp; and &quot;, so the quoted href holds the whole
    // address.
    EXPECT_EQ(LivePageFileText("", "file:///a&b/\"c/"),
              "\xEF\xBB\xBF<base href=\"file:///a&amp;b/&quot;c/\">");
}

} // namespace
} // namespace webtrel
