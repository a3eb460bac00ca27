/*
 * Writes and reads the header of a recovery copy: the magic line, then one key=value line each for
 * path, caption, encoding, breaks, byte-order mark and text length, ended by an empty line. Path
 * and caption go through %XX escapes, and Unescaped reverses them. ParseRecoveryHeader takes the
 * keys in any order and requires encoding, breaks and text. The text begins right after the blank
 * line.
 */
#include "core/workspace/recovery_file.h"

#include <charconv>

namespace webtrel {
namespace {

// A copy must begin with exactly this line, or ParseRecoveryHeader rejects it.
constexpr std::string_view kMagic = "Webtrel recovery 1\n";

// Paths may hold any byte but NUL: breaks and '%' are escaped so each field stays one line.
void AppendEscaped(std::string& out, std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        // Control bytes, DEL and '%' itself are escaped, so a '%' in the output always starts an
        // escape: LF becomes %0A and '%' becomes %25.
        if (byte < 0x20 || byte == '%' || byte == 0x7F) {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
}

// Only uppercase hex digits are accepted, as AppendEscaped writes them; a lowercase digit makes
// the whole field invalid.
int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::string> Unescaped(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '%') {
            out += value[i];
            continue;
        }
        // An escape needs two more characters, so a '%' among the last two bytes makes the field
        // malformed.
        if (i + 2 >= value.size())
            return std::nullopt;
        const int high = HexValue(value[i + 1]), low = HexValue(value[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        // Skips the two hex digits just read.
        i += 2;
    }
    return out;
}

const char* BreakName(LineBreak style) {
    switch (style) {
    case LineBreak::CrLf:
        return "crlf";
    case LineBreak::Lf:
        return "lf";
    case LineBreak::Cr:
        return "cr";
    }
    // Reached only for a value outside the enum, which falls back to the default break.
    return "crlf";
}

} // namespace

std::string RecoveryHeaderText(const RecoveryHeader& header, uint64_t textBytes) {
    std::string out(kMagic);
    out += "path=";
    AppendEscaped(out, header.path);
    out += "\ncaption=";
    AppendEscaped(out, header.caption);
    out += "\nencoding=";
    out += header.format.encoding == Encoding::Utf8 ? "utf-8" : "legacy";
    out += "\nbreaks=";
    out += BreakName(header.format.lineBreak);
    out += "\nbom=";
    out += header.format.byteOrderMark ? "1" : "0";
    out += "\ntext=";
    // The length tells a reader where the text ends without scanning it.
    out += std::to_string(textBytes);
    // The empty line ends the header, and the text follows it directly.
    out += "\n\n";
    return out;
}

std::optional<RecoveryCopyInfo> ParseRecoveryHeader(std::string_view start) {
    if (!start.starts_with(kMagic))
        return std::nullopt;
    RecoveryCopyInfo info;
    bool haveEncoding = false, haveBreaks = false, haveText = false;
    size_t pos = kMagic.size();
    for (;;) {
        const size_t end = start.find('\n', pos);
        // With no line feed left in `start`, the header is incomplete.
        if (end == std::string_view::npos)
            return std::nullopt; // cut short
        const std::string_view line = start.substr(pos, end - pos);
        pos = end + 1;
        if (line.empty())
            break;
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            return std::nullopt;
        const std::string_view key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "path" || key == "caption") {
            std::optional<std::string> text = Unescaped(value);
            if (!text)
                return std::nullopt;
            (key == "path" ? info.header.path : info.header.caption) = std::move(*text);
        } else if (key == "encoding") {
            if (value != "utf-8" && value != "legacy")
                return std::nullopt;
            info.header.format.encoding = value == "utf-8" ? Encoding::Utf8 : Encoding::Legacy;
            haveEncoding = true;
        } else if (key == "breaks") {
            if (value == "crlf")
                info.header.format.lineBreak = LineBreak::CrLf;
            else if (value == "lf")
                info.header.format.lineBreak = LineBreak::Lf;
            else if (value == "cr")
                info.header.format.lineBreak = LineBreak::Cr;
            else
                return std::nullopt;
            haveBreaks = true;
        } else if (key == "bom") {
            if (value != "0" && value != "1")
                return std::nullopt;
            info.header.format.byteOrderMark = value == "1";
        } else if (key == "text") {
            // from_chars must use up the whole value, so an empty value, a sign, trailing
            // characters or a number too large for uint64_t are all rejected.
            const auto [ptr, ec] =
                std::from_chars(value.data(), value.data() + value.size(), info.textBytes);
            if (ec != std::errc() || ptr != value.data() + value.size())
                return std::nullopt;
            haveText = true;
        }
        // Other keys are from a later version: skipped.
    }
    // A missing bom leaves byteOrderMark false, and a missing path or caption leaves it empty.
    if (!haveEncoding || !haveBreaks || !haveText)
        return std::nullopt;
    // pos is just past the blank line. The text may lie beyond `start` when only the header was
    // read.
    info.textOffset = pos;
    return info;
}

} // namespace webtrel
