#pragma once
// Disk bytes <-> editor text. The editor holds UTF-8 with CR LF breaks; a file is either
// legacy (Windows-1250 with the Polish letters in their stored form) or UTF-8, and keeps
// its own line-break style and byte-order mark when written back.
#include <string>
#include <string_view>

namespace webtrel {

enum class Encoding { Legacy, Utf8 };
enum class LineBreak { CrLf, Lf, Cr };

struct FileFormat {
    Encoding encoding = Encoding::Legacy;
    LineBreak lineBreak = LineBreak::CrLf;
    bool byteOrderMark = false;
    bool operator==(const FileFormat&) const = default;
};

struct DecodedFile {
    std::string text; // UTF-8, CR LF breaks
    FileFormat format;
};

// UTF-8 when the bytes start with a byte-order mark, or are valid UTF-8 holding at least
// one multi-byte sequence; legacy otherwise. The line-break style is that of the first
// break (CR LF when there is none).
FileFormat DetectFormat(std::string_view bytes);

DecodedFile DecodeFile(std::string_view bytes);
DecodedFile DecodeFile(std::string_view bytes, Encoding encoding);

// The editor's text as the bytes of a file of the given format. In legacy files a
// character that Windows-1250 cannot hold is written as a numeric reference ("&#8594;").
std::string EncodeFile(std::string_view text, const FileFormat& format);

bool IsValidUtf8(std::string_view bytes);

// Plain code-page conversions without letter conversion or line-break handling.
std::string Cp1250ToUtf8(std::string_view bytes);
std::string Utf8ToCp1250(std::string_view text);

const char* EncodingName(Encoding encoding);

} // namespace webtrel
