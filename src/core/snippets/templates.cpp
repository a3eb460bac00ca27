/*
 * Builds the page templates offered when a new file is made from a template, and the button table
 * of that dialog. Every template is the shared head lines followed by one body array. build pads
 * each line with its counted blanks, templateLines builds all five on first call and keeps them,
 * and templateEditorText joins one template with CR LF for the editor. chosenTemplate turns the
 * pushed-button states into a template number, and the path helpers place fixed names under the
 * start-up folder.
 */
#include "core/snippets/templates.h"

#include <array>

namespace webtrel::snippets {

namespace {

// Trailing blanks are counted rather than typed so that no editor can strip them.
struct Line {
    std::string_view text;
    // How many spaces build appends after text, so {"</head>", 3} becomes "</head>" followed by
    // three blanks.
    int blanks = 0;
};

// The opening of every template, from the html tag through the opening form tag; each body array
// below supplies the closing body, form and html tags.
constexpr Line kHead[] = {
    {"<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en-GB\" lang=\"en-GB\">", 1},
    {"<head profile=\"http://dublincore.org/documents/dcq-html/\">", 21},
    {"<meta name=\"dcterms.created\" content=\"2010-09-08T14:26:53Z\" />", 16},
    {"<meta http-equiv=\"content-type\" content=\"text/html;charset=UTF-8\" />", 12},
    {"<meta name=\"Description\" content=\"\" />"},
    {"<meta name=\"Author\" content=\"Author\" />"},
    {"<meta name=\"Generator\" content=\"Korvane\" />"},
    {"<title>Title</title>"},
    {"</head>"},
    {"<form>"},
};

// The empty string gives one blank line between the comment and the closing body tag.
constexpr Line kEmptyPage[] = {
    {"<body>"}, {"<!--Input text here-->"}, {""}, {"</body>"}, {"</form>"}, {"</html>"},
};

// The empty lines between the head table and the foot table are the page's content area; one of
// them carries 16 blanks.
constexpr Line kHeaderFooter[] = {
    {"<body bgcolor=\"white\">"},
    {"<table bgcolor=\"#7986aa\" align=\"center\" border=\"1\" cellpadding=\"0\" "
     "cellspacing=\"0\" width=\"100%\" valign=\"top\">"},
    {"<td bgcolor=\"#7986aa\" height=\"100\" valign=\"top\">"},
    {"Head"},
    {"</td>"},
    {"</table>"},
    {""},
    {"", 16},
    {""},
    {""},
    {"<table width=\"100%\" border=\"1\" cellpadding=\"0\" cellspacing=\"0\">"},
    {"<td bgcolor=\"#7986aa\" align=\"center\"><p>Foot</p></td>"},
    {"</table>"},
    {"</body>"},
    {"</form>"},
    {"</html>"},
};

// The empty lines inside the 400-high cell are the content area beside the left column.
constexpr Line kLeftColumn[] = {
    {"<body bgcolor=\"white\">"},
    {"<table bgcolor=\"#7986aa\" align=\"center\" border=\"1\" cellpadding=\"0\" "
     "cellspacing=\"0\" width=\"100%\" valign=\"top\">"},
    {"<td bgcolor=\"#7986aa\" valign=\"top\" height=\"100\">"},
    {"Head"},
    {"</td>"},
    {"</table>"},
    {"<table width=\"100%\" border=\"1\" cellpadding=\"0\" cellspacing=\"0\">"},
    {"<td width=\"20%\" bgcolor=\"#d9e0f7\" valign=\"top\">"},
    {"Left Column"},
    {"</td>"},
    {"<th align=\"left\">"},
    {"<table width=\"100%\" border=\"0\" cellpadding=\"3\" cellspacing=\"2\">"},
    {"<td height=\"400\" valign=\"top\">"},
    {""},
    {""},
    {""},
    {""},
    {""},
    {"</td>"},
    {"</table>"},
    {"</table>", 16},
    {"<table width=\"100%\" border=\"1\" cellpadding=\"0\" cellspacing=\"0\">"},
    {"<td bgcolor=\"#7986aa\" align=\"center\"><p>Foot</p></td>"},
    {"</table>"},
    {"</body>"},
    {"</form>"},
    {"</html>"},
};

constexpr Line kRightColumn[] = {
    {"<body bgcolor=\"white\">"},
    {"<table bgcolor=\"#7986aa\" align=\"center\" border=\"0\" cellpadding=\"0\" "
     "cellspacing=\"0\" width=\"100%\" valign=\"top\">"},
    {"<td bgcolor=\"#7986aa\" height=\"100\" valign=\"top\">"},
    {"Head"},
    {"</td>"},
    {"</table>"},
    {"<table width=\"100%\" border=\"1\" cellpadding=\"0\" cellspacing=\"0\">"},
    {"<th align=\"left\">"},
    {"<table>"},
    {"<td valign=\"top\"  height=\"400\">"},
    {""},
    {""},
    {""},
    {""},
    {""},
    {""},
    {""},
    {"</table>"},
    {"</th>"},
    {"<td width=\"20%\" bgcolor=\"#d9e0f7\" valign=\"top\">"},
    {"Right column"},
    {"</td>"},
    {"</table>", 16},
    {"<table width=\"100%\" border=\"1\" cellpadding=\"0\" cellspacing=\"0\">"},
    {"<td bgcolor=\"#7986aa\" align=\"center\"><p>Foot</p></td>"},
    {"</table>"},
    {"</body>"},
    {"</form>"},
    {"</html>"},
};

constexpr Line kBothColumns[] = {
    {"<body bgcolor=\"white\">"},
    {"<table bgcolor=\"#7986aa\" align=\"center\" border=\"0\" cellpadding=\"0\" "
     "cellspacing=\"0\" width=\"100%\">"},
    {"<td bgcolor=\"#7986aa\" valign=\"top\" height=\"100\">"},
    {"Head"},
    {"</td>"},
    {"</table>"},
    {"<table width=\"100%\" border=\"1\" cellpadding=\"0\" cellspacing=\"0\">"},
    {"<td width=\"20%\" bgcolor=\"#d9e0f7\" align=\"center\" valign=\"top\" "
     "height=\"400\">Left column"},
    {"</td>"},
    {"<th valign=\"top\" align=\"left\">"},
    {"<table>"},
    {"<td>"},
    {""},
    {""},
    {""},
    {""},
    {""},
    {"</td>"},
    {"</table>"},
    {"</th>"},
    {"<td width=\"20%\" bgcolor=\"#d9e0f7\" align=\"center\" valign=\"top\">Right column"},
    {"</td>"},
    {"</table>", 16},
    {"<table width=\"100%\" border=\"1\" cellpadding=\"0\" cellspacing=\"0\">"},
    {"<td bgcolor=\"#7986aa\" align=\"center\"><p>Foot</p></td>"},
    {"</table>"},
    {"</body>"},
    {"</form>"},
    {"</html>"},
};

// Head lines first, then the body, one string per Line; kEmptyPage gives 10 head lines plus 6 body
// lines, 16 in all.
std::vector<std::string> build(std::span<const Line> body) {
    std::vector<std::string> lines;
    for (std::span<const Line> part : {std::span<const Line>(kHead), body})
        for (const Line& line : part)
            lines.push_back(std::string(line.text) + std::string(line.blanks, ' '));
    return lines;
}

// The separator goes before every line but the first, so there is no final break: {"a","b"} gives
// "a\r\nb", and an empty vector gives "".
std::string join(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += "\r\n";
        text += lines[i];
    }
    return text;
}

// Fields in order: name, left, top, hint, enabled, templateNumber, launchesGallery. The first five
// are enabled and carry templates 1 to 5. SpeedButton12 is enabled with no template and launches
// the gallery. The other six are disabled.
constexpr TemplateButton kButtons[] = {
    {"SpeedButton1", 8, 8, "Emty HTML File", true, 1},
    {"SpeedButton2", 88, 8, "", true, 2},
    {"SpeedButton3", 176, 8, "", true, 3},
    {"SpeedButton4", 264, 8, "", true, 4},
    {"SpeedButton5", 8, 92, "", true, 5},
    {"SpeedButton12", 88, 88, "Galvex", true, 0, true},
    {"SpeedButton7", 176, 92, "Send Form", false},
    {"SpeedButton8", 264, 92, "Send Form", false},
    {"SpeedButton6", 8, 176, "Send Form", false},
    {"SpeedButton9", 88, 176, "Dokument php", false},
    {"SpeedButton10", 176, 176, "Dokument java script", false},
    {"SpeedButton11", 264, 176, "Dokument style CSS", false},
};

// A '/' is added only when the folder does not already end with one, so "app" and "app/" both give
// "app/temp.html".
std::string inFolder(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.ends_with('/'))
        path += '/';
    path += name;
    return path;
}

} // namespace

