// Documents and their tabs: creation, the active-document rule, edit commands, closing.
#include "core/workspace/file_names.h"
#include "ui/app/main_window.h"
#include "ui/widgets/prompts.h"
#include "ui/workspace/browser_host.h"
#include "ui/workspace/document_editor.h"
#include "ui/workspace/document_file.h"

#include <QCoreApplication>
#include <QMenu>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressDialog>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace webtrel {
namespace {

constexpr char kTag[] = "documentIndex";

int tagOf(const QWidget* page) {
    return page ? page->property(kTag).toInt() : 0;
}

// How far a large file has been read, with a way to stop; reading takes two passes (find
// the format, then load), each counted as half. Small files show nothing.
class ReadingProgress {
public:
    ReadingProgress(QWidget* parent, const QString& path) {
        const qint64 size = QFileInfo(path).size();
        if (size < kShowFrom)
            return;
        unit_ = std::max<qint64>(1, size / 1000);
        dialog_ = std::make_unique<QProgressDialog>(parent);
        auto* label = new QLabel(dialog_.get());
        label->setTextFormat(Qt::PlainText);
        label->setText(QStringLiteral("Reading \"%1\"").arg(QDir::toNativeSeparators(path)));
        dialog_->setLabel(label);
        dialog_->setWindowTitle(QStringLiteral("Webtrel"));
        dialog_->setWindowModality(Qt::WindowModal);
        dialog_->setMinimumDuration(300);
        dialog_->setRange(0, int(2 * (size / unit_ + 1)));
        dialog_->setValue(0);
    }

    ReadProgress pass(int number) {
        if (!dialog_)
            return {};
        return [this, number](qint64 bytesRead) {
            dialog_->setValue(int(number * (dialog_->maximum() / 2) + bytesRead / unit_));
            QCoreApplication::processEvents();
            return !dialog_->wasCanceled();
        };
    }

private:
    static constexpr qint64 kShowFrom = qint64(32) << 20;
    std::unique_ptr<QProgressDialog> dialog_;
    qint64 unit_ = 1;
};

} // namespace

EDYTOR* TFormEdytor::activeRecord() const {
    if (ActiveDocument <= 0 || ActiveDocument >= int(Documents.size()))
        return nullptr;
    return Documents[ActiveDocument].get();
}

DocumentEditor* TFormEdytor::activeEditor() const {
    const EDYTOR* doc = activeRecord();
    return doc ? doc->Editor.data() : nullptr;
}

bool TFormEdytor::CreateDocumentTab(int index, const QString& name, bool load) {
    FileFormat format;
    uint64_t sizeEstimate = 0;
    std::unique_ptr<ReadingProgress> progress;
    if (load) {
        progress = std::make_unique<ReadingProgress>(this, name);
        // Read once before building anything, so a file that cannot be read leaves no
        // half-made tab behind.
        QString error;
        if (!DetectDocumentFile(name, format, sizeEstimate, error, progress->pass(0))) {
            if (!error.isEmpty())
                Prompts::current().error(this, error);
            return false;
        }
    }
    if (index >= int(Documents.size()))
        Documents.resize(index + 1);
    auto owned = std::make_unique<EDYTOR>();
    EDYTOR& doc = *owned;
    Documents[index] = std::move(owned);
    doc.Index = index;

    doc.TabSheet = new QWidget;
    doc.TabSheet->setObjectName(QStringLiteral("TabSheet%1").arg(index));
    doc.TabSheet->setProperty(kTag, index);
    auto* sheetLayout = new QVBoxLayout(doc.TabSheet);
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    const int page = PageControl1->addTab(doc.TabSheet, QString());
    PageControl1->setCaption(
        page, load ? QString::fromStdString(std::string(FileNamePart(name.toStdString()))) : name);

    doc.PageControl = new QTabWidget(doc.TabSheet);
    doc.PageControl->setTabPosition(QTabWidget::South);
    sheetLayout->addWidget(doc.PageControl);
    doc.EditSheet = new QWidget;
    doc.EditSheet->setObjectName(QStringLiteral("EditSheet"));
    doc.PreviewSheet = new QWidget;
    doc.PreviewSheet->setObjectName(QStringLiteral("PreviewSheet"));
    doc.PageControl->addTab(doc.EditSheet, QStringLiteral("Edit"));
    doc.PageControl->addTab(doc.PreviewSheet, QStringLiteral("Preview"));

    auto* editLayout = new QVBoxLayout(doc.EditSheet);
    editLayout->setContentsMargins(0, 0, 0, 0);
    doc.Editor = new DocumentEditor(doc.EditSheet);
    doc.Editor->setObjectName(QStringLiteral("Editor%1").arg(index));
    editLayout->addWidget(doc.Editor);

    // The browser is made when the sheet is first entered: the web engine is heavy.
    auto* previewLayout = new QVBoxLayout(doc.PreviewSheet);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    doc.WebBrowser = new BrowserHost(doc.PreviewSheet);
    previewLayout->addWidget(doc.WebBrowser);

    doc.format = format;
    doc.Editor->setLineBreakStyle(format.lineBreak);
    if (load) {
        QString error;
        if (!LoadDocumentFile(name, format.encoding, sizeEstimate, *doc.Editor, error,
                              progress->pass(1))) {
            // Stopped, or the file changed under us between the two reads: drop the tab
            // rather than leave a partial text that a save would write over the file.
            if (!error.isEmpty())
                Prompts::current().error(this, error);
            PageControl1->removeTab(PageControl1->indexOf(doc.TabSheet));
            delete doc.TabSheet;
            Documents[index].reset();
            return false;
        }
        doc.FileName = name;
    }
    wireDocument(doc);

    PageControl1->setCurrentWidget(doc.TabSheet);
    doc.Editor->setFocus();
    // Focus only arrives once the window is active; the document is active either way.
    ActiveDocument = index;
    UpdateStatusBar();
    return true;
}

