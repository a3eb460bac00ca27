#include "ui/workspace/document_file.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace webtrel {

bool ReadDocumentFile(const QString& path, DecodedFile& decoded, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Cannot open file \"%1\". %2")
                    .arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = QStringLiteral("Cannot read file \"%1\". %2")
                    .arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    decoded = DecodeFile(std::string_view(bytes.constData(), size_t(bytes.size())));
    return true;
}

bool WriteDocumentFile(const QString& path, std::string_view text, const FileFormat& format,
                       QString& error) {
    const std::string bytes = EncodeFile(text, format);
    QSaveFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) || !file.commit()) {
        error =
            QStringLiteral("Cannot create file \"%1\". %2")
                .arg(QDir::toNativeSeparators(path),
                     path.isEmpty() ? QStringLiteral("The file has no name.") : file.errorString());
        return false;
    }
    return true;
}

} // namespace webtrel
