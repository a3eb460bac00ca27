#pragma once
// Text forms of a colour.
#include <string>

namespace webtrel::colour {

// "#RRGGBB", upper-case digits, two per component ("#FF8000"). Components outside
// 0..255 are clamped so the text is always seven characters.
std::string HexColorText(int red, int green, int blue);

} // namespace webtrel::colour
