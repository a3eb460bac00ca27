/*
 * Checks the status bar texts and the file name helpers. A file size is the character count
 * divided by 1024, shown with two decimals and the given separator. The panels get fixed labels.
 * File URLs are built from Windows or POSIX paths.
 */
#include "core/document/file_names.h"
#include "core/document/status_text.h"

#include <gtest/gtest.h>

namespace webtrel {
namespace {

TEST(StatusText, FileSize) {
    // 511/1024 is about 0.499 and shows 0.50, while 4 gives 0.00 and 5 gives 0.01, so these two
    // rows fix where rounding to hundredths turns over.
    const std::pair<uint64_t, const char*> cases[] = {
        {0, "0.00"}, {511, "0.50"},    {1023, "1.00"}, {4, "0.00"},
        {5, "0.01"}, {10239, "10.00"}, {1535, "1.50"},
    };
    for (const auto& [chars, text] : cases)
        EXPECT_EQ(FileSizeText(chars, '.'), text) << chars;
    EXPECT_EQ(FileSizeText(511, ','), "0,50");
}

TEST(StatusText, Panels) {
    // Six characters give 0.01 KB, and a true flag reads as Not Saved; the path is shown as
    // passed.
    const StatusTexts t = MakeStatusTexts(4, 6, true, "/home/u/a.html", '.');
    EXPECT_EQ(t.location, "Loacation: 4");
    EXPECT_EQ(t.chars, "Chars: 6");
    EXPECT_EQ(t.fileSize, "File size: 0.01 KB");
    EXPECT_EQ(t.saved, "Not Saved");
    EXPECT_EQ(t.path, "/home/u/a.html");
    EXPECT_EQ(MakeStatusTexts(0, 0, false, "", '.').saved, "Saved");
}

TEST(FileNames, UrlAndName) {
    // Backslashes become slashes and blanks become %20 while # is kept. A POSIX path's own leading
    // slash supplies the third slash after "file:", and a drive with no slash after its colon gets
    // none added.
    EXPECT_EQ(MakeFileUrl("C:\\My Pages\\index.html"), "file:///C:/My%20Pages/index.html");
    EXPECT_EQ(MakeFileUrl("C:index.html"), "file:///C:index.html");
    EXPECT_EQ(MakeFileUrl("/home/u/my pages/a#b.html"), "file:///home/u/my%20pages/a#b.html");
    EXPECT_EQ(FileNamePart("C:\\a\\b.html"), "b.html");
    EXPECT_EQ(FileNamePart("/home/u/b.php"), "b.php");
    EXPECT_EQ(FileNamePart("b.php"), "b.php");
}

} // namespace
} // namespace webtrel
