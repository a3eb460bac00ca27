#pragma once
// core/preview: what the editor and the browser program say to each other, and the page
// text a live preview sends.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace webtrel {

// The messages between the editor and its browser process, carried over a pipe. A frame
// is a header (payload length and view number, 32-bit little-endian each, and a kind
// byte) followed by the payload.
struct BrowserFrame {
    enum Kind : char {
        // editor -> browser
        Create = 'C',   // payload: host window (u64), width, height (i32)
        Resize = 'G',   // payload: width, height (i32)
        ShowHtml = 'H', // payload: base address length (u32), base address, page (UTF-8)
        ShowUrl = 'U',  // payload: address
        Focus = 'F',    // no payload
        Destroy = 'D',  // no payload
        // browser -> editor
        Title = 'T',   // payload: the page's title (UTF-8)
        Entered = 'E', // no payload: the user went into the page (a click)
        Key = 'K',     // payload: a key the editor's commands may want (Qt key combination)
        Ready = 'R',   // no payload, view 0: a program started ahead of pages has its engine up
    };

    std::uint32_t view = 0;
    char kind = 0;
    std::string payload;
};

// Pages on disk are shown under this address scheme rather than as file: addresses (the
// browser program reads the files itself): the engine gives such a page an origin of its
// own, so its scripts cannot read other files, while its pictures, style sheets and
// scripts still load. "file:///a/b.html" is shown as "webtrel-page:/a/b.html".
inline constexpr char kLocalPageScheme[] = "webtrel-page";

// Larger frames mean the other side is not who it should be: the stream is given up.
inline constexpr std::size_t kMaxBrowserFramePayload = std::size_t(64) * 1024 * 1024;

std::string EncodeBrowserFrame(std::uint32_t view, char kind, std::string_view payload = {});

// Collects bytes as they arrive and hands out whole frames.
class BrowserFrameReader {
public:
    void append(std::string_view bytes);
    // The next whole frame, if one has arrived.
    std::optional<BrowserFrame> next();
    // A frame announced a payload beyond kMaxBrowserFramePayload.
    bool broken() const { return broken_; }

private:
    std::string buffer_;
    std::size_t start_ = 0;
    bool broken_ = false;
};

// Payload helpers for the fixed-size fields.
void AppendU32(std::string& out, std::uint32_t value);
void AppendU64(std::string& out, std::uint64_t value);
// Read a field at `offset` and move past it; nothing when the payload is too short.
std::optional<std::uint32_t> ReadU32(std::string_view payload, std::size_t& offset);
std::optional<std::uint64_t> ReadU64(std::string_view payload, std::size_t& offset);

// The ShowHtml payload and its reading back (nothing when it is malformed).
std::string HtmlPayload(std::string_view base, std::string_view html);
struct HtmlPage {
    std::string_view base;
    std::string_view html;
};
std::optional<HtmlPage> ReadHtmlPayload(std::string_view payload);

// How long a data: address holding `text` would be: every byte but the unreserved ones
// is written as "%XX". Counting stops once `limit` is passed.
std::size_t DataAddressLength(std::string_view text, std::size_t prefix, std::size_t limit);

} // namespace webtrel
