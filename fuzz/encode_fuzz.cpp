// Any bytes as the editor's text, written into every format and read back. UTF-8 keeps the
// text exactly. Legacy matches a reference written here: a character of the code page as
// its byte, any other as "&#N;", an invalid byte as "&#65533;", then the letters in their
// stored form; reading that back and writing again changes nothing.
#include "core/transform/file_codec.h"
#include "core/transform/letter_converter.h"
#include "fuzz_check.h"

#include <array>
#include <map>
#include <string>
#include <string_view>

using namespace webtrel;
using fuzz::check;

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Code point -> Windows-1250 byte of the upper half, read from the codec's decoding of each
// byte (the other direction from the one under test).
const std::map<char32_t, unsigned char>& codePage() {
    static const std::map<char32_t, unsigned char> table = [] {
        std::map<char32_t, unsigned char> t;
        for (int b = 0x80; b < 0x100; ++b) {
            const std::string u = Cp1250ToUtf8(std::string(1, static_cast<char>(b)));
            const size_t n = fuzz::sequenceAt(u);
            check(n > 1 && n == u.size(), "a code-page byte is one character");
            check(t.emplace(fuzz::codePoint(u, n), static_cast<unsigned char>(b)).second,
                  "code-page bytes are distinct characters");
        }
        return t;
    }();
    return table;
}

// The code-page bytes of the text; `exact` is cleared when a character had no byte.
std::string referenceCodePage(std::string_view text, bool& exact) {
    std::string out;
    exact = true;
    for (size_t i = 0; i < text.size();) {
        const size_t n = fuzz::sequenceAt(text.substr(i));
        const char32_t c = n ? fuzz::codePoint(text.substr(i), n) : 0xFFFD;
        i += n ? n : 1;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (const auto it = codePage().find(c); n && it != codePage().end()) {
            out += static_cast<char>(it->second);
        } else {
            out += "&#" + std::to_string(static_cast<uint32_t>(c)) + ";";
            exact = false;
        }
    }
    return out;
}

std::string inPieces(std::string_view text, const FileFormat& format, size_t step) {
    std::string bytes;
    EncodeFileInPieces(text, format, step, [&](std::string_view b) { bytes += b; });
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The break style must not matter to what is written; the input picks one.
    const auto lineBreak = static_cast<LineBreak>(size ? data[0] % 3 : 0);
    const size_t step = size ? 1 + data[size - 1] % 16 : 1;

    for (const bool bom : {false, true}) {
        const FileFormat format{Encoding::Utf8, lineBreak, bom};
        const std::string written = EncodeFile(text, format);
        check(written == (bom ? std::string(kBom) : std::string()) + std::string(text),
              "UTF-8 writes the text as it is");
        check(inPieces(text, format, step) == written, "UTF-8 in pieces");
        // A text that itself starts with the mark loses it when written without one.
        const std::string_view back =
            !bom && text.starts_with(kBom) ? text.substr(kBom.size()) : text;
        check(DecodeFile(written, Encoding::Utf8).text == back, "UTF-8 reads back");
        if (bom) {
            const DecodedFile detected = DecodeFile(written);
            check(detected.format.encoding == Encoding::Utf8 && detected.text == text,
                  "a marked file is found to be UTF-8");
        }
    }

    const FileFormat legacy{Encoding::Legacy, lineBreak, false};
    const std::string written = EncodeFile(text, legacy);
    bool exact = false;
    const std::string codePageBytes = referenceCodePage(text, exact);
    check(written == ConvertPolishLetters(codePageBytes, false), "legacy bytes");
    check(inPieces(text, legacy, step) == written, "legacy in pieces");
    const std::string readBack = DecodeFile(written, Encoding::Legacy).text;
    check(EncodeFile(readBack, legacy) == written, "a saved legacy file stays as it is");
    // Text of the code page comes back as it was, unless its letters are ones the stored form
    // cannot tell apart (± is stored as ą is) or it holds an "&oacute;" of its own.
    if (exact &&
        ConvertPolishLetters(ConvertPolishLetters(codePageBytes, false), true) == codePageBytes)
        check(readBack == text, "code-page text reads back exactly");
    return 0;
}
