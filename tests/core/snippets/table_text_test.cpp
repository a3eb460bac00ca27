/*
 * Checks that tableText turns dialog values into a table skeleton: an opening tag with the name
 * and an optional border, an optional caption, header and footer whose cells span the column
 * count, then, for each row, an empty "<tr />" line followed by that row's cells. Each cell holds
 * its zero-based row index, or a blank when numberedCells is off. Row and column counts are held
 * to at most one hundred.
 */
#include "core/snippets/table_text.h"

#include <gtest/gtest.h>

namespace webtrel::snippets {
namespace {

// Starts from default TableValues and lets the lambda change only the fields a case needs, so the
// first case shows the defaults: an empty name and one row with one numbered column.
TableValues with(auto change) {
    TableValues values;
    change(values);
    return values;
}

TEST(TableTextTest, BuildsSkeletonFromDialogValues) {
    const struct {
        TableValues values;
        const char* text;
    } cases[] = {
        {{}, "<table name=\"\">\n<tr />\n<td>0</td></table>"},
        {with([](TableValues& v) {
             v.name = "t1";
             v.columns = 3;
             v.rows = 2;
             v.border = true;
         }),
         "<table name=\"t1\" border=\"1\">\n<tr />\n<td>0</td><td>0</td><td>0</td><tr />\n"
         "<td>1</td><td>1</td><td>1</td></table>"},
        {with([](TableValues& v) {
             v.columns = 2;
             v.numberedCells = false;
         }),
         "<table name=\"\">\n<tr />\n<td> </td><td> </td></table>"},
        {with([](TableValues& v) {
             v.rows = 0;
             v.caption = true;
         }),
         "<table name=\"\">\n<caption>podpis tabeli</caption>\n</table>"},
        {with([](TableValues& v) {
             v.columns = 0;
             v.rows = 2;
             v.header = true;
         }),
         "<table name=\"\">\n<thead align=\"center\"><tr><td colspan=\"0\">naglówek "
         "tabeli</td></tr></thead>\n<tr />\n<tr />\n</table>"},
        {with([](TableValues& v) {
             v.columns = 4;
             v.rows = 0;
             v.footer = true;
             v.header = true;
             v.caption = true;
         }),
         "<table name=\"\">\n<caption>podpis tabeli</caption>\n"
         "<thead align=\"center\"><tr><td colspan=\"4\">naglówek tabeli</td></tr></thead>\n"
         "<tfoot align=\"center\"><tr><td colspan=\"4\">stopka tabeli</td></tr></tfoot>\n"
         "</table>"},
        {with([](TableValues& v) {
             v.name = "a\"b";
             v.rows = -3;
         }),
         "<table name=\"a\"b\">\n</table>"},
    };
    // A negative row count gives no rows at all, the same as zero.
    for (const auto& c : cases)
        EXPECT_EQ(tableText(c.values), c.text);
}

// With 101 rows asked for, the last cell holds 99 and none holds 100, so rows stop at one hundred;
// 500 columns give the same length as 100 columns, so columns are capped the same way.
TEST(TableTextTest, HoldsCountsToHundred) {
    TableValues values;
    values.columns = 500;
    values.rows = 101;
    const std::string text = tableText(values);
    EXPECT_NE(text.find("<td>99</td></table>"), std::string::npos);
    EXPECT_EQ(text.find("<td>100</td>"), std::string::npos);
    EXPECT_EQ(text.size(), tableText({.name = {}, .columns = 100, .rows = 100}).size());
}

} // namespace
} // namespace webtrel::snippets
