// Any text and needle: respecting case, Find gives what std::string_view::find gives; ignoring
// it, what a plain search gives whose letters are folded by the C library (towlower of towupper
// in C.UTF-8, kept only where the length in bytes stays), and never a later place than
// respecting case. Input: one byte of choices, one for the start offset, one for the needle's
// length, then the bytes of the needle (unless it is taken from the text) and of the text.
#include "core/search/text_search.h"
#include "fuzz_check.h"

#include <algorithm>
#include <clocale>
#include <cwctype>
#include <string>
#include <string_view>

using fuzz::check;

namespace {

std::string encode(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += char(c);
    } else if (c < 0x800) {
        s += char(0xC0 | (c >> 6));
        s += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += char(0xE0 | (c >> 12));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    } else {
        s += char(0xF0 | (c >> 18));
        s += char(0x80 | ((c >> 12) & 0x3F));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    }
    return s;
}

// A character at s[0]: a key equal for letters that differ only in case, and its length.
std::pair<char32_t, size_t> key(std::string_view s) {
    const size_t n = fuzz::sequenceAt(s);
    if (n == 0)
        return {0x110000 + static_cast<unsigned char>(s[0]), 1};
    const char32_t c = fuzz::codePoint(s, n);
    if (n > 2)
        return {c, n};
    const auto folded = static_cast<char32_t>(std::towlower(std::towupper(wint_t(c))));
    return {encode(folded).size() == n ? folded : c, n};
}

bool sameAt(std::string_view text, size_t at, std::string_view needle) {
    if (text.substr(at, needle.size()) == needle)
        return true;
    for (size_t i = at, j = 0; j < needle.size();) {
        if (i >= text.size())
            return false;
        const auto [a, n] = key(text.substr(i));
        const auto [b, m] = key(needle.substr(j));
        if (a != b || n != m)
            return false;
        i += n;
        j += m;
    }
    return true;
}

size_t findSlowly(std::string_view text, size_t from, std::string_view needle) {
    if (needle.empty())
        return std::string_view::npos;
    for (size_t at = from; at + needle.size() <= text.size(); ++at)
        if (sameAt(text, at, needle))
            return at;
    return std::string_view::npos;
}

// The needle with the case of its letters changed (upper or lower as `upper` says) where that
// keeps the length in bytes.
std::string otherCase(std::string_view s, bool upper) {
    std::string out;
    for (size_t i = 0; i < s.size();) {
        const size_t n = fuzz::sequenceAt(s.substr(i));
        if (n == 0) {
            out += s[i++];
            continue;
        }
        const char32_t c = fuzz::codePoint(s.substr(i), n);
        const auto changed =
            static_cast<char32_t>(upper ? std::towupper(wint_t(c)) : std::towlower(wint_t(c)));
        const std::string bytes = encode(changed);
        out += bytes.size() == n ? bytes : std::string(s.substr(i, n));
        i += n;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool locale = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
    check(locale, "the C.UTF-8 locale");
    if (size < 3)
        return 0;
    const unsigned choices = data[0];
    const std::string_view rest(reinterpret_cast<const char*>(data + 3), size - 3);
    const size_t length = std::min<size_t>(data[2] % 24, rest.size());
    std::string needle;
    std::string_view text;
    if (choices & 1) { // a stretch of the text, in the other case
        text = rest;
        const size_t at = rest.empty() ? 0 : data[1] % rest.size();
        needle = otherCase(rest.substr(at, length), choices & 2);
    } else {
        needle = rest.substr(0, length);
        text = rest.substr(length);
    }
    const size_t from = (choices & 4) ? data[1] % (text.size() + 2) : 0;

    const size_t exact = webtrel::FindText(text, from, needle, true);
    const size_t expected =
        needle.empty() || from > text.size() ? std::string_view::npos : text.find(needle, from);
    check(exact == expected, "respecting case: std::string_view::find");

    const size_t any = webtrel::FindText(text, from, needle, false);
    check(any == (from > text.size() ? std::string_view::npos : findSlowly(text, from, needle)),
          "ignoring case: the plain search");
    check(any <= exact, "ignoring case finds what respecting it finds");
    return 0;
}
