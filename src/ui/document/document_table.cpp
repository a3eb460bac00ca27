/*
 * Keeps every document in a vector indexed by its number and maps each tab sheet back to that
 * number, so a tab page leads to its document. Closing only hides a tab and frees the document's
 * pages; the record and its slot stay, so tab positions and numbers never shift. The last active
 * document is remembered for when no visible tab is current, and each document's signals are
 * passed on as the table's own.
 */
#include "ui/document/document_table.h"

#include "core/document/file_names.h"
#include "ui/document/document.h"
#include "ui/document/document_file.h"
#include "ui/editor/document_editor.h"
#include "ui/widgets/prompts.h"

#include <QDir>
#include <QLocale>

namespace webtrel {
namespace {

// The property under which each tab sheet carries its document's number.
constexpr char kTag[] = "documentIndex";

} // namespace

// The base class runs first, so a click has already made its tab current; a press on the tab that
// is already current changes nothing, and `pressed` still reports it.
void PageTabBar::mousePressEvent(QMouseEvent* event) {
    QTabBar::mousePressEvent(event);
    emit pressed();
}

PageControl::PageControl(QWidget* parent) : QTabWidget(parent) {
    auto* bar = new PageTabBar(this);
    setTabBar(bar);
    connect(bar, &PageTabBar::pressed, this, &PageControl::tabPressed);
}

// Doubling each '&' keeps it from being read as a shortcut marker: "a&b.html" is stored as
// "a&&b.html" and shown as "a&b.html"; `caption` undoes the doubling.
void PageControl::setCaption(int page, const QString& caption) {
    setTabText(page, QString(caption).replace(QLatin1Char('&'), QLatin1String("&&")));
}

QString PageControl::caption(int page) const {
    return tabText(page).replace(QLatin1String("&&"), QLatin1String("&"));
}

DocumentTable::DocumentTable(QWidget* window, PageControl* tabs)
    : QObject(window), window_(window), tabs_(tabs) {
    // A tag of 0 therefore means "no document", and `document(0)` gives null.
    documents_.emplace_back(); // slot 0 is never used
    // Whatever shows a tab (a click, the keyboard, a closed neighbour) makes its document
    // the active one.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int page) {
        if (page >= 0 && tabs_->isTabVisible(page)) {
            lastActive_ = tagOf(page);
            emit statusChanged();
        }
    });
}

DocumentTable::~DocumentTable() = default;

int DocumentTable::tagOf(int page) const {
    // A widget that is not a document's sheet gives 0.
    return tags_.value(tabs_->widget(page), 0);
}

int DocumentTable::ActiveDocument() const {
    const int page = tabs_->currentIndex();
    // When the current tab is hidden (its document closed), the last active document answers
    // instead.
    return page >= 0 && tabs_->isTabVisible(page) ? tagOf(page) : lastActive_;
}

Document* DocumentTable::document(int index) const {
    // Null for 0, an index out of range, or a slot whose file could not be read.
    return index > 0 && index < int(documents_.size()) ? documents_[size_t(index)].get() : nullptr;
}

Document* DocumentTable::activeDocument() const {
    Document* doc = document(ActiveDocument());
    // A document being read holds part of its text: no command may act on it yet.
    return doc && doc->isOpen() && !doc->isLoading() ? doc : nullptr;
}

void DocumentTable::show(Document& doc) {
    if (doc.tabSheet() && tabs_->indexOf(doc.tabSheet()) >= 0)
        tabs_->setCurrentWidget(doc.tabSheet());
}

