#include "ui/snippets/media_insertion.h"

#include "core/snippets/media_text.h"
#include "ui/document/document.h"
#include "ui/document/workspace.h"
#include "ui/editor/document_editor.h"
#include "ui/widgets/prompts.h"

#include <QFileInfo>
#include <QHash>

#include <vector>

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

// Each dialog starts in the folder of its last choice: pictures and sounds are often kept
// apart.
QString& lastFolder(snippets::MediaKind kind) {
    static QHash<int, QString> folders;
    return folders[int(kind)];
}

} // namespace

void InsertMedia(Workspace& workspace, Document* doc, snippets::MediaKind kind) {
    if (!doc)
        return; // nothing to write into
    const snippets::MediaCommand& command = snippets::mediaCommand(kind);
    FileDialogRequest request;
    request.filter = pipeFilter(command.filters);
    request.defaultSuffix = text(command.defaultExtension);
    request.directory = lastFolder(kind);

    QWidget* parent = workspace.window();
    QStringList files;
    if (command.multipleFiles) {
        files = Prompts::current().openFileNames(parent, request);
    } else if (const QString file = Prompts::current().openFileName(parent, request);
               !file.isEmpty()) {
        files << file;
    }
    if (files.isEmpty())
        return;
    lastFolder(kind) = QFileInfo(files.front()).absolutePath();

    // The dialog ran the event loop: the document may no longer take text.
    if (!doc->isOpen() || doc->isLoading())
        return;
    std::vector<std::string> paths;
    for (const QString& file : files)
        paths.push_back(file.toStdString());
    for (const std::string& element :
         snippets::mediaTexts(kind, doc->fileName().toStdString(), paths))
        doc->editor()->replaceSelection(QString::fromStdString(element));
}

} // namespace webtrel
