#include "core/check/page_check.h"
#include "core/transform/compressor.h"
#include "core/transform/file_codec.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace webtrel::check {
namespace {

const std::string kHead = "<!DOCTYPE html>\n<html><head><title>t</title></head><body>\n";
const std::string kTail = "\n</body></html>\n";
const std::string kHtml4 = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                           "\"http://www.w3.org/TR/html4/loose.dtd\">\n"
                           "<html><head><title>t</title></head><body>\n";

// A row matches only if kind, line and column are equal and its message contains words anywhere,
// so cases can name a key phrase without the full wording.
bool Has(const Result& result, Kind kind, int line, int column, std::string_view words) {
    return std::any_of(result.rows.begin(), result.rows.end(), [&](const Row& row) {
        return row.kind == kind && row.line == line && row.column == column &&
               row.message.find(words) != std::string::npos;
    });
}

// Starts with the version the page was checked as, then adds one indented "KIND line:column
// message" line per row; it is streamed after a failed expectation so the whole result is visible.
std::string Describe(const Result& result) {
    std::string out = "checked as " + result.checkedAs + ":";
    for (const Row& row : result.rows)
        out += "\n  " + std::string(KindName(row.kind)) + " " + std::to_string(row.line) + ":" +
               std::to_string(row.column) + " " + row.message;
    return out;
}

// One page and the single row it must produce, with the version name CheckPage must report for it.
struct Case {
    const char* name;
    std::string page;
    Kind kind;
    int line;
    int column;
    const char* words;
    const char* checkedAs;
};

TEST(CheckPage, FindsEachProblemWhereItStands) {
    // In "<p><b>bold</p>" the unclosed <b> begins at column 4, after the three characters of <p>.
    // In the tab case, "<p>", six letters, a space, five letters, a tab, four letters, a space,
    // "&amp;" and a space take 27 columns, so <blink2> begins at 28. The img case reports column
    // 3, where the element starts after two blanks, not where foo stands.
    const Case cases[] = {
        {"missing end tag", kHead + "<p><b>bold</p>" + kTail, Kind::Warning, 3, 4, "missing </b>",
         "HTML5"},
        {"unknown element", kHead + "<p>x <blink2>y</blink2></p>" + kTail, Kind::Error, 3, 6,
         "<blink2> is not recognized", "HTML5"},
        {"bad attribute", kHead + "<p>\n  <img src=\"a.png\" alt=\"\" foo=\"1\"></p>" + kTail,
         Kind::Warning, 4, 3, "proprietary attribute \"foo\"", "HTML5"},
        // Columns count characters: the letters, a tab and an entity before the error.
        {"letters and a tab before it",
         kHead + "<p>Zażółć gęślą\tjaźń &amp; <blink2>y</blink2></p>" + kTail, Kind::Error, 3, 28,
         "<blink2>", "HTML5"},
        {"HTML5 flags what it dropped", kHead + "<p><font color=red>x</font></p>" + kTail,
         Kind::Warning, 3, 4, "<font> element removed from HTML5", "HTML5"},
        {"HTML 4 by its DOCTYPE", kHtml4 + "<p>x<b>y</p>" + kTail, Kind::Warning, 3, 5,
         "missing </b>", "HTML 4.01 Transitional"},
    };
    for (const Case& c : cases) {
        // Names the case in any failure, since all cases share one loop.
        SCOPED_TRACE(c.name);
        const Result result = CheckPage(c.page);
        EXPECT_TRUE(Has(result, c.kind, c.line, c.column, c.words)) << Describe(result);
        EXPECT_EQ(result.checkedAs, c.checkedAs);
        // None of these pages may be reported as unreadable, whatever rows they give.
        EXPECT_FALSE(result.unreadable);
    }
}

TEST(CheckPage, CleanPagesGiveNoRowsInEitherVersion) {
    // A plain HTML5 page with a closed paragraph must give no row at all, not even a note.
    EXPECT_TRUE(CheckPage(kHead + "<p>x</p>" + kTail).rows.empty());
    // Allowed in HTML 4 Transitional, so the DOCTYPE decided the rules.
    const Result html4 = CheckPage(kHtml4 + "<p><font color=\"red\">x</font></p>" + kTail);
    EXPECT_TRUE(html4.rows.empty()) << Describe(html4);
}

// Nine unknown elements must each give their own Error row, so the list is not cut to six.
TEST(CheckPage, ListsEveryMessageNotTidysFirstSix) {
    std::string body;
    for (int i = 0; i < 9; ++i)
        body += "<blink2>x</blink2>\n";
    const Result result = CheckPage(kHead + body + kTail);
    EXPECT_EQ(std::count_if(result.rows.begin(), result.rows.end(),
                            [](const Row& row) { return row.kind == Kind::Error; }),
              9);
}

TEST(CheckPage, LegacyDocumentKeepsColumnsOfItsLetters) {
    // On disk: Windows-1250, one byte per letter; the editor holds it as UTF-8.
    const std::string disk = "<!DOCTYPE html>\r\n<html><head><title>t</title></head><body>\r\n"
                             "<p>Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 <blink2>y</blink2></p>\r\n"
                             "</body></html>\r\n";
    const DecodedFile file = DecodeFile(disk, Encoding::Legacy);
    const Result result = CheckPage(file.text);
    // "<p>", "Za", four letters, a blank, g, four more letters and a blank come to 16 characters,
    // so the element starts at column 17, although the UTF-8 text has more bytes before it.
    EXPECT_TRUE(Has(result, Kind::Error, 3, 17, "<blink2>")) << Describe(result);
}

TEST(CheckPage, AnythingGivesRowsNotACrash) {
    // The explicit length 12 keeps the leading NUL, which a plain C-string constructor would stop
    // at.
    for (const std::string& page :
         {std::string(), std::string("\0\xff\xfe<<<>>&#x;", 12), std::string(10000, '<'),
          std::string("<!DOCTYPE"), std::string("<!----\n")}) {
        const Result result = CheckPage(page);
        // Every input must either name the version it was checked as or be marked unreadable.
        EXPECT_FALSE(result.checkedAs.empty() && !result.unreadable);
        for (const Row& row : result.rows)
            EXPECT_TRUE(row.line >= 0 && row.column >= 0 && !row.message.empty())
                << Describe(result);
    }
}

// A whole page on one line must come out as many indented lines, using only the line break that
// was asked for.
TEST(TidyPage, OneLinePageBecomesIndentedLinesInItsOwnBreaks) {
    const std::string page =
        "<!DOCTYPE html><html><head><title>t</title></head><body>"
        "<div><p>Zażółć &rarr;&nbsp;x<b>y</p><ul><li>a<li>b</ul></div></body></html>";
    for (const auto& [style, newline] :
         {std::pair{LineBreak::CrLf, "\r\n"}, {LineBreak::Lf, "\n"}, {LineBreak::Cr, "\r"}}) {
        // out.before holds the rows found in the page as given. There, the <b> starts at column
        // 85, after the DOCTYPE, html, head, title, t, /title, /head, body, div and p tags, six
        // letters, a space, "&rarr;", "&nbsp;" and x.
        const Tidied out = TidyPage(page, style);
        ASSERT_TRUE(out.text) << Describe(out.before);
        const std::string& text = *out.text;
        // More than eight lines shows the single line was broken up, and the DOCTYPE must still be
        // the first text.
        EXPECT_GT(LineCount(text), 8u);
        EXPECT_EQ(text.rfind("<!DOCTYPE html>", 0), 0u);
        // A break of the chosen style followed by two blanks before <div> shows both the break
        // style and one level of indent.
        EXPECT_NE(text.find(std::string(newline) + "  <div>"), std::string::npos) << text;
        const std::string other = style == LineBreak::Lf ? "\r" : "\n";
        // Skipped for CrLf, where both '\r' and '\n' rightly appear.
        if (style != LineBreak::CrLf) {
            EXPECT_EQ(text.find(other), std::string::npos);
        }
        // Characters and entities as written, no mark of the tool.
        EXPECT_NE(text.find("Zażółć &rarr;&nbsp;x"), std::string::npos);
        EXPECT_EQ(text.find("generator"), std::string::npos);
        // No generator note and no UTF-8 byte order mark may be added to the text.
        EXPECT_EQ(text.find("\xEF\xBB\xBF"), std::string::npos);
        // Repaired: nothing left to say.
        EXPECT_TRUE(Has(out.before, Kind::Warning, 1, 85, "missing </b> before </p>"))
            << Describe(out.before);
        // The rewritten text, checked again, must give no row.
        EXPECT_TRUE(CheckPage(text).rows.empty()) << Describe(CheckPage(text));
    }
}

// Fifty seven-line blocks are compressed onto one line, then tidied back; the result must be
// spread over short lines again.
TEST(TidyPage, UndoesCompressionIntoShortLines) {
    std::string page = "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n  <title>t</title>\r\n"
                       "  <!-- styl -->\r\n</head>\r\n<body>\r\n";
    for (int i = 0; i < 50; ++i)
        page += "  <div class=\"wiersz\">\r\n    <p>Zażółć <b>gęślą</b> jaźń</p>\r\n"
                "    <ul>\r\n      <li>a</li>\r\n      <li>b</li>\r\n    </ul>\r\n  </div>\r\n";
    page += "</body>\r\n</html>\r\n";
    const std::string compressed = CompressHtml(page);
    // Confirms the compressor really left a single line, or the rest of the test would prove
    // nothing.
    ASSERT_EQ(LineCount(compressed), 1u);
    const Tidied out = TidyPage(compressed, LineBreak::CrLf);
    ASSERT_TRUE(out.text);
    // 50 blocks of 7 lines is 350, and the tidied text must exceed it.
    EXPECT_GT(LineCount(*out.text), 50u * 7);
    size_t longest = 0;
    // Measures each line from start to the next '\n'; with CRLF breaks the length counted includes
    // the '\r'.
    for (size_t start = 0; start < out.text->size();) {
        // When no '\n' is left, find gives npos, and min turns it into the text size so the last
        // line is measured too.
        const size_t end = std::min(out.text->find('\n', start), out.text->size());
        longest = std::max(longest, end - start);
        start = end + 1;
    }
    // Under 60 characters per line shows the content was not kept on long joined lines.
    EXPECT_LT(longest, 60u);
}

TEST(TidyPage, KeepsTheDoctypeAsWrittenAndWhatTidyWouldDrop) {
    // A fragment with no DOCTYPE gets none added, and its empty span survives.
    const Tidied none = TidyPage("<p>x<span class=\"icon\"></span><p></p>", LineBreak::Lf);
    ASSERT_TRUE(none.text);
    EXPECT_EQ(none.text->find("DOCTYPE"), std::string::npos) << *none.text;
    EXPECT_NE(none.text->find("<span class=\"icon\"></span>"), std::string::npos) << *none.text;
    const Tidied html4 = TidyPage(kHtml4 + "<p>x" + kTail, LineBreak::Lf);
    ASSERT_TRUE(html4.text);
    // The HTML 4.01 DOCTYPE must open the output word for word, not be replaced by an HTML5 one.
    EXPECT_EQ(
        html4.text->rfind("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"", 0),
        0u)
        << *html4.text;
}

TEST(TidyPage, KeepsWhatTheAuthorWroteThatTidyWouldRewrite) {
    const char* const kept[] = {
        "<span class=\"icon\"></span>",         // an empty element
        "<p></p>",                              // an empty paragraph
        "<div>\n    <div class=\"b\">",         // nested divs, not merged
        "<a href=\"moje pliki\\strona.html\">", // an address as written
        "x\xC2\xA0y",                           // a no-break space as a character
        "&rarr;",                               // an entity
        "document.write(\"</p>\")",             // script text
        "<pre>\ta</pre>",                       // a tab
    };
    // The body holds every fragment listed above, and each must be found unchanged in the tidied
    // output.
    std::string body = "<pre>\ta</pre><div><div class=\"b\"><p>x<span class=\"icon\"></span>"
                       "<p></p><p><a href=\"moje pliki\\strona.html\">x\xC2\xA0y &rarr;</a>"
                       "</p></div></div><script>document.write(\"</p>\")</script>";
    const Tidied out = TidyPage(kHead + body + kTail, LineBreak::Lf);
    ASSERT_TRUE(out.text) << Describe(out.before);
    for (const char* words : kept)
        EXPECT_NE(out.text->find(words), std::string::npos) << words << "\n" << *out.text;
}

// An Error in the page means no rewritten text is given at all, while the rows are still reported.
TEST(TidyPage, PageWithAnErrorIsNotRewritten) {
    // Tidy would drop the element it does not know, and its content with it.
    const Tidied out = TidyPage(kHead + "<blink2>keep me</blink2>" + kTail, LineBreak::Lf);
    EXPECT_FALSE(out.text);
    EXPECT_TRUE(Has(out.before, Kind::Error, 3, 1, "<blink2>"));
}

// An empty text is one line; "\r\n", "\r" and "\n" each end one line, and "a\n\r\n" is three
// because the "\r\n" pair counts once.
TEST(LineCount, CountsEveryBreakStyle) {
    EXPECT_EQ(LineCount(""), 1u);
    EXPECT_EQ(LineCount("a\r\nb\rc\nd"), 4u);
    EXPECT_EQ(LineCount("a\n\r\n"), 3u);
}

} // namespace
} // namespace webtrel::check
