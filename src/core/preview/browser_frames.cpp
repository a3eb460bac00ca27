/*
 * Builds and reads the framed messages between the editor and its browser process, and the
 * payloads carried inside them. EncodeBrowserFrame writes the nine-byte header (payload length,
 * view, kind) and then the payload. BrowserFrameReader gathers arriving bytes through append, and
 * next hands out one whole frame per call. The ReadU32 and ReadU64 helpers move a shared offset
 * forward, so a payload's fields are read back in the order they were appended.
 */
#include "core/preview/browser_frames.h"

namespace webtrel {
namespace {

constexpr std::size_t kHeaderSize = 9;

template <typename T> std::optional<T> readLittleEndian(std::string_view in, std::size_t& offset) {
    // The size test comes before the subtraction, so an offset past the end cannot wrap around. In
    // either case nothing is read and offset stays where it was.
    if (in.size() < offset || in.size() - offset < sizeof(T))
        return std::nullopt;
    T value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        value |= T(static_cast<unsigned char>(in[offset + i])) << (8 * i);
    offset += sizeof(T);
    return value;
}

template <typename T> void appendLittleEndian(std::string& out, T value) {
    for (std::size_t i = 0; i < sizeof(T); ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

} // namespace

void AppendU32(std::string& out, std::uint32_t value) {
    appendLittleEndian(out, value);
}

void AppendU64(std::string& out, std::uint64_t value) {
    appendLittleEndian(out, value);
}

std::optional<std::uint32_t> ReadU32(std::string_view payload, std::size_t& offset) {
    return readLittleEndian<std::uint32_t>(payload, offset);
}

std::optional<std::uint64_t> ReadU64(std::string_view payload, std::size_t& offset) {
    return readLittleEndian<std::uint64_t>(payload, offset);
}

std::string EncodeBrowserFrame(std::uint32_t view, char kind, std::string_view payload) {
    std::string out;
    out.reserve(kHeaderSize + payload.size());
    AppendU32(out, static_cast<std::uint32_t>(payload.size()));
    AppendU32(out, view);
    out.push_back(kind);
    out.append(payload);
    return out;
}

void BrowserFrameReader::append(std::string_view bytes) {
    // Drop what was handed out before growing, so a long stream keeps a small buffer.
    if (start_ > 0 && start_ >= buffer_.size() / 2) {
        buffer_.erase(0, start_);
        start_ = 0;
    }
    buffer_.append(bytes);
}

std::optional<BrowserFrame> BrowserFrameReader::next() {
    if (broken_)
        return std::nullopt;
    const std::string_view rest = std::string_view(buffer_).substr(start_);
    std::size_t offset = 0;
    const auto length = ReadU32(rest, offset);
    const auto view = ReadU32(rest, offset);
    // If the header is not all there, nothing is consumed, and a later call tries again once more
    // bytes have been appended.
    if (!length || !view || rest.size() < kHeaderSize)
        return std::nullopt;
    if (*length > kMaxBrowserFramePayload) {
        // broken_ stays set, so every later call returns nothing, whatever arrives afterwards.
        broken_ = true;
        return std::nullopt;
    }
    if (rest.size() - kHeaderSize < *length)
        return std::nullopt;
    BrowserFrame frame;
    frame.view = *view;
    frame.kind = rest[8];
    frame.payload.assign(rest.substr(kHeaderSize, *length));
    start_ += kHeaderSize + *length;
    return frame;
}

std::string HtmlPayload(std::string_view base, std::string_view html) {
    std::string out;
    out.reserve(4 + base.size() + html.size());
    AppendU32(out, static_cast<std::uint32_t>(base.size()));
    out.append(base);
    out.append(html);
    return out;
}

std::optional<HtmlPage> ReadHtmlPayload(std::string_view payload) {
    std::size_t offset = 0;
    const auto baseLength = ReadU32(payload, offset);
    // offset is 4 here and lies within the payload, so the subtraction cannot wrap. For base "ab"
    // and page "<p>", the bytes 02 00 00 00 a b < p > give base "ab" and html "<p>". Both are
    // views into payload.
    if (!baseLength || payload.size() - offset < *baseLength)
        return std::nullopt;
    return HtmlPage{payload.substr(offset, *baseLength), payload.substr(offset + *baseLength)};
}

std::size_t DataAddressLength(std::string_view text, std::size_t prefix, std::size_t limit) {
    std::size_t length = prefix;
    for (const char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        // Unreserved bytes count as one and all others as three, for their "%XX" form. With prefix
        // 5, the text "a b" gives 5+1+3+1 = 10. The result can exceed limit, because counting
        // stops only after it has been passed.
        length += plain ? 1 : 3;
        if (length > limit)
            break;
    }
    return length;
}

} // namespace webtrel
