// Any bytes as a file: the format found matches a count made here, open + save gives the
// file's own bytes (a legacy file with its letters in the stored form), and reading or
// writing in pieces gives what doing it whole gives.
#include "core/transform/file_codec.h"
#include "core/transform/letter_converter.h"
#include "fuzz_check.h"

#include <string>
#include <string_view>

using namespace webtrel;
using fuzz::check;

namespace {

// The UTF-8 byte order mark; a UTF-8 file's text is the bytes after it.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// A reference detection, written apart from the codec: it counts well-formed multi-byte sequences,
// invalid bytes and each kind of line break after the mark.
FileFormat expectedFormat(std::string_view bytes) {
    FileFormat f;
    f.byteOrderMark = bytes.starts_with(kBom);
    uint64_t valid = 0, invalid = 0, crLf = 0, lf = 0, cr = 0;
    for (size_t i = f.byteOrderMark ? kBom.size() : 0; i < bytes.size();) {
        const size_t n = fuzz::sequenceAt(bytes.substr(i));
        // CR LF counts once: the extra ++i here plus the step of one below passes both bytes.
        if (n == 1 && bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++crLf, ++i;
        else if (n == 1 && bytes[i] == '\r')
            ++cr;
        else if (n == 1 && bytes[i] == '\n')
            ++lf;
        // ASCII (n == 1) counts as neither, so an unmarked all-ASCII file keeps valid at 0 and is
        // Legacy.
        valid += n > 1;
        invalid += n == 0;
        // An invalid byte moves on by one, so the next byte is read afresh.
        i += n ? n : 1;
    }
    // Without a mark, UTF-8 needs invalid bytes to be at most a quarter of the valid sequences: 4
    // valid with 1 invalid is UTF-8, 4 with 2 is Legacy.
    f.encoding =
        f.byteOrderMark || (valid > 0 && invalid * 4 <= valid) ? Encoding::Utf8 : Encoding::Legacy;
    // Ties go to CrLf, then Lf, so a file without breaks is CrLf.
    f.lineBreak = crLf >= lf && crLf >= cr ? LineBreak::CrLf
                  : lf >= cr               ? LineBreak::Lf
                                           : LineBreak::Cr;
    return f;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const DecodedFile decoded = DecodeFile(bytes);
    check(decoded.format == expectedFormat(bytes), "detected format");
    const bool utf8 = decoded.format.encoding == Encoding::Utf8;
    if (utf8)
        check(decoded.text == bytes.substr(decoded.format.byteOrderMark ? kBom.size() : 0),
              "a UTF-8 file is its bytes after the mark");
    else
        check(fuzz::isValidUtf8(decoded.text), "legacy text is valid UTF-8");

    const std::string written = EncodeFile(decoded.text, decoded.format);
    // For a legacy file, the bytes with their letters converted one way and back are what saving
    // must give.
    const std::string expected =
        utf8 ? std::string(bytes) : ConvertPolishLetters(ConvertPolishLetters(bytes, true), false);
    check(written == expected, "open + save gives the file's bytes");
    if (!utf8)
        check(EncodeFile(DecodeFile(written, Encoding::Legacy).text, decoded.format) == written,
              "a saved legacy file stays as it is");

    // Pieces of 1 to 16 bytes, chosen by the input.
    const size_t step = size ? 1 + data[size - 1] % 16 : 1;
    FormatDetector detector;
    for (size_t at = 0; at < size; at += step)
        detector.feed(bytes.substr(at, step), false);
    detector.feed({}, true);
    check(detector.result() == decoded.format, "format in pieces");
    // The estimate is checked only for UTF-8, where the text is the bytes after the mark.
    if (utf8)
        check(detector.decodedSizeEstimate() == decoded.text.size(), "UTF-8 size estimate");
    // The decoder keeps state between pieces, so a sequence split across two pieces decodes as it
    // would whole.
    ChunkDecoder decoder(decoded.format.encoding);
    std::string text;
    for (size_t at = 0; at < size; at += step)
        text += decoder.decode(bytes.substr(at, step), false);
    text += decoder.decode({}, true);
    check(text == decoded.text, "text in pieces");
    std::string pieces;
    EncodeFileInPieces(decoded.text, decoded.format, step,
                       [&](std::string_view b) { pieces += b; });
    check(pieces == written, "writing in pieces");
    return 0;
}
