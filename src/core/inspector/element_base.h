#pragma once
// The element objects of the tag inspector. ATD holds what the user entered for an
// element during the run; TD adds the element's descriptors and event names and the
// three operations that every element class shares.
#include "core/inspector/inspector_grids.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace webtrel::inspector {

inline constexpr std::size_t kAttributeRows = 23;
inline constexpr std::size_t kEventRows = 12;

using AttributeRows = std::array<std::string, kAttributeRows>;
using EventRows = std::array<std::string, kEventRows>;

class ATD {
public:
    virtual ~ATD() = default;

    // Last values entered for this element, by grid row. Only the window reads and
    // writes them; the operations below work on the grids alone.
    AttributeRows Values;
    EventRows EventValues;

    // The tag for the grids' current content, written with name as given.
    virtual std::string BuildTag(const InspectorGrids& grids, std::string_view name) const = 0;
    // Replaces the value list with the options of attribute row `row`.
    virtual void FillOptions(InspectorGrids& grids, int row) const = 0;
    // Writes the name column of both grids; value columns are left alone.
    virtual void FillNames(InspectorGrids& grids) const = 0;
};

class TD : public ATD {
public:
    using Base = ATD;
    TD();

    // Descriptors and event names by grid row; empty text is a row the element lacks.
    AttributeRows Attributes;
    EventRows Events;

    std::string BuildTag(const InspectorGrids& grids, std::string_view name) const final;
    void FillOptions(InspectorGrids& grids, int row) const final;
    void FillNames(InspectorGrids& grids) const final;
};

} // namespace webtrel::inspector
