#include "ui/snippets/media_insertion.h"

#include "core/snippets/link_path.h"
#include "ui/app/main_window.h"
#include "ui/widgets/prompts.h"

#include <QFileInfo>
#include <QHash>

namespace webtrel {
namespace {

QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// The file dialog appends the patterns to each description itself, so a description that
// already names them ("Bitmaps (*.bmp)") loses its own copy.
QString pipeFilter(std::span<const snippets::FileFilter> filters) {
    QStringList parts;
    for (const snippets::FileFilter& filter : filters) {
        QString description = text(filter.description);
        if (const qsizetype open = description.lastIndexOf(QLatin1String(" (*"));
            open > 0 && description.endsWith(QLatin1Char(')')))
            description.truncate(open);
        parts << description << text(filter.patterns);
    }
    return parts.join(QLatin1Char('|'));
}

// Each dialog starts in the folder of its last choice, as the platform's dialogs did.
QString& lastFolder(snippets::MediaKind kind) {
    static QHash<int, QString> folders;
    return folders[int(kind)];
}

} // namespace

void InsertMedia(TFormEdytor& window, snippets::MediaKind kind) {
    if (!window.activeEditor())
        return; // nothing to write into
    const snippets::MediaCommand& command = snippets::mediaCommand(kind);
    FileDialogRequest request;
    request.filter = pipeFilter(command.filters);
    request.defaultSuffix = text(command.defaultExtension);
    request.directory = lastFolder(kind);

    QStringList files;
    if (command.multipleFiles) {
        files = Prompts::current().openFileNames(&window, request);
    } else if (const QString file = Prompts::current().openFileName(&window, request);
               !file.isEmpty()) {
        files << file;
    }
    if (files.isEmpty())
        return;
    lastFolder(kind) = QFileInfo(files.front()).absolutePath();

    for (const QString& file : files) {
        const EDYTOR* doc = window.activeRecord();
        const std::string documentPath = doc ? doc->FileName.toStdString() : std::string();
        const std::string link = snippets::MakeLinkPath(documentPath, file.toStdString());
        window.ReplaceSelection(QString::fromStdString(snippets::mediaText(kind, link)));
    }
}

} // namespace webtrel
