/*
 * Checks that TagAround finds the tag under the caret and that PartnerOf finds its opening or
 * closing partner. The search must cope with nested same-named elements and step past comments,
 * scripts and PHP blocks that hold tag-like text. Each case marks the caret with '|' and the
 * partner's start with '^'. Both markers are removed, and the pairing is checked both ways. Other
 * tests show a colouring ruling out a tag, a search limit stopping PartnerOf, and a text split in
 * two reading the same as one.
 */
#include "core/markup/tag_scan.h"

#include <gtest/gtest.h>

#include <string>

namespace webtrel::markup {
namespace {

// The caret stands at '|'; the partner, when there is one, begins at '^'.
struct Case {
    const char* text;
    bool hasPartner;
};

TEST(PartnerTag, FoundAcrossNestingAndSkippedBlocks) {
    const Case cases[] = {
        {"<d|iv>x^</div>", true},
        {"|<div>x^</div>", true},
        {"<div>|x^</div>", true},
        {"^<div>x</d|iv>", true},
        {"^<div>x</div>|", true},
        {"<di|v><div></div><p>a</p>^</DIV>", true},
        {"^<div><div></div>x</di|v>", true},
        {"^<div><p>a</di|v>", true},
        {"<div class=\"a>b\"|>^</div>", true},
        {"<u|l><li>a<li>b^</ul>", true},
        {"<p|>a<!-- </p> -->b^</p>", true},
        {"^<p>a<!-- </p> -->b</p|>", true},
        {"<p|>a<script>x = '</p>';</script>b^</p>", true},
        {"^<p>a<script>x = '<p>';</script>b</p|>", true},
        {"<p|>a<?php echo '</p>'; ?>^</p>", true},
        {"<scr|ipt>if (a < b) '<div>';^</script>", true},
        {"^<script>if (a < b) '</div>';</scr|ipt>", true},
        {"<div>^<p>a<b>b</b></p|></div>", true},
        // No partner.
        {"<b|r><p></p>", false},
        {"<img| src=x></img>", false},
        {"<div|/>x</div>", false},
        {"<div|>never closed", false},
        {"<li|>a<li>b</ul>", false},
        {"stray</d|iv>", false},
        {"<div>x|y</div>", false},
        {"<!-- <d|iv> --></div>", false},
        // A '<' being typed before text is no tag that runs on to the next '>'.
        {"<b><|b</b></b>", false},
        {"<div cl|\n<p>a</p></div>", false},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        const size_t caret = text.find('|');
        text.erase(caret, 1);
        const size_t mark = text.find('^');
        if (mark != std::string::npos)
            text.erase(mark, 1);
        // The caret was found before the '^' was erased, so when the mark comes first the caret
        // moves back one. In "^<div>x</d|iv>" the '|' is at 10, and with both markers gone the
        // caret is 9, on the 'i' of "</div>".
        const size_t caretAt = mark != std::string::npos && mark < caret ? caret - 1 : caret;
        const MarkupText markup(text);
        const auto tag = TagAround(markup, caretAt);
        // With no tag under the caret the case counts as having no partner.
        const auto partner = tag ? PartnerOf(markup, *tag) : std::nullopt;
        ASSERT_EQ(partner.has_value(), c.hasPartner) << c.text;
        if (partner) {
            EXPECT_EQ(partner->begin, mark) << c.text;
            EXPECT_EQ(PartnerOf(markup, *partner)->begin, tag->begin) << c.text;
        }
    }
}

// The colouring says what the text alone cannot: this '<' is inside a comment.
TEST(PartnerTag, ColouredCommentHasNoTag) {
    const std::string text = "<p>a</p>";
    const MarkupText coloured(text, [](size_t) { return Zone::Comment; });
    // Every offset is Comment, so even offset 1, inside "<p>", yields no tag.
    EXPECT_FALSE(TagAround(coloured, 1));
}

TEST(PartnerTag, SearchStopsAtItsReach) {
    const std::string text = "<div>" + std::string(4096, 'x') + "</div>";
    const MarkupText markup(text);
    const auto tag = TagAround(markup, 1);
    ASSERT_TRUE(tag);
    // The "</div>" begins 4101 characters after the "<div>" (5 + 4096). A reach of 8192 covers
    // that distance and 1024 does not.
    EXPECT_TRUE(PartnerOf(markup, *tag, 8192));
    EXPECT_FALSE(PartnerOf(markup, *tag, 1024));
    // The caret at the very end lands on the closing tag, and the limit holds for the backward
    // search too.
    EXPECT_FALSE(PartnerOf(markup, *TagAround(markup, text.size()), 1024));
}

// Both pieces of a text split around the editor's gap are read, wherever the gap falls.
TEST(PartnerTag, TextSplitAnywhere) {
    const std::string text = "<div><p>a</p><!-- x --></div>";
    for (size_t gap = 0; gap <= text.size(); ++gap) {
        const std::string_view all(text);
        // SplitText hands the two halves at gap. Every cut from 0 to the full length, including
        // cuts inside "<div>", "<!--" and "</div>", must find the partner at text.size() - 6,
        // where the closing "</div>" begins.
        const MarkupText markup(SplitText{all.substr(0, gap), all.substr(gap)});
        const auto tag = TagAround(markup, 2);
        ASSERT_TRUE(tag) << gap;
        const auto partner = PartnerOf(markup, *tag);
        ASSERT_TRUE(partner) << gap;
        EXPECT_EQ(partner->begin, text.size() - 6) << gap;
    }
}

} // namespace
} // namespace webtrel::markup
