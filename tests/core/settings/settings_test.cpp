/*
 * Tests the INI settings code. ReadOptions parses the options section of a text over a given
 * Options. WriteOptions patches a text so the ten option keys hold an Options value while every
 * other byte stays. WriteKeys and ReadKey do the same for single keys of the program's own
 * section. Most write tests close a loop: the written text must read back to exactly the options
 * written, and a second write must return it unchanged. Defaults() and Written() supply fixed
 * Options, and Keys() builds the expected key lines in write order.
 */
#include "core/settings/settings.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace webtrel::settings {
namespace {

// Base options for reads. Copy and startMode keep the Options defaults, which the "no file" case
// shows to be CopyChoice::Hex and 0. Four set paths and two empty ones let a test tell a value
// read from the file from one kept.
Options Defaults() {
    Options options;
    // Six slots, one per path key, in the order the reader and the writer use.
    options.browsers = {"/b/firefox", "/b/edge", "/b/opera", "/b/seamonkey", "", ""};
    return options;
}

// Each case is read over Defaults(), so a field shows its default unless the options section set
// it with a usable value. The keys hex, rgb and no act as one group: a non-zero value picks that
// choice, and the last one read wins. A 0 unchecks only that key's own choice, and all three
// unchecked give CopyChoice::None. So "hex=1, rgb=1" ends at Rgb, while "rgb=0, no=0" leaves the
// default Hex checked.
TEST(Settings, ReadOverTheControlsDefaults) {
    const struct {
        const char* name;
        const char* ini;
        CopyChoice copy;
        // Expected startMode, read from the key nr. "$10" reads as 16, while "2x" or a value too
        // large leaves the default 0; "--1" under no is ignored the same way.
        int startMode;
        // Expected browsers[0], read from the first path key; an empty value replaces the default
        // with "".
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
        // Tags every failure of this iteration with the case name.
        SCOPED_TRACE(c.name);
        const Options read = ReadOptions(c.ini, Defaults());
        EXPECT_EQ(read.copy, c.copy);
        EXPECT_EQ(read.startMode, c.startMode);
        EXPECT_EQ(read.browsers[0], c.firefox);
        // No case sets the second path key, so browsers[1] must keep its default in every case.
        EXPECT_EQ(read.browsers[1], "/b/edge");
    }
}

// The six path keys fill browsers[0] to browsers[5] in key order, and a value such as "1" is kept
// as text, not read as a number.
TEST(Settings, AllSixPathsReadInOrder) {
    const Options read = ReadOptions("[options]\nfirefox=1\nie=2\nopera=3\nnetscape=4\n"
                                     "chrome=5\nsafari=6\n",
                                     Defaults());
    EXPECT_EQ(read.browsers, (std::array<std::string, 6>{"1", "2", "3", "4", "5", "6"}));
}

// With an empty file the writer makes the section and writes every key. The copy choice becomes
// three 1/0 flags (Hex gives hex=1, rgb=0, no=0), startMode goes under nr, and then the six paths
// follow, an empty one as a bare "key=".
TEST(Settings, FirstRunWritesTheTenKeysInOrder) {
    EXPECT_EQ(WriteOptions("", Defaults()), "[options]\nhex=1\nrgb=0\nno=0\nnr=0\n"
                                            "firefox=/b/firefox\nie=/b/edge\nopera=/b/opera\n"
                                            "netscape=/b/seamonkey\nchrome=\nsafari=\n");
}

// An existing key keeps its line and gets the new value. The unknown key extra and all lines
// outside the section stay as they were. The nine missing keys go after extra=kept, the section's
// last key, in write order with rgb left out since it is already there.
TEST(Settings, WritingKeepsTheRestOfTheFile) {
    Options options = Defaults();
    options.copy = CopyChoice::Rgb;
    options.startMode = -1;
    options.browsers[5] = "/opt/safari";
    const std::string written =
        WriteOptions("; mine\n[other]\nkey=value\n\n[options]\nrgb=0\nextra=kept\n", options);
    EXPECT_EQ(written, "; mine\n[other]\nkey=value\n\n[options]\nrgb=1\nextra=kept\nhex=0\nno=0\n"
                       "nr=-1\nfirefox=/b/firefox\nie=/b/edge\nopera=/b/opera\n"
                       "netscape=/b/seamonkey\nchrome=\nsafari=/opt/safari\n");
    // The text is read over Options{} rather than Defaults(), so a match shows every field came
    // from the written text.
    EXPECT_EQ(ReadOptions(written, Options{}), options);
    // Written again unchanged, so a file nobody changed is not rewritten.
    EXPECT_EQ(WriteOptions(written, options), written);
}

// Options that differ from Defaults() in copy (Rgb), startMode (2) and the last path, matching the
// values listed in Keys().
Options Written() {
    Options options = Defaults();
    options.copy = CopyChoice::Rgb;
    options.startMode = 2;
    options.browsers[5] = "/opt/safari";
    return options;
}

// The lines of Written() from the key `from` on, leaving out the key `skip`.
std::string Keys(const char* lineBreak = "\n", size_t from = 0, size_t skip = 99) {
    // Written()'s ten key lines in write order. For example, Keys("\n", 1) leaves out hex, and
    // Keys("\n", 1, 3) leaves out both hex and nr, giving eight lines.
    static const char* const lines[] = {"hex=0",
                                        "rgb=1",
                                        "no=0",
                                        "nr=2",
                                        "firefox=/b/firefox",
                                        "ie=/b/edge",
                                        "opera=/b/opera",
                                        "netscape=/b/seamonkey",
                                        "chrome=",
                                        "safari=/opt/safari"};
    std::string text;
    // The default skip of 99 lies past the last index 9, so by default no line is skipped.
    for (size_t i = from; i < std::size(lines); ++i)
        if (i != skip)
            (text += lines[i]) += lineBreak;
    return text;
}

// The writer patches the file as it is: only the values of the ten keys in the options
// section change, missing keys go after the section's last key, and every other byte stays.
TEST(Settings, WritingPatchesTheFileInPlace) {
    using namespace std::string_literals;
    // file and written are std::string so cases built with ""s keep their NUL bytes and the text
    // after them.
    const struct {
        const char* name;
        std::string file;
        std::string written;
    } cases[] = {
        {"no file", "", "[options]\n" + Keys()},
        {"CR LF stays CR LF", "; c\r\n[other]\r\nk=v\r\n\r\n[options]\r\nhex=1\r\n",
         "; c\r\n[other]\r\nk=v\r\n\r\n[options]\r\nhex=0\r\n" + Keys("\r\n", 1)},
        {"the most common line break is taken", "[a]\r\nk=v\n[options]\r\nhex=1\r\n",
         "[a]\r\nk=v\n[options]\r\nhex=0\r\n" + Keys("\r\n", 1)},
        {"lone CRs", "[options]\rhex=1\r", "[options]\rhex=0\r" + Keys("\r", 1)},
        {"comments and blank lines stay; keys go after the last key",
         "[options]\n\n; note\nhex=1\n\n; end\n\n[b]\nx=1\n",
         "[options]\n\n; note\nhex=0\n" + Keys("\n", 1) + "\n; end\n\n[b]\nx=1\n"},
        {"other sections keep their duplicates and their own keys",
         "[a]\nk=1\nk=2\nhex=1\n[A]\nk=3\n[options]\nhex=1\n",
         "[a]\nk=1\nk=2\nhex=1\n[A]\nk=3\n[options]\nhex=0\n" + Keys("\n", 1)},
        {"keys before any section are not the section's", "hex=1\n[options]\n",
         "hex=1\n[options]\n" + Keys()},
        {"a key keeps its spelling and its spaces before the value",
         "[ OPTIONS ]\nHEX = 1  \nRgb=\n", "[ OPTIONS ]\nHEX = 0\nRgb=1\n" + Keys("\n", 2)},
        {"every line of a key gets the value, in every options section",
         "[options]\nrgb=0\nrgb=0\n[x]\nk=v\n[Options]\nhex=1\n",
         "[options]\nrgb=1\nrgb=1\n[x]\nk=v\n[Options]\nhex=0\n" + Keys("\n", 2)},
        {"no section: one at the end", "[a]\nk=v\n", "[a]\nk=v\n[options]\n" + Keys()},
        {"no final line break before a new section", "[a]\nk=v", "[a]\nk=v\n[options]\n" + Keys()},
        {"no final line break after the last key", "; x\n[options]\nhex=1",
         "; x\n[options]\nhex=0\n" + Keys("\n", 1)},
        {"no final line break, nothing missing",
         "[options]\n" + Keys().substr(0, Keys().size() - 1),
         "[options]\n" + Keys().substr(0, Keys().size() - 1)},
        {"UTF-8 signature", "\xEF\xBB\xBF[options]\nhex=1\n",
         "\xEF\xBB\xBF[options]\nhex=0\n" + Keys("\n", 1)},
        {"only a UTF-8 signature", "\xEF\xBB\xBF", "\xEF\xBB\xBF[options]\n" + Keys()},
        // The reader ignores them too: the section goes on after them.
        {"section lines the reader drops", "[options]\nhex=1\n[o\x90\xfe\n[]\n[ ]\nrgb=0\n",
         "[options]\nhex=0\n[o\x90\xfe\n[]\n[ ]\nrgb=1\n" + Keys("\n", 2)},
        // Multi-line values are not read: "<<<END" is the value, the lines after it are not keys.
        {"a multi-line tag is a value", "[options]\nnr=<<<END\nhex=1\nEND\n",
         "[options]\nnr=2\nhex=0\n" + Keys("\n", 1, 3) + "END\n"},
        // The reader stops at a NUL byte, so the keys go before it, the rest kept after them.
        {"a NUL byte", "[options]\nhex=1\0z\n[b]\n"s,
         "[options]\nhex=0\n" + Keys("\n", 1) + "\0z\n[b]\n"s},
        {"a NUL byte and no section", "k=v\0z"s, "k=v\n[options]\n" + Keys() + "\0z"s},
    };
    // Written() differs from every file's values, so each key line already in a file must visibly
    // change.
    const Options options = Written();
    // Added lines use the line break the file uses most. In "the most common line break is taken",
    // three CR LF breaks against one lone LF make the added lines end in CR LF.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // In the spelling case, "HEX = 1  " becomes "HEX = 0". The key's case and the spaces
        // around '=' stay, and the trailing spaces go with the old value.
        const std::string written = WriteOptions(c.file, options);
        EXPECT_EQ(written, c.written);
        // Reading over Options{} shows all ten values came from the written text.
        EXPECT_EQ(ReadOptions(written, Options{}), options);
        // Writing the result again must return it unchanged for every case, the NUL-byte and
        // lone-CR files included.
        EXPECT_EQ(WriteOptions(written, options), written);
    }
}

