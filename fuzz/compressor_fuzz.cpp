// Any text: the compressor gives what the rule read one character at a time gives, in one
// piece or in many; keeps valid UTF-8 valid; and the report's UTF-16 count matches a count made
// here. Compressing twice may delete more than once: a blank before a comment and one after
// it meet, and "<!" + CR LF + "--" becomes "<!--"; so only a result with nothing left to
// delete is checked to stay as it is.
#include "core/transform/compressor.h"
#include "fuzz_check.h"

#include <algorithm>
#include <string>
#include <string_view>

using fuzz::check;

namespace {

std::string compressSlowly(std::string_view t) {
    std::string out;
    bool comment = false;
    for (size_t p = 0; p < t.size(); ++p) {
        if (t.substr(p, 4) == "<!--")
            comment = true;
        if (t.substr(p, 3) == "-->") {
            comment = false;
            p += 2;
            continue;
        }
        const char c = t[p];
        if (!comment && t.substr(p, 2) != "  " && c != '\n' && c != '\t' && c != '\r')
            out += c;
    }
    return out;
}

uint64_t utf16Units(std::string_view s) {
    uint64_t units = 0;
    for (size_t i = 0; i < s.size();) {
        const size_t n = fuzz::sequenceAt(s.substr(i));
        units += n == 4 ? 2 : 1;
        i += n ? n : 1;
    }
    return units;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string out = webtrel::CompressHtml(text);
    check(out == compressSlowly(text), "the rule read a character at a time");
    check(out.size() <= text.size(), "never longer");
    check(out.find_first_of("\r\n\t") == std::string::npos, "no CR, LF or tab");
    if (fuzz::isValidUtf8(text))
        check(fuzz::isValidUtf8(out), "valid UTF-8 stays valid");
    if (out.find("<!--") == std::string::npos && out.find("-->") == std::string::npos &&
        out.find("  ") == std::string::npos)
        check(webtrel::CompressHtml(out) == out, "nothing left to delete");

    const size_t pieceSize = size ? 1 + data[0] % 64 : 1;
    std::string joined;
    webtrel::CompressHtmlInPieces(text, pieceSize, [&](std::string_view piece) {
        check(!piece.empty() && piece.size() <= pieceSize, "a piece's size");
        joined += piece;
    });
    check(joined == out, "pieces joined");

    check(webtrel::Utf16Length(text) == utf16Units(text), "UTF-16 count of the text");
    check(webtrel::Utf16Length(out) == utf16Units(out), "UTF-16 count of the result");
    return 0;
}
