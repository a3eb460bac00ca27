#include "ui/document/document.h"

#include "ui/document/disk_watch.h"
#include "ui/editor/document_editor.h"
#include "ui/editor/tag_completion.h"
#include "ui/editor/tag_partner.h"
#include "ui/widgets/prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace webtrel {
namespace {

const char kSaveFilter[] =
    "plik htm (*.html)|*.html|plik html (*.htm)|*.htm|plik shtml (*.shtml)|*.shtml|"
    "plik php (*.php)|*.php|plik java script (*.js)|*.js|plik style css (*.css)|*.css|"
    "plik txt (*.txt)|*.txt";

// The save dialog remembers the last name chosen, for every document alike.
QString& saveDialogFolder() {
    static QString folder;
    return folder;
}

// Where a document without a file previews: a folder only this user can enter, so the
// copy is neither spread nor planted on. Made once, removed when the program ends.
QString privatePreviewFolder() {
    static QTemporaryDir folder(QDir(QDir::tempPath()).filePath(QStringLiteral("webtrel-XXXXXX")));
    return folder.isValid() ? folder.path() : QString();
}

// Whether `a` and `b` name one file, through symbolic links too; a name of no file yet
// is compared as written.
bool sameFile(const QString& a, const QString& b) {
    const auto real = [](const QString& path) {
        const QFileInfo info(path);
        const QString canonical = info.canonicalFilePath();
        return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
    };
    return real(a) == real(b);
}

QWidget* page(QTabWidget* owner, const char* name, const char* caption) {
    auto* sheet = new QWidget;
    sheet->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    owner->addTab(sheet, QString::fromLatin1(caption));
    return sheet;
}

} // namespace

Document::Document(int index, QWidget* window) : index_(index), window_(window) {
    tabSheet_ = new QWidget;
    tabSheet_->setObjectName(QStringLiteral("TabSheet%1").arg(index));
    auto* sheetLayout = new QVBoxLayout(tabSheet_);
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    pages_ = new QTabWidget(tabSheet_);
    pages_->setTabPosition(QTabWidget::South);
    sheetLayout->addWidget(pages_);
    QWidget* edit = page(pages_, "EditSheet", "Edit");
    QWidget* preview = page(pages_, "PreviewSheet", "Preview");

    editor_ = new DocumentEditor(edit);
    editor_->setObjectName(QStringLiteral("Editor%1").arg(index));
    edit->layout()->addWidget(editor_);
    editor_->setLineBreakStyle(format_.lineBreak);
    new TagCompletion(*editor_);
    new TagPartner(*editor_);
    diskWatch_ = new DiskWatch(*this, edit, window_);
    connect(diskWatch_, &DiskWatch::reloadWanted, this, &Document::reload);

    // Every change, the ones no command or key reports (a dropped text, say) included;
    // the text has not landed yet, so readers of it wait for the event loop.
    connect(editor_, &DocumentEditor::textAboutToChange, this, [this] {
        editor_->setModifiedFlag(true);
        emit statusChanged();
    });
    connect(editor_, &DocumentEditor::changeFinished, this, &Document::statusChanged);
    connect(editor_, &DocumentEditor::keyActivity, this, &Document::statusChanged);
    connect(editor_, &DocumentEditor::entered, this, &Document::entered);
    connect(editor_, &DocumentEditor::contextMenuWanted, this, &Document::contextMenuWanted);
    connect(pages_, &QTabWidget::currentChanged, this, [this, preview](int page) {
        if (pages_->widget(page) == preview)
            showPreview();
    });
}

Document::~Document() {
    delete tabSheet_; // not yet, or no longer, owned by a tab strip
}

void Document::setFileName(const QString& path) {
    fileName_ = path;
    emit statusChanged();
}

void Document::setCaption(const QString& caption) {
    caption_ = caption;
    // A screen reader names the editor after its document.
    if (editor_)
        editor_->setAccessibleName(caption);
    emit captionChanged();
}

void Document::setEncoding(Encoding encoding) {
    if (!editor_ || format_.encoding == encoding)
        return;
    format_.encoding = encoding;
    format_.byteOrderMark = false;
    // The file on disk no longer matches what "Save" would write.
    setModified(true);
}

void Document::setFormat(const FileFormat& format) {
    format_ = format;
    if (editor_)
        editor_->setLineBreakStyle(format.lineBreak);
    emit statusChanged();
}

bool Document::isModified() const {
    return editor_ && editor_->modifiedFlag();
}

void Document::setModified(bool modified) {
    if (editor_)
        editor_->setModifiedFlag(modified);
    emit statusChanged();
}

