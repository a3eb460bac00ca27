// BuildTag, FillOptions and FillNames against plain in-memory grids.
#include "core/inspector/element_classes.h"
#include "memory_inspector_grids.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace webtrel::inspector {
namespace {

// Each TEST_F gets a new fixture, so the grids and the element start empty in every test.
struct ElementOperations : ::testing::Test {
    MemoryInspectorGrids grids;
    TD td;

    std::string Name(Grid grid, int row) const { return grids.Cell(grid, kNameColumn, row); }
};

// After FillNames, row 0 is colspan and row 8 is align. With closeTag set, BuildTag follows the
// opening tag with " </td>".
TEST_F(ElementOperations, TdWithColspanAlignAndCloseTag) {
    td.FillNames(grids);
    grids.SetValue(Grid::Attributes, 0, "2");
    grids.SetValue(Grid::Attributes, 8, "center");
    grids.closeTag = true;
    EXPECT_EQ(td.BuildTag(grids, "td"), "<td colspan=\"2\" align=\"center\"> </td>");
}

// With no values set, no attribute is written: the bare tag, or with closeTag a single blank
// between the opening and closing tags.
TEST_F(ElementOperations, EmptyGrids) {
    td.FillNames(grids);
    EXPECT_EQ(td.BuildTag(grids, "td"), "<td>");
    grids.closeTag = true;
    EXPECT_EQ(td.BuildTag(grids, "td"), "<td> </td>");
}

TEST_F(ElementOperations, BuildTagWritesCellsAsTheyStand) {
    struct Case {
        Grid grid;
        int row;
        std::string name;
        std::string value;
        std::string tag;
    };
    // Each case sets just one name cell and one value in fresh grids, so the expected tag shows
    // exactly how that one pair is written.
    const Case cases[] = {
        // Blanks are a value; only an empty cell is left out.
        {Grid::Attributes, 3, "abbr", " ", "<td abbr=\" \">"},
        {Grid::Attributes, 18, "width ", "3", "<td width =\"3\">"},
        // The name cell is not checked.
        {Grid::Attributes, 22, "", "v", "<td =\"v\">"},
        // No escaping: the user's text goes into the document unchanged.
        {Grid::Events, 0, "onclick", "alert(\"x\")", "<td onclick=\"alert(\"x\")\">"},
        {Grid::Events, 11, "onblur", "f()", "<td onblur=\"f()\">"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        MemoryInspectorGrids fresh;
        fresh.SetCell(c.grid, kNameColumn, c.row, c.name);
        fresh.SetValue(c.grid, c.row, c.value);
        EXPECT_EQ(td.BuildTag(fresh, "td"), c.tag);
    }
}

// Values are set in the order event, row 19, row 1, yet the output follows attribute rows in
// ascending order and then event rows.
TEST_F(ElementOperations, AttributesInRowOrderThenEvents) {
    td.FillNames(grids);
    grids.SetValue(Grid::Events, 1, "go()");
    grids.SetValue(Grid::Attributes, 19, "color: red");
    grids.SetValue(Grid::Attributes, 1, "3");
    EXPECT_EQ(td.BuildTag(grids, "td"),
              "<td rowspan=\"3\" style=\"color: red\" ondblclick=\"go()\">");
}

// The grids hold td's names, yet another element's BuildTag writes colspan and uses "TD" exactly
// as passed. The output depends only on the grids and the name argument.
TEST_F(ElementOperations, BuildTagReadsOnlyTheGridsAndTheGivenName) {
    td.FillNames(grids);
    grids.SetValue(Grid::Attributes, 0, "2");
    grids.closeTag = true;
    const A a; // an element without a colspan row, and with other values stored
    EXPECT_EQ(a.BuildTag(grids, "TD"), "<TD colspan=\"2\"> </TD>");
}

// abbr fills names over a's names and values. Name rows past abbr's six and event rows 10 and 11
// become empty, while the value cells keep a's values.
TEST_F(ElementOperations, FillNamesWritesEveryNameCellAndNoValue) {
    const A a;
    a.FillNames(grids);
    grids.SetValue(Grid::Attributes, 0, "x.html");
    grids.SetValue(Grid::Events, 11, "g()");
    const ABBR abbr;
    abbr.FillNames(grids);

    const std::vector<std::string> abbrNames{"id", "class", "lang", "dir", "title", "style"};
    for (int r = 0; r < static_cast<int>(kAttributeRows); ++r)
        EXPECT_EQ(Name(Grid::Attributes, r), r < 6 ? abbrNames[static_cast<std::size_t>(r)] : "")
            << r;
    EXPECT_EQ(Name(Grid::Events, 9), "onkeyup");
    EXPECT_EQ(Name(Grid::Events, 10), "");
    EXPECT_EQ(Name(Grid::Events, 11), "");
    EXPECT_EQ(grids.Cell(Grid::Attributes, kValueColumn, 0), "x.html");
    EXPECT_EQ(grids.Cell(Grid::Events, kValueColumn, 11), "g()");
}

// Each call replaces the list. Free-text rows, a row td lacks and a row past the grid all leave it
// empty, regardless of the row-5 call before them.
TEST_F(ElementOperations, FillOptionsReplacesTheValueList) {
    grids.valueList = {"stale"};
    td.FillOptions(grids, 2);
    EXPECT_EQ(grids.valueList, std::vector<std::string>{"nowrap"});
    td.FillOptions(grids, 7);
    EXPECT_EQ(grids.valueList, std::vector<std::string>{"COLOR"});
    td.FillOptions(grids, 3); // free text
    EXPECT_TRUE(grids.valueList.empty());
    td.FillOptions(grids, 5);
    td.FillOptions(grids, 22); // a row td does not have
    EXPECT_TRUE(grids.valueList.empty());
    td.FillOptions(grids, 5);
    td.FillOptions(grids, 23); // outside the grid: nothing to offer
    EXPECT_TRUE(grids.valueList.empty());
}

// td's names are written first so that EMPTY's FillNames is seen to clear them. valueList is reset
// to "stale" before each FillOptions, so an empty list proves the list was replaced.
TEST_F(ElementOperations, ElementWithoutRowsShowsNothing) {
    const EMPTY empty;
    td.FillNames(grids);
    empty.FillNames(grids);
    for (int r = 0; r < static_cast<int>(kAttributeRows); ++r) {
        EXPECT_EQ(Name(Grid::Attributes, r), "") << r;
        grids.valueList = {"stale"};
        empty.FillOptions(grids, r);
        EXPECT_TRUE(grids.valueList.empty()) << r;
    }
    for (int r = 0; r < static_cast<int>(kEventRows); ++r)
        EXPECT_EQ(Name(Grid::Events, r), "") << r;
}

} // namespace
} // namespace webtrel::inspector
