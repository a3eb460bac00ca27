#pragma once
// What the element operations see of the inspector window. The Qt window implements it
// over its two string grids, its value picker and its "Close Tag" box; tests use
// MemoryInspectorGrids.
#include <string>
#include <vector>

namespace webtrel::inspector {

enum class Grid { Attributes, Events };

inline constexpr int kNameColumn = 0;
inline constexpr int kValueColumn = 1;

class InspectorGrids {
public:
    virtual ~InspectorGrids() = default;

    // Cell text of a 2-column grid; column 0 is the name, column 1 the value.
    // Attribute grid rows 0..22, event grid rows 0..11.
    virtual std::string Cell(Grid grid, int column, int row) const = 0;
    virtual void SetCell(Grid grid, int column, int row, const std::string& text) = 0;

    // Replaces every entry of the attribute value picker's list.
    virtual void SetValueList(const std::vector<std::string>& entries) = 0;

    virtual bool CloseTag() const = 0;
};

} // namespace webtrel::inspector
