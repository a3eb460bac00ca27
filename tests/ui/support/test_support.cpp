/*
 * Fakes the program's dialogs and launcher for UI tests and builds the program's windows inside a
 * temporary folder. FakePrompts answers each dialog from a queue the test fills, first in first
 * out, and gives an empty, default or No answer once that queue is empty; it also records the
 * questions, errors, messages and save requests it was given. Program installs both fakes before
 * CreateForms and removes them only after DestroyForms, so prompts raised while the forms are
 * built or torn down go to the fakes. open() queues its paths as one answer and triggers the
 * window's "Otworz1" action, which reads them back through openFileNames.
 */
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

namespace webtrel::test {

// Each call consumes one whole queued list. An empty queue gives an empty list, which reads the
// same as a cancelled dialog.
QStringList FakePrompts::openFileNames(QWidget*, const FileDialogRequest&) {
    return openAnswers.isEmpty() ? QStringList() : openAnswers.takeFirst();
}

QString FakePrompts::openFileName(QWidget* parent, const FileDialogRequest& request) {
    // The whole queued entry is consumed even though only its first path is used. value(0) turns
    // an empty entry into an empty string, which also counts as cancel.
    return openFileNames(parent, request).value(0);
}

QString FakePrompts::saveFileName(QWidget*, const FileDialogRequest& request) {
    // The request is recorded before the answer is taken, even for a cancel. Tests can then check
    // the suggested name and folder of a dialog the user dismissed.
    saveRequests << request;
    return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
}

QMessageBox::StandardButton FakePrompts::question(QWidget*, const QString& caption,
                                                  const QString& text,
                                                  QMessageBox::StandardButtons) {
    questions << caption + QLatin1Char('|') + text;
    // The hook runs before the answer is taken from the queue, so it sees the window exactly as it
    // was when the question was asked.
    if (onQuestion)
        onQuestion();
    // With nothing queued every question is answered No.
    return questionAnswers.isEmpty() ? QMessageBox::No : questionAnswers.takeFirst();
}

void FakePrompts::error(QWidget*, const QString& text) {
    errors << text;
}

void FakePrompts::message(QWidget*, const QString& caption, const QString& text,
                          QMessageBox::Icon icon) {
    messages << caption + QLatin1Char('|') + text + QLatin1Char('|') + QString::number(int(icon));
}

QColor FakePrompts::color(QWidget*, const QColor&) {
    return colorAnswers.isEmpty() ? QColor() : colorAnswers.takeFirst();
}

bool FakeLauncher::openUrl(const QUrl& url) {
    openedUrls << url;
    return true;
}

bool FakeLauncher::startProgram(const QString& program, const QStringList& arguments) {
    startedPrograms << (QStringList{program} + arguments);
    // Records the call but reports that no program was started.
    return false;
}

Program::Program() {
    // Settings and other per-user files go to the test folders, never the user's own.
    QStandardPaths::setTestModeEnabled(true);
    Prompts::install(&prompts);
    Launcher::install(&launcher);
    const QString previous = QDir::currentPath();
    // The current directory is switched only while the forms are created. Any relative path they
    // use at start-up therefore resolves inside the temporary folder, and the test's own directory
    // is restored afterwards.
    QDir::setCurrent(folder.path());
    CreateForms();
    QDir::setCurrent(previous);
}

Program::~Program() {
    // The forms go first, while the fakes are still installed to answer anything they ask on the
    // way out.
    DestroyForms();
    Prompts::install(nullptr);
    Launcher::install(nullptr);
}

QString Program::writeFile(const QString& name, const QByteArray& bytes) const {
    const QString path = QDir(folder.path()).filePath(name);
    QFile file(path);
    // If the file cannot be opened nothing is written, but the path is still returned. readFile
    // later gives an empty array for it.
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

QByteArray Program::readFile(const QString& path) const {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Program::open(const QStringList& paths) {
    // All the paths form a single answer, just as a multi-select open dialog would return them.
    prompts.openAnswers << paths;
    window().action(QStringLiteral("Otworz1"))->trigger();
}

} // namespace webtrel::test
