#include "core/colour/colour_text.h"

#include <algorithm>

namespace webtrel::colour {

namespace {

void AppendHexByte(std::string& text, int value) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    value = std::clamp(value, 0, 255);
    text += kDigits[(value >> 4) & 0xF];
    text += kDigits[value & 0xF];
}

} // namespace

std::string HexColorText(int red, int green, int blue) {
    std::string text = "#";
    AppendHexByte(text, red);
    AppendHexByte(text, green);
    AppendHexByte(text, blue);
    return text;
}

} // namespace webtrel::colour
