#pragma once
// ui/document: a document and its table of slots, the reading and writing of its file,
// the watch on that file, and the narrow interface dialogs see of the window around them.
#include "core/transform/file_codec.h"
#include "ui/document/document_file.h"
#include "ui/editor/document_editor.h"

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <QTabWidget>

#include <functional>
class QWidget;

namespace webtrel {

class DocumentEditor;
class DiskWatch;

// One document (the program's document record): its tab sheet with the inner "Edit" and
// "Preview" pages, its editor, its browser, its file and the form that file is written
// in. Every operation here acts on this document, whichever one the window shows.
class Document : public QObject {
    Q_OBJECT
public:
    // `window` is the parent of the questions and error boxes about this document.
    Document(int index, QWidget* window);
    ~Document() override;

    int index() const { return index_; }
    // The page of the document tab strip; the tab strip owns it once it is added.
    QWidget* tabSheet() const { return tabSheet_; }
    QTabWidget* pages() const { return pages_; }
    // Null once the document is closed: a closed document's tab never comes back.
    DocumentEditor* editor() const { return editor_; }
    // The "Preview" page, where whoever shows pages puts its view.
    QWidget* previewPage() const { return pages_ ? pages_->widget(1) : nullptr; }
    // Watches the file for other programs' changes.
    DiskWatch* diskWatch() const { return diskWatch_; }
    bool isOpen() const { return editor_ != nullptr; }
    // While a file is read into the editor, which runs the event loop: the text is partial.
    bool isLoading() const { return loading_; }

    const QString& fileName() const { return fileName_; }
    void setFileName(const QString& path);
    // The tab's caption: the file's name, or the whole name given for a new document.
    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption);

    const FileFormat& format() const { return format_; }
    // Changes how the next save writes the text; the text itself stays.
    void setEncoding(Encoding encoding);
    // The whole form at once (a recovered document's, as its copy recorded it).
    void setFormat(const FileFormat& format);

    bool isModified() const;
    void setModified(bool modified);

    // Reads `path` into the editor. False when it could not (with `error` set) or the
    // user stopped it (`error` empty); the editor is then empty.
    bool load(const QString& path, QString& error);
    // The file as it is on disk now replaces the text (after a question when the text has
    // changes); the caret stays on its line. The text is kept when the file cannot be read.
    void reload();
    // Runs `read`, which fills the editor and may run the event loop, as a load: meanwhile
    // no command acts on the document. Returns what `read` returned.
    bool loadWith(const std::function<bool()>& read);
    // A new document's text: no undo step, unmodified.
    void setText(std::string_view utf8, Encoding encoding);

    // Writes to the document's own file; false (the user was told why) when it could not.
    bool save();
    // Asks for a name (offered in `directory` under the document's caption) and writes
    // there; false when cancelled or failed, the old name kept.
    bool saveAs(const QString& directory);
    // Asks whether to save a modified document: true when it may go (saved, or the user
    // said No), false when cancelled or when Yes did not end in a save.
    bool maybeSave(QMessageBox::StandardButtons buttons);

    // Writes "temp.html" beside the document (the editor's current text in the file's
    // form) and returns its path; empty when it could not (the user was told why).
    QString writePreview();
    // Writes the preview copy and asks for it to be shown on the Preview page.
    void showPreview();

    // Frees the pages; the record stays.
    void close();

signals:
    // The page at `url` (the preview copy) should be shown on the Preview page.
    void previewWanted(const QUrl& url);
    // The status bar's figures may have changed: text, caret, saved state, name or form.
    // Raised at once, several times for one keystroke, and before a change of the text
    // has landed: a listener that reads the text waits for the event loop, once.
    void statusChanged();
    void captionChanged();
    // The document's editor got the focus.
    void entered();
    // Before a question about this document: it should be shown.
    void wantsToBeSeen();
    void contextMenuWanted(const QPoint& globalPos);

private:
    bool writeTo(const QString& path);

    int index_;
    QWidget* window_;
    QPointer<QWidget> tabSheet_;
    QPointer<QTabWidget> pages_;
    QPointer<DocumentEditor> editor_;
    DiskWatch* diskWatch_ = nullptr;
    QString fileName_;
    QString caption_;
    FileFormat format_;
    bool loading_ = false;
};

} // namespace webtrel
