#include "ui/document/document_file.h"

#include "ui/editor/document_editor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QProgressDialog>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace webtrel {

namespace {

// Small enough to stay in the processor's cache between reading, decoding and handing the
// piece to the editor, and to cost few fresh pages.
constexpr qint64 kPiece = 512 << 10;
// The progress dialog is told about this often: telling it runs the event loop.
constexpr qint64 kProgressStep = 8 << 20;
// Saving writes in larger pieces: each costs a system call.
constexpr qint64 kWritePiece = 8 << 20;

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString systemError(int number) {
    return QString::fromLocal8Bit(std::strerror(number));
}

// What a file that is not a regular file is, for the message that refuses it.
QString kindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return QStringLiteral("It is a folder, not a file.");
    if (S_ISFIFO(mode))
        return QStringLiteral("It is a named pipe, not a regular file.");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("It is a device, not a regular file.");
    if (S_ISSOCK(mode))
        return QStringLiteral("It is a socket, not a regular file.");
    return QStringLiteral("It is not a regular file.");
}

QString openError(const QString& path, const QString& reason) {
    return QStringLiteral("Cannot open file \"%1\". %2").arg(shown(path), reason);
}

// Opens `path` for reading only when it is a regular file. The descriptor is opened
// without blocking and checked afterwards, so a pipe put there in between cannot hang
// the program.
bool openRegular(const QString& path, QFile& file, QString& error) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = openError(path, systemError(errno));
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = openError(path, S_ISREG(info.st_mode) ? systemError(errno) : kindOf(info.st_mode));
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        error = openError(path, file.errorString());
        ::close(fd);
        return false;
    }
    return true;
}

// Reads the file in pieces and hands each to `consume`; false on a read error or a stop.
template <typename Consume>
bool readPieces(const QString& path, QString& error, const ReadProgress& progress,
                Consume&& consume) {
    QFile file;
    if (!openRegular(path, file, error))
        return false;
    QByteArray buffer(kPiece, Qt::Uninitialized);
    qint64 total = 0;
    qint64 told = 0;
    for (;;) {
        const qint64 n = file.read(buffer.data(), kPiece);
        if (n < 0) {
            error =
                QStringLiteral("Cannot read file \"%1\". %2").arg(shown(path), file.errorString());
            return false;
        }
        consume(std::string_view(buffer.constData(), size_t(n)), n == 0);
        if (n == 0)
            return true;
        total += n;
        if (progress && total - told >= kProgressStep) {
            told = total;
            if (!progress(total)) {
                error.clear();
                return false;
            }
        }
    }
}

// Writes all of `bytes`, or keeps the system's reason: a short write is no error by
// itself, so the rest is written again until the system says why it cannot.
bool writeAll(QFileDevice& file, std::string_view bytes, QString& reason) {
    while (!bytes.empty()) {
        const qint64 n = file.write(bytes.data(), qint64(bytes.size()));
        if (n <= 0) {
            reason = file.errorString();
            return false;
        }
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

// How many bytes at the end of `text` begin a UTF-8 character that does not end there.
size_t unfinishedCharacter(std::string_view text) {
    size_t trail = 0;
    while (trail < 3 && trail < text.size() &&
           (static_cast<unsigned char>(text[text.size() - 1 - trail]) & 0xC0) == 0x80)
        ++trail;
    if (trail == text.size())
        return 0;
    const auto lead = static_cast<unsigned char>(text[text.size() - 1 - trail]);
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return length > trail + 1 ? trail + 1 : 0;
}

bool writeEncoded(QFileDevice& file, const SplitText& text, const FileFormat& format,
                  QString& reason) {
    // The gap may cut a character in two: that one is written whole, between the pieces.
    const size_t head = unfinishedCharacter(text.front);
    size_t tail = 0;
    while (head > 0 && tail < 3 && tail < text.back.size() &&
           (static_cast<unsigned char>(text.back[tail]) & 0xC0) == 0x80)
        ++tail;
    const std::string joined = std::string(text.front.substr(text.front.size() - head)) +
                               std::string(text.back.substr(0, tail));
    bool written = true;
    FileFormat piece = format;
    for (const std::string_view part : {text.front.substr(0, text.front.size() - head),
                                        std::string_view(joined), text.back.substr(tail)}) {
        if (part.empty() && !piece.byteOrderMark)
            continue;
        EncodeFileInPieces(part, piece, size_t(kWritePiece), [&](std::string_view bytes) {
            written = written && writeAll(file, bytes, reason);
        });
        piece.byteOrderMark = false;
    }
    return written;
}

QString createError(const QString& path, const QString& reason) {
    return QStringLiteral("Cannot create file \"%1\". %2").arg(shown(path), reason);
}

} // namespace

ReadingProgress::ReadingProgress(QWidget* parent, const QString& text, qint64 size, int passes)
    : passes_(std::max(1, passes)) {
    constexpr qint64 kShowFrom = qint64(32) << 20;
    if (size < kShowFrom)
        return;
    unit_ = std::max<qint64>(1, size / 1000);
    dialog_ = std::make_unique<QProgressDialog>(parent);
    auto* label = new QLabel(dialog_.get());
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    dialog_->setLabel(label);
    dialog_->setWindowTitle(QStringLiteral("Webtrel"));
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setMinimumDuration(300);
    dialog_->setRange(0, int(passes_ * (size / unit_ + 1)));
    dialog_->setValue(0);
}

ReadingProgress::~ReadingProgress() = default;

ReadProgress ReadingProgress::pass(int number) {
    if (!dialog_)
        return {};
    return [this, number](qint64 bytesRead) {
        dialog_->setValue(int(number * (dialog_->maximum() / passes_) + bytesRead / unit_));
        QCoreApplication::processEvents();
        return !dialog_->wasCanceled();
    };
}

qint64 RegularFileSize(const QString& path, QString& error) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        error = openError(path, systemError(errno));
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        error = openError(path, kindOf(info.st_mode));
        return -1;
    }
    return qint64(info.st_size);
}

