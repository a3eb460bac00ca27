/*
 * Checks a byte-stream framing. EncodeBrowserFrame writes a view number, a kind and a payload, and
 * BrowserFrameReader gathers appended bytes and hands out whole frames from next(). The reader
 * stops for good once a header claims a length over kMaxBrowserFramePayload. HtmlPayload and
 * ReadHtmlPayload pack and unpack a base address with page HTML. DataAddressLength measures how
 * long text grows once percent-escaped.
 */
#include "core/preview/browser_frames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace webtrel {
namespace {

// Frames arrive in whatever pieces the pipe gives: byte by byte, or many at once.
TEST(BrowserFrames, ComeOutWholeHoweverTheBytesArrive) {
    std::string stream = EncodeBrowserFrame(7, BrowserFrame::Title, "Zażółć") +
                         EncodeBrowserFrame(1, BrowserFrame::Focus) +
                         EncodeBrowserFrame(0xFFFFFFFF, BrowserFrame::ShowHtml,
                                            HtmlPayload("file:///a%20b/", std::string(70000, 'x')));
    // Pieces of 1, 5 and 9 bytes cut through the headers, 4096 cuts only inside the 70000-byte
    // page, and the last size delivers everything at once.
    for (const size_t piece : {size_t(1), size_t(5), size_t(9), size_t(4096), stream.size()}) {
        BrowserFrameReader reader;
        std::vector<BrowserFrame> frames;
        for (size_t at = 0; at < stream.size(); at += piece) {
            reader.append(std::string_view(stream).substr(at, piece));
            // next() is drained after every append. A piece holding several frames gives them all,
            // and one ending mid-frame gives nothing yet.
            while (auto frame = reader.next())
                frames.push_back(*frame);
        }
        ASSERT_EQ(frames.size(), 3u) << piece;
        EXPECT_EQ(frames[0].view, 7u);
        EXPECT_EQ(frames[0].kind, BrowserFrame::Title);
        EXPECT_EQ(frames[0].payload, "Zażółć");
        EXPECT_EQ(frames[1].kind, BrowserFrame::Focus);
        EXPECT_TRUE(frames[1].payload.empty());
        // The view number uses all 32 bits.
        EXPECT_EQ(frames[2].view, 0xFFFFFFFFu);
        const auto page = ReadHtmlPayload(frames[2].payload);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->base, "file:///a%20b/");
        EXPECT_EQ(page->html, std::string(70000, 'x'));
        EXPECT_FALSE(reader.broken());
    }
}

TEST(BrowserFrames, AnAbsurdLengthBreaksTheStream) {
    std::string header;
    // The header is built by hand: a 32-bit length one past kMaxBrowserFramePayload, another
    // 32-bit field, then the kind byte.
    AppendU32(header, std::uint32_t(kMaxBrowserFramePayload + 1));
    AppendU32(header, 1);
    header.push_back(BrowserFrame::ShowUrl);
    BrowserFrameReader reader;
    reader.append(header);
    EXPECT_FALSE(reader.next());
    EXPECT_TRUE(reader.broken());
    // Once broken, the reader yields nothing even for a well-formed frame appended afterwards.
    reader.append(EncodeBrowserFrame(1, BrowserFrame::Focus));
    EXPECT_FALSE(reader.next()); // nothing after it is trusted
}

TEST(BrowserFrames, ShortPayloadsAreRefused) {
    EXPECT_FALSE(ReadHtmlPayload(""));
    std::string claimsMore;
    AppendU32(claimsMore, 10);
    claimsMore += "abc";
    // A length prefix of 10 followed by only 3 bytes is refused rather than read short.
    EXPECT_FALSE(ReadHtmlPayload(claimsMore));
    size_t offset = 0;
    EXPECT_FALSE(ReadU64(std::string(7, '\0'), offset));
    // Seven bytes are too few for a 64-bit read, and the failed read leaves the offset untouched.
    EXPECT_EQ(offset, 0u);
}

TEST(BrowserFrames, DataAddressLengthCountsEscapes) {
    // Unreserved characters add one each to the starting count: 10 + 7 = 17.
    EXPECT_EQ(DataAddressLength("aZ9-._~", 10, 100), 17u);
    // Each of the three bytes becomes a three-character escape: 3 × 3 = 9.
    EXPECT_EQ(DataAddressLength("< >", 0, 100), 9u);
    // A two-byte character escapes to 2 × 3 = 6.
    EXPECT_EQ(DataAddressLength("ż", 0, 100), 6u);
    EXPECT_GT(DataAddressLength(std::string(1000, ' '), 0, 50), 50u); // stops once past
}

} // namespace
} // namespace webtrel
