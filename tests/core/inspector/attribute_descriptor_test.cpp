#include "core/inspector/attribute_descriptor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace webtrel::inspector {
namespace {

struct DescriptorCase {
    std::string descriptor;
    std::string name;
    std::vector<std::string> options;
    ValuePicker picker;
};

const DescriptorCase kCases[] = {
    {"colspan=0|1|2|", "colspan", {"0", "1", "2"}, ValuePicker::Choices},
    {"class=", "class", {}, ValuePicker::FreeText},
    {"nowrap=nowrap|", "nowrap", {"nowrap"}, ValuePicker::Choices},
    // Text after the last "|" is no option.
    {"id=ID", "id", {}, ValuePicker::FreeText},
    {"id=ID|", "id", {"ID"}, ValuePicker::Choices},
    {"codetype=application/java|application/x=python",
     "codetype",
     {"application/java"},
     ValuePicker::Choices},
    // The name keeps its blank: it is written into the tag as it stands.
    {"width =0|1|", "width ", {"0", "1"}, ValuePicker::Choices},
    {"face=Arial|Arial Black|", "face", {"Arial", "Arial Black"}, ValuePicker::Choices},
    {"x=a||b|", "x", {"a", "", "b"}, ValuePicker::Choices},
    {"x=|", "x", {""}, ValuePicker::Choices},
    {"", "", {}, ValuePicker::FreeText},
    {"=v|", "", {"v"}, ValuePicker::Choices},
    // Without "=" there is no name and the whole text is the option part.
    {"plain|text|", "", {"plain", "text"}, ValuePicker::Choices},
    {"nazwa=nazwa pliku|", "nazwa", {"nazwa pliku"}, ValuePicker::Choices},
    // Only an exact "URL" or "COLOR" as the first option selects a dialog.
    {"href=URL|", "href", {"URL"}, ValuePicker::Hyperlink},
    {"bgcolor=COLOR|", "bgcolor", {"COLOR"}, ValuePicker::Colour},
    {"x=red|URL|COLOR|", "x", {"red", "URL", "COLOR"}, ValuePicker::Choices},
    {"x=url|", "x", {"url"}, ValuePicker::Choices},
    {"x=URL ", "x", {}, ValuePicker::FreeText},
    {"x=URL", "x", {}, ValuePicker::FreeText},
};

TEST(AttributeDescriptor, NameOptionsAndPicker) {
    for (const DescriptorCase& c : kCases) {
        SCOPED_TRACE(c.descriptor);
        EXPECT_EQ(DescriptorName(c.descriptor), c.name);
        EXPECT_EQ(DescriptorOptions(c.descriptor), c.options);
        EXPECT_EQ(PickerOfValueList(c.options), c.picker);
    }
}

} // namespace
} // namespace webtrel::inspector
