// The catalogue as the inspector window sees it: lookup by element box text, one object
// per element, and rows read back through FillNames and FillOptions.
#include "core/inspector/attribute_descriptor.h"
#include "core/inspector/element_catalogue.h"
#include "memory_inspector_grids.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace webtrel::inspector {
namespace {

// Matching ignores case but is otherwise exact. A trailing blank, a prefix, an extension, the
// empty string or a name not in the list such as EMPTY or input2 all give no index.
TEST(ElementLookup, ExactMatchIgnoringCase) {
    const struct {
        std::string text;
        std::optional<std::size_t> index;
    } cases[] = {
        {"a", 0},
        {"address", 3},
        {"TD", 80},
        {"Html", 42},
        {"var", 90},
        {"td ", std::nullopt},
        {"", std::nullopt},
        {"t", std::nullopt},
        {"tdd", std::nullopt},
        {"EMPTY", std::nullopt},
        {"input2", std::nullopt},
    };
    // The streamed text names the failing case, because the expectation output alone does not show
    // which row it came from.
    for (const auto& c : cases)
        EXPECT_EQ(ElementIndex(c.text), c.index) << c.text;
}

// The object the window shows for the element box text, looked up as the window does.
TD* Lookup(ElementCatalogue& catalogue, std::string_view text) {
    // A missing index yields nullptr without calling At. Callers that dereference the result must
    // pass only known names.
    const auto index = ElementIndex(text);
    return index ? &catalogue.At(*index) : nullptr;
}

// The catalogue must hand out a distinct object per index. That way a value remembered for one
// element does not show up on another element that shares the same row lists.
TEST(ElementLookup, EachElementHasItsOwnObject) {
    ElementCatalogue catalogue;
    // The set drops duplicate addresses, so a size equal to kElementCount proves that no two
    // indices share an object.
    std::set<const TD*> objects;
    for (std::size_t i = 0; i < kElementCount; ++i)
        objects.insert(&catalogue.At(i));
    EXPECT_EQ(objects.size(), kElementCount);
    // "Td" reaches the same object as index 80, while "td " with its trailing blank finds nothing.
    EXPECT_EQ(Lookup(catalogue, "Td"), &catalogue.At(80));
    EXPECT_EQ(Lookup(catalogue, "td "), nullptr);

    // Same lists, separate remembered values.
    Lookup(catalogue, "h2")->Values[0] = "intro";
    Lookup(catalogue, "select")->EventValues[0] = "pick()";
    // Reading back under a different case of the name reaches the same object, so the stored value
    // is still there.
    EXPECT_EQ(Lookup(catalogue, "H2")->Values[0], "intro");
    // h3 and div stay empty after h2 was set, and option's event value stays empty after select's
    // was set.
    EXPECT_EQ(Lookup(catalogue, "h3")->Values[0], "");
    EXPECT_EQ(Lookup(catalogue, "div")->Values[0], "");
    EXPECT_EQ(Lookup(catalogue, "option")->EventValues[0], "");
}

// Construction fills a fresh grid set with the element's names. Each probe therefore sees only
// what FillNames wrote and nothing left by an earlier element.
struct Shown {
    MemoryInspectorGrids grids;
    explicit Shown(const TD& element) { element.FillNames(grids); }
    // This reads the name column through Cell, so a row beyond the grid throws instead of
    // returning text.
    std::string Name(Grid grid, int row) const { return grids.Cell(grid, kNameColumn, row); }
};

// Fresh grids are used here, so an empty result cannot be a list left over from an earlier call.
std::vector<std::string> OptionsOf(const TD& element, int row) {
    MemoryInspectorGrids grids;
    element.FillOptions(grids, row);
    return grids.valueList;
}

// An empty expected name marks a row the element leaves blank. "width " is expected with its
// blank, exactly as the name is stored.
TEST(ElementLookup, RowsThatDifferFromTheirNeighbours) {
    ElementCatalogue catalogue;
    const struct {
        const char* element;
        Grid grid;
        int row;
        std::string name;
    } probes[] = {
        {"map", Grid::Attributes, 2, "name"},
        {"map", Grid::Attributes, 4, "style"},
        {"map", Grid::Attributes, 5, ""},
        {"caption", Grid::Events, 10, "onfocus"},
        {"fieldset", Grid::Attributes, 7, "accesskey"},
        {"fieldset", Grid::Events, 9, "onkeyup"},
        {"fieldset", Grid::Events, 10, ""},
        {"fieldset", Grid::Events, 11, ""},
        {"label", Grid::Events, 11, "onblur"},
        {"legend", Grid::Attributes, 7, "align"},
        {"legend", Grid::Events, 10, ""},
        {"legend", Grid::Events, 11, ""},
        {"frame", Grid::Attributes, 2, "src"},
        {"frame", Grid::Attributes, 3, "noresize"},
        {"frame", Grid::Attributes, 12, ""},
        {"iframe", Grid::Attributes, 2, "width"},
        {"iframe", Grid::Attributes, 3, "height"},
        {"iframe", Grid::Attributes, 4, "scrolling"},
        {"iframe", Grid::Attributes, 12, "align"},
        {"body", Grid::Attributes, 6, "onload"},
        {"body", Grid::Attributes, 7, "onunload"},
        {"body", Grid::Events, 0, "onclick"},
        {"body", Grid::Events, 10, ""},
        {"frameset", Grid::Events, 0, "onload"},
        {"frameset", Grid::Events, 1, "onunload"},
        {"frameset", Grid::Events, 2, ""},
        {"object", Grid::Attributes, 18, "width "},
        {"object", Grid::Attributes, 22, "name"},
    };
    // Lookup is dereferenced unchecked, so every probe element must be a catalogue name.
    for (const auto& p : probes)
        EXPECT_EQ(Shown(*Lookup(catalogue, p.element)).Name(p.grid, p.row), p.name)
            << p.element << " row " << p.row;
}

// The id row's position varies by element. kChoiceId means the row offers the single entry "ID",
// kNoChoice means an empty list, and -1 means the element has no id row.
TEST(ElementLookup, IdRowVariants) {
    ElementCatalogue catalogue;
    const std::vector<std::string> kChoiceId{"ID"}, kNoChoice{};
    const struct {
        const char* element;
        int row; // -1: no id row
        std::vector<std::string> options;
    } cases[] = {
        {"abbr", 0, kChoiceId},     {"area", 8, kChoiceId}, {"br", 1, kChoiceId},
        {"map", 0, kChoiceId},      {"td", 14, kChoiceId},  {"frameset", 2, kChoiceId},
        {"basefont", 3, kNoChoice}, {"body", 8, kNoChoice}, {"frame", 8, kNoChoice},
        {"iframe", 8, kNoChoice},   {"a", 12, kNoChoice},   {"applet", 11, kNoChoice},
        {"param", 4, kNoChoice},    {"base", -1, {}},       {"bdo", -1, {}},
        {"head", -1, {}},           {"html", -1, {}},       {"meta", -1, {}},
        {"script", -1, {}},         {"style", -1, {}},      {"title", -1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        const TD& element = *Lookup(catalogue, c.element);
        Shown shown(element);
        // Every row is scanned and the last match is kept; -1 survives only if no row is named id.
        int idRow = -1;
        for (int r = 0; r < static_cast<int>(kAttributeRows); ++r)
            if (shown.Name(Grid::Attributes, r) == "id")
                idRow = r;
        EXPECT_EQ(idRow, c.row);
        // Options are checked only when an id row was found, since there is no row to ask about
        // otherwise.
        if (idRow >= 0) {
            EXPECT_EQ(OptionsOf(element, idRow), c.options);
        }
    }
}

TEST(ElementLookup, ObjectFillsAllRows) {
    ElementCatalogue catalogue;
    const TD& object = *Lookup(catalogue, "object");
    Shown shown(object);
    for (int r = 0; r < static_cast<int>(kAttributeRows); ++r)
        EXPECT_NE(shown.Name(Grid::Attributes, r), "") << r;
    // Row 11 offers exactly one entry, so a choice list is not limited to placeholders.
    EXPECT_EQ(OptionsOf(object, 11), std::vector<std::string>{"application/java"});

    // Only row 18's value is set. BuildTag copies the name cell as stored, blank included, which
    // gives "width =".
    shown.grids.SetValue(Grid::Attributes, 18, "3");
    EXPECT_EQ(object.BuildTag(shown.grids, "object"), "<object width =\"3\">");
}

// The "..." button rows: the colour rows and the address rows, and no others.
TEST(ElementLookup, DialogPickersFollowTheRowName) {
    const std::set<std::string> colourRows{"bgcolor", "color", "link", "alink", "vlink", "text"};
    const std::set<std::string> addressRows{"href",       "src",     "cite",     "action",
                                            "background", "profile", "longdesc", "usemap",
                                            "data",       "classid", "codebase", "archive"};
    ElementCatalogue catalogue;
    int colour = 0, address = 0;
    for (std::size_t i = 0; i < kElementCount; ++i) {
        const TD& element = catalogue.At(i);
        for (int row = 0; row < static_cast<int>(kAttributeRows); ++row) {
            // Attributes holds one descriptor per grid row, indexed the same way as the grid.
            const std::string& descriptor = element.Attributes[static_cast<std::size_t>(row)];
            SCOPED_TRACE(std::string(kElementNames[i]) + " " + descriptor);
            const std::string name = DescriptorName(descriptor);
            // The picker comes from the option list FillOptions offers for the row, not from the
            // name. The two checks below therefore tie each row's offered list to its name.
            const ValuePicker picker = PickerOfValueList(OptionsOf(element, row));
            // A row must be a colour picker exactly when its name is in colourRows, and a
            // hyperlink picker exactly when its name is in addressRows. Rows with empty names fall
            // in neither set.
            EXPECT_EQ(picker == ValuePicker::Colour, colourRows.count(name) == 1);
            EXPECT_EQ(picker == ValuePicker::Hyperlink, addressRows.count(name) == 1);
            colour += picker == ValuePicker::Colour;
            address += picker == ValuePicker::Hyperlink;
        }
    }
    // These totals run across all elements. A picker row added or lost anywhere changes them, even
    // where each per-row check still agrees.
    EXPECT_EQ(colour, 13);
    EXPECT_EQ(address, 27);
}

} // namespace
} // namespace webtrel::inspector
