#pragma once
#include "core/document/character_count.h"
#include "core/transform/file_codec.h"

#include <QByteArray>
#include <QFileDevice>
#include <QString>

class QProgressDialog;
class QWidget;

#include <functional>
#include <memory>
#include <string_view>

namespace webtrel {

class DocumentEditor;

// Told how many bytes of the file have been read; answers false to stop reading.
using ReadProgress = std::function<bool(qint64 bytesRead)>;

// Above this size a file (or a recovery copy) is read only after the user agrees.
inline constexpr qint64 kAskBeforeReadingAbove = qint64(256) << 20;

// How far a large read has gone, with a way to stop it, in a box that holds every window
// meanwhile (telling it runs the event loop). A read of `passes` passes over `size` bytes
// counts each pass as an equal part. Below 32 MiB nothing is shown and nothing runs.
class ReadingProgress {
public:
    ReadingProgress(QWidget* parent, const QString& text, qint64 size, int passes = 1);
    ~ReadingProgress();
    // What pass `number` (from 0) tells how far it is; empty when nothing is shown.
    ReadProgress pass(int number);

private:
    std::unique_ptr<QProgressDialog> dialog_;
    qint64 unit_ = 1;
    int passes_ = 1;
};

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

// `text` is the editor's, in the two pieces around its gap: writing it never moves the
// gap, which the next key near the start would have to move back over the whole text.
// Writes through a temporary file and a rename, so a failed save leaves the old file as
// it was; `error` then holds the system's reason.
bool WriteDocumentFile(const QString& path, const SplitText& text, const FileFormat& format,
                       QString& error);

// Writes a preview copy: a symbolic link at `path` is replaced by a regular file, never
// written through, and the copy gets `permissions` (those of the document).
bool WritePreviewFile(const QString& path, const SplitText& text, const FileFormat& format,
                      QFileDevice::Permissions permissions, QString& error);

} // namespace webtrel
