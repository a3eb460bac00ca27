#pragma once
#include <string>
#include <string_view>

namespace webtrel::snippets {

// A chosen file's path as a link seen from the document at documentPath: relative
// ("../" per folder level) when both lie on the same drive or root, otherwise a "file://"
// address. Takes Linux paths and also Windows paths (drive letters, backslashes, UNC
// shares). Blanks and the URL-breaking '#', '%' and '?' are percent-encoded; other
// characters are kept. Letter case is compared exactly.
std::string MakeLinkPath(std::string_view documentPath, std::string_view filePath);

// The link element written by the hyperlink dialog's Ok in insert mode. Nothing is
// escaped: the user's texts go in as typed.
std::string hyperlinkText(std::string_view address, std::string_view name);

// The address that picking a bookmark puts into the address box.
std::string bookmarkAddress(std::string_view bookmark);

} // namespace webtrel::snippets
