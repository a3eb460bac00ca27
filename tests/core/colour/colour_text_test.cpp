#include "core/colour/colour_text.h"

#include <gtest/gtest.h>

namespace webtrel::colour {
namespace {

TEST(ColourText, HexFormOfAColour) {
    const struct {
        int red, green, blue;
        const char* hex;
    } cases[] = {
        {255, 128, 0, "#FF8000"},   {255, 0, 0, "#FF0000"},     {0, 0, 255, "#0000FF"},
        {0, 0, 0, "#000000"},       {255, 255, 255, "#FFFFFF"}, {12, 11, 10, "#0C0B0A"},
        {239, 205, 171, "#EFCDAB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HexColorText(c.red, c.green, c.blue), c.hex);
}

TEST(ColourText, ComponentsAreClampedToAByte) {
    EXPECT_EQ(HexColorText(300, -5, 16), "#FF0010");
    EXPECT_EQ(HexColorText(256, -1, 1), "#FF0001");
}

} // namespace
} // namespace webtrel::colour
