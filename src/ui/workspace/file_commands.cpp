// "Open File", "Save", "Save As.." and the question before a modified document goes.
#include "core/workspace/file_names.h"
#include "ui/app/main_window.h"
#include "ui/app/prompts.h"
#include "ui/workspace/document_editor.h"
#include "ui/workspace/document_file.h"

namespace webtrel {
namespace {

const char kOpenFilter[] =
    "pliki html|*.htm;*.html;*.shtml|pliki php|*.php|pliki style css|*.css|pliki txt|*.txt|"
    "wszystkie znane typy|*.htm;*.html;*.shtml;*.php;*.txt;*css";
const char kSaveFilter[] =
    "plik htm (*.html)|*.html|plik html (*.htm)|*.htm|plik shtml (*.shtml)|*.shtml|"
    "plik php (*.php)|*.php|plik java script (*.js)|*.js|plik style css (*.css)|*.css|"
    "plik txt (*.txt)|*.txt";

} // namespace

void TFormEdytor::ToolButton2Click() {
    FileDialogRequest request;
    request.filter = QString::fromUtf8(kOpenFilter);
    request.directory = openDialogFolder_;
    const QStringList files = Prompts::current().openFileNames(this, request);
    if (files.isEmpty())
        return;
    for (const QString& file : files)
        if (!OpenFile(file))
            break; // as before: the files after one that failed are not opened
    openDialogFolder_ = files.first();
}

bool TFormEdytor::OpenFile(const QString& path) {
    ++DocumentCount;
    if (!CreateDocumentTab(DocumentCount, path, true))
        return false;
    EDYTOR* doc = Documents[DocumentCount].get();
    doc->FileName = path;
    doc->Editor->setModifiedFlag(false);
    UpdateStatusBar();
    return true;
}

bool TFormEdytor::saveActiveTo(const QString& path) {
    EDYTOR* doc = activeRecord();
    if (!doc || !doc->Editor)
        return false;
    QString error;
    if (!WriteDocumentFile(path, doc->Editor->textView(), doc->format, error)) {
        Prompts::current().error(this, error);
        return false;
    }
    return true;
}

void TFormEdytor::ToolButton39Click() {
    EDYTOR* doc = activeRecord();
    if (!doc || !doc->Editor || !saveActiveTo(doc->FileName))
        return;
    doc->Editor->setModifiedFlag(false);
    UpdateStatusBar();
}

void TFormEdytor::ToolButton3Click() {
    EDYTOR* doc = activeRecord();
    if (!doc || !doc->Editor)
        return;
    const int page = PageControl1->currentIndex();
    FileDialogRequest request;
    request.filter = QString::fromUtf8(kSaveFilter);
    request.defaultSuffix = QStringLiteral("html");
    request.directory = saveDialogFolder_;
    request.fileName = page >= 0 ? PageControl1->tabText(page) : QString();
    const QString chosen = Prompts::current().saveFileName(this, request);
    if (chosen.isEmpty() || !saveActiveTo(chosen))
        return;
    doc->FileName = chosen;
    saveDialogFolder_ = chosen;
    if (page >= 0)
        PageControl1->setTabText(
            page, QString::fromStdString(std::string(FileNamePart(chosen.toStdString()))));
    doc->Editor->setModifiedFlag(false);
    UpdateStatusBar();
}

bool TFormEdytor::askToSave(EDYTOR& doc, QMessageBox::StandardButtons buttons, bool* cancelled) {
    const QMessageBox::StandardButton answer = Prompts::current().question(
        this, QStringLiteral("warning"), QStringLiteral("Do you want save changes?"), buttons);
    *cancelled = answer == QMessageBox::Cancel;
    if (answer != QMessageBox::Yes)
        return !*cancelled;
    const int previous = ActiveDocument;
    ActiveDocument = doc.Index;
    ToolButton3Click();
    ActiveDocument = previous;
    // Saying Yes and then not saving (cancelled dialog, failed write) must not lose the text.
    return doc.Editor && !doc.Editor->modifiedFlag();
}

void TFormEdytor::SetActiveEncoding(Encoding encoding) {
    EDYTOR* doc = activeRecord();
    if (!doc || !doc->Editor || doc->format.encoding == encoding)
        return;
    doc->format.encoding = encoding;
    doc->format.byteOrderMark = false;
    // The file on disk no longer matches what "Save" would write.
    doc->Editor->setModifiedFlag(true);
    UpdateStatusBar();
}

} // namespace webtrel