DocumentTable::OpenResult DocumentTable::open(const QString& path) {
    QString error;
    const qint64 size = RegularFileSize(path, error);
    if (size < 0) {
        Prompts::current().error(window_, error);
        return OpenResult::Failed;
    }
    // Above 256 MiB the user is asked first, since reading needs about three times the file's size
    // in memory.
    if (size > kAskBeforeReadingAbove) {
        const QString text =
            QStringLiteral("The file \"%1\" is %2 large. Reading it takes a while and about "
                           "three times as much memory.\nOpen it anyway?")
                .arg(QDir::toNativeSeparators(path), QLocale().formattedDataSize(size));
        if (Prompts::current().question(window_, QStringLiteral("Webtrel"), text,
                                        QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return OpenResult::Declined;
    }
    return CreateDocumentTab(DocumentCount() + 1, path, true) ? OpenResult::Opened
                                                              : OpenResult::Failed;
}

Document* DocumentTable::CreateDocumentTab(int index, const QString& name, bool load) {
    // Slots up to `index` are made empty first, so a failed read leaves a null slot.
    if (index >= int(documents_.size()))
        documents_.resize(size_t(index) + 1);
    auto owned = std::make_unique<Document>(index, window_);
    Document& doc = *owned;
    if (load) {
        // Read before the tab is shown, so a file that cannot be read leaves no half-made
        // tab behind; its slot stays used.
        QString error;
        if (!doc.load(name, error)) {
            if (!error.isEmpty())
                Prompts::current().error(window_, error);
            return nullptr;
        }
    }
    // The table owns the document only once it has loaded; on failure `owned` is destroyed
    // together with its sheet.
    documents_[size_t(index)] = std::move(owned);
    doc.tabSheet()->setProperty(kTag, index);
    tags_.insert(doc.tabSheet(), index);
    doc.setCaption(load ? QString::fromStdString(std::string(FileNamePart(name.toStdString())))
                        : name);
    connect(&doc, &Document::captionChanged, this,
            [this, &doc] { tabs_->setCaption(tabs_->indexOf(doc.tabSheet()), doc.caption()); });
    // Only the active document's changes reach the status bar.
    connect(&doc, &Document::statusChanged, this, [this, &doc] {
        if (&doc == activeDocument())
            emit statusChanged();
    });
    connect(&doc, &Document::entered, this, &DocumentTable::statusChanged);
    connect(&doc, &Document::wantsToBeSeen, this, [this, &doc] { show(doc); });
    connect(&doc, &Document::contextMenuWanted, this, &DocumentTable::contextMenuWanted);
    emit documentAdded(doc);

    // The tab starts with no text so the caption passes through `setCaption`, which escapes '&'.
    const int page = tabs_->addTab(doc.tabSheet(), QString());
    tabs_->setCaption(page, doc.caption());
    tabs_->setCurrentIndex(page);
    lastActive_ = index;
    doc.editor()->setFocus();
    emit statusChanged();
    return &doc;
}

Document* DocumentTable::newDocument(const QString& name, std::string_view text,
                                     Encoding encoding) {
    Document* doc = CreateDocumentTab(DocumentCount() + 1, name, false);
    // The name is set though never read or written, so `save` asks before replacing a file of that
    // name.
    doc->setFileName(name);
    doc->setText(text, encoding);
    return doc;
}

void DocumentTable::replaceSelection(const QString& text) {
    if (Document* doc = activeDocument())
        doc->editor()->replaceSelection(text);
}

// Covers a press that keeps the current tab, which raises no `currentChanged`.
void DocumentTable::tabPressed() {
    const int page = tabs_->currentIndex();
    if (page < 0 || !tabs_->isTabVisible(page))
        return;
    lastActive_ = tagOf(page);
    emit statusChanged();
}

void DocumentTable::showNext(int direction) {
    const int count = tabs_->count();
    for (int step = 1, from = std::max(0, tabs_->currentIndex()); step <= count; ++step) {
        // Wraps in both directions: with 4 tabs, from page 0 and direction -1, step 1 gives ((0 -
        // 1) % 4 + 4) % 4 = 3. Hidden tabs are skipped; with no tabs the loop never runs.
        const int page = ((from + direction * step) % count + count) % count;
        if (tabs_->isTabVisible(page)) {
            tabs_->setCurrentIndex(page);
            if (Document* doc = activeDocument())
                doc->editor()->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool DocumentTable::closeShown() {
    const int page = tabs_->currentIndex();
    if (page < 0 || !tabs_->isTabVisible(page))
        return true;
    // The question is about the document whose tab closes: the one shown.
    Document* doc = document(tagOf(page));
    if (doc && !doc->maybeSave(QMessageBox::Yes | QMessageBox::No))
        return false; // the save did not happen: keep the document open
    // Hidden, not removed, so page indices and the sheet-to-number map stay valid.
    tabs_->setTabVisible(page, false);
    const int now = tabs_->currentIndex();
    if (now < 0 || !tabs_->isTabVisible(now))
        if (QWidget* sheet = tabs_->widget(page))
            sheet->hide(); // no visible tab left: show an empty area, not the closed text
    // A closed document's tab never comes back; free its editor and browser.
    if (doc)
        doc->close();
    emit statusChanged();
    return true;
}

bool DocumentTable::maybeSaveAll() {
    for (const auto& doc : documents_)
        if (doc && !doc->maybeSave(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel))
            return false;
    return true;
}

} // namespace webtrel
