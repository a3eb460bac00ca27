// The main window's own commands; each hands the document it acts on to the document's
// own operations.
#include "core/document/file_names.h"
#include "core/document/maker_info.h"
#include "core/transform/compressor.h"
#include "ui/app/about_box.h"
#include "ui/app/forms.h"
#include "ui/app/main_window.h"
#include "ui/app/options_dialog.h"
#include "ui/commands/command_registry.h"
#include "ui/document/document.h"
#include "ui/editor/document_editor.h"
#include "ui/snippets/snippet_commands.h"
#include "ui/widgets/launcher.h"
#include "ui/widgets/prompts.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QStandardPaths>
#include <QTextEdit>
#include <QUrl>

namespace webtrel {
namespace {

const char kOpenFilter[] =
    "pliki html|*.htm;*.html;*.shtml|pliki php|*.php|pliki style css|*.css|pliki txt|*.txt|"
    "wszystkie znane typy|*.htm;*.html;*.shtml;*.php;*.txt;*css";

// The path is the options window's Firefox, Internet Explorer, Opera or Netscape field.
struct ExternalBrowser {
    const char* programName; // named in the message
    const char* caption;
};

constexpr ExternalBrowser kBrowsers[] = {
    {"Firefox.exe", "uwaga"},
    {"Iexplore.exe", "warning"},
    {"Opera.exe", "uwaga"},
    {"Netscape.exe", "uwaga"},
};

// The program a browser path names: a bare name is looked for as the shell would; anything
// but an executable file gives nothing.
QString BrowserProgram(const QString& path) {
    const QString program = path.contains(QLatin1Char('/')) || path.isEmpty()
                                ? path
                                : QStandardPaths::findExecutable(path);
    const QFileInfo info(program);
    return info.isFile() && info.isExecutable() ? program : QString();
}

} // namespace

// File

void TFormEdytor::ToolButton1Click() {
    ShowToolWindow(forms().Szablon);
}

void TFormEdytor::ToolButton2Click() {
    FileDialogRequest request;
    request.filter = QString::fromUtf8(kOpenFilter);
    request.directory = openDialogFolder_;
    const QStringList files = Prompts::current().openFileNames(this, request);
    if (files.isEmpty())
        return;
    for (const QString& file : files)
        if (OpenFile(file) == DocumentTable::OpenResult::Failed)
            break; // the files after one that failed are not opened
    openDialogFolder_ = files.first();
}

DocumentTable::OpenResult TFormEdytor::OpenFile(const QString& path) {
    return documents_->open(path);
}

void TFormEdytor::ToolButton39Click(Document* doc) {
    if (doc)
        doc->save();
}

void TFormEdytor::ToolButton3Click(Document* doc) {
    if (doc)
        doc->saveAs(QString());
}

void TFormEdytor::NewGalvex1Click() {
    // Silent when the gallery program is not there.
    const QString program = QDir(startupFolder()).filePath(QStringLiteral("Galvex/Galvex"));
    Launcher::current().startProgram(program, {});
}

void TFormEdytor::Exit1Click() {
    close();
}

// Edit: each acts on the editor of the document it is handed.

void TFormEdytor::ToolButton4Click(Document* doc) {
    if (doc)
        doc->editor()->undo();
}

void TFormEdytor::ToolButton5Click(Document* doc) {
    if (doc)
        doc->editor()->redo();
}

void TFormEdytor::ToolButton6Click(Document* doc) {
    if (doc)
        doc->editor()->cut();
}

void TFormEdytor::ToolButton7Click(Document* doc) {
    if (doc)
        doc->editor()->copy();
}

void TFormEdytor::ToolButton8Click(Document* doc) {
    if (doc)
        doc->editor()->paste();
}

void TFormEdytor::ToolButton9Click(Document* doc) {
    if (doc)
        doc->editor()->selectAll();
}

void TFormEdytor::ToolButton10Click(Document* doc) {
    if (doc && doc->editor()->hasSelectedText())
        doc->editor()->replaceSelection(QString());
}

void TFormEdytor::Zawijajdugielinie1Click(Document* doc) {
    if (!doc)
        return;
    DocumentEditor* e = doc->editor();
    const bool wrap = !e->wordWrap();
    e->setWordWrap(wrap);
    action(QStringLiteral("Zawijajdugielinie1Click"))->setChecked(wrap);
}

void TFormEdytor::PopupMenu1Popup() {
    const Document* doc = documents_->activeDocument();
    action(QStringLiteral("Zawijajdugielinie1Click"))->setChecked(doc && doc->editor()->wordWrap());
}

void TFormEdytor::Zamknij1Click() {
    documents_->closeShown();
}

void TFormEdytor::PageControl1MouseDown() {
    documents_->tabPressed();
}

void TFormEdytor::NextDocumentClick() {
    documents_->showNext(+1);
}

void TFormEdytor::PreviousDocumentClick() {
    documents_->showNext(-1);
}

// Find, replace, go to: their windows stay open and act on the active document when used.

void TFormEdytor::ToolButton11Click() {
    ShowToolWindow(forms().FormFind);
}

void TFormEdytor::ToolButton12Click() {
    ShowToolWindow(forms().FormReplace);
}

void TFormEdytor::ToolButton13Click() {
    ShowToolWindow(forms().FormGo);
}

// Compressor

void TFormEdytor::ToolButton80Click(Document* doc) {
    if (!doc)
        return;
    if (Prompts::current().question(this, QStringLiteral("warning"),
                                    QStringLiteral("Do you really want compress file?"),
                                    QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
        CompressActiveDocument(doc);
}

void TFormEdytor::CompressActiveDocument(Document* doc) {
    if (!doc)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DocumentEditor* e = doc->editor();
    const std::string_view before = e->textView();
    const uint64_t sizeBefore = Utf16Length(before);
    // One step to undo: the compressor drops script line breaks and every comment, which
    // can break a page.
    e->replaceWholeText(CompressHtml(before));
    doc->setModified(true);
    e->setWordWrap(true);
    UpdateStatusBar();
    const uint64_t sizeAfter = Utf16Length(e->textView());
    QStringList lines;
    for (const std::string& line : CompressionReport(doc->fileName().toStdString(), sizeBefore,
                                                     sizeAfter, LocaleDecimalSeparator()))
        lines << QString::fromStdString(line);
    // The report names a file: plain text, never read as markup.
    reportBox()->setPlainText(lines.join(QLatin1Char('\n')));
    PanelStatus->show();
    QApplication::restoreOverrideCursor();
}

// Tag inspector panel

void TFormEdytor::ToolButton73Click() {
    Panel1->show();
    emit showInspectorRequested();
}

void TFormEdytor::EditTagClick(Document* doc) {
    if (!doc)
        return;
    ToolButton73Click();
    emit editTagRequested(doc);
}

void TFormEdytor::Label3Click() {
    Panel1->hide();
}

// Previews outside the program: the browser path is the program and the address its one
// argument, no shell in between.

void TFormEdytor::previewInBrowser(Document* doc, int which) {
    const ExternalBrowser& b = kBrowsers[which];
    if (!doc)
        return;
    const QString path = doc->writePreview();
    if (path.isEmpty())
        return;
    // Read now: a path chosen in the options a moment ago counts.
    const auto* options = qobject_cast<TOpcje*>(forms().Opcje);
    const QString program = BrowserProgram(options ? options->browserPath(which) : QString());
    if (!program.isEmpty()) {
        // Other start failures are silent: the path does name a program.
        Launcher::current().startProgram(program,
                                         {QString::fromStdString(MakeFileUrl(path.toStdString()))});
        return;
    }
    const QString text =
        QStringLiteral("File not found %1\nCheck Options path\nOpen with default browser?")
            .arg(QString::fromUtf8(b.programName));
    if (Prompts::current().question(this, QString::fromUtf8(b.caption), text,
                                    QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
        Launcher::current().openUrl(QUrl::fromLocalFile(path));
}

void TFormEdytor::ToolButton48Click(Document* doc) {
    previewInBrowser(doc, 0);
}

void TFormEdytor::ToolButton59Click(Document* doc) {
    previewInBrowser(doc, 1);
}

void TFormEdytor::ToolButton61Click(Document* doc) {
    previewInBrowser(doc, 2);
}

void TFormEdytor::ToolButton62Click(Document* doc) {
    previewInBrowser(doc, 3);
}

// Others

void TFormEdytor::O1Click() {
    ShowToolWindow(forms().Opcje);
}

void TFormEdytor::HomePage1Click() {
    Launcher::current().openUrl(
        QUrl(QString::fromUtf8(makerInfo().homePage.data(), int(makerInfo().homePage.size()))));
}

void TFormEdytor::About1Click() {
    ShowToolWindow(forms().Form2);
}

} // namespace webtrel
