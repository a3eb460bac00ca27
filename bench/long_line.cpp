// A page of one long line against the same bytes in ordinary lines, in the real main window
// under X (xvfb-run): the time from opening to the text painted, then the median time of a
// keystroke (with its repaint) and of a page scroll, near the start and near the end.
// With --compress, each file is also compressed in the window (the command as the user runs
// it, without its question), and the time from the command to the result painted is shown.
// Usage: long_line [--compress] <file>...
#include "settle.h"
#include "ui/app/forms.h"
#include "ui/app/main_window.h"
#include "ui/document/document.h"
#include "ui/editor/document_editor.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QThread>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace webtrel;
using bench::settle;

namespace {

// Milliseconds of a key sent to the editor, up to its repaint; what the editor leaves for
// idle time (colouring beyond the view) comes after, untimed.
double press(DocumentEditor* editor, Qt::Key key, const QString& text = {},
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QElapsedTimer timer;
    timer.start();
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(editor, &down);
    QApplication::sendEvent(editor, &up);
    editor->viewport()->repaint();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    settle();
    return ms;
}

// Milliseconds of a click on the first line of the text, up to the repaint.
double click(DocumentEditor* editor, int x) {
    const QPointF at(x, editor->textHeight(0) / 2);
    QElapsedTimer timer;
    timer.start();
    QMouseEvent down(QEvent::MouseButtonPress, at, editor->viewport()->mapToGlobal(at),
                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent up(QEvent::MouseButtonRelease, at, editor->viewport()->mapToGlobal(at),
                   Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(editor->viewport(), &down);
    QApplication::sendEvent(editor->viewport(), &up);
    editor->viewport()->repaint();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    settle();
    return ms;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    qputenv("WEBTREL_RECOVERY_PAUSE_MS", "3600000"); // no copies while measuring
    CreateForms();
    TFormEdytor* window = forms().FormEdytor;
    window->show();
    QElapsedTimer wait;
    wait.start();
    while (!window->windowHandle()->isExposed() && wait.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    settle();

    const bool compress = argc > 1 && QByteArray(argv[1]) == "--compress";
    for (int i = compress ? 2 : 1; i < argc; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (window->OpenFile(QString::fromLocal8Bit(argv[i])) != DocumentTable::OpenResult::Opened)
            return 1;
        DocumentEditor* editor = window->documents().activeDocument()->editor();
        editor->viewport()->repaint();
        const double opened = double(timer.nsecsElapsed()) / 1e6;
        settle();
        const double idle = double(timer.nsecsElapsed()) / 1e6;
        editor->SendScintilla(QsciScintillaBase::SCI_SETCARETPERIOD, 3600UL * 1000);
        if (compress) {
            timer.restart();
            window->CompressActiveDocument(window->documents().activeDocument());
            const double command = double(timer.nsecsElapsed()) / 1e6;
            window->repaint();
            editor->viewport()->repaint();
            std::printf("%s: compressed in %.0f ms, painted %.0f ms after the command\n", argv[i],
                        command, double(timer.nsecsElapsed()) / 1e6);
            std::fflush(stdout);
        }

        std::vector<double> startKeys, endKeys, scrolls, clicks;
        editor->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 10UL);
        for (int k = 0; k < 10; ++k)
            startKeys.push_back(press(editor, Qt::Key_X, QStringLiteral("x")));
        for (int k = 0; k < 10; ++k)
            scrolls.push_back(press(editor, Qt::Key_PageDown));
        for (int k = 0; k < 10; ++k)
            clicks.push_back(click(editor, 100 + 40 * k));
        const double toEnd = press(editor, Qt::Key_End, {}, Qt::ControlModifier);
        for (int k = 0; k < 10; ++k)
            endKeys.push_back(press(editor, Qt::Key_X, QStringLiteral("x")));
        std::printf("%s: %d lines; painted %.0f ms after opening (idle %.0f ms); key near the "
                    "start %.1f ms, page down %.1f ms, click %.1f ms, Ctrl+End %.0f ms, key at the "
                    "end %.1f ms (medians of 10)\n",
                    argv[i], editor->lines(), opened, idle, median(startKeys), median(scrolls),
                    median(clicks), toEnd, median(endKeys));
        std::fflush(stdout);
        window->documents().activeDocument()->setModified(false);
        window->documents().closeShown();
    }
    DestroyForms();
    return 0;
}
