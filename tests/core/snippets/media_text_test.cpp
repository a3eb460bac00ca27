#include "core/snippets/media_text.h"

#include <gtest/gtest.h>

namespace webtrel::snippets {
namespace {

TEST(MediaTextTest, WritesOneElementPerFileFromDocumentsView) {
    const struct {
        MediaKind kind;
        const char* document;
        std::vector<std::string> files;
        std::vector<std::string> texts;
    } cases[] = {
        {MediaKind::Picture,
         R"(C:\site\index.html)",
         {R"(C:\site\img\logo one.png)"},
         {R"(<img src="img/logo%20one.png">)"}},
        {MediaKind::Picture,
         "/home/u/site/index.html",
         {"/home/u/site/a.png", "/home/u/b.gif"},
         {R"(<img src="a.png">)", R"(<img src="../b.gif">)"}},
        {MediaKind::Animation,
         "/home/u/site/index.html",
         {"/home/u/site/m/intro.avi"},
         {R"(<img dynsrc="m/intro.avi" loop="10">)"}},
        {MediaKind::Sound,
         R"(C:\site\index.html)",
         {R"(D:\music\a.mid)"},
         {R"(<embed src="file:///D:/music/a.mid" loop="1" hidden="true" />)"}},
        {MediaKind::Sound, "/home/u/index.html", {}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mediaTexts(c.kind, c.document, c.files), c.texts) << c.document;
}

// Only Picture allows several files. Each command reports its own kind, Picture offers nine
// filters, and Sound's first filter joins three patterns with ';'.
TEST(MediaTextTest, OnlyThePictureDialogTakesSeveralFiles) {
    EXPECT_TRUE(mediaCommand(MediaKind::Picture).multipleFiles);
    EXPECT_FALSE(mediaCommand(MediaKind::Animation).multipleFiles);
    EXPECT_FALSE(mediaCommand(MediaKind::Sound).multipleFiles);
    for (MediaKind kind : {MediaKind::Picture, MediaKind::Animation, MediaKind::Sound})
        EXPECT_EQ(mediaCommand(kind).kind, kind);
    EXPECT_EQ(mediaCommand(MediaKind::Picture).filters.size(), 9u);
    EXPECT_EQ(mediaCommand(MediaKind::Sound).filters.front().patterns, "*.wav;*.mid;*.mp3");
}

} // namespace
} // namespace webtrel::snippets
