#pragma once
#include "core/check/page_check.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class QMainWindow;

namespace webtrel {

class CheckPanel;
class CheckRunner;
class CommandRegistry;
class Document;
class DocumentTable;

// Shows report lines in the window's report panel.
using ShowReport = std::function<void(const QStringList& lines)>;

// "Check Page", "Tidy Page" and "Check While Typing": a check runs on the worker and fills
// the panel docked at the window's foot and the editor's margin; a tidy asks first, then
// replaces the text as one step to undo and reports its figures.
class PageChecker : public QObject {
    Q_OBJECT
public:
    // How long typing must pause before the page is checked again, when that is on.
    static constexpr int kPauseMs = 1000;

    PageChecker(DocumentTable& documents, QMainWindow& window, ShowReport report);
    ~PageChecker() override;

    // By the command: the panel is shown, and the keyboard goes to its list when the rows
    // come if it is still in the document's text then. A check made while typing changes the
    // panel and the marks only, and leaves a closed panel closed.
    void checkPage(Document* doc, bool byCommand = false);
    void tidyPage(Document* doc);
    bool checksWhileTyping() const { return whileTyping_; }
    void setChecksWhileTyping(bool on);
    CheckPanel* panel() const { return panel_; }

private:
    void finished(quint64 ticket, const std::shared_ptr<const check::Result>& result);
    void show(Document& doc, std::shared_ptr<const check::Result> result, bool reveal);
    void goTo(int line, int column);
    void watch(Document& doc);

    DocumentTable& documents_;
    QMainWindow& window_;
    ShowReport report_;
    CheckPanel* panel_;
    CheckRunner* runner_;
    quint64 latest_ = 0; // the newest check asked for; older results are dropped
    bool byCommand_ = false;
    QPointer<Document> asked_; // the document of that check
    QPointer<Document> shown_; // the document whose rows the panel shows
    QPointer<Document> typed_; // the document typing paused in
    QTimer pause_;
    bool whileTyping_ = false;
};

// Registers the three commands ("CheckPageClick", "TidyPageClick", "CheckWhileTypingClick").
PageChecker& InstallCheckCommands(CommandRegistry& commands, DocumentTable& documents,
                                  QMainWindow& window, ShowReport report);

} // namespace webtrel
