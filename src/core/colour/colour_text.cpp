/*
 * Builds colour references and their text forms: components are clamped to 0..255 before packing
 * or hex writing, and the hex and decimal forms read the three bytes back out of a reference.
 */
#include "core/colour/colour_text.h"

#include <algorithm>

namespace webtrel::colour {

namespace {

int Clamp(int component) {
    return std::clamp(component, 0, 255);
}

void AppendHexByte(std::string& text, int value) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    // High nibble first, so 0xF5 gives "F5"; callers pass clamped values, so two digits always
    // suffice.
    text += kDigits[(value >> 4) & 0xF];
    text += kDigits[value & 0xF];
}

std::string DecimalTriple(ColorRef color) {
    return std::to_string(RedOf(color)) + "," + std::to_string(GreenOf(color)) + "," +
           std::to_string(BlueOf(color));
}

} // namespace

ColorRef MakeColorRef(int red, int green, int blue) {
    // MakeColorRef(300, 128, -5) clamps to 255, 128 and 0 and packs to 0x000080FF.
    return static_cast<ColorRef>(Clamp(red)) | static_cast<ColorRef>(Clamp(green)) << 8 |
           static_cast<ColorRef>(Clamp(blue)) << 16;
}

std::string HexColorText(int red, int green, int blue) {
    std::string text = "#";
    AppendHexByte(text, Clamp(red));
    AppendHexByte(text, Clamp(green));
    AppendHexByte(text, Clamp(blue));
    return text;
}

std::string HexColorText(ColorRef color) {
    return HexColorText(RedOf(color), GreenOf(color), BlueOf(color));
}

std::string PickerColorText(ColorRef color) {
    return "color: rgb(" + DecimalTriple(color) + ");";
}

std::string DialogColorText(ColorRef color) {
    return "RGB(" + DecimalTriple(color) + ");";
}

} // namespace webtrel::colour
