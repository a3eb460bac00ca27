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

std::string repeat(std::string_view unit, size_t times) {
    std::string out;
    for (size_t i = 0; i < times; ++i)
        out += unit;
    return out;
}

TEST(FileCodec, LineBreakIsTheMostCommonStyle) {
    const std::pair<std::string, LineBreak> cases[] = {
        {"", LineBreak::CrLf},
        {"no break", LineBreak::CrLf},
        {"a\rb", LineBreak::Cr},
        {"a\nb\nc\r\n", LineBreak::Lf},
        {"a\nb\r\n", LineBreak::CrLf}, // tie: CR LF first
        {"a\rb\n", LineBreak::Lf},     // tie: LF before CR
        {"\r\r\n", LineBreak::CrLf},   // CR CR LF: one CR, one CR LF
        {"\r\r\n\r", LineBreak::Cr},   // CR CR LF CR: two CRs, one CR LF
        {"a\n\rb\n\r", LineBreak::Lf}, // LF CR is no pair: two of each, LF first
        {"\xB1\r\xB6\r\n\xBC\r", LineBreak::Cr},
        {"abcdefg\r\nabcdefg\r\nx\n", LineBreak::CrLf}, // a pair across eight-byte words
    };
    for (const auto& [bytes, lineBreak] : cases)
        EXPECT_EQ(DetectFormat(bytes).lineBreak, lineBreak) << bytes;
}

TEST(FileCodec, Utf8WhenValidSequencesClearlyOutnumberInvalidBytes) {
    const std::string polish = readFixture("polish_utf8.html");
    ASSERT_NE(polish.find("\xC5\xB9"), std::string::npos); // holds "Ź"
    struct Case {
        std::string bytes;
        Encoding encoding;
        bool bom;
    } cases[] = {
        {"plain ascii\r\n", Encoding::Legacy, false},
        {"", Encoding::Legacy, false},
        {polish, Encoding::Utf8, false},
        {"\xC5\xB9le\n", Encoding::Utf8, false},                                       // "Źle"
        {"Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1", Encoding::Legacy, false},     // cp1250
        {"Za\xBF&oacute;\xB3\xE6 g\xEA\xB6l\xB1 ja\xBC\xF1", Encoding::Legacy, false}, // stored
        // "CIĘŻKI" in Windows-1250: the only letters form a sequence by chance.
        {"CI\xCA\xAFKI", Encoding::Utf8, false},
        {"\xC5", Encoding::Legacy, false},         // cut sequence
        {"\xED\xA0\x80", Encoding::Legacy, false}, // surrogate
        {"\xC0\xAF", Encoding::Legacy, false},     // overlong
        // Four sequences per invalid byte is still UTF-8, three is not.
        {"ąęść\xB9", Encoding::Utf8, false},
        {"ąęś\xB9", Encoding::Legacy, false},
        {"\xB1 \xB6 \xBC \xEA \xF1 \xC5\xB9 \xE6 \xB3", Encoding::Legacy, false},
        {polish + "\xB9", Encoding::Utf8, false},
        {"\xEF\xBB\xBFx", Encoding::Utf8, true},
        {"\xEF\xBB\xBF\xB1\xB6\xFF", Encoding::Utf8, true}, // a mark decides alone
        {"\xEF\xBB", Encoding::Legacy, false},
    };
    for (const auto& c : cases) {
        const FileFormat f = DetectFormat(c.bytes);
        EXPECT_EQ(f.encoding, c.encoding) << c.bytes;
        EXPECT_EQ(f.byteOrderMark, c.bom) << c.bytes;
    }
}

TEST(FileCodec, DecodedSizeEstimate) {
    const std::pair<std::string, uint64_t> cases[] = {
        {"\xEF\xBB\xBF"
         "a\xC5\xB9\r\n",
         5},                  // UTF-8: its bytes after the mark
        {"a\xB1\xB6\r\n", 7}, // legacy: a high byte takes about two
        {"", 0},
    };
    for (const auto& [bytes, size] : cases) {
        FormatDetector detector;
        detector.feed(bytes, true);
        EXPECT_EQ(detector.decodedSizeEstimate(), size) << bytes;
    }
}