bool ReadSmallFile(const QString& path, qint64 limit, QByteArray& bytes, QString& error) {
    QFile file;
    if (!openRegular(path, file, error))
        return false;
    // One byte over the limit tells a file that is too large from one that is just right,
    // whatever its size said a moment before.
    bytes = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError) {
        error = QStringLiteral("Cannot read file \"%1\". %2").arg(shown(path), file.errorString());
        return false;
    }
    if (bytes.size() > limit) {
        error = openError(
            path, QStringLiteral("It is larger than %1.").arg(QLocale().formattedDataSize(limit)));
        bytes.clear();
        return false;
    }
    return true;
}

bool DetectDocumentFile(const QString& path, FileFormat& format, uint64_t& sizeEstimate,
                        QString& error, const ReadProgress& progress) {
    FormatDetector detector;
    if (!readPieces(path, error, progress,
                    [&](std::string_view piece, bool last) { detector.feed(piece, last); }))
        return false;
    format = detector.result();
    sizeEstimate = detector.decodedSizeEstimate();
    return true;
}

bool LoadDocumentFile(const QString& path, Encoding encoding, uint64_t sizeEstimate,
                      DocumentEditor& editor, QString& error, const ReadProgress& progress) {
    ChunkDecoder decoder(encoding);
    editor.beginLoad(sizeEstimate);
    const auto append = [&editor](std::string_view text) { editor.appendLoaded(text); };
    const bool read = readPieces(path, error, progress, [&](std::string_view piece, bool last) {
        decoder.decode(piece, last, append);
    });
    if (!read)
        editor.beginLoad(0); // nothing half-read stays behind
    editor.endLoad();
    return read;
}

bool WriteDocumentFile(const QString& path, const SplitText& text, const FileFormat& format,
                       QString& error) {
    if (path.isEmpty()) {
        error = createError(path, QStringLiteral("The file has no name."));
        return false;
    }
    QSaveFile file(path);
    QString reason;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        error = createError(path, file.errorString());
        return false;
    }
    if (!writeEncoded(file, text, format, reason)) {
        file.cancelWriting();
        error = createError(path, reason);
        return false;
    }
    if (!file.commit()) {
        error = createError(path, file.errorString());
        return false;
    }
    return true;
}

bool WritePreviewFile(const QString& path, const SplitText& text, const FileFormat& format,
                      QFileDevice::Permissions permissions, QString& error) {
    // A fresh file of our own beside the target, renamed over it: rename replaces a link
    // at the target itself instead of following it.
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    QString reason;
    if (!file.open()) {
        error = createError(path, file.errorString());
        return false;
    }
    if (!writeEncoded(file, text, format, reason) || !file.flush()) {
        error = createError(path, reason.isEmpty() ? file.errorString() : reason);
        return false;
    }
    file.setPermissions(permissions);
    if (std::rename(QFile::encodeName(file.fileName()).constData(),
                    QFile::encodeName(path).constData()) != 0) {
        error = createError(path, systemError(errno));
        return false;
    }
    file.setAutoRemove(false);
    return true;
}

} // namespace webtrel