// The write adds nothing but the lines of the missing keys, however long the file.
TEST(Settings, AManySectionFileGrowsOnlyByTheMissingKeys) {
    // The same check is run once with LF breaks and once with CR LF breaks.
    for (const std::string lineBreak : {"\n", "\r\n"}) {
        std::string before, after;
        // There are 300 sections, each a comment line, a header, a key k given twice and a blank
        // line. The options section comes right after the 151st, so its only key sits mid-file.
        for (int i = 0; i < 300; ++i) {
            (before += "; section ") += std::to_string(i) + lineBreak;
            before += "[s" + std::to_string(i) + "]" + lineBreak + "k=v" + lineBreak + "k=w" +
                      lineBreak + lineBreak;
            if (i == 150)
                before += "[options]" + lineBreak + "hex=1" + lineBreak;
        }
        // hex + 5 + lineBreak.size() is the offset just past "hex=1" and its line break, which is
        // where the nine added keys must appear.
        const size_t hex = before.find("hex=1");
        const std::string written = WriteOptions(before, Written());
        // Compared whole, without printing the whole file when they differ.
        EXPECT_TRUE(written == before.substr(0, hex) + "hex=0" + lineBreak +
                                   Keys(lineBreak.c_str(), 1) +
                                   before.substr(hex + 5 + lineBreak.size()));
        // "hex=1" and "hex=0" have the same length, so the text may grow only by the nine added
        // lines.
        EXPECT_EQ(written.size(), before.size() + Keys(lineBreak.c_str(), 1).size());
    }
}

