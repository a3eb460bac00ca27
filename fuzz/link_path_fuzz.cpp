// Two paths from the input, split at the first NUL: a link path is made from any text, and
// holds no blank, '#', '?' or backslash, nor a '%' that is not one of its own escapes.
#include "core/snippets/link_path.h"
#include "fuzz_check.h"

#include <string>
#include <string_view>

using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    const std::string_view document = input.substr(0, split);
    const std::string_view file = split == std::string_view::npos ? "" : input.substr(split + 1);
    const std::string link = webtrel::snippets::MakeLinkPath(document, file);
    check(link.find_first_of(" #?\\") == std::string::npos, "URL-breaking characters escaped");
    for (size_t at = link.find('%'); at != std::string::npos; at = link.find('%', at + 1)) {
        const std::string escape = link.substr(at, 3);
        check(escape == "%20" || escape == "%23" || escape == "%25" || escape == "%3F" ||
                  escape == "%5C",
              "only the link's own escapes");
    }
    return 0;
}
