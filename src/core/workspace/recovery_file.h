#pragma once
// A recovery copy: a few lines of header, then the editor's text exactly as the editor
// holds it (UTF-8, the document's own breaks, any invalid bytes of a UTF-8 file kept), so
// that recovering needs no decoding and gives back the same bytes.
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
    bool operator==(const RecoveryHeader&) const = default;
};

// The header of a copy whose text is `textBytes` long; the text follows it directly.
std::string RecoveryHeaderText(const RecoveryHeader& header, uint64_t textBytes);

struct RecoveryCopyInfo {
    RecoveryHeader header;
    size_t textOffset = 0; // where the text starts
    uint64_t textBytes = 0;
};

// Reads the header at the start of a copy (`start` need not hold the whole text). Empty
// when the bytes are not a copy written by this program or the header is cut short.
std::optional<RecoveryCopyInfo> ParseRecoveryHeader(std::string_view start);

} // namespace webtrel
