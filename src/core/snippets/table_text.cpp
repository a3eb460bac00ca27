/*
 * Builds the table wizard's HTML skeleton from its control values. Counts are clamped, then the
 * optional border, caption, header and footer come first, followed by the rows and their cells.
 */
#include "core/snippets/table_text.h"

#include <algorithm>

namespace webtrel::snippets {

std::string tableText(const TableValues& values) {
    // Out-of-range counts are held rather than rejected: -3 becomes 0 and 250 becomes 100. The
    // header and footer colspan use the clamped column count.
    const int columns = std::clamp(values.columns, 0, kMaxTableCount);
    const int rows = std::clamp(values.rows, 0, kMaxTableCount);
    const std::string span = std::to_string(columns);

    std::string text = "<table name=\"" + values.name + "\"";
    if (values.border)
        text += " border=\"1\"";
    text += ">\n";
    if (values.caption)
        text += "<caption>podpis tabeli</caption>\n";
    if (values.header)
        text += "<thead align=\"center\"><tr><td colspan=\"" + span +
                "\">naglówek tabeli</td></tr></thead>\n";
    if (values.footer)
        text += "<tfoot align=\"center\"><tr><td colspan=\"" + span +
                "\">stopka tabeli</td></tr></tfoot>\n";
    for (int row = 0; row < rows; ++row) {
        text += "<tr />\n";
        // With two columns and numbered cells, row 1 adds "<tr />", a line feed, then
        // "<td>1</td><td>1</td>", with no line feed between the cells.
        const std::string cell =
            values.numberedCells ? "<td>" + std::to_string(row) + "</td>" : "<td> </td>";
        for (int column = 0; column < columns; ++column)
            text += cell;
    }
    text += "</table>";
    return text;
}

} // namespace webtrel::snippets
