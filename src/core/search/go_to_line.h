#pragma once
// The "Go to:" dialog: the number typed and the Enter key's jump to the end of a line.
#include <cstddef>
#include <optional>
#include <string_view>

namespace webtrel {

// The byte offset where line n ends, that is where its line break starts (the CR of a CR LF);
// 0 for n <= 0. A line break is CR LF, a lone CR or a lone LF, so documents with any style of
// breaks, mixed ones too, count their lines the same way. nullopt when the text has fewer than
// n line breaks: the last line has no break after it, and the caret then stays where it is.
std::optional<size_t> LineEndOffset(std::string_view text, long long n);

// The go-to field's text as a signed 32-bit number, or nullopt when it is none. Accepted:
// leading blanks (code 32), then either an optional sign and decimal digits
// ("12", "+12", "-0012"), or a hexadecimal number after "$", "x", "X", "0x" or "0X"
// ("$1F", "0x1f"; at most 32 bits, "$FFFFFFFF" is -1; no sign before it). Refused: an empty
// text, trailing blanks or other characters, and decimal values outside the 32-bit range.
std::optional<long long> ParseLineNumber(std::string_view text);

} // namespace webtrel
