#pragma once
// Attribute descriptors: "name=option|option|". The name is everything before the first
// "=" (blanks kept, they are written into the tag); each option is ended by "|", and
// text after the last "|" is not an option.
#include <string>
#include <string_view>
#include <vector>

namespace webtrel::inspector {

// Empty when the descriptor is empty or has no "=".
std::string DescriptorName(std::string_view descriptor);

// The choices offered for the value, in order; a descriptor without "=" is all option part.
std::vector<std::string> DescriptorOptions(std::string_view descriptor);
// The same choices as views into `descriptor`.
std::vector<std::string_view> DescriptorOptionViews(std::string_view descriptor);

// How the inspector lets the user fill a value, judged from the value list that
// DescriptorOptions gave. "URL" or "COLOR" as the first option mean a "..." button
// (hyperlink dialog, colour dialog) instead of the choice list.
enum class ValuePicker { FreeText, Choices, Hyperlink, Colour };

ValuePicker PickerOfValueList(const std::vector<std::string>& valueList);

} // namespace webtrel::inspector
