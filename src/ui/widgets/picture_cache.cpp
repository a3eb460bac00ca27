/*
 * Keeps icon pictures in memory and in one binary file. The file is read lazily on the first find
 * or insert and written after an insert, three seconds later or when the application quits. The
 * layout is magic, format, environment key and count, then for each entry its key, width, height
 * and raw ARGB32 premultiplied rows. A file that fails any check is read as empty.
 */
#include "ui/widgets/picture_cache.h"

#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>

namespace webtrel {
namespace {

constexpr quint32 kMagic = 0x57545043; // "WTPC"
constexpr quint32 kFormat = 1;
// Pictures are small; anything larger means a damaged file.
constexpr int kMaxSide = 1024;
// Caps the stored count, so a damaged count cannot drive a huge read loop.
constexpr int kMaxEntries = 20000;

} // namespace

PictureCache& PictureCache::instance() {
    // Without a cache folder the file name is empty, so pictures live in memory for this run only.
    static PictureCache cache([] {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("pictures.bin"));
    }());
    return cache;
}

PictureCache::PictureCache(QString fileName) : fileName_(std::move(fileName)) {}

// If Qt's version, the style's name, the icon theme, the font, or the program file's size or time
// changes, the key changes. load then drops the whole file.
QString PictureCache::environmentKey() const {
    // The program file's size and time stand for its drawing code.
    const QFileInfo program(QCoreApplication::applicationFilePath());
    return QStringLiteral("%1|%2|%3|%4|%5|%6")
        .arg(QString::fromLatin1(qVersion()), QApplication::style()->name(), QIcon::themeName(),
             QApplication::font().key())
        .arg(program.size())
        .arg(program.lastModified().toMSecsSinceEpoch());
}

void PictureCache::load() {
    // This is set first, so a missing or bad file is not re-read on every call.
    loaded_ = true;
    QFile file(fileName_);
    if (fileName_.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    QDataStream in(&file);
    // Save pins the same stream version, so strings and numbers are encoded alike both ways.
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0, format = 0, count = 0;
    QString environment;
    in >> magic >> format >> environment >> count;
    // If the header is wrong, stale, or claims too many entries, nothing is read.
    if (in.status() != QDataStream::Ok || magic != kMagic || format != kFormat ||
        environment != environmentKey() || count > quint32(kMaxEntries))
        return;
    // Entries are gathered here and installed only when all have been read. A file truncated
    // midway leaves the cache empty, not half-filled.
    QHash<QString, QImage> read;
    for (quint32 i = 0; i < count; ++i) {
        QString key;
        qint32 width = 0, height = 0;
        in >> key >> width >> height;
        if (in.status() != QDataStream::Ok || width <= 0 || height <= 0 || width > kMaxSide ||
            height > kMaxSide)
            return;
        // At 32 bits per pixel, rows are exactly 4×width bytes, which matches what saveNow writes.
        // For example, 16x16 gives 1024 bytes.
        QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
        const qsizetype bytes = picture.sizeInBytes();
        // isNull() catches an image that could not be allocated.
        if (picture.isNull() ||
            in.readRawData(reinterpret_cast<char*>(picture.bits()), bytes) != bytes)
            return;
        read.insert(key, picture);
    }
    pictures_ = std::move(read);
}

QImage PictureCache::find(const QString& key) {
    if (!loaded_)
        load();
    return pictures_.value(key);
}

void PictureCache::insert(const QString& key, const QImage& picture) {
    if (!loaded_)
        load();
    if (picture.isNull() || picture.width() > kMaxSide || picture.height() > kMaxSide)
        return;
    // Converted so every stored picture has the 4-bytes-per-pixel layout that saveNow writes row
    // by row.
    pictures_.insert(key, picture.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    changed_ = true;
    // Without an application object no save is scheduled; the picture is written only if saveNow
    // is called.
    if (!saveScheduled_ && QCoreApplication::instance()) {
        saveScheduled_ = true;
        // After the pictures of a first paint have all been drawn, once; or at the end.
        QTimer::singleShot(3000, &saveTimers_, [this] { saveNow(); });
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &saveTimers_,
                         [this] { saveNow(); });
    }
}

void PictureCache::saveNow() {
    // Cleared first so the next insert schedules a fresh save.
    saveScheduled_ = false;
    if (!changed_ || fileName_.isEmpty())
        return;
    changed_ = false;
    QDir().mkpath(QFileInfo(fileName_).path());
    // QSaveFile replaces the old file only on commit, so a failed write leaves the previous file
    // intact.
    QSaveFile file(fileName_);
    if (!file.open(QIODevice::WriteOnly))
        return;
    QDataStream out(&file);
    out.setVersion(QDataStream::Qt_6_0);
    out << kMagic << kFormat << environmentKey() << quint32(pictures_.size());
    for (auto it = pictures_.cbegin(); it != pictures_.cend(); ++it) {
        const QImage& picture = it.value();
        out << it.key() << qint32(picture.width()) << qint32(picture.height());
        // Written one scanline at a time, width*4 bytes each, so the file holds no row padding.
        for (int y = 0; y < picture.height(); ++y)
            out.writeRawData(reinterpret_cast<const char*>(picture.constScanLine(y)),
                             picture.width() * 4);
    }
    // Nothing replaces the file unless every write succeeded.
    if (out.status() == QDataStream::Ok)
        file.commit();
}

} // namespace webtrel
