#pragma once
#include "core/transform/file_codec.h"

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <functional>
#include <string_view>

namespace webtrel {

class DocumentEditor;

// Told how many bytes of the file have been read; answers false to stop reading.
using ReadProgress = std::function<bool(qint64 bytesRead)>;

// The size of `path` when it is a regular file (links followed); -1 otherwise, with
// `error` naming the file and what it is instead (a folder, a named pipe, a device...).
qint64 RegularFileSize(const QString& path, QString& error);

// Reads all of a small regular file into `bytes`; false, with `error` naming the file and
// the reason, for anything else (missing, a pipe or device, larger than `limit` bytes).
bool ReadSmallFile(const QString& path, qint64 limit, QByteArray& bytes, QString& error);

// Finds a file's format, reading it once in pieces; on failure `error` names the file and
// the reason. Only regular files are read: a pipe or a device could block or never end.
// A stop asked for by `progress` gives false with an empty `error`.
bool DetectDocumentFile(const QString& path, FileFormat& format, uint64_t& sizeEstimate,
                        QString& error, const ReadProgress& progress = {});

// Reads the file in pieces straight into the editor, so that a large file is never held
// twice in memory. The editor is left empty when reading fails or is stopped.
bool LoadDocumentFile(const QString& path, Encoding encoding, uint64_t sizeEstimate,
                      DocumentEditor& editor, QString& error, const ReadProgress& progress = {});

// Writes through a temporary file and a rename, so a failed save leaves the old file as
// it was; `error` then holds the system's reason.
bool WriteDocumentFile(const QString& path, std::string_view text, const FileFormat& format,
                       QString& error);

// Writes a preview copy: a symbolic link at `path` is replaced by a regular file, never
// written through, and the copy gets `permissions` (those of the document).
bool WritePreviewFile(const QString& path, std::string_view text, const FileFormat& format,
                      QFileDevice::Permissions permissions, QString& error);

} // namespace webtrel
