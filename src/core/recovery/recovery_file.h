#pragma once
// A recovery copy: a few lines of header, then the editor's text exactly as the editor
// holds it (UTF-8, the document's own breaks, any invalid bytes of a UTF-8 file kept), so
// that recovering needs no decoding and gives back the same bytes.
#include "core/document/file_identity.h"
#include "core/transform/file_codec.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace webtrel {

struct RecoveryHeader {
    // The document's file; empty for a document that was never saved.
    std::string path;
    // The tab's caption (a new document's is the whole name it was made with).
    std::string caption;
    FileFormat format;
    // Empty in the copies of earlier versions and for a file the program never read or
    // wrote (a new document's name).
    std::optional<FileIdentity> file;
    bool operator==(const RecoveryHeader&) const = default;
};

// The header of a copy whose text is `textBytes` long; the text follows it directly.
std::string RecoveryHeaderText(const RecoveryHeader& header, uint64_t textBytes);

struct RecoveryCopyInfo {
    RecoveryHeader header;
    size_t textOffset = 0;  // where the text starts
    uint64_t textBytes = 0; // all of the copy after the header
    // Why the header cannot be trusted to say where the text belongs (an unknown form, a
    // path that is not a plain absolute one, a length other than the text's), empty when
    // it can. The text of such a copy is still the user's: it is recovered as a document
    // without a file, and the header's path and caption are dropped.
    std::string fault;
};

// Reads the header at the start of a copy of `copySize` bytes (`start` need not hold the
// whole text). Empty when the bytes are not a copy written by this program or the header
// is cut short.
std::optional<RecoveryCopyInfo> ParseRecoveryHeader(std::string_view start, uint64_t copySize);

// An absolute path in its plain form: no empty, "." or ".." part, no NUL or line break.
bool IsPlainAbsolutePath(std::string_view path);

// The tab caption of a recovered document: its file's name, as for an opened file; an
// untitled one's is the name part of the caption it had, or "untitled".
std::string RecoveredCaption(const RecoveryHeader& header);

} // namespace webtrel
