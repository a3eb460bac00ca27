#include "ui/widgets/program_settings.h"

#include "core/settings/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <map>
#include <optional>
#include <string>

namespace webtrel {
namespace {

// Far above any file of options: a stray huge file or a device at the path is not read.
constexpr qint64 kLargestSettingsFile = qint64(1) << 20;

// The file as it is now; nullopt when it is there but cannot be read, so that it is never
// replaced by one holding these keys alone.
std::optional<QByteArray> ReadFile() {
    const QString path = SettingsFilePath();
    if (!QFileInfo::exists(path))
        return QByteArray();
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.read(kLargestSettingsFile + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > kLargestSettingsFile)
        return std::nullopt;
    return bytes;
}

std::map<std::string, std::string, std::less<>>& Cache() {
    static std::map<std::string, std::string, std::less<>> values;
    return values;
}

std::optional<std::string> Value(std::string_view key) {
    auto& cache = Cache();
    if (auto found = cache.find(key); found != cache.end())
        return found->second;
    static const std::optional<QByteArray> file = ReadFile();
    if (!file)
        return std::nullopt;
    std::optional<std::string> value = settings::ReadKey(
        std::string_view(file->constData(), file->size()), settings::kProgramSection, key);
    if (value)
        cache.emplace(std::string(key), *value);
    return value;
}

void SetValue(std::string_view key, const std::string& value) {
    Cache()[std::string(key)] = value;
    const std::optional<QByteArray> old = ReadFile();
    if (!old)
        return;
    const std::string written = settings::WriteKeys(std::string_view(old->constData(), old->size()),
                                                    settings::kProgramSection, {{key, value}});
    if (QByteArray::fromStdString(written) == *old)
        return;
    // A folder that cannot be written keeps the choice for this run only: not worth a box.
    const QString path = SettingsFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) &&
        file.write(written.data(), qint64(written.size())) == qint64(written.size()))
        file.commit();
}

} // namespace

QString SettingsFilePath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QString::fromLatin1(settings::kFileName));
}

bool ProgramFlag(std::string_view key, bool fallback) {
    const std::optional<std::string> value = Value(key);
    if (value == "1")
        return true;
    if (value == "0")
        return false;
    return fallback;
}

void SetProgramFlag(std::string_view key, bool value) {
    SetValue(key, value ? "1" : "0");
}

QString ProgramText(std::string_view key, const QString& fallback) {
    const std::optional<std::string> value = Value(key);
    return value ? QString::fromStdString(*value) : fallback;
}

void SetProgramText(std::string_view key, const QString& value) {
    SetValue(key, value.toStdString());
}

} // namespace webtrel
