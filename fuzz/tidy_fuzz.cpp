// Any bytes: the check gives rows and never crashes; a page Tidy cannot read gives exactly
// one row saying so. Tidying gives valid UTF-8 from valid UTF-8, in the break style asked for.
// Replays the compressor's corpus: the same kind of input, pages cut up and broken.
#include "core/check/page_check.h"
#include "fuzz_check.h"

#include <string_view>

using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    namespace c = webtrel::check;
    const c::Result result = c::CheckPage(text);
    if (result.unreadable)
        check(result.rows.size() == 1, "one row for a page Tidy cannot read");
    else
        check(!result.checkedAs.empty(), "a page read is checked as something");
    for (const c::Row& row : result.rows)
        check(row.line >= 0 && row.column >= 0 && !row.message.empty(), "a row's fields");

    const webtrel::LineBreak style =
        size && data[0] % 2 ? webtrel::LineBreak::Lf : webtrel::LineBreak::CrLf;
    const c::Tidied tidied = c::TidyPage(text, style);
    if (tidied.text) {
        if (fuzz::isValidUtf8(text))
            check(fuzz::isValidUtf8(*tidied.text), "valid UTF-8 stays valid");
        if (style == webtrel::LineBreak::Lf)
            check(tidied.text->find('\r') == std::string::npos, "LF breaks only");
    }
    return 0;
}
