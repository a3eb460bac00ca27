// Two paths from the input, split at the first NUL: link paths and bookmark scans take any
// text without failing.
#include "core/snippets/bookmark_scan.h"
#include "core/snippets/link_path.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    const std::string_view document = input.substr(0, split);
    const std::string_view file = split == std::string_view::npos ? "" : input.substr(split + 1);
    (void)webtrel::snippets::MakeLinkPath(document, file);
    (void)webtrel::snippets::scanBookmarks(input);
    return 0;
}
