#pragma once
#include "core/transform/file_codec.h"

#include <QString>

#include <string_view>

namespace webtrel {

class DocumentEditor;

// Finds a file's format, reading it once in pieces; on failure `error` names the file and
// the reason.
bool DetectDocumentFile(const QString& path, FileFormat& format, uint64_t& sizeEstimate,
                        QString& error);

// Reads the file in pieces straight into the editor, so that a large file is never held
// twice in memory. The editor is left empty when reading fails.
bool LoadDocumentFile(const QString& path, Encoding encoding, uint64_t sizeEstimate,
                      DocumentEditor& editor, QString& error);

// Writes through a temporary file and a rename, so a failed save leaves the old file as
// it was.
bool WriteDocumentFile(const QString& path, std::string_view text, const FileFormat& format,
                       QString& error);

} // namespace webtrel
