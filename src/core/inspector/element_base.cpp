/*
 * Implements the three element operations shared by every element class, working only through
 * InspectorGrids. BuildTag reads the value columns of both grids into a start tag. FillNames
 * writes each row's descriptor name and event name into the name columns. FillOptions loads the
 * value picker from one attribute descriptor. The only element state read is the Attributes and
 * Events arrays that each constructor fills.
 */
#include "core/inspector/element_base.h"

#include "core/inspector/attribute_descriptor.h"

namespace webtrel::inspector {

namespace {

// Appends ` name="value"` for each of the first `rows` rows whose value cell is not empty, taking
// the name from the same row's name column. Example: name href and value a.html append `
// href="a.html"`.
void AppendFilledRows(std::string& tag, const InspectorGrids& grids, Grid grid, std::size_t rows) {
    for (std::size_t r = 0; r < rows; ++r) {
        const int row = static_cast<int>(r);
        const std::string value = grids.Cell(grid, kValueColumn, row);
        // A cell of blanks is a value the user typed on purpose; only "" is unset.
        if (value.empty())
            continue;
        tag += ' ';
        tag += grids.Cell(grid, kNameColumn, row);
        tag += "=\"";
        tag += value;
        tag += '"';
    }
}

} // namespace

std::string TD::BuildTag(const InspectorGrids& grids, std::string_view name) const {
    std::string tag = "<";
    tag += name;
    // Attribute rows are written before event rows.
    AppendFilledRows(tag, grids, Grid::Attributes, kAttributeRows);
    AppendFilledRows(tag, grids, Grid::Events, kEventRows);
    tag += '>';
    if (grids.CloseTag()) {
        tag += " </";
        tag += name;
        tag += '>';
    }
    return tag;
}

void TD::FillOptions(InspectorGrids& grids, int row) const {
    // A negative or too-large row empties the picker instead of indexing past Attributes.
    if (row < 0 || static_cast<std::size_t>(row) >= kAttributeRows) {
        grids.SetValueList({});
        return;
    }
    grids.SetValueList(DescriptorOptions(Attributes[static_cast<std::size_t>(row)]));
}

void TD::FillNames(InspectorGrids& grids) const {
    for (std::size_t r = 0; r < kAttributeRows; ++r)
        grids.SetCell(Grid::Attributes, kNameColumn, static_cast<int>(r),
                      DescriptorName(Attributes[r]));
    for (std::size_t r = 0; r < kEventRows; ++r)
        grids.SetCell(Grid::Events, kNameColumn, static_cast<int>(r), Events[r]);
}

} // namespace webtrel::inspector