// CopyChoice::None is stored as hex=0, rgb=0 and no=0. Reading that over Defaults(), whose copy is
// Hex, must give None rather than the default.
TEST(Settings, NoCheckedChoiceWritesThreeZeros) {
    Options options = Defaults();
    options.copy = CopyChoice::None;
    const Options back = ReadOptions(WriteOptions("", options), Defaults());
    EXPECT_EQ(back.copy, CopyChoice::None);
}

// A "[" line never closed, or one naming no section, is ignored by the reader and kept by
// the writer: the keys after it stay in the section before it, and the file is settled
// (it grew by a line at each write, or its comments moved at each of the next writes).
TEST(Settings, UnusableSectionLinesAreIgnored) {
    Options options = Defaults();
    options.copy = CopyChoice::Rgb;
    for (const std::string file : {"[options]\nhex=1\n[o\x90\xfehex=02\nrgb=1\n",
                                   "[options]\nhex=0\n[ ]\n; note\nrgb=1\n[a]\nk=v\n[]\n",
                                   "\xEF\xBB\xBF[opt\nk=v\n[options]\nrgb=1\n",
                                   "\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF"
                                   "\xEF\xBB\xBF[o=a\n[options]\nrgb=1\n"}) {
        // Each file has rgb=1 after or beside its unusable "[" line, and the reader must still
        // count it as part of the options section.
        EXPECT_EQ(ReadOptions(file, Defaults()).copy, CopyChoice::Rgb) << file;
        const std::string written = WriteOptions(file, options);
        // The first write may add the missing keys; the second must change nothing.
        EXPECT_EQ(WriteOptions(written, options), written) << file;
        EXPECT_EQ(ReadOptions(written, Defaults()), options);
    }
}

