#pragma once
// The large pages the benchmarks work on, made by repeating a short stretch of markup.
#include "core/transform/file_codec.h"

#include <string>
#include <string_view>

namespace bench {

inline std::string RepeatToSize(std::string_view unit, size_t size) {
    std::string out;
    out.reserve(size + unit.size());
    while (out.size() < size)
        out += unit;
    return out;
}

// One line of a page of Polish HTML as stored on disk (Windows-1250): mostly ASCII markup with
// letters from the upper half, a CR LF break.
constexpr std::string_view kLegacyLine = "<p class=\"tekst\">Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 "
                                         "ja\x9F\xF1 &nbsp; \x8C\x8F\xA5 text text text</p>\r\n";

inline std::string LegacyPage(size_t size) {
    return RepeatToSize(kLegacyLine, size);
}

// The same page as the editor holds it (UTF-8).
inline std::string Utf8Page(size_t size) {
    return RepeatToSize(webtrel::Cp1250ToUtf8(kLegacyLine), size);
}

// An indented page with comments, as a page written by hand looks before compressing.
inline std::string IndentedPage(size_t size) {
    return RepeatToSize("    <tr>\r\n      <!-- wiersz -->\r\n\t\t<td class=\"tekst\">Zażółć gęślą "
                        "jaźń</td>   <td>ŚĆŃ</td>\r\n    </tr>\r\n",
                        size);
}

} // namespace bench
