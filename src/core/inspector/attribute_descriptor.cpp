/*
 * Splits attribute descriptors into a name and an option list, and picks the inspector's way of
 * filling a value from the first option alone.
 */
#include "core/inspector/attribute_descriptor.h"

namespace webtrel::inspector {

std::string DescriptorName(std::string_view descriptor) {
    auto equals = descriptor.find('=');
    if (equals == std::string_view::npos)
        return {};
    return std::string(descriptor.substr(0, equals));
}

// The views point into descriptor, so it must outlive the returned list.
std::vector<std::string_view> DescriptorOptionViews(std::string_view descriptor) {
    std::string_view rest = descriptor;
    // With no "=", the whole descriptor is option text, so "a|b|" gives {"a", "b"}.
    if (auto equals = descriptor.find('='); equals != std::string_view::npos)
        rest = descriptor.substr(equals + 1);
    std::vector<std::string_view> options;
    // Only text closed by "|" is taken: "dir=ltr|rtl|x" gives {"ltr", "rtl"}, and "id=ID" gives no
    // option.
    for (auto bar = rest.find('|'); bar != std::string_view::npos; bar = rest.find('|')) {
        options.push_back(rest.substr(0, bar));
        rest.remove_prefix(bar + 1);
    }
    return options;
}

std::vector<std::string> DescriptorOptions(std::string_view descriptor) {
    const std::vector<std::string_view> views = DescriptorOptionViews(descriptor);
    return {views.begin(), views.end()};
}

ValuePicker PickerOfValueList(const std::vector<std::string>& valueList) {
    if (valueList.empty())
        return ValuePicker::FreeText;
    if (valueList.front() == "URL")
        return ValuePicker::Hyperlink;
    if (valueList.front() == "COLOR")
        return ValuePicker::Colour;
    return ValuePicker::Choices;
}

} // namespace webtrel::inspector
