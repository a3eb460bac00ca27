#pragma once
// For the keystroke benchmarks under X: the main window with a benchmark page open, shown,
// and its editor holding the keyboard.
#include "page_fixture.h"
#include "settle.h"
#include "ui/app/forms.h"
#include "ui/app/main_window.h"
#include "ui/document/document.h"
#include "ui/editor/document_editor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWindow>

#include <memory>

namespace bench {

struct PageWindow {
    std::unique_ptr<QTemporaryDir> dir = std::make_unique<QTemporaryDir>();
    webtrel::TFormEdytor* window = nullptr;
    webtrel::Document* doc = nullptr;
    webtrel::DocumentEditor* editor = nullptr;
};

// The legacy benchmark page of `megabytes`, opened in the program's window; the editor is
// null when it could not be written or opened.
inline PageWindow OpenPageWindow(qint64 megabytes) {
    using namespace webtrel;
    PageWindow w;
    const QString path = w.dir->filePath(QStringLiteral("page.html"));
    {
        const std::string page = LegacyPage(size_t(megabytes) << 20);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(page.data(), qint64(page.size())) < 0)
            return w;
    }
    // Copies are taken after pauses that a slowed-down run would reach while typing; they
    // are measured by recovery_bench. Their timers still start on every change.
    qputenv("WEBTREL_RECOVERY_PAUSE_MS", "3600000");
    CreateForms();
    w.window = forms().FormEdytor;
    w.window->show();
    if (w.window->OpenFile(path) != DocumentTable::OpenResult::Opened)
        return w;
    w.doc = w.window->documents().activeDocument();
    QElapsedTimer wait;
    wait.start();
    while (!w.window->windowHandle()->isExposed() && wait.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    w.window->activateWindow();
    w.editor = w.doc->editor();
    w.editor->setFocus();
    // The caret blinks on a timer that typing restarts; at the slowed-down pace a blink
    // would fall among the keys, which no typist's keystroke causes.
    w.editor->SendScintilla(QsciScintillaBase::SCI_SETCARETPERIOD, 3600UL * 1000);
    // Coloured whole at once: the background colouring works in slices of a few milliseconds,
    // which under callgrind's slowdown are a few lines each, and would take hours to reach the
    // end of a 100 MB page that the keys at the end wait for.
    w.editor->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
    settle();
    return w;
}

} // namespace bench
