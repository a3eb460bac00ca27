#pragma once
// Find and Replace look for a text in the editor's UTF-8 text.
#include <cstddef>
#include <string_view>

namespace webtrel {

// The byte offset of the first occurrence of needle that starts at or after byte offset
// `from`, or std::string_view::npos (also for an empty needle or `from` past the end).
//
// matchCase true: the bytes must be equal (what std::string_view::find gives).
// matchCase false: text and needle are compared character by character after simple case
// folding of ASCII and of every two-byte character whose folded form is also two bytes
// (Latin-1, Latin Extended-A and -B, Greek, Cyrillic, Armenian: "Ó" finds "ó", "Ą" finds "ą",
// "Σ" finds "ς"). Folding never changes a character's length, so a match has the needle's
// length in bytes. Other characters are compared as they are; a byte outside any well-formed
// UTF-8 sequence is a character of its own that equals only the same byte. Bytes equal to the
// needle's always match, so ignoring case finds everything that respecting it finds.
size_t FindText(std::string_view text, size_t from, std::string_view needle, bool matchCase);

} // namespace webtrel
