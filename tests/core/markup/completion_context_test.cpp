/*
 * Checks CompletionAt, which reads markup up to a caret and decides which list to offer there:
 * element names, attributes of the open tag less those it already has, values of one attribute,
 * the closing tag of the innermost open element, or nothing. Each case marks its caret with '|'.
 * Mark removes the marker and keeps its offset, and Describe turns the result into one comparable
 * line. Later tests cover where the replaced word starts, a colouring that overrides the text, the
 * reach of InnermostOpen, and how CompletionWords draws on a Vocabulary.
 */
#include "core/markup/completion_context.h"
#include "core/markup/tag_scan.h"

#include <gtest/gtest.h>

#include <string>

namespace webtrel::markup {
namespace {

// The caret is where '|' stands in the text.
struct Marked {
    // The case text with the '|' taken out.
    std::string text;
    // Offset of the removed '|', which is now the offset of the character that followed it, or the
    // text's size when the marker was last.
    size_t caret;
};

Marked Mark(std::string_view withCaret) {
    // Every case must hold a '|'. With none, find gives npos and erase throws std::out_of_range.
    const size_t caret = withCaret.find('|');
    std::string text(withCaret);
    text.erase(caret, 1);
    return {text, caret};
}

// Flattens a context into one line so each case compares with a single string. For attributes,
// each present name is appended as " -name", e.g. "attributes of a -href -title". The expectations
// show that names come back lowercased.
std::string Describe(const CompletionContext& c) {
    switch (c.kind) {
    case ListKind::Elements:
        return "elements";
    case ListKind::Attributes: {
        std::string out = "attributes of " + c.element;
        for (const std::string& a : c.present)
            out += " -" + a;
        return out;
    }
    case ListKind::Values:
        return "values of " + c.element + "." + c.attribute;
    case ListKind::ClosingTag:
        return "closing " + c.element;
    // Nothing breaks out to the shared return below, which also catches any kind value not listed.
    case ListKind::Nothing:
        break;
    }
    return "nothing";
}

struct Case {
    const char* text;
    const char* expected;
};

TEST(CompletionContext, TextWithCaretGivesTheListKind) {
    // Whether a blank follows matters: "<a href=\"x\"|" offers nothing, while "<input
    // type=\"text\" |>" still lists attributes because the caret sits before the '>'.
    const Case cases[] = {
        {"<|", "elements"},
        {"<p>Text <|", "elements"},
        {"<p>Text <di|", "elements"},
        {"a < b |", "nothing"},
        {"<p>Text|", "nothing"},
        {"<p>a</p> |", "nothing"},
        // Attributes, less those the tag has.
        {"<img |", "attributes of img"},
        {"<IMG SRC=\"a.png\" |", "attributes of img -src"},
        {"<a href='x' title=y |", "attributes of a -href -title"},
        {"<a href=\"x\" tar|", "attributes of a -href"},
        {"<a title=\"1 < 2 > 0\" |", "attributes of a -title"},
        {"<input\r\n  type=\"text\"\r\n  |", "attributes of input -type"},
        {"<a href=\"x\"|", "nothing"},
        {"<br/|", "nothing"},
        // Values.
        {"<input type=\"|", "values of input.type"},
        {"<input type='ch|", "values of input.type"},
        {"<input type=|", "nothing"},
        {"<input type=\"text\" |>", "attributes of input -type"},
        // Closing tags: the innermost element left open.
        {"<div><p>Text</|", "closing p"},
        {"<div><p>Text</p></|", "closing div"},
        {"<div><br><img src=x><input/>Text</|", "closing div"},
        {"<div><span/>Text</|", "closing div"},
        {"<ul><li>One<li>Two</ul><p>Text</|", "closing p"},
        {"<DIV><P>Text</p></|", "closing div"},
        {"<b><i>Text</b></|", "nothing"},
        {"Text</|", "nothing"},
        {"<div><!-- <p> --></|", "closing div"},
        {"<div><script>if (a<b) x = '<p>';</script></|", "closing div"},
        {"<div><style>p > a { }</style></|", "closing div"},
        {"<div><?php echo '<p>'; ?></|", "closing div"},
        // Comments, scripts, styles and PHP offer nothing (or only their own end).
        {"<!-- <|", "nothing"},
        {"<!-- <a |", "nothing"},
        {"<!-- x --><|", "elements"},
        {"<script>if (a <|", "nothing"},
        {"<script type=\"text/javascript\">var s = '</|", "closing script"},
        {"<script src=\"x.js\" |", "attributes of script -src"},
        {"<script></script><|", "elements"},
        {"<style>p <|", "nothing"},
        {"<?php if ($a <|", "nothing"},
        {"<?php ?><|", "elements"},
    };
    for (const Case& c : cases) {
        const Marked m = Mark(c.text);
        // A MarkupText built from the text alone has no colouring, so these cases rest on the
        // characters themselves.
        EXPECT_EQ(Describe(CompletionAt(MarkupText(m.text), m.caret)), c.expected) << c.text;
    }
}

TEST(CompletionContext, ChoiceReplacesTheWordBeingWritten) {
    const Case cases[] = {
        {"<p><di|", "<p><"},
        {"<p></|", "<p></"},
        {"<a hr|", "<a "},
        {"<a |", "<a "},
        {"<a target=\"_b|", "<a target=\""},
    };
    for (const Case& c : cases) {
        const Marked m = Mark(c.text);
        // wordStart is where the chosen word will be written. Cutting the text there shows what is
        // kept, e.g. "<a target=\"_b|" keeps "<a target=\"", so the typed "_b" gets replaced.
        EXPECT_EQ(m.text.substr(0, CompletionAt(MarkupText(m.text), m.caret).wordStart), c.expected)
            << c.text;
    }
}

// The colouring decides where it has reached: a comment opened far before the caret, out
// of the text's own reach, still offers nothing.
TEST(CompletionContext, ColouringOutranksTheText) {
    // 200 << 10 is 204800 'x's, which puts the "<!--" far behind the caret. Read as plain text,
    // the final '<' starts an element.
    const std::string text = "<!--" + std::string(200 << 10, 'x') + " <";
    const MarkupText plain(text);
    EXPECT_EQ(CompletionAt(plain, text.size()).kind, ListKind::Elements);
    const MarkupText coloured(
        text, [&](size_t i) { return i + 1 < text.size() ? Zone::Comment : Zone::Unknown; });
    EXPECT_EQ(CompletionAt(coloured, text.size()).kind, ListKind::Nothing);
    // The line being typed is not coloured yet: the colouring before it still counts.
    const auto comment = [](size_t) { return Zone::Comment; };
    // text.size() - 2 is the blank before the final '<'. The colouring is taken only before that
    // offset, and that is enough to keep the caret inside the comment.
    const MarkupText typed(text, comment, text.size() - 2);
    EXPECT_EQ(CompletionAt(typed, text.size()).kind, ListKind::Nothing);
    const std::string ended = text + "--> <";
    // Past the limit, the text is read on its own: the appended "-->" ends the comment, so the
    // last '<' offers elements even though the colouring would say Comment there.
    const MarkupText closed(ended, comment, text.size() - 2);
    EXPECT_EQ(CompletionAt(closed, ended.size()).kind, ListKind::Elements);
}

TEST(CompletionContext, OpenElementsAreLookedForWithinReach) {
    const std::string near = "<div>" + std::string(1000, 'x') + "</";
    // 1000 characters between "<div>" and the "</" are within reach.
    EXPECT_EQ(InnermostOpen(MarkupText(near), near.size() - 2), "div");
    // Here the "<div>" starts kOpenReach + 5 characters before the "</", just out of reach, so no
    // element is named at all.
    const std::string far = "<div>" + std::string(kOpenReach, 'x') + "</";
    EXPECT_EQ(InnermostOpen(MarkupText(far), far.size() - 2), std::nullopt);
}

TEST(CompletionContext, WordsComeFromTheVocabulary) {
    // Three functions give element names, attributes of an element, and values of an element's
    // attribute.
    const Vocabulary vocabulary{
        [] {
            return std::vector<std::string_view>{"P", "A", "Div", "a"};
        },
        [](std::string_view element) {
            return element == "a" ? std::vector<std::string_view>{"href", "TITLE", "target"}
                                  : std::vector<std::string_view>{};
        },
        [](std::string_view, std::string_view attribute) {
            return attribute == "target" ? std::vector<std::string_view>{"_self", "_blank"}
                                         : std::vector<std::string_view>{};
        }};
    auto words = [&](std::string_view text) {
        const Marked m = Mark(text);
        std::string out;
        for (const std::string& w :
             CompletionWords(CompletionAt(MarkupText(m.text), m.caret), vocabulary))
            out += w + " ";
        return out;
    };
    // Element names come back lowercased, sorted and without duplicates: "P", "A", "Div" and "a"
    // give "a div p".
    EXPECT_EQ(words("<|"), "a div p ");
    // href is already written, so it drops out. TITLE is lowercased and sorted with target.
    EXPECT_EQ(words("<a href=\"x\" |"), "target title ");
    // Values are sorted as well: the vocabulary gives "_self" first, but "_blank" comes out first.
    EXPECT_EQ(words("<a target=\"|"), "_blank _self ");
    EXPECT_EQ(words("<a href=\"|"), "");
    // An element the vocabulary has no attributes for gives no words.
    EXPECT_EQ(words("<blink |"), "");
    // A closing context gives only the name of the element it closes.
    EXPECT_EQ(words("<div></|"), "div ");
}

} // namespace
} // namespace webtrel::markup