bool Document::load(const QString& path, QString& error) {
    // The progress dialog runs the event loop: timers and commands must see no half text.
    const QScopedValueRollback loading(loading_, true);
    ReadingProgress progress(window_,
                             QStringLiteral("Reading \"%1\"").arg(QDir::toNativeSeparators(path)),
                             QFileInfo(path).size(), 2);
    uint64_t sizeEstimate = 0;
    FileFormat format;
    if (!DetectDocumentFile(path, format, sizeEstimate, error, progress.pass(0)) ||
        !LoadDocumentFile(path, format.encoding, sizeEstimate, *editor_, error, progress.pass(1)))
        return false;
    format_ = format;
    editor_->setLineBreakStyle(format.lineBreak);
    editor_->setModifiedFlag(false);
    fileName_ = path;
    diskWatch_->track(path);
    return true;
}

void Document::reload() {
    if (!editor_ || loading_)
        return;
    if (isModified() &&
        Prompts::current().question(window_, QStringLiteral("warning"),
                                    QStringLiteral("Reload the file and lose your changes?"),
                                    QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    const DocumentEditor::Place place = editor_->place();
    // Reading empties the editor when it fails; the user's text must survive that.
    const std::string kept = editor_->textCopy();
    const bool wasModified = isModified();
    QString error;
    if (!load(fileName_, error)) {
        editor_->setWholeText(kept);
        setModified(wasModified);
        if (!error.isEmpty())
            Prompts::current().error(window_, error);
        return;
    }
    editor_->restorePlace(place);
    setModified(false);
    editor_->setFocus();
}

bool Document::loadWith(const std::function<bool()>& read) {
    const QScopedValueRollback loading(loading_, true);
    return read();
}

void Document::setText(std::string_view utf8, Encoding encoding) {
    editor_->setWholeText(utf8);
    format_.encoding = encoding;
    editor_->setModifiedFlag(false);
    emit statusChanged();
}

bool Document::writeTo(const QString& path) {
    QString error;
    if (!WriteDocumentFile(path, editor_->splitText(), format_, error)) {
        Prompts::current().error(window_, error);
        return false;
    }
    diskWatch_->track(path);
    return true;
}

bool Document::save() {
    if (!editor_ || loading_)
        return false;
    // A name this document was given but never read or wrote (a new page from a template)
    // may belong to someone else's file: replacing that takes the save dialog's question.
    if (!diskWatch_->isTracking() && QFileInfo::exists(fileName_))
        return saveAs(QFileInfo(fileName_).absolutePath());
    if (!diskWatch_->mayOverwrite(fileName_) || !writeTo(fileName_))
        return false;
    setModified(false);
    return true;
}

bool Document::saveAs(const QString& directory) {
    if (!editor_ || loading_)
        return false;
    FileDialogRequest request;
    request.filter = QString::fromUtf8(kSaveFilter);
    request.defaultSuffix = QStringLiteral("html");
    request.directory = directory.isNull() ? saveDialogFolder() : directory;
    request.fileName = caption_;
    const QString chosen = Prompts::current().saveFileName(window_, request);
    if (chosen.isEmpty() || !writeTo(chosen))
        return false;
    saveDialogFolder() = chosen;
    fileName_ = chosen;
    setCaption(QFileInfo(chosen).fileName());
    setModified(false);
    return true;
}

bool Document::maybeSave(QMessageBox::StandardButtons buttons) {
    if (!isModified())
        return true;
    // The question names no file, so the user must see which document it is about.
    emit wantsToBeSeen();
    const QMessageBox::StandardButton answer = Prompts::current().question(
        window_, QStringLiteral("warning"), QStringLiteral("Do you want save changes?"), buttons);
    if (answer == QMessageBox::No)
        return true;
    if (answer != QMessageBox::Yes)
        return false;
    // Offered where the document lives, under its own name.
    return saveAs(fileName_.isEmpty() ? QString() : QFileInfo(fileName_).absolutePath());
}

QString Document::writePreview() {
    if (!editor_ || loading_)
        return {};
    // Beside the document, so that its relative links resolve.
    QString path;
    if (!fileName_.isEmpty())
        path = QDir(QFileInfo(fileName_).absolutePath()).filePath(QStringLiteral("temp.html"));
    // A document that is itself that temp.html previews from a private copy: writing
    // its own file would put unsaved edits on disk behind the user's back.
    if (path.isEmpty() || sameFile(path, fileName_))
        path = QDir(privatePreviewFolder()).filePath(QStringLiteral("temp.html"));
    // The copy may be read by no one the document itself may not be read by.
    QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (const QFileInfo original(fileName_); !fileName_.isEmpty() && original.exists())
        permissions = original.permissions();
    QString error;
    if (!WritePreviewFile(path, editor_->splitText(), format_, permissions, error)) {
        Prompts::current().error(window_, error);
        return {};
    }
    return path;
}

void Document::showPreview() {
    if (const QString path = writePreview(); !path.isEmpty())
        emit previewWanted(QUrl::fromLocalFile(path));
}

void Document::close() {
    delete pages_;
    editor_ = nullptr;
}

} // namespace webtrel
