/*
 * Checks the recovery copy format. RecoveryHeaderText writes a signature line, then one name=value
 * field per line and a closing blank line, ahead of the document's bytes. ParseRecoveryHeader
 * reads the header back and reports where the text starts and how long it is. A header whose
 * fields cannot be trusted still yields the text, untitled and with a fault message, while bytes
 * that are no copy at all yield nothing. IsPlainAbsolutePath decides which stored paths are
 * accepted, and RecoveredCaption picks the name shown for a recovered document.
 */
#include "core/recovery/recovery_file.h"

#include <gtest/gtest.h>

namespace webtrel {
namespace {

std::optional<RecoveryCopyInfo> Parse(const std::string& copy) {
    return ParseRecoveryHeader(copy, copy.size());
}

TEST(RecoveryFile, HeaderRoundTripsEveryFormat) {
    const FileIdentity file{true, 2049, 1234567, 42, 1700000000123456789};
    const RecoveryHeader cases[] = {
        {"/home/u/a.html", "a.html", {Encoding::Legacy, LineBreak::CrLf, false}, file},
        {"", "/start/new.html", {Encoding::Utf8, LineBreak::Lf, true}, {}},
        {"/x/y.php", "y.php", {Encoding::Utf8, LineBreak::Cr, false}, FileIdentity{}},
        // A file name may hold '%', '=', a tab and non-ASCII bytes.
        {"/a\tb/c%41=\x7f.html", "c%41=\n.html", {Encoding::Legacy, LineBreak::Lf, false}, {}},
        {"/d/\xC5\xBC\xC3\xB3\xC5\x82w.html", "\xC5\xBC", {}, {}},
    };
    for (const RecoveryHeader& header : cases) {
        // The text holds a CR LF pair and a 0xFF byte, and textOffset and textBytes must still
        // mark it out exactly.
        const std::string text = "<p>x</p>\r\n\xff";
        const std::string copy = RecoveryHeaderText(header, text.size()) + text;
        const auto info = Parse(copy);
        ASSERT_TRUE(info) << header.path;
        EXPECT_EQ(info->fault, "");
        // The whole header must come back equal, including paths and captions holding '%', '=',
        // tabs, newlines and non-ASCII bytes.
        EXPECT_EQ(info->header, header);
        EXPECT_EQ(info->textBytes, text.size());
        EXPECT_EQ(copy.substr(info->textOffset), text);
    }
}

TEST(RecoveryFile, HeaderIsOneFieldPerLine) {
    // '%' is written as %25 and the caption's newline as %0A. That keeps every field on one line
    // and keeps a literal '%' from being read as an escape.
    EXPECT_EQ(
        RecoveryHeaderText({"/p/a%.html", "a\n", {Encoding::Utf8, LineBreak::Lf, true}, {}}, 42),
        "Webtrel recovery 1\npath=/p/a%25.html\ncaption=a%0A\nencoding=utf-8\n"
        "breaks=lf\nbom=1\ntext=42\n\n");
    // A default format writes legacy encoding, CR LF breaks and bom=0. A set file identity adds a
    // file= line of its numbers separated by blanks, a negative one included.
    EXPECT_EQ(RecoveryHeaderText({"/a", "a", {}, FileIdentity{true, 1, 2, 3, -4}}, 0),
              "Webtrel recovery 1\npath=/a\ncaption=a\nencoding=legacy\nbreaks=crlf\nbom=0\n"
              "file=1 1 2 3 -4\ntext=0\n\n");
}

TEST(RecoveryFile, WhatIsNoCopyIsRejected) {
    const std::string good = RecoveryHeaderText({"/a", "a", {}, {}}, 3) + "abc";
    // Empty bytes, text without the signature line, and a header cut just before its closing blank
    // line are all refused.
    for (const std::string& bytes : {std::string(), std::string("<html>"),
                                     good.substr(0, good.find("\n\n") + 1)}) // no end of header
        EXPECT_FALSE(Parse(bytes)) << bytes;
    // A field added later is skipped.
    const auto later = Parse("Webtrel recovery 1\nzoom=2\nencoding=legacy\nbreaks=cr\ntext=0\n\n");
    ASSERT_TRUE(later);
    // The unknown zoom field raises no fault, and a header with neither path nor caption is still
    // accepted.
    EXPECT_EQ(later->fault, "");
}

// A header that cannot say where the text belongs: the text is kept, nothing else of it.
TEST(RecoveryFile, AnUntrustedHeaderGivesItsWholeTextUntitled) {
    const std::string head = "Webtrel recovery 1\npath=/home/u/a.html\ncaption=a.html\n";
    const std::string rest = "encoding=utf-8\nbreaks=lf\ntext=1\n\n";
    // Each header breaks one rule. The faults are an unknown encoding, a line break spelled as
    // escapes, a length that is not a number, absent or too small, a missing encoding, bom=2, a
    // file field with two numbers, and a line without '='. The path cases are a cut or bad percent
    // escape and paths that are relative, climb with "..", or decode to a NUL or a newline.
    const std::string cases[] = {
        "Webtrel recovery 1\npath=/home/u/a.html\nencoding=utf-16\nbreaks=lf\ntext=1\n\n",
        head + "encoding=utf-8\nbreaks=\\r\\n\ntext=1\n\n",
        head + "encoding=utf-8\nbreaks=lf\ntext=1x\n\n",
        head + "encoding=utf-8\nbreaks=lf\n\n",         // no length
        head + "encoding=utf-8\nbreaks=lf\ntext=0\n\n", // the text is longer than it says
        head + "breaks=lf\ntext=1\n\n",                 // no encoding
        head + "encoding=utf-8\nbreaks=lf\nbom=2\ntext=1\n\n",
        head + "encoding=utf-8\nbreaks=lf\nfile=1 2\ntext=1\n\n",
        head + "nonsense\n" + rest,
        "Webtrel recovery 1\npath=%4\n" + rest,
        "Webtrel recovery 1\npath=%zz\n" + rest,
        "Webtrel recovery 1\npath=a.html\n" + rest,
        "Webtrel recovery 1\npath=/home/u/../../etc/passwd\n" + rest,
        "Webtrel recovery 1\npath=/home/u/a%00.html\n" + rest,
        "Webtrel recovery 1\npath=/home/u/a%0A.html\n" + rest,
    };
    for (const std::string& header : cases) {
        // One byte "x" follows every header, and textBytes of 1 shows the text is measured from
        // what is there, not from the header's claim.
        const auto info = Parse(header + "x");
        ASSERT_TRUE(info) << header;
        EXPECT_NE(info->fault, "") << header;
        EXPECT_EQ(info->header.path, "") << header;
        EXPECT_EQ(info->header.caption, "") << header;
        EXPECT_EQ(info->header.format.encoding, Encoding::Utf8); // the editor's bytes, as they are
        EXPECT_EQ(info->textOffset, header.size());
        EXPECT_EQ(info->textBytes, 1u) << header;
    }
}

TEST(RecoveryFile, OnlyPlainAbsolutePathsAreTaken) {
    const std::pair<std::string_view, bool> cases[] = {
        {"/home/u/a.html", true},
        {"/a", true},
        {"/home/u/.hidden/a b..html", true},
        {"", false},
        {"/", false},
        {"a.html", false},
        {"./a.html", false},
        {"/home//a.html", false},
        {"/home/u/", false},
        {"/home/./a.html", false},
        {"/home/u/..", false},
        {std::string_view("/home/a\0b", 9), false},
        {"/home/a\nb", false},
        {"/home/a\rb", false},
    };
    // Accepted paths start with '/', end in a file name, and have no empty, "." or ".." segment
    // and no NUL, CR or LF. Leading dots, inner dots and blanks within a name are allowed.
    for (const auto& [path, plain] : cases)
        EXPECT_EQ(IsPlainAbsolutePath(path), plain) << path;
}

TEST(RecoveryFile, ARecoveredDocumentIsCaptionedWithItsFileName) {
    const std::pair<RecoveryHeader, std::string> cases[] = {
        {{"/home/u/a.html", "a.html", {}, {}}, "a.html"},
        // A document made from a template is named by its whole path; recovered, by its name.
        {{"/start/temp.html", "/start/temp.html", {}, {}}, "temp.html"},
        {{"", "/start/new.html", {}, {}}, "new.html"},
        {{"", "", {}, {}}, "untitled"},
        {{"", "/start/\x1b[2Jx", {}, {}}, "untitled"},
    };
    // The part after the last '/' is shown. An empty name, or one holding a control byte, gives
    // "untitled".
    for (const auto& [header, caption] : cases)
        EXPECT_EQ(RecoveredCaption(header), caption) << header.caption;
}

} // namespace
} // namespace webtrel
