// Any text: every bookmark name found is non-empty, holds no quote, and stands in the text as
// <a name="NAME" after the one before it.
#include "core/snippets/bookmark_scan.h"
#include "fuzz_check.h"

#include <string>
#include <string_view>

using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    size_t from = 0;
    for (const std::string& name : webtrel::snippets::scanBookmarks(text)) {
        check(!name.empty() && name.find('"') == std::string::npos, "a name's characters");
        const size_t at = text.find("<a name=\"" + name + "\"", from);
        check(at != std::string_view::npos, "each name stands in the text, in order");
        from = at + 10 + name.size();
    }
    return 0;
}