void TFormEdytor::wireDocument(EDYTOR& doc) {
    DocumentEditor* editor = doc.Editor;
    editor->setTag(doc.Index);
    connect(editor, &DocumentEditor::textAboutToChange, this, [this, editor] {
        editor->setModifiedFlag(true);
        // The text has not landed yet: refresh once it has. Commands and keys refresh
        // at once; this catches the rest (a dropped text, say).
        if (!refreshQueued_) {
            refreshQueued_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    refreshQueued_ = false;
                    UpdateStatusBar();
                },
                Qt::QueuedConnection);
        }
    });
    connect(editor, &DocumentEditor::changeFinished, this, &TFormEdytor::UpdateStatusBar);
    connect(editor, &DocumentEditor::keyActivity, this, &TFormEdytor::UpdateStatusBar);
    connect(editor, &DocumentEditor::entered, this, &TFormEdytor::editorEntered);
    connect(editor, &DocumentEditor::contextMenuWanted, PopupMenu1,
            [this](const QPoint& at) { PopupMenu1->popup(at); });
    const int index = doc.Index;
    connect(doc.PageControl, &QTabWidget::currentChanged, this, [this, index](int page) {
        if (page == 1)
            previewEntered(*Documents[index]);
    });
}

void TFormEdytor::editorEntered() {
    if (auto* editor = qobject_cast<DocumentEditor*>(sender())) {
        ActiveDocument = editor->tag();
        UpdateStatusBar();
    }
}

EDYTOR* TFormEdytor::NewDocument(const QString& name, const QString& text, Encoding encoding) {
    ++DocumentCount;
    if (!CreateDocumentTab(DocumentCount, name, false))
        return nullptr;
    EDYTOR* doc = Documents[DocumentCount].get();
    doc->Editor->setWholeText(text.toStdString());
    doc->FileName = name;
    doc->format.encoding = encoding;
    doc->Editor->setModifiedFlag(false);
    UpdateStatusBar();
    return doc;
}

void TFormEdytor::ReplaceSelection(const QString& text) {
    if (DocumentEditor* editor = activeEditor())
        editor->replaceSelection(text);
}

void TFormEdytor::FitWebBrowser() {
    // The browser sits in a layout of its sheet, so it follows the sheet's size.
}

void TFormEdytor::PageControl1MouseDown() {
    const int page = PageControl1->currentIndex();
    if (page < 0 || !PageControl1->isTabVisible(page))
        return;
    ActiveDocument = tagOf(PageControl1->widget(page));
    UpdateStatusBar();
}

void TFormEdytor::ToolButton4Click() {
    if (auto* e = activeEditor())
        e->undo();
}
void TFormEdytor::ToolButton5Click() {
    if (auto* e = activeEditor())
        e->redo();
}
void TFormEdytor::ToolButton6Click() {
    if (auto* e = activeEditor())
        e->cut();
}
void TFormEdytor::ToolButton7Click() {
    if (auto* e = activeEditor())
        e->copy();
}
void TFormEdytor::ToolButton8Click() {
    if (auto* e = activeEditor())
        e->paste();
}
void TFormEdytor::ToolButton9Click() {
    if (auto* e = activeEditor())
        e->selectAll();
}
void TFormEdytor::ToolButton10Click() {
    if (auto* e = activeEditor(); e && e->hasSelectedText())
        e->replaceSelection(QString());
}

void TFormEdytor::Zawijajdugielinie1Click() {
    DocumentEditor* e = activeEditor();
    if (!e)
        return;
    const bool wrap = e->wrapMode() == QsciScintilla::WrapNone;
    e->setWrapMode(wrap ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
    action(QStringLiteral("Zawijajdugielinie1"))->setChecked(wrap);
}

void TFormEdytor::PopupMenu1Popup() {
    const DocumentEditor* e = activeEditor();
    action(QStringLiteral("Zawijajdugielinie1"))
        ->setChecked(e && e->wrapMode() != QsciScintilla::WrapNone);
}

void TFormEdytor::Zamknij1Click() {
    const int page = PageControl1->currentIndex();
    if (page < 0 || !PageControl1->isTabVisible(page))
        return;
    // The question is about the document whose tab closes: the one shown.
    const int closed = tagOf(PageControl1->widget(page));
    if (EDYTOR* doc = Documents[closed].get();
        doc && !maybeSave(*doc, QMessageBox::Yes | QMessageBox::No))
        return; // the save did not happen: keep the document open
    PageControl1->setTabVisible(page, false);
    const int now = PageControl1->currentIndex();
    if (now >= 0 && PageControl1->isTabVisible(now))
        ActiveDocument = tagOf(PageControl1->widget(now));
    else if (QWidget* sheet = PageControl1->widget(page))
        sheet->hide(); // no visible tab left: show an empty area, not the closed text
    // A closed document's tab never comes back; free its editor and browser.
    if (EDYTOR* doc = Documents[closed].get()) {
        if (doc->PageControl)
            doc->PageControl->deleteLater();
        doc->PageControl = nullptr;
        doc->Editor = nullptr;
        doc->WebBrowser = nullptr;
        doc->EditSheet = nullptr;
        doc->PreviewSheet = nullptr;
    }
    UpdateStatusBar();
}

} // namespace webtrel
