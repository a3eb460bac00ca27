#pragma once
// The "Compress File" command: comments, line breaks, tabs and surplus blanks are deleted
// from the editor's text, and a report gives the sizes before and after.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace webtrel {

// One left-to-right pass over the text's bytes:
// - "<!--" opens a comment; everything up to and including the next "-->" is deleted, and a
//   comment never closed runs to the end ("<!-->" and "<!--->" are whole comments);
// - a "-->" is deleted wherever it stands, also outside a comment ("a-->b" gives "ab");
// - a blank (code 32) followed by another blank is deleted, so a run keeps its last blank;
// - CR, LF and tab are deleted and not replaced.
// Everything else, script, style, quoted values and PHP code included, is copied as it is.
// Only ASCII bytes are ever deleted, so valid UTF-8 stays valid and invalid bytes pass through.
// The result is never longer than the text.
std::string CompressHtml(std::string_view text);

// The same result handed over in pieces of at most pieceSize bytes, as they are made (joined,
// they are CompressHtml(text); no piece is empty): a large result can be written out without
// being held whole.
void CompressHtmlInPieces(std::string_view text, size_t pieceSize,
                          const std::function<void(std::string_view)>& consume);

// The length of a UTF-8 text in UTF-16 code units: a four-byte sequence counts two, any other
// well-formed sequence one, and every byte that is not part of a well-formed sequence one.
uint64_t Utf16Length(std::string_view utf8);

// The four lines of the report panel: "File: <name>", "File size before compression: X KB",
// "" and "File size: Y KB". unitsBefore and unitsAfter are Utf16Length of the text before and
// after, as they are: the terminating unit of the sizes shown is counted here (an empty text
// shows 0.00). Kilobytes as in the status bar, "0.00" rounded half away from zero, with the
// given decimal separator.
std::vector<std::string> CompressionReport(std::string_view fileName, uint64_t unitsBefore,
                                           uint64_t unitsAfter, char decimalSeparator);

} // namespace webtrel
