#include "core/settings/settings.h"

#include <gtest/gtest.h>

namespace webtrel::settings {
namespace {

Options Defaults() {
    Options options;
    options.browsers = {"/b/firefox", "/b/edge", "/b/opera", "/b/seamonkey", "", ""};
    return options;
}

TEST(Settings, ReadOverTheControlsDefaults) {
    const struct {
        const char* name;
        const char* ini;
        CopyChoice copy;
        int startMode;
        const char* firefox;
    } cases[] = {
        {"no file", "", CopyChoice::Hex, 0, "/b/firefox"},
        {"only rgb", "[options]\nrgb=1\n", CopyChoice::Rgb, 0, "/b/firefox"},
        {"hex and rgb: the later wins", "[options]\nhex=1\nrgb=1\n", CopyChoice::Rgb, 0,
         "/b/firefox"},
        {"all three 0", "[options]\nhex=0\nrgb=0\nno=0\n", CopyChoice::None, 0, "/b/firefox"},
        {"a 0 unchecks only its own", "[options]\nrgb=0\nno=0\n", CopyChoice::Hex, 0, "/b/firefox"},
        {"any number but 0 is true", "[options]\nno=-3\n", CopyChoice::DontCopy, 0, "/b/firefox"},
        {"not numbers keep the defaults", "[options]\nhex=x\nrgb=yes\nnr=x\n", CopyChoice::Hex, 0,
         "/b/firefox"},
        {"numbers", "[options]\nnr=2\n", CopyChoice::Hex, 2, "/b/firefox"},
        {"hexadecimal and signed numbers", "[options]\nnr=$10\nno=0x1\n", CopyChoice::DontCopy, 16,
         "/b/firefox"},
        {"half numbers and doubled signs", "[options]\nnr=2x\nno=--1\n", CopyChoice::Hex, 0,
         "/b/firefox"},
        {"a number too large", "[options]\nnr=99999999999\n", CopyChoice::Hex, 0, "/b/firefox"},
        {"keys in another section", "[other]\nrgb=1\nfirefox=/x\n", CopyChoice::Hex, 0,
         "/b/firefox"},
        {"another section beside", "[other]\nnr=5\n[options]\nfirefox=/opt/ff\n", CopyChoice::Hex,
         0, "/opt/ff"},
        {"names in any case", "[OPTIONS]\nRGB=1\nFireFox=/opt/ff\n", CopyChoice::Rgb, 0, "/opt/ff"},
        {"an empty path is a path", "[options]\nfirefox=\n", CopyChoice::Hex, 0, ""},
        {"not an INI file", "\x01\x02 garbage ===\n", CopyChoice::Hex, 0, "/b/firefox"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Options read = ReadOptions(c.ini, Defaults());
        EXPECT_EQ(read.copy, c.copy);
        EXPECT_EQ(read.startMode, c.startMode);
        EXPECT_EQ(read.browsers[0], c.firefox);
        EXPECT_EQ(read.browsers[1], "/b/edge");
    }
}

TEST(Settings, AllSixPathsReadInOrder) {
    const Options read = ReadOptions("[options]\nfirefox=1\nie=2\nopera=3\nnetscape=4\n"
                                     "chrome=5\nsafari=6\n",
                                     Defaults());
    EXPECT_EQ(read.browsers, (std::array<std::string, 6>{"1", "2", "3", "4", "5", "6"}));
}

TEST(Settings, FirstRunWritesTheTenKeysInOrder) {
    EXPECT_EQ(WriteOptions("", Defaults()), "[options]\nhex=1\nrgb=0\nno=0\nnr=0\n"
                                            "firefox=/b/firefox\nie=/b/edge\nopera=/b/opera\n"
                                            "netscape=/b/seamonkey\nchrome=\nsafari=\n");
}

TEST(Settings, WritingKeepsTheRestOfTheFile) {
    Options options = Defaults();
    options.copy = CopyChoice::Rgb;
    options.startMode = -1;
    options.browsers[5] = "/opt/safari";
    const std::string written =
        WriteOptions("; mine\n[other]\nkey=value\n\n[options]\nrgb=0\nextra=kept\n", options);
    EXPECT_EQ(written,
              "; mine\n\n\n[other]\nkey=value\n\n\n[options]\nrgb=1\nextra=kept\nhex=0\nno=0\n"
              "nr=-1\nfirefox=/b/firefox\nie=/b/edge\nopera=/b/opera\n"
              "netscape=/b/seamonkey\nchrome=\nsafari=/opt/safari\n");
    EXPECT_EQ(ReadOptions(written, Options{}), options);
    // Written again unchanged, so a file nobody changed is not rewritten.
    EXPECT_EQ(WriteOptions(written, options), written);
}

TEST(Settings, NoCheckedChoiceWritesThreeZeros) {
    Options options = Defaults();
    options.copy = CopyChoice::None;
    const Options back = ReadOptions(WriteOptions("", options), Defaults());
    EXPECT_EQ(back.copy, CopyChoice::None);
}

// A "[" line never closed, or one naming no section, is dropped like any line that cannot
// be read: the keys after it stay in the section before it, and the file settles after one
// write (it grew by a line at each, or its comments moved at each of the next writes).
TEST(Settings, UnusableSectionLinesAreDropped) {
    Options options = Defaults();
    options.copy = CopyChoice::Rgb;
    for (const std::string file : {"[options]\nhex=1\n[o\x90\xfehex=02\nrgb=1\n",
                                   "[options]\nhex=0\n[ ]\n; note\nrgb=1\n[a]\nk=v\n[]\n",
                                   "\xEF\xBB\xBF[opt\nk=v\n[options]\nrgb=1\n",
                                   "\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF"
                                   "\xEF\xBB\xBF[o=a\n[options]\nrgb=1\n"}) {
        EXPECT_EQ(ReadOptions(file, Defaults()).copy, CopyChoice::Rgb) << file;
        const std::string written = WriteOptions(file, options);
        EXPECT_EQ(written.find("\x90"), std::string::npos);
        EXPECT_EQ(written.find("[]"), std::string::npos);
        EXPECT_EQ(WriteOptions(written, options), written) << file;
        EXPECT_EQ(ReadOptions(written, Defaults()), options);
    }
}

TEST(Settings, APathWithALineBreakCannotAddAKey) {
    Options options = Defaults();
    options.browsers[0] = "/opt/a\nrgb=1\r\n";
    const Options back = ReadOptions(WriteOptions("", options), Defaults());
    EXPECT_EQ(back.browsers[0], "/opt/argb=1");
    EXPECT_EQ(back.copy, CopyChoice::Hex);
}

} // namespace
} // namespace webtrel::settings
