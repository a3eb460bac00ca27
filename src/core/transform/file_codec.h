#pragma once
// Disk bytes <-> editor text. A file is either legacy (Windows-1250 with the Polish letters
// in their stored form) or UTF-8. Line breaks are never converted: the editor's text holds
// every CR, LF and CR LF exactly as the file has them, and they are written back as they
// are. A UTF-8 file is taken byte for byte, invalid bytes included (only its byte-order
// mark is held apart), so opening and saving it without an edit gives the same bytes.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace webtrel {

enum class Encoding { Legacy, Utf8 };
enum class LineBreak { CrLf, Lf, Cr };

struct FileFormat {
    Encoding encoding = Encoding::Legacy;
    // The file's most common break (CR LF, then LF, then CR on a tie; CR LF when there is
    // none): the style of the breaks the user types. Existing breaks are never changed.
    LineBreak lineBreak = LineBreak::CrLf;
    bool byteOrderMark = false;
    bool operator==(const FileFormat&) const = default;
};

struct DecodedFile {
    // The file's breaks as they are. Legacy: valid UTF-8. UTF-8: the file's bytes after the
    // byte-order mark, which may hold invalid sequences (the editor shows them as bytes).
    std::string text;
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
    uint64_t legacyExtra_ = 0; // bytes the letters add when read as legacy
    uint64_t crLf_ = 0;
    uint64_t lf_ = 0;             // lone
    uint64_t cr_ = 0;             // lone
    uint64_t validSequences_ = 0; // UTF-8 multi-byte sequences
    uint64_t invalidBytes_ = 0;   // high bytes outside any valid sequence
    bool started_ = false;
    bool bom_ = false;
};

// Decodes a file piece by piece, so that a large file never needs a second whole copy in
// memory; the pieces joined equal DecodeFile of the whole.
class ChunkDecoder {
public:
    explicit ChunkDecoder(Encoding encoding) : encoding_(encoding) {}
    // The text of the lines completed so far; with `last`, of everything.
    std::string decode(std::string_view bytes, bool last);
    // The same text handed to `consume` without a copy of its own: UTF-8 straight from
    // `bytes`, legacy from a buffer the decoder reuses. A piece is valid until `consume`
    // returns.
    void decode(std::string_view bytes, bool last,
                const std::function<void(std::string_view)>& consume);

private:
    Encoding encoding_;
    LineChunks chunks_;
    std::string head_;   // UTF-8: the first bytes, until they show whether a mark starts it
    std::string buffer_; // legacy: the decoded piece
    bool first_ = true;
};

// UTF-8 when the bytes start with a byte-order mark, or hold at least one valid multi-byte
// sequence and at most one invalid byte for every four valid sequences; legacy otherwise.
// A legacy Polish text has its letters as lone high bytes between ASCII, each invalid in
// UTF-8, and only rarely two of them in a row that happen to form a sequence; a UTF-8 text
// with a stray byte or two pasted in still has far more valid sequences than stray bytes.
// (A legacy file whose only high bytes happen to form sequences, say "CIĘŻKI", reads as
// UTF-8; it is still written back byte for byte.)
FileFormat DetectFormat(std::string_view bytes);

DecodedFile DecodeFile(std::string_view bytes);
DecodedFile DecodeFile(std::string_view bytes, Encoding encoding);

// The editor's text as the bytes of a file of the given format, line breaks as they are.
// UTF-8: the byte-order mark if the format has one, then the text unchanged. Legacy: a
// character that Windows-1250 cannot hold is written as a numeric reference ("&#8594;"),
// an invalid byte as "&#65533;".
std::string EncodeFile(std::string_view text, const FileFormat& format);

// The same bytes as EncodeFile, handed out in pieces of about `pieceSize` bytes of text
// (never splitting a character), so that saving a large file needs no whole second copy.
void EncodeFileInPieces(std::string_view text, const FileFormat& format, size_t pieceSize,
                        const std::function<void(std::string_view)>& write);

bool IsValidUtf8(std::string_view bytes);

// Plain code-page conversions without letter conversion.
std::string Cp1250ToUtf8(std::string_view bytes);
std::string Utf8ToCp1250(std::string_view text);

const char* EncodingName(Encoding encoding);

} // namespace webtrel
