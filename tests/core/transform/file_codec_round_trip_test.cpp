// Every odd file of tests/data/round_trip/ must come back byte for byte from open + save,
// whole or in pieces; legacy files come back with their letters in the stored form.
#include "core/transform/file_codec.h"
#include "core/transform/letter_converter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace webtrel {
namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// What saving writes for a legacy file: each letter in its stored form. Reading takes the
// stored form to the editing form, writing the editing form to the stored form, and the
// code page maps every byte to a character and back.
std::string expectedBytes(const std::string& bytes, Encoding encoding) {
    if (encoding == Encoding::Utf8)
        return bytes;
    return ConvertPolishLetters(ConvertPolishLetters(bytes, true), false);
}

DecodedFile decodeInPieces(std::string_view bytes, size_t step) {
    FormatDetector detector;
    for (size_t at = 0; at < bytes.size(); at += step)
        detector.feed(bytes.substr(at, step), false);
    detector.feed({}, true);
    DecodedFile file{{}, detector.result()};
    ChunkDecoder decoder(file.format.encoding);
    for (size_t at = 0; at < bytes.size(); at += step)
        file.text += decoder.decode(bytes.substr(at, step), false);
    file.text += decoder.decode({}, true);
    return file;
}

std::string encodeInPieces(std::string_view text, const FileFormat& format, size_t piece) {
    std::string bytes;
    EncodeFileInPieces(text, format, piece, [&](std::string_view b) { bytes += b; });
    return bytes;
}

TEST(FileCodecRoundTrip, OddFiles) {
    const std::filesystem::path folder = std::filesystem::path(WEBTREL_TEST_DATA) / "round_trip";
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".py")
            continue;
        ++files;
        const std::string name = entry.path().filename().string();
        const std::string bytes = readFile(entry.path());
        const DecodedFile whole = DecodeFile(bytes);
        const std::string expected = expectedBytes(bytes, whole.format.encoding);
        EXPECT_EQ(EncodeFile(whole.text, whole.format), expected) << name;
        if (whole.format.encoding == Encoding::Legacy) { // saved once, it stays as it is
            const std::string again = DecodeFile(expected, Encoding::Legacy).text;
            EXPECT_EQ(EncodeFile(again, whole.format), expected) << name;
        }
        for (const size_t step : {1, 2, 3, 5, 64}) {
            const DecodedFile pieces = decodeInPieces(bytes, step);
            EXPECT_EQ(pieces.format, whole.format) << name << " step " << step;
            EXPECT_EQ(pieces.text, whole.text) << name << " step " << step;
            EXPECT_EQ(encodeInPieces(whole.text, whole.format, step), expected)
                << name << " step " << step;
        }
    }
    EXPECT_GE(files, 20u) << "the fixture files are missing";
}

// The encodings the fixtures are meant to show, so that a change of the rule that would
// make them test something else is noticed.
TEST(FileCodecRoundTrip, FixturesAreReadInTheirIntendedEncoding) {
    const std::pair<const char*, Encoding> cases[] = {
        {"utf8_one_stray_byte.html", Encoding::Utf8},
        {"utf8_stray_byte_lf.html", Encoding::Utf8},
        {"bom_invalid_bytes.html", Encoding::Utf8},
        {"legacy_cp1250.html", Encoding::Legacy},
        {"legacy_iso8859_2.html", Encoding::Legacy},
        {"legacy_many_invalid_one_sequence.html", Encoding::Legacy},
        {"all_bytes.bin", Encoding::Legacy},
    };
    const std::filesystem::path folder = std::filesystem::path(WEBTREL_TEST_DATA) / "round_trip";
    for (const auto& [name, encoding] : cases)
        EXPECT_EQ(DetectFormat(readFile(folder / name)).encoding, encoding) << name;
}

} // namespace
} // namespace webtrel
