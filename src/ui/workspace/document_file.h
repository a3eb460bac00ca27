#pragma once
#include "core/transform/file_codec.h"

#include <QString>

#include <string_view>

namespace webtrel {

// Reads and decodes a document file; on failure `error` names the file and the reason.
bool ReadDocumentFile(const QString& path, DecodedFile& decoded, QString& error);

// Writes through a temporary file and a rename, so a failed save leaves the old file as
// it was.
bool WriteDocumentFile(const QString& path, std::string_view text, const FileFormat& format,
                       QString& error);

} // namespace webtrel
