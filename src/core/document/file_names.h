#pragma once
#include <string>
#include <string_view>

namespace webtrel {

// The "file:///" address of a path: blanks become "%20" and backslashes "/"; nothing
// else is escaped. An absolute Linux path gives "file:///home/...".
std::string MakeFileUrl(std::string_view path);

// The part of a path after its last "/" or "\" (the whole path when there is none).
std::string_view FileNamePart(std::string_view path);

} // namespace webtrel
