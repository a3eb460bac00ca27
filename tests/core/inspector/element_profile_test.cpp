// Both element profiles through the one interface: HTML 4 answers from the catalogue, HTML5
// from the generated table, spot-checked against the source file.
#include "core/inspector/element_catalogue.h"
#include "core/inspector/element_profile.h"
#include "core/inspector/html5_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace webtrel::inspector {
namespace {

using Names = std::vector<std::string_view>;

TEST(Html5Table, HoldsEverythingTheSourceListed) {
    const html5::SourceCounts source = html5::CountsInSource();
    EXPECT_EQ(source.elements, 116);
    EXPECT_EQ(source.globalAttributes, 150);
    EXPECT_EQ(source.valueSets, 41);
    EXPECT_EQ(static_cast<int>(html5::Elements().size()), source.elements);
    EXPECT_EQ(static_cast<int>(html5::GlobalAttributes().size() + html5::EventAttributes().size()),
              source.globalAttributes);
    EXPECT_EQ(static_cast<int>(html5::ValueSets().size()), source.valueSets);
    // The box lists them by name, so typing finds them.
    const Names elements = ProfileElements(Profile::Html5);
    EXPECT_TRUE(std::is_sorted(elements.begin(), elements.end()));
}

// Facts read off the source file: the first own attributes, and value sets by name.
TEST(Html5Profile, ElementsAttributesAndValueSets) {
    struct Case {
        std::string_view element;
        Names firstAttributes;
        std::string_view attribute;
        Names values;
    };
    const Case cases[] = {
        {"a",
         {"href", "target", "download", "ping"},
         "target",
         {"_self", "_blank", "_parent", "_top"}},
        {"form", {"accept-charset", "action", "autocomplete"}, "method", {"get", "post", "dialog"}},
        {"button", {"autofocus", "disabled", "form"}, "type", {"button", "submit", "reset"}},
        {"ol", {"reversed", "start", "type", "compact"}, "type", {"1", "a", "A", "i", "I"}},
        {"track",
         {"default", "kind"},
         "kind",
         {"subtitles", "captions", "descriptions", "chapters", "metadata"}},
        {"img", {"alt", "src", "srcset"}, "loading", {"eager", "lazy"}},
        // Global and event attributes answer for every element; "v" marks a valueless one.
        {"div", {"accesskey", "autocapitalize"}, "dir", {"ltr", "rtl", "auto"}},
        {"INPUT", {"accept", "alt", "autocomplete"}, "Disabled", {}},
        {"span", {"accesskey"}, "onclick", {}},
        {"p", {"accesskey"}, "href", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        const Names attributes = ProfileAttributes(Profile::Html5, c.element);
        ASSERT_GE(attributes.size(), c.firstAttributes.size());
        EXPECT_EQ(Names(attributes.begin(), attributes.begin() + c.firstAttributes.size()),
                  c.firstAttributes);
        EXPECT_EQ(ProfileValues(Profile::Html5, c.element, c.attribute), c.values);
    }
}

TEST(Html5Profile, GridOrderIsOwnThenGlobalThenEventsEachOnce) {
    const ProfileGridRows rows = ProfileRows(Profile::Html5, "link");
    // link lists "importance" twice and "title" also as a global attribute.
    EXPECT_EQ(std::count(rows.attributes.begin(), rows.attributes.end(), "importance"), 1);
    EXPECT_EQ(std::count(rows.attributes.begin(), rows.attributes.end(), "title"), 1);
    EXPECT_EQ(rows.attributes.front(), "href");
    const auto own = html5::Elements()[*ProfileElementIndex(Profile::Html5, "link")].attributes;
    EXPECT_EQ(rows.attributes[own.size() - 1], "title"); // own rows end where the source's do
    EXPECT_EQ(rows.attributes[own.size() - 1 + 1], "accesskey");
    EXPECT_EQ(rows.events.front(), "onabort");
    for (std::string_view event : rows.events)
        EXPECT_EQ(event.substr(0, 2), "on");
    // body's own onload stays on the Properties grid and is not repeated among the events.
    const ProfileGridRows body = ProfileRows(Profile::Html5, "body");
    EXPECT_EQ(std::count(body.attributes.begin(), body.attributes.end(), "onload"), 1);
    EXPECT_EQ(std::count(body.events.begin(), body.events.end(), "onload"), 0);

    const Names all = ProfileAttributes(Profile::Html5, "link");
    EXPECT_EQ(all.size(), rows.attributes.size() + rows.events.size());
    EXPECT_EQ(all.back(), rows.events.back());
}

TEST(Profiles, UnknownElementsHaveNothing) {
    for (Profile profile : {Profile::Html4, Profile::Html5}) {
        EXPECT_TRUE(ProfileAttributes(profile, "my-widget").empty());
        EXPECT_TRUE(ProfileValues(profile, "my-widget", "id").empty());
        EXPECT_FALSE(ProfileElementIndex(profile, "").has_value());
    }
    // Only one of the two profiles knows these.
    EXPECT_TRUE(ProfileAttributes(Profile::Html5, "font").empty());
    EXPECT_FALSE(ProfileAttributes(Profile::Html4, "font").empty());
    EXPECT_TRUE(ProfileAttributes(Profile::Html4, "video").empty());
    EXPECT_FALSE(ProfileAttributes(Profile::Html5, "video").empty());
}

// HTML 4 answers are the catalogue's rows, so completion and the grids cannot disagree.
TEST(Html4Profile, AnswersFromTheCatalogue) {
    const Names elements = ProfileElements(Profile::Html4);
    EXPECT_EQ(elements, Names(kElementNames.begin(), kElementNames.end()));

    const Names td = ProfileAttributes(Profile::Html4, "TD");
    ASSERT_EQ(td.size(), 30u); // twenty rows, ten events
    EXPECT_EQ(td.front(), "colspan");
    EXPECT_EQ(td[19], "style");
    EXPECT_EQ(td[20], "onclick");

    struct Case {
        std::string_view element, attribute;
        Names values;
    };
    const Case cases[] = {
        {"td", "colspan", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {"td", "NOWRAP", {"nowrap"}},
        {"td", "abbr", {}},
        {"td", "onclick", {}},
        {"a", "href", {}},     // "URL": a dialog, not a choice
        {"td", "bgcolor", {}}, // "COLOR" likewise
        {"a", "id", {}},
        {"p", "id", {"ID"}}, // placeholders are offered as the inspector offers them
        {"object", "codetype", {"application/java"}},
        {"object", "width", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProfileValues(Profile::Html4, c.element, c.attribute), c.values)
            << c.element << " " << c.attribute;

    // "width " is written with its blank, but its name is width.
    const Names object = ProfileAttributes(Profile::Html4, "object");
    EXPECT_NE(std::find(object.begin(), object.end(), "width"), object.end());
    // body has onload as an attribute row; frameset as an event row.
    const ProfileGridRows frameset = ProfileRows(Profile::Html4, "frameset");
    EXPECT_EQ(frameset.events, (Names{"onload", "onunload"}));
}

TEST(Profiles, SettingsWords) {
    EXPECT_EQ(ProfileFromKey(ProfileKey(Profile::Html5)), Profile::Html5);
    EXPECT_EQ(ProfileFromKey(ProfileKey(Profile::Html4)), Profile::Html4);
    EXPECT_EQ(ProfileFromKey(""), Profile::Html4);
    EXPECT_EQ(ProfileFromKey("xhtml"), Profile::Html4);
}

} // namespace
} // namespace webtrel::inspector