TEST(FileCodec, LegacyReadGivesEditingLettersAsUtf8AndKeepsBreaks) {
    // 0xB1 is always read as ą, even where a plus-minus sign was meant.
    EXPECT_EQ(DecodeFile("\xB1\xB6\xBC\xA1\xA6\xAC&oacute;&Oacute;\xB9").text, "ąśźĄŚŹóÓą");
    EXPECT_EQ(DecodeFile("a\nb\rc\r\nd\r\r\n").text, "a\nb\rc\r\nd\r\r\n");
}

TEST(FileCodec, LegacyWrite) {
    const FileFormat legacy;
    EXPECT_EQ(EncodeFile("zażółć", legacy), "za\xBF&oacute;\xB3\xE6");
    EXPECT_EQ(EncodeFile("ąŚ", legacy), "\xB1\xA6");
    EXPECT_EQ(EncodeFile("±", legacy), "\xB1"); // comes back as ą next time
    EXPECT_EQ(EncodeFile("a → b 😀", legacy), "a &#8594; b &#128512;");
    // Breaks are written as they are, whatever the format's style.
    EXPECT_EQ(EncodeFile("a\r\nb\nc\rd\r\r\n", FileFormat{Encoding::Legacy, LineBreak::Lf, false}),
              "a\r\nb\nc\rd\r\r\n");
}

TEST(FileCodec, AllBytesSurviveOpenAndSaveExceptTheLetterConversions) {
    std::string all;
    for (int i = 0; i < 256; ++i)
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
    const std::string cases[] = {
        polish,
        "\xEF\xBB\xBF<p>Źdźbło</p>\r\n",
        "<p>ąę</p>\n<p>x</p>\r\n\r",
        "\xEF\xBB\xBF",
        // A stray byte stays in the text as it is: "Ź" C5 B9 must not become C5 B1.
        "Źdźbło ślą\xB9 jaźń\r\n",
        "\xEF\xBB\xBF\xFF\xFE\xC5 \xB9\x80\xED\xA0\x80\r\n",
    };
    for (const auto& bytes : cases) {
        const DecodedFile d = DecodeFile(bytes);
        ASSERT_EQ(d.format.encoding, Encoding::Utf8) << bytes;
        EXPECT_EQ(d.text, d.format.byteOrderMark ? bytes.substr(3) : bytes);
        EXPECT_EQ(EncodeFile(d.text, d.format), bytes);
    }
}

TEST(FileCodec, ForcedEncoding) {
    const DecodedFile asLegacy = DecodeFile("\xEF\xBB\xBF\xC5\xB9\n", Encoding::Legacy);
    EXPECT_EQ(asLegacy.text, "ď»żĹą\n");
    EXPECT_FALSE(asLegacy.format.byteOrderMark);
    const DecodedFile asUtf8 = DecodeFile("\xB1\xB6\r", Encoding::Utf8);
    EXPECT_EQ(asUtf8.text, "\xB1\xB6\r");
    EXPECT_EQ(asUtf8.format.lineBreak, LineBreak::Cr);
}

TEST(FileCodec, PlainConversions) {
    EXPECT_EQ(Cp1250ToUtf8("\xB9\x8C\x81\r\n"), "ąŚ\xC2\x81\r\n");
    EXPECT_EQ(Utf8ToCp1250("ąŚ\xC2\x81\r\n"), "\xB9\x8C\x81\r\n");
    EXPECT_TRUE(IsValidUtf8("zażółć gęślą jaźń"));
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));
}

