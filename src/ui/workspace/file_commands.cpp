// "Open File", "Save", "Save As.." and the question before a modified document goes.
#include "core/workspace/file_names.h"
#include "ui/app/main_window.h"
#include "ui/widgets/prompts.h"
#include "ui/workspace/document_editor.h"
#include "ui/workspace/document_file.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace webtrel {
namespace {

// Entries are description|pattern pairs joined by '|'. One entry may hold several patterns
// separated by ';'.
const char kOpenFilter[] =
    "pliki html|*.htm;*.html;*.shtml|pliki php|*.php|pliki style css|*.css|pliki txt|*.txt|"
    "wszystkie znane typy|*.htm;*.html;*.shtml;*.php;*.txt;*css";
// Each save entry holds a single pattern.
const char kSaveFilter[] =
    "plik htm (*.html)|*.html|plik html (*.htm)|*.htm|plik shtml (*.shtml)|*.shtml|"
    "plik php (*.php)|*.php|plik java script (*.js)|*.js|plik style css (*.css)|*.css|"
    "plik txt (*.txt)|*.txt";

// Above this a file is opened only when the user agrees: it takes long and much memory.
constexpr qint64 kAskAbove = qint64(256) << 20;

// The tab caption is only the file-name part of the path.
QString tabCaptionOf(const QString& path) {
    return QString::fromStdString(std::string(FileNamePart(path.toStdString())));
}

} // namespace

void TFormEdytor::ToolButton2Click() {
    FileDialogRequest request;
    request.filter = QString::fromUtf8(kOpenFilter);
    request.directory = openDialogFolder_;
    // Several files may be chosen at once. An empty list means the dialog was cancelled, and
    // nothing changes.
    const QStringList files = Prompts::current().openFileNames(this, request);
    if (files.isEmpty())
        return;
    // Declining a large file skips only that file.
    for (const QString& file : files)
        if (OpenFile(file) == OpenResult::Failed)
            break; // the files after one that failed are not opened
    // The next open dialog starts from the first chosen file, even when a later one failed.
    openDialogFolder_ = files.first();
}

TFormEdytor::OpenResult TFormEdytor::OpenFile(const QString& path) {
    QString error;
    // A negative size means failure, with the reason left in error.
    const qint64 size = RegularFileSize(path, error);
    if (size < 0) {
        Prompts::current().error(this, error);
        return OpenResult::Failed;
    }
    // Files over 256 MiB (256 << 20) need a Yes. Any other answer returns Declined before the
    // document count is touched.
    if (size > kAskAbove) {
        const QString text =
            QStringLiteral("The file \"%1\" is %2 large. Reading it takes a while and about "
                           "three times as much memory.\nOpen it anyway?")
                .arg(QDir::toNativeSeparators(path), QLocale().formattedDataSize(size));
        if (Prompts::current().question(this, QStringLiteral("Webtrel"), text,
                                        QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return OpenResult::Declined;
    }
    // The new tab takes the next index, and Documents is looked up by that same index below.
    ++DocumentCount;
    if (!CreateDocumentTab(DocumentCount, path, true))
        return OpenResult::Failed;
    EDYTOR* doc = Documents[DocumentCount].get();
    doc->FileName = path;
    // Freshly loaded text counts as unmodified, so maybeSave will not ask about it.
    doc->Editor->setModifiedFlag(false);
    UpdateStatusBar();
    return OpenResult::Opened;
}

bool TFormEdytor::writeDocument(EDYTOR& doc, const QString& path) {
    QString error;
    // The text is written in the document's own format. The error is shown here, so callers only
    // see false.
    if (!WriteDocumentFile(path, doc.Editor->textView(), doc.format, error)) {
        Prompts::current().error(this, error);
        return false;
    }
    return true;
}

bool TFormEdytor::saveDocument(EDYTOR& doc) {
    // A record without an editor cannot be saved. The modified flag is cleared only after a
    // successful write.
    if (!doc.Editor || !writeDocument(doc, doc.FileName))
        return false;
    doc.Editor->setModifiedFlag(false);
    UpdateStatusBar();
    return true;
}

bool TFormEdytor::saveDocumentAs(EDYTOR& doc, const QString& directory) {
    if (!doc.Editor)
        return false;
    // page is -1 when the tab is not in PageControl1. The dialog then suggests no name, and the
    // caption is left alone.
    const int page = PageControl1->indexOf(doc.TabSheet);
    FileDialogRequest request;
    request.filter = QString::fromUtf8(kSaveFilter);
    request.defaultSuffix = QStringLiteral("html");
    request.directory = directory;
    request.fileName = page >= 0 ? PageControl1->caption(page) : QString();
    const QString chosen = Prompts::current().saveFileName(this, request);
    // A cancelled dialog gives an empty name. Neither that nor a failed write changes FileName or
    // the modified flag.
    if (chosen.isEmpty() || !writeDocument(doc, chosen))
        return false;
    doc.FileName = chosen;
    // The next Save As from ToolButton3Click opens in this folder.
    saveDialogFolder_ = chosen;
    if (page >= 0)
        PageControl1->setCaption(page, tabCaptionOf(chosen));
    doc.Editor->setModifiedFlag(false);
    UpdateStatusBar();
    return true;
}

void TFormEdytor::ToolButton39Click() {
    if (EDYTOR* doc = activeRecord())
        saveDocument(*doc);
}

void TFormEdytor::ToolButton3Click() {
    if (EDYTOR* doc = activeRecord())
        saveDocumentAs(*doc, saveDialogFolder_);
}

// Returns true when the document may go: it was unmodified, the user said No, or it was saved.
// buttons sets what is offered. Any answer other than Yes or No returns false and keeps the
// document.
bool TFormEdytor::maybeSave(EDYTOR& doc, QMessageBox::StandardButtons buttons) {
    if (!doc.Editor || !doc.Editor->modifiedFlag())
        return true;
    // The question names no file, so the user must see which document it is about.
    if (doc.TabSheet && PageControl1->indexOf(doc.TabSheet) >= 0) {
        PageControl1->setCurrentWidget(doc.TabSheet);
        ActiveDocument = doc.Index;
        UpdateStatusBar();
    }
    const QMessageBox::StandardButton answer = Prompts::current().question(
        this, QStringLiteral("warning"), QStringLiteral("Do you want save changes?"), buttons);
    if (answer == QMessageBox::No)
        return true;
    if (answer != QMessageBox::Yes)
        return false;
    // Offered where the document lives, under its own name.
    const QString folder =
        doc.FileName.isEmpty() ? saveDialogFolder_ : QFileInfo(doc.FileName).absolutePath();
    // Saying Yes and then not saving (cancelled dialog, failed write) must not lose the text.
    return saveDocumentAs(doc, folder);
}

void TFormEdytor::SetActiveEncoding(Encoding encoding) {
    EDYTOR* doc = activeRecord();
    // Choosing the encoding already in use does nothing and leaves the modified flag alone.
    if (!doc || !doc->Editor || doc->format.encoding == encoding)
        return;
    doc->format.encoding = encoding;
    // A new encoding starts without a byte-order mark.
    doc->format.byteOrderMark = false;
    // The file on disk no longer matches what "Save" would write.
    doc->Editor->setModifiedFlag(true);
    UpdateStatusBar();
}

} // namespace webtrel
