/*
 * Reads and writes document files in fixed pieces. Detection and loading each open the file and
 * stream it through readPieces, which passes every piece to a callback and ends with one empty
 * piece marked as last. Loading appends decoded pieces straight into the editor between beginLoad
 * and endLoad. Writing encodes the text piece by piece into a QSaveFile that replaces the target
 * only on commit.
 */
#include "ui/workspace/document_file.h"

#include "ui/workspace/document_editor.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace webtrel {

namespace {

// 8 << 20 is 8,388,608 bytes, the size of each read and of each encoded piece when writing.
constexpr qint64 kPiece = 8 << 20;

QString readError(const QString& path, const QFile& file) {
    return QStringLiteral("Cannot read file \"%1\". %2")
        .arg(QDir::toNativeSeparators(path), file.errorString());
}

// Reads the file in pieces and hands each to `consume`; false on a read error.
template <typename Consume>
bool readPieces(const QString& path, QString& error, Consume&& consume) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Cannot open file \"%1\". %2")
                    .arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    // One buffer serves every piece, so a consumer must not keep the view past its call: the next
    // read overwrites it.
    QByteArray buffer(kPiece, Qt::Uninitialized);
    for (;;) {
        const qint64 n = file.read(buffer.data(), kPiece);
        if (n < 0) {
            error = readError(path, file);
            return false;
        }
        // At end of file n is 0, so the last call gets an empty piece with last set, letting a
        // decoder flush what it held back.
        consume(std::string_view(buffer.constData(), size_t(n)), n == 0);
        if (n == 0)
            return true;
    }
}

} // namespace

bool DetectDocumentFile(const QString& path, FileFormat& format, uint64_t& sizeEstimate,
                        QString& error) {
    FormatDetector detector;
    if (!readPieces(path, error,
                    [&](std::string_view piece, bool last) { detector.feed(piece, last); }))
        return false;
    format = detector.result();
    sizeEstimate = detector.decodedSizeEstimate();
    return true;
}

bool LoadDocumentFile(const QString& path, Encoding encoding, uint64_t sizeEstimate,
                      DocumentEditor& editor, QString& error) {
    ChunkDecoder decoder(encoding);
    editor.beginLoad(sizeEstimate);
    const bool read = readPieces(path, error, [&](std::string_view piece, bool last) {
        editor.appendLoaded(decoder.decode(piece, last));
    });
    if (!read)
        editor.beginLoad(0); // nothing half-read stays behind
    editor.endLoad();
    return read;
}

bool WriteDocumentFile(const QString& path, std::string_view text, const FileFormat& format,
                       QString& error) {
    QSaveFile file(path);
    bool written = !path.isEmpty() && file.open(QIODevice::WriteOnly);
    if (written)
        EncodeFileInPieces(text, format, size_t(kPiece), [&](std::string_view bytes) {
            // After one short write, written stays false and later pieces are still encoded but no
            // longer written.
            written =
                written && file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
        });
    // An uncommitted QSaveFile drops its temporary file, so the old file stays as it was.
    if (!written || !file.commit()) {
        error =
            QStringLiteral("Cannot create file \"%1\". %2")
                .arg(QDir::toNativeSeparators(path),
                     path.isEmpty() ? QStringLiteral("The file has no name.") : file.errorString());
        return false;
    }
    return true;
}

} // namespace webtrel
