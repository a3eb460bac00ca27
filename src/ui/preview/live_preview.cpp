#include "ui/preview/live_preview.h"

#include "ui/commands/command_registry.h"
#include "ui/document/document.h"
#include "ui/document/document_table.h"
#include "ui/editor/document_editor.h"
#include "ui/preview/browser_host.h"
#include "ui/widgets/icons.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLayout>
#include <QSplitter>
#include <QTabWidget>

namespace webtrel {

LivePreview* LivePreview::of(const Document& doc) {
    if (!doc.isOpen())
        return nullptr;
    return doc.findChild<LivePreview*>(QString(), Qt::FindDirectChildrenOnly);
}

void LivePreview::setOn(Document& doc, bool on) {
    if (!doc.isOpen() || on == isOn(doc))
        return;
    if (on)
        new LivePreview(doc);
    else
        of(doc)->turnOff();
}

LivePreview::LivePreview(Document& doc) : QObject(&doc), doc_(doc) {
    DocumentEditor* editor = doc.editor();
    QWidget* sheet = doc.pages()->widget(0);
    const bool hadFocus = editor->hasFocus();

    splitter_ = new QSplitter(Qt::Horizontal, sheet);
    splitter_->setObjectName(QStringLiteral("LivePreviewSplitter"));
    splitter_->setChildrenCollapsible(false);
    delete sheet->layout()->replaceWidget(editor, splitter_);
    splitter_->addWidget(editor);
    browser_ = new BrowserHost(splitter_);
    browser_->setObjectName(QStringLiteral("LivePreview"));
    browser_->setAccessibleName(QStringLiteral("Live preview"));
    splitter_->addWidget(browser_);
    const int half = std::max(1, sheet->width() / 2);
    splitter_->setSizes({half, half});
    // The page is what the user wants to see beside the text.
    doc.pages()->setCurrentIndex(0);
    if (hadFocus)
        editor->setFocus();

    // Every change restarts the pause, so a burst of typing costs one page.
    pause_.setSingleShot(true);
    pause_.setInterval(kPauseMs);
    connect(&pause_, &QTimer::timeout, this, &LivePreview::refresh);
    auto restart = [this] { pause_.start(); };
    connect(editor, &DocumentEditor::textAboutToChange, this, restart);
    connect(editor, &DocumentEditor::changeFinished, this, restart);
    // Saved under another name: links now resolve elsewhere.
    connect(&doc, &Document::captionChanged, this, restart);
    refresh();
}

void LivePreview::turnOff() {
    pause_.stop();
    if (DocumentEditor* editor = doc_.editor(); editor && splitter_) {
        // From the page too: the keyboard goes back to the text, not nowhere.
        const bool hadFocus =
            editor->hasFocus() || (browser_ && browser_->isAncestorOf(QApplication::focusWidget()));
        QWidget* sheet = doc_.pages()->widget(0);
        delete sheet->layout()->replaceWidget(splitter_, editor);
        editor->show();
        if (hadFocus)
            editor->setFocus();
    }
    delete splitter_;
    deleteLater();
    setParent(nullptr); // no longer found as the document's live preview
}

void LivePreview::refresh() {
    const DocumentEditor* editor = doc_.editor();
    if (!editor || !browser_)
        return;
    if (doc_.isLoading()) { // shown once the whole text is there
        pause_.start();
        return;
    }
    // Relative links resolve against the document's folder; a document without a file has
    // none to resolve against.
    QUrl base;
    if (!doc_.fileName().isEmpty())
        base = QUrl::fromLocalFile(QFileInfo(doc_.fileName()).absolutePath() + QLatin1Char('/'));
    browser_->showPage(editor->textCopy(), base);
}

void InstallLivePreviewCommand(CommandRegistry& commands, DocumentTable& documents) {
    const QString id = QStringLiteral("LivePreviewClick");
    QAction* action = commands.add(
        id, QStringLiteral("Live Preview"), QStringLiteral("Live preview beside the editor"),
        LabelIcon(QStringLiteral("Live")), QKeySequence(QStringLiteral("Ctrl+Shift+L")),
        [&commands, id](Document* doc) {
            if (doc)
                LivePreview::setOn(*doc, !LivePreview::isOn(*doc));
            // Triggering toggled the mark; it shows the document's state, whatever that is.
            commands.action(id)->setChecked(doc && LivePreview::isOn(*doc));
        });
    action->setCheckable(true);
    QObject::connect(&documents, &DocumentTable::statusChanged, action, [&documents, action] {
        const Document* doc = documents.activeDocument();
        action->setChecked(doc && LivePreview::isOn(*doc));
    });
}

} // namespace webtrel
