#pragma once
// The "Go to:" dialog: the number typed.
#include <cstddef>
#include <optional>
#include <string_view>

namespace webtrel {

// The go-to field's text as a signed 32-bit number, or nullopt when it is none. Accepted:
// leading blanks (code 32), then either an optional sign and decimal digits
// ("12", "+12", "-0012"), or a hexadecimal number after "$", "x", "X", "0x" or "0X"
// ("$1F", "0x1f"; at most 32 bits, "$FFFFFFFF" is -1; no sign before it). Refused: an empty
// text, trailing blanks or other characters, and decimal values outside the 32-bit range.
std::optional<long long> ParseLineNumber(std::string_view text);

} // namespace webtrel
