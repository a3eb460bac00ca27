#pragma once
// Disk bytes <-> editor text. The editor holds UTF-8 with CR LF breaks; a file is either
// legacy (Windows-1250 with the Polish letters in their stored form) or UTF-8, and keeps
// its own line-break style and byte-order mark when written back.
#include <cstdint>
#include <functional>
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

// Cuts a stream of bytes into pieces that end at a line feed (the last piece at the end),
// so that no character, entity or line break is split between two pieces.
class LineChunks {
public:
    void feed(std::string_view bytes, bool last,
              const std::function<void(std::string_view)>& consume);

private:
    std::string carry_;
};

// The format of a file read piece by piece; the same answer as DetectFormat on the whole.
class FormatDetector {
public:
    void feed(std::string_view bytes, bool last);
    FileFormat result() const;
    // About how many bytes the editor's text will take (to reserve its buffer once).
    uint64_t decodedSizeEstimate() const;

private:
    LineChunks chunks_;
    uint64_t bytes_ = 0;
    uint64_t highBytes_ = 0;
    uint64_t breakBytes_ = 0;
    bool started_ = false;
    bool bom_ = false;
    bool breakKnown_ = false;
    LineBreak lineBreak_ = LineBreak::CrLf;
    bool multiByte_ = false;
    bool valid_ = true;
};

// Decodes a file piece by piece, so that a large file never needs a second whole copy in
// memory; the pieces joined equal DecodeFile of the whole.
class ChunkDecoder {
public:
    explicit ChunkDecoder(Encoding encoding) : encoding_(encoding) {}
    // The text of the lines completed so far; with `last`, of everything.
    std::string decode(std::string_view bytes, bool last);

private:
    Encoding encoding_;
    LineChunks chunks_;
    bool first_ = true;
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

// The same bytes as EncodeFile, handed out in pieces of about `pieceSize` bytes of text,
// so that saving a large file needs no whole second copy of it.
void EncodeFileInPieces(std::string_view text, const FileFormat& format, size_t pieceSize,
                        const std::function<void(std::string_view)>& write);

bool IsValidUtf8(std::string_view bytes);

// Plain code-page conversions without letter conversion or line-break handling.
std::string Cp1250ToUtf8(std::string_view bytes);
std::string Utf8ToCp1250(std::string_view text);

const char* EncodingName(Encoding encoding);

} // namespace webtrel
