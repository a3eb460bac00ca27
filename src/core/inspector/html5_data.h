#pragma once
// The table of today's HTML elements behind the HTML5 profile, generated from a public
// machine-readable source (html5_data.cpp names it and its version).
#include <span>
#include <string_view>

namespace webtrel::inspector::html5 {

struct ValueSet {
    std::string_view name;
    std::span<const std::string_view> values;
};

struct Attribute {
    std::string_view name;
    // Name of a ValueSet; empty, or a name no set has ("v": takes no value), for free text.
    std::string_view valueSet;
};

struct Element {
    std::string_view name;
    std::span<const Attribute> attributes; // the element's own, in source order
};

// Elements by name, a first.
std::span<const Element> Elements();
// The global attributes that are not events, and the event attributes (on...).
std::span<const Attribute> GlobalAttributes();
std::span<const Attribute> EventAttributes();
std::span<const ValueSet> ValueSets();

// How many elements, global attributes and value sets the source file holds, counted by
// the generator, so a test can see the table lost none of them.
struct SourceCounts {
    int elements;
    int globalAttributes;
    int valueSets;
};
SourceCounts CountsInSource();

} // namespace webtrel::inspector::html5
