#pragma once
#include <string>
#include <string_view>

namespace webtrel {

// Turns the eight Polish letters between the Windows-1250 editing form and the stored
// form (ISO-8859-2 bytes, "&oacute;"/"&Oacute;"). Works on bytes; everything else
// passes unchanged. back=false: editing -> stored (writing); back=true: stored ->
// editing (reading).
std::string ConvertPolishLetters(std::string_view text, bool back);

// The editing-form byte that a stored-form byte reads as (the byte itself for all but six).
unsigned char ReadPolishByte(unsigned char stored);

} // namespace webtrel
