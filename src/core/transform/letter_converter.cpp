#include "core/transform/letter_converter.h"

#include <array>

namespace webtrel {
namespace {

constexpr std::string_view kSmallOEntity = "&oacute;";
constexpr std::string_view kCapitalOEntity = "&Oacute;";

// No target of either direction contains a source, so one left-to-right pass gives
// the same text as replacing row by row from the start, without the quadratic search.
struct WriteTable {
    std::array<unsigned char, 256> byte{};
    constexpr WriteTable() {
        for (int i = 0; i < 256; ++i)
            byte[i] = static_cast<unsigned char>(i);
        byte[0xB9] = 0xB1;
        byte[0x9C] = 0xB6;
        byte[0x9F] = 0xBC;
        byte[0xA5] = 0xA1;
        byte[0x8C] = 0xA6;
        byte[0x8F] = 0xAC;
    }
};

struct ReadTable {
    std::array<unsigned char, 256> byte{};
    constexpr ReadTable() {
        for (int i = 0; i < 256; ++i)
            byte[i] = static_cast<unsigned char>(i);
        byte[0xB1] = 0xB9;
        byte[0xB6] = 0x9C;
        byte[0xBC] = 0x9F;
        byte[0xA1] = 0xA5;
        byte[0xA6] = 0x8C;
        byte[0xAC] = 0x8F;
    }
};

constexpr WriteTable kWrite;
constexpr ReadTable kRead;

} // namespace

std::string ConvertPolishLetters(std::string_view text, bool back) {
    std::string out;
    out.reserve(text.size() + (back ? 0 : 16));
    if (back) {
        for (size_t i = 0; i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (c == '&') {
                const std::string_view rest = text.substr(i);
                if (rest.starts_with(kSmallOEntity)) {
                    out.push_back('\xF3');
                    i += kSmallOEntity.size() - 1;
                    continue;
                }
                if (rest.starts_with(kCapitalOEntity)) {
                    out.push_back('\xD3');
                    i += kCapitalOEntity.size() - 1;
                    continue;
                }
            }
            out.push_back(static_cast<char>(kRead.byte[c]));
        }
    } else {
        for (const char ch : text) {
            const auto c = static_cast<unsigned char>(ch);
            if (c == 0xF3)
                out += kSmallOEntity;
            else if (c == 0xD3)
                out += kCapitalOEntity;
            else
                out.push_back(static_cast<char>(kWrite.byte[c]));
        }
    }
    return out;
}

} // namespace webtrel