// The path holds an LF and a CR LF. It reads back as "/opt/argb=1", the path without its CR and
// LF, on one line. Copy keeps the default Hex, so no rgb key came out of the path.
TEST(Settings, APathWithALineBreakCannotAddAKey) {
    Options options = Defaults();
    options.browsers[0] = "/opt/a\nrgb=1\r\n";
    const Options back = ReadOptions(WriteOptions("", options), Defaults());
    EXPECT_EQ(back.browsers[0], "/opt/argb=1");
    EXPECT_EQ(back.copy, CopyChoice::Hex);
}

// The program's own section and the options section are written side by side, each
// leaving the other's lines as they were.
TEST(Settings, ProgramKeysLiveInASectionOfTheirOwn) {
    // Options written over a file with another section, used as the base for the program's keys.
    const std::string options = WriteOptions("[other]\nk=v\n", Defaults());
    // kProgramSection is written as the "[webtrel]" header. With no such section, WriteKeys
    // appends it after everything else.
    const std::string both = WriteKeys(options, kProgramSection, {{"profile", "html5"}});
    EXPECT_EQ(both, options + "[webtrel]\nprofile=html5\n");
    EXPECT_EQ(ReadKey(both, kProgramSection, "profile"), "html5");
    // A key missing from the section reads as std::nullopt, not as an empty string.
    EXPECT_EQ(ReadKey(both, kProgramSection, "completion"), std::nullopt);
    // A second WriteKeys replaces the existing value in place rather than adding a line.
    const std::string changed = WriteKeys(both, kProgramSection, {{"profile", "html4"}});
    EXPECT_EQ(changed, options + "[webtrel]\nprofile=html4\n");
    // The options writer finds all ten keys present and leaves the program section alone; reading
    // over Options{} then gives back exactly Defaults().
    EXPECT_EQ(WriteOptions(changed, Defaults()), changed);
    EXPECT_EQ(ReadOptions(changed, Options{}), Defaults());
}

} // namespace
} // namespace webtrel::settings
