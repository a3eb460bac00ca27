#pragma once
#include "ui/document/workspace.h"

#include <QHash>
#include <QMessageBox>
#include <QObject>
#include <QTabBar>
#include <QTabWidget>

#include <memory>
#include <vector>

namespace webtrel {

// Tab bar that reports a mouse press after the press has switched the page.
class PageTabBar : public QTabBar {
    Q_OBJECT
public:
    using QTabBar::QTabBar;
signals:
    void pressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// The strip of document tabs.
class PageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit PageControl(QWidget* parent = nullptr);
    // Tab captions are file names: shown as they are, an '&' included (not a mnemonic).
    void setCaption(int page, const QString& caption);
    QString caption(int page) const;
signals:
    void tabPressed();
};

// The documents of one run, each in its own slot: slot 0 stays empty and document N lives
// in slot N, numbered in the order they were made, closed ones included (a closed
// document's slot is never used again). The active document is the one whose tab the
// strip shows.
class DocumentTable : public QObject, public Workspace {
    Q_OBJECT
public:
    DocumentTable(QWidget* window, PageControl* tabs);
    ~DocumentTable() override;

    int DocumentCount() const { return int(documents_.size()) - 1; }
    // The slot of the active document; when no tab is left, the last one that was.
    int ActiveDocument() const;
    Document* document(int index) const;

    enum class OpenResult { Opened, Declined, Failed };
    // Opens a file in a new document; a file too large to open without asking may be
    // declined by the user, and a file that could not be read fails (the user was told).
    OpenResult open(const QString& path);
    // Builds document `index` (the next slot) showing `name`; with `load`, reads the file
    // `name` into it. Null when the file could not be read.
    Document* CreateDocumentTab(int index, const QString& name, bool load);

    // Makes the shown tab's document the active one (a press on the tab strip).
    void tabPressed();
    // Shows the next open document's tab in `direction` (+1 or -1), round the end, and
    // gives its editor the focus.
    void showNext(int direction);
    // Closes the shown tab, asking first about a modified document; false when the user
    // kept it open.
    bool closeShown();
    // Asks about every modified document in turn; false when the user cancelled.
    bool maybeSaveAll();

    // Workspace
    Document* activeDocument() const override;
    void replaceSelection(const QString& text) override;
    Document* newDocument(const QString& name, std::string_view text, Encoding encoding) override;
    QString startupFolder() const override { return startupFolder_; }
    QWidget* window() const override { return window_; }

    void setStartupFolder(const QString& folder) { startupFolder_ = folder; }

signals:
    // The active document changed, or its status bar figures did.
    void statusChanged();
    void contextMenuWanted(const QPoint& globalPos);
    // A document was made, just before its tab is shown: those who keep something of every
    // document (recovery copies, the preview's view) take it up here.
    void documentAdded(Document& doc);

private:
    int tagOf(int page) const;
    void show(Document& doc);

    QWidget* window_;
    PageControl* tabs_;
    std::vector<std::unique_ptr<Document>> documents_;
    // Each sheet's slot, as its property says: asked several times a keystroke, which a
    // property read by name makes costly.
    QHash<const QWidget*, int> tags_;
    int lastActive_ = 0;
    QString startupFolder_;
};

} // namespace webtrel