// Characters of every length, valid or not, thousands of times over, so that an output
// buffer sized too small is overrun (the sanitizer build sees it) or the bytes are wrong.
TEST(FileCodec, EncodingLongRunsOfEveryKindOfCharacter) {
    struct Case {
        std::string_view unit;
        std::string_view legacy; // what one unit becomes in a legacy file
    } cases[] = {
        {"a\r\n", "a\r\n"},
        {"ą", "\xB1"},
        {"ó", "&oacute;"},
        {"Ж", "&#1046;"},
        {"\xDF\xBF", "&#2047;"}, // U+07FF, the longest two-byte reference
        {"€", "\x80"},
        {"→", "&#8594;"},
        {"中", "&#20013;"},
        {"\xEF\xBF\xBF", "&#65535;"},
        {"😀", "&#128512;"},
        {"\xF4\x8F\xBF\xBF", "&#1114111;"}, // the longest reference of all
        {"\xFF", "&#65533;"},
        {"\x80", "&#65533;"},
        {"\xED\xA0\x80", "&#65533;&#65533;&#65533;"},             // lone surrogate
        {"\xC0\xAF", "&#65533;&#65533;"},                         // overlong '/'
        {"\xE0\x80\xAF", "&#65533;&#65533;&#65533;"},             // overlong '/'
        {"\xF0\x80\x80\xAF", "&#65533;&#65533;&#65533;&#65533;"}, // overlong '/'
        {"\xE2\x82", "&#65533;&#65533;"},                         // cut "€"
        {"\xF0\x9F\x98", "&#65533;&#65533;&#65533;"},             // cut emoji
        {"\xF5\x80\x80\x80", "&#65533;&#65533;&#65533;&#65533;"}, // beyond U+10FFFF
    };
    constexpr size_t kTimes = 5000;
    std::string allText, allLegacy;
    for (const auto& c : cases) {
        const std::string text = repeat(c.unit, kTimes);
        const std::string legacy = repeat(c.legacy, kTimes);
        allText += text;
        allLegacy += legacy;
        EXPECT_EQ(EncodeFile(text, FileFormat{Encoding::Legacy}), legacy) << c.unit;
        EXPECT_EQ(EncodeFile(text, FileFormat{Encoding::Utf8}), text) << c.unit;
        EXPECT_EQ(EncodeFile(text, FileFormat{Encoding::Utf8, LineBreak::Lf, true}),
                  "\xEF\xBB\xBF" + text)
            << c.unit;
    }
    EXPECT_EQ(EncodeFile(allText, FileFormat{Encoding::Legacy}), allLegacy);
    for (const size_t piece : {1, 3, 4096}) {
        std::string bytes;
        EncodeFileInPieces(allText, FileFormat{Encoding::Legacy}, piece,
                           [&](std::string_view b) { bytes += b; });
        EXPECT_EQ(bytes, allLegacy) << "piece " << piece;
    }
}

// Reading a file piece by piece must give what reading it whole gives, wherever the
// pieces are cut: inside a CR LF, an entity, a UTF-8 sequence or a byte-order mark.
TEST(FileCodec, PiecesGiveTheSameAsTheWhole) {
    const std::string files[] = {
        "\xEF\xBB\xBF<p>Źdźbło</p>\r\n<p>żółć</p>\r\nend",
        "a\r\nb&oacute;c\rd\ne\xB1\xF3&Oacute;\r\n\r\nlast line",
        "<p>ąę</p>\n<p>x</p>\n",
        "one long line without any break \xC5\xB9 at all",
        "\r\r\n\r\r\n\n\r",
        "ąęść\xB9\rźż\rłó\r\n\xC5",
        "ąęś\xB9\r\n\xC5\xB9",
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

TEST(FileCodec, SavingInPiecesGivesTheSameBytes) {
    const std::string texts[] = {
        "zażółć\r\nŹdźbło → ó\r\n\r\nlong line without breaks ąęśćżźńłó €",
        "😀\xF0\x9F\x98\x80\x80\x80\x80\xC5\xC5\xB9\r\n\r\xED\xA0\x80 \xE2\x82\xAC\xE2\x82",
        "",
    };
    const FileFormat formats[] = {
        {Encoding::Legacy, LineBreak::CrLf, false},
        {Encoding::Utf8, LineBreak::CrLf, true},
        {Encoding::Utf8, LineBreak::Cr, false},
    };
    for (const std::string& text : texts)
        for (const FileFormat& format : formats)
            for (size_t piece = 1; piece <= 9; ++piece) {
                std::string bytes;
                EncodeFileInPieces(text, format, piece, [&](std::string_view b) { bytes += b; });
                EXPECT_EQ(bytes, EncodeFile(text, format)) << text << " piece " << piece;
            }
}

} // namespace
} // namespace webtrel
