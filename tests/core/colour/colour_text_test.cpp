/*
 * Checks the three text forms of a ColorRef, whose cases show red held in the lowest byte and blue
 * in the third, so 33023, which is 0x0080FF, reads as #FF8000. The top byte is left out of every
 * form. Components passed as ints are clamped to 0–255 first.
 */
#include "core/colour/colour_text.h"

#include <gtest/gtest.h>

namespace webtrel::colour {
namespace {

TEST(ColourText, FormsOfAColourReference) {
    const struct {
        ColorRef color;
        const char* hex;
        const char* picker;
        const char* dialog;
    } cases[] = {
        {33023, "#FF8000", "color: rgb(255,128,0);", "RGB(255,128,0);"},
        {0x0000FF, "#FF0000", "color: rgb(255,0,0);", "RGB(255,0,0);"},
        {0xFF0000, "#0000FF", "color: rgb(0,0,255);", "RGB(0,0,255);"},
        {0x000000, "#000000", "color: rgb(0,0,0);", "RGB(0,0,0);"},
        {0xFFFFFF, "#FFFFFF", "color: rgb(255,255,255);", "RGB(255,255,255);"},
        {0x0A0B0C, "#0C0B0A", "color: rgb(12,11,10);", "RGB(12,11,10);"},
        // The top byte is no part of the colour.
        {0x02ABCDEF, "#EFCDAB", "color: rgb(239,205,171);", "RGB(239,205,171);"},
    };
    // Each case is checked both from the ColorRef and from its parts taken back out with RedOf,
    // GreenOf and BlueOf, so splitting and joining must agree.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hex);
        EXPECT_EQ(HexColorText(c.color), c.hex);
        EXPECT_EQ(HexColorText(RedOf(c.color), GreenOf(c.color), BlueOf(c.color)), c.hex);
        EXPECT_EQ(PickerColorText(c.color), c.picker);
        EXPECT_EQ(DialogColorText(c.color), c.dialog);
    }
}

TEST(ColourText, ComponentsAreClampedToAByte) {
    EXPECT_EQ(HexColorText(300, -5, 16), "#FF0010");
    EXPECT_EQ(MakeColorRef(255, 128, 0), 33023u);
    // 256 clamps to 255 in the low byte, -1 clamps to 0, and 1 goes into the blue byte, giving
    // 0x0100FF.
    EXPECT_EQ(MakeColorRef(256, -1, 1), 0x0100FFu);
}

} // namespace
} // namespace webtrel::colour
