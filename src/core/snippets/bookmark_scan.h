#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace webtrel::snippets {

// The bookmark names of a document's text, in order of appearance, duplicates kept.
// Only anchors written exactly as <a name="..." (lower case, one blank, name first,
// double quotes) are found; a name may span line breaks and then contains them. Empty
// names and a name without a closing quote are left out.
std::vector<std::string> scanBookmarks(std::string_view text);

} // namespace webtrel::snippets