const std::vector<std::string>& templateLines(int n) {
    // Slot 0 holds an empty vector so that an out-of-range n still returns a reference to a live
    // static object; slots 1 to 5 match the template numbers.
    static const std::array<std::vector<std::string>, kTemplateCount + 1> templates = {
        std::vector<std::string>{}, build(kEmptyPage),   build(kHeaderFooter),
        build(kLeftColumn),         build(kRightColumn), build(kBothColumns),
    };
    // For example, n = 0 or n = 6 returns the empty slot 0.
    return n >= 1 && n <= kTemplateCount ? templates[n] : templates[0];
}

// An out-of-range n yields the empty string, through the empty vector.
std::string templateEditorText(int n) {
    return join(templateLines(n));
}

std::span<const TemplateButton> templateButtons() {
    return kButtons;
}

// Index i maps to i + 1, so down = {false, false, true} gives 3; a span shorter than ten is read
// only as far as it goes.
std::optional<int> chosenTemplate(std::span<const bool> down) {
    // Buttons 11 and 12 are never looked at.
    for (std::size_t i = 0; i < down.size() && i < 10; ++i)
        if (down[i])
            return static_cast<int>(i) + 1;
    return std::nullopt;
}

std::string newDocumentPath(std::string_view startupFolder) {
    return inFolder(startupFolder, "temp.html");
}

// The executable's name is fixed at compile time: the ".exe" suffix is used only when building for
// Windows.
std::string galleryProgramPath(std::string_view startupFolder) {
#ifdef _WIN32
    return inFolder(startupFolder, "Galvex/Galvex.exe");
#else
    return inFolder(startupFolder, "Galvex/Galvex");
#endif
}

} // namespace webtrel::snippets
