/*
 * Checks the fixed page templates, numbered 1 to kTemplateCount, which are kept as lists of lines
 * whose trailing blanks matter. The templates are checked both as stored lines and as editor text
 * joined with CR LF without a final break. The test also covers how pressed button states pick a
 * template number, the layout of the twelve template buttons, and how the new-document and gallery
 * paths are built from a folder.
 */
#include "core/snippets/templates.h"

#include <gtest/gtest.h>

#include <array>

namespace webtrel::snippets {
namespace {

// A line made only of blanks makes find_last_not_of return npos, so the whole length counts; for
// example "ab  " gives last 1 and size 4, so 2.
std::size_t trailingBlanks(const std::string& line) {
    const std::size_t last = line.find_last_not_of(' ');
    return last == std::string::npos ? line.size() : line.size() - last - 1;
}

TEST(TemplatesTest, LinesKeepTheirCountsAndTrailingBlanks) {
    const std::size_t lineCounts[] = {16, 26, 37, 39, 39};
    for (int n = 1; n <= kTemplateCount; ++n) {
        SCOPED_TRACE(n);
        const auto& lines = templateLines(n);
        ASSERT_EQ(lines.size(), lineCounts[n - 1]);
        EXPECT_EQ(trailingBlanks(lines[0]), 1u);
        EXPECT_EQ(trailingBlanks(lines[1]), 21u);
        EXPECT_EQ(trailingBlanks(lines[2]), 16u);
        EXPECT_EQ(trailingBlanks(lines[3]), 12u);
        EXPECT_EQ(lines[9], "<form>");
        EXPECT_EQ(lines.back(), "</html>");
        // From the fifth line on, only all-blank 16-space lines and lines starting with "</table>"
        // may end in blanks.
        for (std::size_t i = 4; i < lines.size(); ++i) {
            if (lines[i] != std::string(16, ' ') && !lines[i].starts_with("</table>")) {
                EXPECT_EQ(trailingBlanks(lines[i]), 0u) << "line " << i + 1;
            }
        }
    }
    EXPECT_EQ(templateLines(1)[11], "<!--Input text here-->");
    EXPECT_EQ(templateLines(1)[12], "");
    EXPECT_EQ(templateLines(2)[17], std::string(16, ' '));
    EXPECT_EQ(templateLines(3)[30], "</table>" + std::string(16, ' '));
    EXPECT_EQ(templateLines(4)[19], "<td valign=\"top\"  height=\"400\">");
    // Numbers outside 1 to kTemplateCount give an empty list rather than failing.
    EXPECT_TRUE(templateLines(0).empty());
    EXPECT_TRUE(templateLines(6).empty());
}

TEST(TemplatesTest, EditorTextJoinsLinesWithoutFinalBreak) {
    for (int n = 1; n <= kTemplateCount; ++n) {
        SCOPED_TRACE(n);
        const std::string editor = templateEditorText(n);
        EXPECT_TRUE(editor.ends_with("</form>\r\n</html>"));
        std::size_t breaks = 0;
        // Each hit moves the search one byte past it, so every CR LF is counted once; one fewer
        // break than lines means no break after "</html>".
        for (std::size_t pos = 0; (pos = editor.find("\r\n", pos)) != std::string::npos; ++pos)
            ++breaks;
        EXPECT_EQ(breaks + 1, templateLines(n).size());
        // The first LF comes right after the first CR, so lines are joined by CR LF and not by a
        // lone LF.
        EXPECT_EQ(editor.find('\n'), editor.find("\r\n") + 1);
    }
    EXPECT_TRUE(templateEditorText(1).starts_with("<html xmlns=\"http://www.w3.org/1999/xhtml\" "
                                                  "xml:lang=\"en-GB\" lang=\"en-GB\"> \r\n"));
}

TEST(TemplatesTest, ChosenTemplateIsFirstDownOfButtonsOneToTen) {
    // Index i stands for button i + 1; the result is the 1-based number of the lowest pressed
    // button among the first ten, so down[3] gives 4 until down[1] makes it 2.
    std::array<bool, 12> down{};
    EXPECT_EQ(chosenTemplate(down), std::nullopt);
    down[11] = true; // the gallery button is never looked at
    EXPECT_EQ(chosenTemplate(down), std::nullopt);
    down[3] = true;
    EXPECT_EQ(chosenTemplate(down), 4);
    down[1] = true;
    EXPECT_EQ(chosenTemplate(down), 2);
}

TEST(TemplatesTest, ButtonsAndPaths) {
    const auto buttons = templateButtons();
    ASSERT_EQ(buttons.size(), 12u);
    int enabled = 0;
    for (const TemplateButton& b : buttons) {
        enabled += b.enabled;
        // A button carries a template number exactly when it is enabled and does not launch the
        // gallery.
        EXPECT_EQ(b.templateNumber != 0, b.enabled && !b.launchesGallery) << b.name;
    }
    EXPECT_EQ(enabled, 6);
    EXPECT_EQ(buttons[0].hint, "Emty HTML File");
    EXPECT_TRUE(buttons[5].launchesGallery);
    EXPECT_EQ(buttons[5].name, "SpeedButton12");

    EXPECT_EQ(newDocumentPath("/home/u"), "/home/u/temp.html");
    // A root folder gets no doubled separator before the file name.
    EXPECT_EQ(newDocumentPath("/"), "/temp.html");
    EXPECT_EQ(galleryProgramPath("/opt/w"), "/opt/w/Galvex/Galvex");
}

} // namespace
} // namespace webtrel::snippets
