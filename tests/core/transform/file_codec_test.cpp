#include "core/transform/file_codec.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace webtrel {
namespace {

std::string readFixture(const char* name) {
    std::ifstream in(std::string(WEBTREL_TEST_DATA) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string roundTrip(const std::string& bytes) {
    const DecodedFile d = DecodeFile(bytes);
    return EncodeFile(d.text, d.format);
}

TEST(FileCodec, Detection) {
    struct Case {
        std::string bytes;
        Encoding encoding;
        LineBreak lineBreak;
        bool bom;
    } cases[] = {
        {"plain ascii\r\n", Encoding::Legacy, LineBreak::CrLf, false},
        {"a\nb\r\n", Encoding::Legacy, LineBreak::Lf, false},
        {"a\rb", Encoding::Legacy, LineBreak::Cr, false},
        {"\xB1\xB6 legacy", Encoding::Legacy, LineBreak::CrLf, false},
        {"\xC5\xB9le\n", Encoding::Utf8, LineBreak::Lf, false}, // "Źle"
        {"\xEF\xBB\xBFx", Encoding::Utf8, LineBreak::CrLf, true},
        {"\xC5", Encoding::Legacy, LineBreak::CrLf, false},         // cut sequence
        {"\xED\xA0\x80", Encoding::Legacy, LineBreak::CrLf, false}, // surrogate
    };
    for (const auto& c : cases) {
        const FileFormat f = DetectFormat(c.bytes);
        EXPECT_EQ(f.encoding, c.encoding) << c.bytes;
        EXPECT_EQ(f.lineBreak, c.lineBreak) << c.bytes;
        EXPECT_EQ(f.byteOrderMark, c.bom) << c.bytes;
    }
}

TEST(FileCodec, LegacyReadGivesEditingLettersAsUtf8) {
    // 0xB1 is always read as ą, even where a plus-minus sign was meant.
    EXPECT_EQ(DecodeFile("\xB1\xB6\xBC\xA1\xA6\xAC&oacute;&Oacute;\xB9").text, "ąśźĄŚŹóÓą");
    EXPECT_EQ(DecodeFile("a\nb\rc\r\nd").text, "a\r\nb\r\nc\r\nd");
}

TEST(FileCodec, LegacyWrite) {
    const FileFormat legacy;
    EXPECT_EQ(EncodeFile("zażółć", legacy), "za\xBF&oacute;\xB3\xE6");
    EXPECT_EQ(EncodeFile("ąŚ", legacy), "\xB1\xA6");
    EXPECT_EQ(EncodeFile("±", legacy), "\xB1"); // comes back as ą next time
    EXPECT_EQ(EncodeFile("a → b 😀", legacy), "a &#8594; b &#128512;");
    EXPECT_EQ(EncodeFile("a\r\nb\r\n", FileFormat{Encoding::Legacy, LineBreak::Lf, false}),
              "a\nb\n");
}

TEST(FileCodec, AllBytesSurviveOpenAndSaveExceptTheLetterConversions) {
    std::string all;
    for (int i = 0; i < 256; ++i)
        if (i != '\r' && i != '\n')
            all.push_back(static_cast<char>(i));
    std::string expected = all;
    const std::pair<unsigned char, const char*> changed[] = {
        {0xB9, "\xB1"}, {0x9C, "\xB6"}, {0x9F, "\xBC"},     {0xA5, "\xA1"},
        {0x8C, "\xA6"}, {0x8F, "\xAC"}, {0xF3, "&oacute;"}, {0xD3, "&Oacute;"},
    };
    for (const auto& [from, to] : changed) {
        const size_t at = expected.find(static_cast<char>(from));
        expected.replace(at, 1, to);
    }
    ASSERT_EQ(DetectFormat(all).encoding, Encoding::Legacy);
    EXPECT_EQ(roundTrip(all), expected);
    EXPECT_EQ(roundTrip(expected), expected); // and stable from then on
}

TEST(FileCodec, Utf8FilesAreByteIdenticalAfterOpenAndSave) {
    const std::string polish = readFixture("polish_utf8.html");
    ASSERT_NE(polish.find("\xC5\xB9"), std::string::npos); // holds "Ź"
    ASSERT_EQ(DetectFormat(polish).encoding, Encoding::Utf8);
    const std::string cases[] = {
        polish,
        "\xEF\xBB\xBF<p>Źdźbło</p>\r\n",
        "<p>ąę</p>\n<p>x</p>\n",
        "\xEF\xBB\xBF",
    };
    for (const auto& bytes : cases)
        EXPECT_EQ(roundTrip(bytes), bytes);
}

TEST(FileCodec, PlainConversions) {
    EXPECT_EQ(Cp1250ToUtf8("\xB9\x8C\x81"), "ąŚ\xC2\x81");
    EXPECT_EQ(Utf8ToCp1250("ąŚ\xC2\x81"), "\xB9\x8C\x81");
    EXPECT_TRUE(IsValidUtf8("zażółć gęślą jaźń"));
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));
}

} // namespace
} // namespace webtrel

namespace webtrel {
namespace {

// Reading a file piece by piece must give what reading it whole gives, wherever the
// pieces are cut: inside a CR LF, an entity, a UTF-8 sequence or a byte-order mark.
TEST(FileCodec, PiecesGiveTheSameAsTheWhole) {
    const std::string files[] = {
        "\xEF\xBB\xBF<p>Źdźbło</p>\r\n<p>żółć</p>\r\nend",
        "a\r\nb&oacute;c\rd\ne\xB1\xF3&Oacute;\r\n\r\nlast line",
        "<p>ąę</p>\n<p>x</p>\n",
        "one long line without any break \xC5\xB9 at all",
        "",
    };
    for (const std::string& bytes : files) {
        const DecodedFile whole = DecodeFile(bytes);
        for (size_t step = 1; step <= 7; ++step) {
            FormatDetector detector;
            for (size_t at = 0; at < bytes.size(); at += step)
                detector.feed(std::string_view(bytes).substr(at, step), false);
            detector.feed({}, true);
            EXPECT_EQ(detector.result(), whole.format) << bytes << " step " << step;

            ChunkDecoder decoder(whole.format.encoding);
            std::string text;
            for (size_t at = 0; at < bytes.size(); at += step)
                text += decoder.decode(std::string_view(bytes).substr(at, step), false);
            text += decoder.decode({}, true);
            EXPECT_EQ(text, whole.text) << bytes << " step " << step;
        }
    }
}

} // namespace
} // namespace webtrel

namespace webtrel {
namespace {

TEST(FileCodec, SavingInPiecesGivesTheSameBytes) {
    const std::string text = "zażółć\r\nŹdźbło → ó\r\n\r\nlong line without breaks ąęśćżźńłó €";
    const FileFormat formats[] = {
        {Encoding::Legacy, LineBreak::CrLf, false},
        {Encoding::Legacy, LineBreak::Lf, false},
        {Encoding::Utf8, LineBreak::CrLf, true},
        {Encoding::Utf8, LineBreak::Cr, false},
    };
    for (const FileFormat& format : formats)
        for (size_t piece = 1; piece <= 9; ++piece) {
            std::string bytes;
            EncodeFileInPieces(text, format, piece, [&](std::string_view b) { bytes += b; });
            EXPECT_EQ(bytes, EncodeFile(text, format)) << "piece " << piece;
        }
}

} // namespace
} // namespace webtrel
