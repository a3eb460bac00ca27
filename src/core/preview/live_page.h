#pragma once
#include <string>
#include <string_view>

namespace webtrel {

// The text of a live preview page that is read from a file away from the document: a
// UTF-8 byte-order mark (the editor's text is UTF-8 whatever charset the page declares)
// and a <base> element pointing at `baseHref`, so relative links still resolve against
// the document's folder. The element goes after a leading doctype, keeping the page's
// rendering mode.
std::string LivePageFileText(std::string_view html, std::string_view baseHref);

} // namespace webtrel
