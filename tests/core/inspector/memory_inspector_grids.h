/*
 * Keeps both grids as fixed arrays of two-cell rows, along with the offered value list and the
 * close-tag flag, so tests can set cells directly and read back what element code writes through
 * the InspectorGrids interface. Cell and SetCell both go through Row and then at, so an
 * out-of-range row or column throws std::out_of_range instead of touching another cell.
 */
#pragma once
// Plain in-memory grids standing in for the inspector window's controls.
#include "core/inspector/element_base.h"
#include "core/inspector/inspector_grids.h"

#include <array>
#include <string>
#include <vector>

namespace webtrel::inspector {

class MemoryInspectorGrids : public InspectorGrids {
public:
    std::array<std::array<std::string, 2>, kAttributeRows> attributes;
    std::array<std::array<std::string, 2>, kEventRows> events;
    std::vector<std::string> valueList;
    bool closeTag = false;

    std::string Cell(Grid grid, int column, int row) const override {
        return Row(grid, row).at(static_cast<std::size_t>(column));
    }
    void SetCell(Grid grid, int column, int row, const std::string& text) override {
        Row(grid, row).at(static_cast<std::size_t>(column)) = text;
    }
    // The whole list is replaced on each call; tests rely on this to tell a fresh answer from a
    // stale one.
    void SetValueList(const std::vector<std::string>& entries) override { valueList = entries; }
    bool CloseTag() const override { return closeTag; }

    // This is shorthand for writing the value column, which is what a user's typing would fill.
    void SetValue(Grid grid, int row, const std::string& text) {
        SetCell(grid, kValueColumn, row, text);
    }

private:
    const std::array<std::string, 2>& Row(Grid grid, int row) const {
        auto index = static_cast<std::size_t>(row);
        // Any grid other than Attributes is treated as the events grid.
        return grid == Grid::Attributes ? attributes.at(index) : events.at(index);
    }
    // This non-const overload picks the row the same way, so SetCell writes exactly where Cell
    // reads.
    std::array<std::string, 2>& Row(Grid grid, int row) {
        auto index = static_cast<std::size_t>(row);
        return grid == Grid::Attributes ? attributes.at(index) : events.at(index);
    }
};

} // namespace webtrel::inspector
