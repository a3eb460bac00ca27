#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace webtrel {

// "0.00"-formatted size in kilobytes of a text of `characters` characters; the count
// includes a terminating character, so an empty text shows 0.00. Rounds half up.
std::string FileSizeText(uint64_t characters, char decimalSeparator);

struct StatusTexts {
    std::string location;
    std::string chars;
    std::string fileSize;
    std::string saved;
    std::string path;
};

StatusTexts MakeStatusTexts(uint64_t caretOffset, uint64_t characters, bool modified,
                            std::string_view fileName, char decimalSeparator);

} // namespace webtrel
