#pragma once
#include "ui/app/forms.h"
#include "ui/app/main_window.h"
#include "ui/document/document.h"
#include "ui/editor/document_editor.h"
#include "ui/widgets/launcher.h"
#include "ui/widgets/prompts.h"

#include <QColor>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

namespace webtrel::test {

// Answers every dialog from queues the test fills; records what was asked.
class FakePrompts : public Prompts {
public:
    QList<QStringList> openAnswers;
    QStringList saveAnswers;
    QList<QMessageBox::StandardButton> questionAnswers;
    QList<QColor> colorAnswers;

    QStringList questions;
    QStringList errors;
    QStringList messages;
    QList<FileDialogRequest> saveRequests;
    // Runs as a question is asked, before it is answered (to look at the window then).
    std::function<void()> onQuestion;

    QStringList openFileNames(QWidget*, const FileDialogRequest&) override;
    // The first of the next open answer.
    QString openFileName(QWidget*, const FileDialogRequest& request) override;
    QString saveFileName(QWidget*, const FileDialogRequest& request) override;
    QMessageBox::StandardButton question(QWidget*, const QString& caption, const QString& text,
                                         QMessageBox::StandardButtons) override;
    void error(QWidget*, const QString& text) override;
    // Recorded as "caption|text|icon" in `messages`.
    void message(QWidget*, const QString& caption, const QString& text,
                 QMessageBox::Icon icon) override;
    QColor color(QWidget*, const QColor&) override;
};

// Records the addresses and programs the program asks to start; starts none.
class FakeLauncher : public Launcher {
public:
    QList<QUrl> openedUrls;
    QList<QStringList> startedPrograms;

    bool openUrl(const QUrl& url) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
};

// Creates the program's windows with fake prompts and a temporary start-up folder;
// destroys them again at the end of a test.
class Program {
public:
    Program();
    ~Program();
    TFormEdytor& window() const { return *forms().FormEdytor; }
    FakePrompts prompts;
    FakeLauncher launcher;
    QTemporaryDir folder;

    QString writeFile(const QString& name, const QByteArray& bytes) const;
    QByteArray readFile(const QString& path) const;
    // Opens files through "Open File" with the fake dialog.
    void open(const QStringList& paths);
    DocumentEditor* editor() const {
        Document* doc = window().documents().activeDocument();
        return doc ? doc->editor() : nullptr;
    }
    // A status bar panel as the user sees it: once the event loop has had its turn.
    QString status(int panel) const {
        window().settleStatusBar();
        return window().StatusPanels[panel]->text();
    }
};

} // namespace webtrel::test
