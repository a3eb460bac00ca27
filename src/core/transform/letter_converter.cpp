#include "core/transform/letter_converter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

namespace webtrel {
namespace {

constexpr std::string_view kSmallOEntity = "&oacute;";
constexpr std::string_view kCapitalOEntity = "&Oacute;";

// The six letters stored as single bytes: {editing form, stored form}. (ó and Ó become
// entities and are handled apart.)
constexpr std::pair<unsigned char, unsigned char> kLetterBytes[] = {
    {0xB9, 0xB1}, {0x9C, 0xB6}, {0x9F, 0xBC}, {0xA5, 0xA1}, {0x8C, 0xA6}, {0x8F, 0xAC},
};

// No target of either direction contains a source, so one left-to-right pass gives
// the same text as replacing row by row from the start, without the quadratic search.
struct ByteTable {
    std::array<unsigned char, 256> byte{};
    constexpr explicit ByteTable(bool reading) {
        for (int i = 0; i < 256; ++i)
            byte[i] = static_cast<unsigned char>(i);
        for (const auto& [editing, stored] : kLetterBytes)
            byte[reading ? stored : editing] = reading ? editing : stored;
    }
};

constexpr ByteTable kWrite(false);
constexpr ByteTable kRead(true);

} // namespace

// Copies the leading bytes that need no look: ASCII other than '&', eight at a time.
unsigned char ReadPolishByte(unsigned char stored) {
    return kRead.byte[stored];
}

static size_t plainPrefix(const char* p, size_t n) {
    constexpr uint64_t ones = 0x0101010101010101ULL, highs = 0x8080808080808080ULL;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        const uint64_t amp = w ^ (ones * '&');
        if ((w & highs) || ((amp - ones) & ~amp & highs))
            break;
    }
    return i;
}

std::string ConvertPolishLetters(std::string_view text, bool back) {
    size_t size = text.size();
    if (!back) // each ó and Ó grows into an eight-byte entity
        size += (kSmallOEntity.size() - 1) *
                size_t(std::count_if(text.begin(), text.end(),
                                     [](char c) { return c == '\xF3' || c == '\xD3'; }));
    std::string out(size, '\0');
    char* d = out.data();
    size_t i = 0;
    while (i < text.size()) {
        const size_t plain = plainPrefix(text.data() + i, text.size() - i);
        std::memcpy(d, text.data() + i, plain);
        d += plain;
        i += plain;
        const size_t stop = std::min(text.size(), i + 8);
        for (; i < stop; ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (back) {
                if (c == '&') {
                    const std::string_view rest = text.substr(i);
                    if (rest.starts_with(kSmallOEntity) || rest.starts_with(kCapitalOEntity)) {
                        *d++ = rest[1] == 'o' ? '\xF3' : '\xD3';
                        i += kSmallOEntity.size() - 1;
                        continue;
                    }
                }
                *d++ = static_cast<char>(kRead.byte[c]);
            } else if (c == 0xF3 || c == 0xD3) {
                const std::string_view entity = c == 0xF3 ? kSmallOEntity : kCapitalOEntity;
                std::memcpy(d, entity.data(), entity.size());
                d += entity.size();
            } else {
                *d++ = static_cast<char>(kWrite.byte[c]);
            }
        }
    }
    out.resize(static_cast<size_t>(d - out.data()));
    return out;
}

} // namespace webtrel
