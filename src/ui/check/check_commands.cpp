/*
 * Ties the Check Page, Tidy Page and Check While Typing commands to a checker that owns the docked
 * result panel and a background runner. Each check request takes the next ticket number, and only
 * a result whose ticket equals the newest one reaches the panel, so results that were overtaken or
 * made stale by a tidy are dropped. Edits in a watched document restart a one-shot pause timer;
 * when it fires, that document is checked if it is still the active one. Choosing a row in the
 * panel moves the caret in the document whose rows the panel shows.
 */
#include "ui/check/check_commands.h"

#include "ui/check/check_panel.h"
#include "ui/check/check_runner.h"
#include "ui/commands/command_registry.h"
#include "ui/document/document.h"
#include "ui/document/document_table.h"
#include "ui/editor/check_marks.h"
#include "ui/editor/document_editor.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/program_settings.h"
#include "ui/widgets/prompts.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QTableView>

namespace webtrel {
namespace {

// The settings key for the while-typing choice: it is read in the constructor and written by
// setChecksWhileTyping.
constexpr std::string_view kWhileTypingKey = "check_while_typing";

// An unsaved document has no file name, so its caption names it in the panel; otherwise only the
// base name, without the folder, is shown.
QString CaptionOf(const Document& doc) {
    return doc.fileName().isEmpty() ? doc.caption() : QFileInfo(doc.fileName()).fileName();
}

} // namespace

// The panel starts hidden; a check by command, or a tidy that gives up, is what shows it.
PageChecker::PageChecker(DocumentTable& documents, QMainWindow& window, ShowReport report)
    : QObject(&window), documents_(documents), window_(window), report_(std::move(report)),
      panel_(new CheckPanel(&window)), runner_(new CheckRunner(this)) {
    window_.addDockWidget(Qt::BottomDockWidgetArea, panel_);
    panel_->hide();
    connect(runner_, &CheckRunner::finished, this, &PageChecker::finished);
    connect(panel_, &CheckPanel::rowChosen, this, &PageChecker::goTo);
    connect(panel_, &CheckPanel::leaveWanted, this, [this] {
        if (shown_ && shown_->isOpen())
            shown_->editor()->setFocus(Qt::OtherFocusReason);
    });
    pause_.setSingleShot(true);
    pause_.setInterval(kPauseMs);
    connect(&pause_, &QTimer::timeout, this, [this] {
        // Only the document in front is checked: the panel shows one document at a time.
        if (typed_ && typed_ == documents_.activeDocument())
            checkPage(typed_);
    });
    connect(&documents_, &DocumentTable::documentAdded, this, &PageChecker::watch);
    whileTyping_ = ProgramFlag(kWhileTypingKey, false);
}

PageChecker::~PageChecker() = default;

void PageChecker::watch(Document& doc) {
    // The pointer turns null if the document is destroyed, so a late signal from its editor is
    // ignored.
    QPointer<Document> which(&doc);
    connect(doc.editor(), &DocumentEditor::textAboutToChange, this, [this, which] {
        // Changes made while a file loads are skipped, so opening a file never schedules a check.
        if (!whileTyping_ || !which || which->isLoading())
            return;
        typed_ = which;
        pause_.start(); // every change restarts the pause
    });
}

void PageChecker::setChecksWhileTyping(bool on) {
    whileTyping_ = on;
    SetProgramFlag(kWhileTypingKey, on);
    if (!on)
        pause_.stop();
}

// Each call overwrites asked_ and byCommand_ and takes a new ticket: if tickets 3 and then 4 are
// asked for, result 3 arrives while latest_ is 4 and is dropped. Only the last request's document
// and mode count.
void PageChecker::checkPage(Document* doc, bool byCommand) {
    if (!doc || !doc->isOpen() || doc->isLoading())
        return;
    asked_ = doc;
    byCommand_ = byCommand;
    if (byCommand)
        panel_->show();
    panel_->showBusy(CaptionOf(*doc));
    // A copy for the worker: the editor's text moves as the user types on.
    runner_->request(++latest_, doc->editor()->textCopy());
}

void PageChecker::finished(quint64 ticket, const std::shared_ptr<const check::Result>& result) {
    if (ticket != latest_ || !asked_ || !asked_->isOpen())
        return; // a newer check is on its way, or the document went
    show(*asked_, result, byCommand_);
    if (byCommand_ && asked_->editor()->hasFocus() && !result->rows.empty())
        panel_->list()->setFocus(Qt::OtherFocusReason);
}

// Keeps marks in one editor only: the previous document's margin is cleared before this one's rows
// are drawn.
void PageChecker::show(Document& doc, std::shared_ptr<const check::Result> result, bool reveal) {
    if (shown_ && shown_ != &doc && shown_->isOpen())
        CheckMarks::of(*shown_->editor()).clear(); // the panel no longer lists them
    shown_ = &doc;
    CheckMarks::of(*doc.editor()).show(result->rows);
    if (reveal)
        panel_->show();
    // The result is moved only here, after the marks have read its rows.
    panel_->showResult(CaptionOf(doc), std::move(result));
}

// When another tab is in front, wantsToBeSeen asks the shown document to come forward before the
// caret moves.
void PageChecker::goTo(int line, int column) {
    if (!shown_ || !shown_->isOpen())
        return;
    if (shown_ != documents_.activeDocument())
        emit shown_->wantsToBeSeen();
    GoToCheckPosition(*shown_->editor(), line, column);
}

// Unlike checkPage, this runs on the GUI thread under a wait cursor: both the tidy and the fresh
// check below are synchronous.
void PageChecker::tidyPage(Document* doc) {
    if (!doc || !doc->isOpen() || doc->isLoading())
        return;
    if (Prompts::current().question(&window_, QStringLiteral("warning"),
                                    QStringLiteral("Do you really want to tidy the page?"),
                                    QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DocumentEditor* e = doc->editor();
    const std::string_view before = e->textView();
    check::Tidied tidied = check::TidyPage(before, doc->format().lineBreak);
    // Taken from the check that Tidy made of the untouched text, as the "before" figure.
    const size_t messagesBefore = tidied.before.rows.size();
    QStringList lines{QStringLiteral("File: %1").arg(doc->fileName())};
    // No text means Tidy refused to repair the page. The page is left as it is, and its rows are
    // shown with the panel revealed so the errors can be read.
    if (!tidied.text) {
        const auto errors =
            std::count_if(tidied.before.rows.begin(), tidied.before.rows.end(),
                          [](const check::Row& r) { return r.kind == check::Kind::Error; });
        // One error gives "an error"; three give "3 errors".
        lines << QStringLiteral("Tidy Page changed nothing: the page has %1 that Tidy cannot "
                                "repair without dropping content (listed in Check Page).")
                     .arg(errors == 1 ? QStringLiteral("an error")
                                      : QStringLiteral("%1 errors").arg(errors));
        show(*doc, std::make_shared<const check::Result>(std::move(tidied.before)), true);
    } else {
        const size_t linesBefore = check::LineCount(before);
        const size_t linesAfter = check::LineCount(*tidied.text);
        // Tidy may give back the same text. Then nothing is replaced, no undo step is made, and
        // the modified flag stays as it was.
        const bool same = *tidied.text == before;
        if (!same) {
            ++latest_; // a check still under way read the old lines
            // One step to undo, as the compressor's.
            e->replaceWholeText(*tidied.text);
            doc->setModified(true);
        }
        // The text now in the editor is checked again, synchronously, so the "after" count
        // describes exactly what the user sees.
        auto after = std::make_shared<const check::Result>(check::CheckPage(e->textView()));
        const size_t messagesAfter = after->rows.size();
        lines << QStringLiteral("Lines before: %1, after: %2").arg(linesBefore).arg(linesAfter)
              << QStringLiteral("Messages before: %1, after: %2 (fixed: %3)")
                     .arg(messagesBefore)
                     .arg(messagesAfter)
                     .arg(messagesBefore > messagesAfter ? messagesBefore - messagesAfter : 0);
        if (same)
            lines << QStringLiteral("The page was tidy already: nothing changed.");
        // The panel is refreshed only if it is open and about this document, and it is not
        // revealed; otherwise the new rows serve only the report's figures.
        if (panel_->isVisible() && (shown_ == doc || asked_ == doc))
            show(*doc, std::move(after), false);
    }
    QApplication::restoreOverrideCursor();
    report_(lines);
}

PageChecker& InstallCheckCommands(CommandRegistry& commands, DocumentTable& documents,
                                  QMainWindow& window, ShowReport report) {
    // The checker's QObject parent is the window, so the window owns it and the returned reference
    // lives as long as the window.
    auto* checker = new PageChecker(documents, window, std::move(report));
    commands.add(QStringLiteral("CheckPageClick"), QStringLiteral("Check Page"),
                 QStringLiteral("Check the page's markup"),
                 LabelIcon(QStringLiteral("✓"), QColor(0x2E, 0x7D, 0x32)), QKeySequence(Qt::Key_F7),
                 [checker](Document* doc) { checker->checkPage(doc, true); });
    commands.add(QStringLiteral("TidyPageClick"), QStringLiteral("Tidy Page"),
                 QStringLiteral("Repair and indent the page"),
                 LabelIcon(QStringLiteral("≡"), QColor(0x2E, 0x7D, 0x32)),
                 QKeySequence(Qt::SHIFT | Qt::Key_F7),
                 [checker](Document* doc) { checker->tidyPage(doc); });
    // When triggered, the toggle reads its own checked state back from the registry and passes it
    // to the checker, which also saves it.
    const QString whileTypingId = QStringLiteral("CheckWhileTypingClick");
    QAction* whileTyping =
        commands.add(whileTypingId, QStringLiteral("Check While Typing"),
                     QStringLiteral("Check the page again when typing pauses"), {}, {},
                     [checker, &commands, whileTypingId](Document*) {
                         checker->setChecksWhileTyping(commands.action(whileTypingId)->isChecked());
                     });
    // setChecked does not emit triggered, so restoring the saved state does not write the setting
    // back.
    whileTyping->setCheckable(true);
    whileTyping->setChecked(checker->checksWhileTyping());
    return *checker;
}

} // namespace webtrel
