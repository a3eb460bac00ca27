/*
 * Tests the recovery copy's header: RecoveryHeaderText writes the header for a given text length,
 * and ParseRecoveryHeader reads it back from the front of the copy. The parser yields the header,
 * where the text starts and how many bytes it has. Round trips, the exact one-field-per-line
 * layout and the rejection of damaged or foreign input are checked.
 */
#include "core/workspace/recovery_file.h"

#include <gtest/gtest.h>

namespace webtrel {
namespace {

TEST(RecoveryFile, HeaderRoundTripsEveryFormat) {
    const RecoveryHeader cases[] = {
        {"/home/u/a.html", "a.html", {Encoding::Legacy, LineBreak::CrLf, false}},
        {"", "/start/new.html", {Encoding::Utf8, LineBreak::Lf, true}},
        {"/x/y.php", "y.php", {Encoding::Utf8, LineBreak::Cr, false}},
        // A file name may hold breaks, '%' and '=' and non-ASCII bytes.
        {"/a\nb/c%41=\r\x7f.html", "c%41=\n.html", {Encoding::Legacy, LineBreak::Lf, false}},
        {"/d/\xC5\xBC\xC3\xB3\xC5\x82w.html", "\xC5\xBC", {}},
    };
    for (const RecoveryHeader& header : cases) {
        // The text has a CR LF and a 0xFF byte, so the offset and length must count raw bytes.
        const std::string text = "<p>x</p>\r\n\xff";
        const std::string copy = RecoveryHeaderText(header, text.size()) + text;
        const auto info = ParseRecoveryHeader(copy);
        ASSERT_TRUE(info) << header.path;
        // Only equal if odd paths and captions come back byte for byte after escaping.
        EXPECT_EQ(info->header, header);
        EXPECT_EQ(info->textBytes, text.size());
        EXPECT_EQ(copy.substr(info->textOffset), text);
    }
}

TEST(RecoveryFile, HeaderIsOneFieldPerLine) {
    // '\n' becomes %0A and '%' becomes %25 in the path, so each field stays on one line; a blank
    // line ends the header.
    EXPECT_EQ(RecoveryHeaderText({"/p/a\n%.html", "a", {Encoding::Utf8, LineBreak::Lf, true}}, 42),
              "Webtrel recovery 1\npath=/p/a%0A%25.html\ncaption=a\nencoding=utf-8\n"
              "breaks=lf\nbom=1\ntext=42\n\n");
}

TEST(RecoveryFile, RejectsWhatIsNoCopyOrIsCutShort) {
    const std::string good = RecoveryHeaderText({"/a", "a", {}}, 3) + "abc";
    // Each of these lacks the first line, the end of the header or a length, or has a bad encoding
    // name, a bad length, a cut or non-hex escape, or a line with no '='.
    const std::string bad[] = {
        "",
        "<html>",
        good.substr(0, good.find("\n\n") + 1),                         // header without its end
        "Webtrel recovery 1\nencoding=utf-8\nbreaks=lf\n\n",           // no length
        "Webtrel recovery 1\nencoding=utf-16\nbreaks=lf\ntext=1\n\nx", // unknown encoding
        "Webtrel recovery 1\nencoding=legacy\nbreaks=lf\ntext=1x\n\nx",
        "Webtrel recovery 1\npath=%4\nencoding=legacy\nbreaks=lf\ntext=1\n\nx",
        "Webtrel recovery 1\npath=%zz\nencoding=legacy\nbreaks=lf\ntext=1\n\nx",
        "Webtrel recovery 1\nnonsense\n\n",
    };
    for (const std::string& bytes : bad)
        EXPECT_FALSE(ParseRecoveryHeader(bytes)) << bytes;
    // A field added later is skipped.
    EXPECT_TRUE(
        ParseRecoveryHeader("Webtrel recovery 1\nzoom=2\nencoding=legacy\nbreaks=cr\ntext=0\n\n"));
}

} // namespace
} // namespace webtrel
