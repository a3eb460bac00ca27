/*
 * Writes and reads the header of a recovery copy: a fixed first line, then key=value lines, then
 * an empty line, with the text right after. RecoveryHeaderText escapes the names through
 * AppendEscaped. ParseRecoveryHeader undoes the escapes with Unescaped and checks the text's
 * length against copySize. Anything it finds wrong goes into the fault, which empties the header
 * but keeps the text.
 */
#include "core/recovery/recovery_file.h"

#include "core/document/file_names.h"

#include <charconv>

namespace webtrel {
namespace {

constexpr std::string_view kMagic = "Webtrel recovery 1\n";

// Paths may hold any byte but NUL: breaks and '%' are escaped so each field stays one line.
void AppendEscaped(std::string& out, std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        // Control bytes, 0x7F and '%' itself become '%' followed by two upper-case hex digits. A
        // line feed becomes "%0A" and '%' becomes "%25", which keeps the reading back unambiguous.
        if (byte < 0x20 || byte == '%' || byte == 0x7F) {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
}

// Only upper-case digits are accepted, which are the ones AppendEscaped writes.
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
        // A '%' needs two more bytes after it, so "a%4" is refused.
        if (i + 2 >= value.size())
            return std::nullopt;
        const int high = HexValue(value[i + 1]), low = HexValue(value[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out += static_cast<char>(high * 16 + low);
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
    // Reached only for a value outside the three named styles, which is written as "crlf".
    return "crlf";
}

template <typename Number> bool ParseNumber(std::string_view text, Number& out) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole field must be a number: "", "12x" and out-of-range values all fail.
    return ec == std::errc() && ptr == text.data() + text.size() && !text.empty();
}

// "exists device inode size time"
std::optional<FileIdentity> ParseRecordedFile(std::string_view value) {
    std::string_view parts[5];
    for (std::string_view& part : parts) {
        const size_t space = value.find(' ');
        part = value.substr(0, space);
        // Each pass takes the text up to the next space. Parts past the last space stay empty and
        // fail the checks, and text left over after the fifth part rejects the record. For
        // example, "1 5 7 42 9" is an existing file on device 5, inode 7, 42 bytes long.
        value = space == std::string_view::npos ? std::string_view() : value.substr(space + 1);
    }
    FileIdentity file;
    if (!value.empty() || (parts[0] != "0" && parts[0] != "1") ||
        !ParseNumber(parts[1], file.device) || !ParseNumber(parts[2], file.inode) ||
        !ParseNumber(parts[3], file.size) || !ParseNumber(parts[4], file.modifiedNs))
        return std::nullopt;
    file.exists = parts[0] == "1";
    return file;
}

bool HasControlCharacter(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return true;
    return false;
}

} // namespace

bool IsPlainAbsolutePath(std::string_view path) {
    if (!path.starts_with('/') || path.size() < 2 || path.ends_with('/') ||
        path.find_first_of(std::string_view("\0\n\r", 3)) != std::string_view::npos)
        return false;
    // Each pass checks the part between one '/' and the next, or the end. "/a//b" fails on its
    // empty part and "/a/./b" on ".", while "/a/b" passes.
    for (size_t pos = 1; pos <= path.size();) {
        const size_t end = std::min(path.find('/', pos), path.size());
        const std::string_view part = path.substr(pos, end - pos);
        if (part.empty() || part == "." || part == "..")
            return false;
        pos = end + 1;
    }
    return true;
}

std::string RecoveredCaption(const RecoveryHeader& header) {
    if (!header.path.empty())
        return std::string(FileNamePart(header.path));
    const std::string_view name = FileNamePart(header.caption);
    if (name.empty() || HasControlCharacter(name))
        return "untitled";
    return std::string(name);
}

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
    // The line is written only when there is a record; when it is absent, the parser leaves file
    // empty.
    if (header.file) {
        const FileIdentity& file = *header.file;
        out += "\nfile=";
        out += file.exists ? "1 " : "0 ";
        out += std::to_string(file.device) + ' ' + std::to_string(file.inode) + ' ' +
               std::to_string(file.size) + ' ' + std::to_string(file.modifiedNs);
    }
    out += "\ntext=";
    out += std::to_string(textBytes);
    // The empty line ends the header, and the parser takes the offset just past it as the start of
    // the text.
    out += "\n\n";
    return out;
}

std::optional<RecoveryCopyInfo> ParseRecoveryHeader(std::string_view start, uint64_t copySize) {
    if (!start.starts_with(kMagic))
        return std::nullopt;
    RecoveryCopyInfo info;
    RecoveryHeader& header = info.header;
    bool haveEncoding = false, haveBreaks = false, haveText = false;
    uint64_t declaredBytes = 0;
    // Only the first fault is kept, so the reason given is the earliest one met.
    const auto fault = [&info](const char* why) {
        if (info.fault.empty())
            info.fault = why;
    };
    size_t pos = kMagic.size();
    for (;;) {
        const size_t end = start.find('\n', pos);
        if (end == std::string_view::npos)
            return std::nullopt; // cut short
        const std::string_view line = start.substr(pos, end - pos);
        pos = end + 1;
        if (line.empty())
            break;
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            fault("a header line without a value");
            // The line is noted as a fault, but reading goes on so the header's end is still
            // found.
            continue;
        }
        const std::string_view key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "path" || key == "caption") {
            std::optional<std::string> text = Unescaped(value);
            if (!text)
                fault("a badly escaped name");
            else
                (key == "path" ? header.path : header.caption) = std::move(*text);
        } else if (key == "encoding") {
            if (value == "utf-8" || value == "legacy") {
                header.format.encoding = value == "utf-8" ? Encoding::Utf8 : Encoding::Legacy;
                haveEncoding = true;
            }
        } else if (key == "breaks") {
            haveBreaks = true;
            if (value == "crlf")
                header.format.lineBreak = LineBreak::CrLf;
            else if (value == "lf")
                header.format.lineBreak = LineBreak::Lf;
            else if (value == "cr")
                header.format.lineBreak = LineBreak::Cr;
            else
                haveBreaks = false;
        } else if (key == "bom") {
            if (value != "0" && value != "1")
                fault("an unknown byte order mark");
            header.format.byteOrderMark = value == "1";
        } else if (key == "file") {
            header.file = ParseRecordedFile(value);
            if (!header.file)
                fault("an unreadable record of the file");
        } else if (key == "text") {
            haveText = ParseNumber(value, declaredBytes);
        }
        // Other keys are from a later version: skipped.
    }
    // pos now lies just past the empty line. A copy smaller than its own header is refused.
    if (copySize < pos)
        return std::nullopt;
    info.textOffset = pos;
    info.textBytes = copySize - pos;
    if (!haveEncoding)
        fault("an unknown encoding");
    if (!haveBreaks)
        fault("an unknown line break style");
    // The text is every byte after the header: a 100-byte copy with a 60-byte header holds 40, so
    // its header must say text=40.
    if (!haveText || declaredBytes != info.textBytes)
        fault("a text of another length than its header gives");
    if (!header.path.empty() && !IsPlainAbsolutePath(header.path))
        fault("a path that is not a plain absolute one");
    if (!info.fault.empty()) {
        // Nothing of it decides where the text goes; the text is kept as it is.
        header = RecoveryHeader{};
        header.format.encoding = Encoding::Utf8;
    }
    return info;
}

} // namespace webtrel
