#include "core/snippets/link_path.h"

#include <gtest/gtest.h>

namespace webtrel::snippets {
namespace {

struct LinkCase {
    const char* document;
    const char* file;
    const char* link;
};

TEST(MakeLinkPathTest, GivesRelativeOrFileLinks) {
    const LinkCase cases[] = {
        // Windows paths.
        {R"(C:\site\pages\index.html)", R"(C:\site\img\a b.gif)", "../img/a%20b.gif"},
        {R"(C:\site\pages\index.html)", R"(C:\site\pages\x.gif)", "x.gif"},
        {R"(C:\site\pages\index.html)", R"(C:\site\pages\img\x.gif)", "img/x.gif"},
        {R"(C:\site\index.html)", R"(C:\site2\x.gif)", "../site2/x.gif"},
        {R"(C:\site\index.html)", R"(C:\x.gif)", "../x.gif"},
        {R"(C:\site\index.html)", R"(D:\pics\x y.png)", "file:///D:/pics/x%20y.png"},
        {R"(C:\site\pages\index.html)", R"(C:\x.gif)", "../../x.gif"},
        {R"(c:\site\index.html)", R"(C:\site\x.gif)", "file:///C:/site/x.gif"},
        {"", R"(C:\my pics\x.gif)", "file:///C:/my%20pics/x.gif"},
        {R"(\\srv\share\site\index.html)", R"(\\srv\share\img\a.gif)", "../img/a.gif"},
        {R"(\\srv\share\index.html)", R"(\\srv\other\a.gif)", "file://///srv/other/a.gif"},
        // Either slash separates folders on Windows; a file dialog may give the other one.
        {R"(C:\site\pages\index.html)", "C:/site/img/a.gif", "../img/a.gif"},
        {"C:/site/index.html", R"(C:\site\x.gif)", "x.gif"},
        // The same on Linux; one root, so no other drive, but a document without a path
        // can only get a file address.
        {"/home/u/site/pages/index.html", "/home/u/site/img/a b.gif", "../img/a%20b.gif"},
        {"/home/u/site/pages/index.html", "/home/u/site/pages/x.gif", "x.gif"},
        {"/home/u/site/pages/index.html", "/home/u/site/pages/img/x.gif", "img/x.gif"},
        {"/home/u/site/index.html", "/home/u/site2/x.gif", "../site2/x.gif"},
        {"/home/u/site/index.html", "/home/u/x.gif", "../x.gif"},
        {"/site/index.html", "/x.gif", "../x.gif"},
        {"", "/media/d/pics/x y.png", "file:///media/d/pics/x%20y.png"},
        {"/home/u/Site/index.html", "/home/u/site/x.gif", "../site/x.gif"},
        // Characters that would end or corrupt the URL.
        {R"(C:\site\index.html)", R"(C:\site\a#1 50%?.gif)", "a%231%2050%25%3F.gif"},
        {"/home/u/index.html", "/home/u/a#1 50%?.gif", "a%231%2050%25%3F.gif"},
        {"/home/u/index.html", "/home/u/%20.gif", "%2520.gif"},
        // A backslash is a name character on Linux.
        {"/home/u/index.html", R"(/home/u/a\b.gif)", "a%5Cb.gif"},
        {"/home/u/index.html", "/home/u/zdjęcie ż.png", "zdjęcie%20ż.png"},
    };
    for (const LinkCase& c : cases)
        EXPECT_EQ(MakeLinkPath(c.document, c.file), c.link) << c.document << " -> " << c.file;
}

TEST(HyperlinkTextTest, JoinsAddressAndNameUnescaped) {
    EXPECT_EQ(hyperlinkText("#top", "Up"), R"(<a href="#top">Up</a>)");
    EXPECT_EQ(hyperlinkText("", ""), R"(<a href=""></a>)");
    EXPECT_EQ(bookmarkAddress("top"), "#top");
}

} // namespace
} // namespace webtrel::snippets
