#pragma once
// Text forms of a colour. Colours are held as colour references: red in bits 0-7,
// green in 8-15, blue in 16-23; the top byte is ignored.
#include <cstdint>
#include <string>

namespace webtrel::colour {

using ColorRef = std::uint32_t;

// Components outside 0..255 are clamped.
ColorRef MakeColorRef(int red, int green, int blue);

constexpr int RedOf(ColorRef color) {
    return static_cast<int>(color & 0xFF);
}
constexpr int GreenOf(ColorRef color) {
    return static_cast<int>((color >> 8) & 0xFF);
}
constexpr int BlueOf(ColorRef color) {
    return static_cast<int>((color >> 16) & 0xFF);
}

// "#RRGGBB", upper-case digits, two per component ("#FF8000"). Components outside
// 0..255 are clamped so the text is always seven characters.
std::string HexColorText(int red, int green, int blue);
std::string HexColorText(ColorRef color);

// Decimal forms without blanks or leading zeros: the screen picker's
// "color: rgb(255,128,0);" and the colour dialog's "RGB(255,128,0);".
std::string PickerColorText(ColorRef color);
std::string DialogColorText(ColorRef color);

} // namespace webtrel::colour
