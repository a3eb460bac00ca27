/*
 * Answers the profile queries for both HTML 4 and HTML5. For HTML 4 it reads the descriptors and
 * event names of a private set of catalogue objects, trims each descriptor to its name, and drops
 * dialog placeholders from the options. For HTML5 it reads the generated html5 tables and looks an
 * attribute up first among the element's own, then the global, then the event attributes.
 * ProfileRows builds the grid rows of both profiles once, in function-local statics, and copies
 * them out per call.
 */
#include "core/inspector/element_profile.h"

#include "core/inspector/attribute_descriptor.h"
#include "core/inspector/element_catalogue.h"
#include "core/inspector/html5_data.h"
#include "core/markup/html_chars.h"

#include <algorithm>
#include <array>
#include <memory>

namespace webtrel::inspector {

namespace {

// The catalogue's objects, made once: the profile hands out views into their descriptors.
const std::array<std::unique_ptr<TD>, kElementCount>& Html4Elements() {
    // The lambda runs on the first call only. The objects live until exit, so views into their
    // Attributes and Events strings stay valid.
    static const auto elements = [] {
        std::array<std::unique_ptr<TD>, kElementCount> made;
        for (std::size_t i = 0; i < kElementCount; ++i)
            made[i] = CreateElement(i);
        return made;
    }();
    return elements;
}

// "width =0|1|" names "width": the blank is the descriptor's way of writing the tag, not
// part of the attribute's name.
std::string_view Html4Name(std::string_view descriptor) {
    // A descriptor without '=', such as an empty row, yields an empty name. AddNew skips that
    // name, and ProfileValues never compares it.
    const auto equals = descriptor.find('=');
    if (equals == std::string_view::npos)
        return {};
    std::string_view name = descriptor.substr(0, equals);
    while (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);
    return name;
}

std::vector<std::string_view> Html4Options(std::string_view descriptor) {
    std::vector<std::string_view> options = DescriptorOptionViews(descriptor);
    // "URL" and "COLOR" open a dialog; they are no values to offer.
    if (!options.empty() && (options.front() == "URL" || options.front() == "COLOR"))
        options.clear();
    return options;
}

const TD* Html4Element(std::string_view element) {
    const auto index = ElementIndex(element);
    // An unknown name gives nullptr instead of an index into the array.
    return index ? Html4Elements()[*index].get() : nullptr;
}

const html5::Element* Html5Element(std::string_view element) {
    // A linear, case-blind scan in which the first element whose name matches is returned.
    for (const html5::Element& candidate : html5::Elements())
        if (SameName(candidate.name, element))
            return &candidate;
    return nullptr;
}

bool Contains(const std::vector<std::string_view>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

void AddNew(std::vector<std::string_view>& to, std::string_view name,
            const std::vector<std::string_view>& unlessIn) {
    // Skips empty names, names already in `to`, and names in unlessIn. The events pass the
    // attribute list here, so an event name that is already a Properties row is not listed twice.
    if (!name.empty() && !Contains(to, name) && !Contains(unlessIn, name))
        to.push_back(name);
}

const html5::Attribute* FindAttribute(std::span<const html5::Attribute> attributes,
                                      std::string_view name) {
    for (const html5::Attribute& attribute : attributes)
        if (SameName(attribute.name, name))
            return &attribute;
    return nullptr;
}

std::vector<std::string_view> ValuesOfSet(std::string_view setName) {
    for (const html5::ValueSet& set : html5::ValueSets())
        if (set.name == setName)
            return {set.values.begin(), set.values.end()};
    return {};
}

} // namespace

bool SameName(std::string_view a, std::string_view b) {
    return markup::SameAsciiName(a, b);
}

std::vector<std::string_view> ProfileElements(Profile profile) {
    std::vector<std::string_view> names;
    // HTML 4 names come straight from kElementNames; HTML5 names come in html5::Elements() order.
    if (profile == Profile::Html4)
        return {kElementNames.begin(), kElementNames.end()};
    for (const html5::Element& element : html5::Elements())
        names.push_back(element.name);
    return names;
}

std::optional<std::size_t> ProfileElementIndex(Profile profile, std::string_view element) {
    // HTML 4 delegates to ElementIndex, so in both profiles the index matches the position in
    // ProfileElements.
    if (profile == Profile::Html4)
        return ElementIndex(element);
    const auto elements = html5::Elements();
    for (std::size_t i = 0; i < elements.size(); ++i)
        if (SameName(elements[i].name, element))
            return i;
    return std::nullopt;
}

ProfileGridRows ProfileRows(Profile profile, std::string_view element) {
    // Lists fixed for the run, asked for at every keystroke of completion: made once.
    static const std::vector<ProfileGridRows> html4 = [] {
        std::vector<ProfileGridRows> all;
        for (const auto& known : Html4Elements()) {
            // One entry is pushed per catalogue object in index order, so html4[i] belongs to
            // kElementNames[i], the index ProfileElementIndex returns.
            ProfileGridRows& rows = all.emplace_back();
            for (const std::string& descriptor : known->Attributes)
                AddNew(rows.attributes, Html4Name(descriptor), {});
            // Events are added after all attributes, so unlessIn can hold the element's complete
            // attribute list.
            for (const std::string& event : known->Events)
                AddNew(rows.events, event, rows.attributes);
        }
        return all;
    }();
    static const std::vector<ProfileGridRows> html5 = [] {
        std::vector<ProfileGridRows> all;
        for (const html5::Element& known : html5::Elements()) {
            ProfileGridRows& rows = all.emplace_back();
            for (const html5::Attribute& attribute : known.attributes)
                AddNew(rows.attributes, attribute.name, {});
            // Global attributes follow the element's own. AddNew keeps the first occurrence, so a
            // name the element declares itself keeps its earlier row.
            for (const html5::Attribute& attribute : html5::GlobalAttributes())
                AddNew(rows.attributes, attribute.name, {});
            for (const html5::Attribute& attribute : html5::EventAttributes())
                AddNew(rows.events, attribute.name, rows.attributes);
        }
        return all;
    }();
    // An unknown element gives empty rows. Otherwise a copy of the cached rows is returned, so
    // callers may extend it without touching the cache.
    const auto index = ProfileElementIndex(profile, element);
    if (!index)
        return {};
    return (profile == Profile::Html4 ? html4 : html5)[*index];
}

std::vector<std::string_view> ProfileAttributes(Profile profile, std::string_view element) {
    ProfileGridRows rows = ProfileRows(profile, element);
    // Events go after the attributes, which gives one flat list in grid order.
    rows.attributes.insert(rows.attributes.end(), rows.events.begin(), rows.events.end());
    return std::move(rows.attributes);
}

std::vector<std::string_view> ProfileValues(Profile profile, std::string_view element,
                                            std::string_view attribute) {
    if (profile == Profile::Html4) {
        const TD* known = Html4Element(element);
        if (!known)
            return {};
        // Empty rows are skipped, and the first descriptor whose trimmed name matches wins.
        for (const std::string& descriptor : known->Attributes)
            if (!descriptor.empty() && SameName(Html4Name(descriptor), attribute))
                return Html4Options(descriptor);
        return {};
    }
    const html5::Element* known = Html5Element(element);
    if (!known)
        return {};
    // The lookup order (own, then global, then event) makes an element's own definition of a name
    // win over a global one.
    const html5::Attribute* found = FindAttribute(known->attributes, attribute);
    if (!found)
        found = FindAttribute(html5::GlobalAttributes(), attribute);
    if (!found)
        found = FindAttribute(html5::EventAttributes(), attribute);
    return found ? ValuesOfSet(found->valueSet) : std::vector<std::string_view>{};
}

std::string_view ProfileKey(Profile profile) {
    return profile == Profile::Html5 ? "html5" : "html4";
}

Profile ProfileFromKey(std::string_view key) {
    // The key is compared case-blind, and any key other than html5 reads as HTML 4.
    return SameName(key, "html5") ? Profile::Html5 : Profile::Html4;
}

} // namespace webtrel::inspector
