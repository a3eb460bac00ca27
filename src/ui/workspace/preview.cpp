// The Preview sheet and the external browsers: both show the editor's current text
// through "temp.html" beside the document.
#include "core/workspace/file_names.h"
#include "ui/app/main_window.h"
#include "ui/widgets/prompts.h"
#include "ui/workspace/browser_host.h"
#include "ui/workspace/document_editor.h"
#include "ui/workspace/document_file.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace webtrel {
namespace {

struct ExternalBrowser {
    const char* program;     // default path until the options window sets one
    const char* programName; // named in the message
    const char* caption;
};

constexpr ExternalBrowser kFirefox{"/usr/bin/firefox", "Firefox.exe", "uwaga"};
constexpr ExternalBrowser kExplorer{"/usr/bin/iexplore", "Iexplore.exe", "warning"};
constexpr ExternalBrowser kOpera{"/usr/bin/opera", "Opera.exe", "uwaga"};
constexpr ExternalBrowser kNetscape{"/usr/bin/chromium", "Netscape.exe", "uwaga"};

// Where a document without a file previews: a folder only this user can enter, so the
// copy is neither spread nor planted on. Made once, removed when the program ends.
QString privatePreviewFolder() {
    static QTemporaryDir folder(QDir(QDir::tempPath()).filePath(QStringLiteral("webtrel-XXXXXX")));
    return folder.isValid() ? folder.path() : QString();
}

// Beside the document, so that its relative links resolve.
QString previewFileOf(const EDYTOR& doc) {
    const QString folder =
        doc.FileName.isEmpty() ? privatePreviewFolder() : QFileInfo(doc.FileName).absolutePath();
    return QDir(folder).filePath(QStringLiteral("temp.html"));
}

bool writePreview(QWidget* parent, const EDYTOR& doc, const QString& path) {
    // The copy may be read by no one the document itself may not be read by.
    QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (const QFileInfo original(doc.FileName); !doc.FileName.isEmpty() && original.exists())
        permissions = original.permissions();
    QString error;
    if (!WritePreviewFile(path, doc.Editor->textView(), doc.format, permissions, error)) {
        Prompts::current().error(parent, error);
        return false;
    }
    return true;
}

} // namespace

void TFormEdytor::previewEntered(EDYTOR& doc) {
    if (!doc.Editor)
        return;
    const QString path = previewFileOf(doc);
    if (writePreview(this, doc, path))
        doc.WebBrowser->navigate(QUrl::fromLocalFile(path));
}

void TFormEdytor::previewInBrowser(const QString& which) {
    const ExternalBrowser& b = which == QLatin1String("firefox")    ? kFirefox
                               : which == QLatin1String("explorer") ? kExplorer
                               : which == QLatin1String("opera")    ? kOpera
                                                                    : kNetscape;
    EDYTOR* doc = activeRecord();
    if (!doc || !doc->Editor)
        return;
    const QString path = previewFileOf(*doc);
    if (!writePreview(this, *doc, path))
        return;
    // The path is the program and the address its one argument: no shell in between.
    const QString program = QString::fromUtf8(b.program);
    const QString url = QString::fromStdString(MakeFileUrl(path.toStdString()));
    if (QFileInfo(program).isExecutable() && Prompts::current().startProgram(program, {url}))
        return;
    const QString text =
        QStringLiteral("File not found %1\nCheck Options path\nOpen with default browser?")
            .arg(QString::fromUtf8(b.programName));
    if (Prompts::current().question(this, QString::fromUtf8(b.caption), text,
                                    QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
        Prompts::current().openUrl(QUrl::fromLocalFile(path));
}

void TFormEdytor::ToolButton48Click() {
    previewInBrowser(QStringLiteral("firefox"));
}
void TFormEdytor::ToolButton59Click() {
    previewInBrowser(QStringLiteral("explorer"));
}
void TFormEdytor::ToolButton61Click() {
    previewInBrowser(QStringLiteral("opera"));
}
void TFormEdytor::ToolButton62Click() {
    previewInBrowser(QStringLiteral("netscape"));
}

} // namespace webtrel
