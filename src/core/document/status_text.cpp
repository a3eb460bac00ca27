/*
 * Formats the status bar texts from a caret offset, a character count, the saved flag and a file
 * name, with the size shown in kilobytes using the caller's decimal separator.
 */
#include "core/document/status_text.h"

namespace webtrel {

std::string FileSizeText(uint64_t characters, char decimalSeparator) {
    // Integer arithmetic: a float would round 0.125-style halves the wrong way.
    const uint64_t hundredths = ((characters + 1) * 200 + 1024) / 2048;
    // hundredths counts hundredths of a kilobyte, and adding 1024 (half of 2048) rounds half up:
    // 1023 characters give 205824/2048 = 100, shown as "1.00".
    std::string text = std::to_string(hundredths / 100);
    text += decimalSeparator;
    const uint64_t cents = hundredths % 100;
    text += static_cast<char>('0' + cents / 10);
    text += static_cast<char>('0' + cents % 10);
    return text;
}

StatusTexts MakeStatusTexts(uint64_t caretOffset, uint64_t characters, bool modified,
                            std::string_view fileName, char decimalSeparator) {
    return StatusTexts{
        "Loacation: " + std::to_string(caretOffset),
        "Chars: " + std::to_string(characters),
        "File size: " + FileSizeText(characters, decimalSeparator) + " KB",
        modified ? "Not Saved" : "Saved",
        std::string(fileName),
    };
}

} // namespace webtrel
