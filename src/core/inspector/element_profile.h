#pragma once
// The two sets of elements the inspector knows: the 91 of HTML 4 in the element catalogue,
// and the elements of today's HTML (html5_data). One interface serves both, for the
// inspector's grids, for completion and for reading tags back.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace webtrel::inspector {

enum class Profile { Html4, Html5 };

// Element names of the profile, in its element box order.
std::vector<std::string_view> ProfileElements(Profile profile);
// Attributes of `element` in grid order: its own, then the global ones, then the events;
// empty when the profile does not know the element. Names are lower case; lookups ignore case.
std::vector<std::string_view> ProfileAttributes(Profile profile, std::string_view element);
// The choices of a value cell; empty when the value is free text.
std::vector<std::string_view> ProfileValues(Profile profile, std::string_view element,
                                            std::string_view attribute);

// Index of `element` in ProfileElements(profile), ignoring case.
std::optional<std::size_t> ProfileElementIndex(Profile profile, std::string_view element);

// The rows of the inspector's two grids: the Properties grid takes the element's own and the
// global attributes, the Events grid the event attributes. For HTML 4 these are the names
// of the catalogue's non-empty rows, with the blanks some descriptors carry trimmed.
struct ProfileGridRows {
    std::vector<std::string_view> attributes;
    std::vector<std::string_view> events;
};
ProfileGridRows ProfileRows(Profile profile, std::string_view element);

// "html4" / "html5", the words kept in the settings file; anything else reads as HTML 4.
std::string_view ProfileKey(Profile profile);
Profile ProfileFromKey(std::string_view key);

// Same letters, ignoring ASCII case.
bool SameName(std::string_view a, std::string_view b);

} // namespace webtrel::inspector
