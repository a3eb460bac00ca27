// The cost of a keystroke in the real main window, shown on a real X server. Opens a
// generated page and types keys near its start and its end; each key is a press and a
// release followed by the event loop run until idle, so the deferred status bar update,
// the repaint and the flush to the server are part of it. Under callgrind (see
// keystroke_x11.sh) only the typing is counted: one dump per place, named after it.
// Run: keystroke_x11 megabytes [keys] [nostatus]; KEYSTROKE_TRACE=1 first prints what one
// keystroke repaints.
// With "nostatus" the status bar is never refreshed: the difference to a normal run is
// what the status bar costs a keystroke.
#include "page_fixture.h"
#include "settle.h"
#include "ui/app/forms.h"
#include "ui/app/main_window.h"
#include "ui/document/document.h"
#include "ui/editor/document_editor.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <QThread>
#include <QWindow>

#include <valgrind/callgrind.h>

#include <algorithm>
#include <cstdio>

using namespace webtrel;
using bench::settle;

namespace {

constexpr int kWordKeys = 20;

// Prints what one keystroke repaints and which deferred events it causes.
class PaintTrace : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override {
        const char* what = event->type() == QEvent::Paint           ? "paint"
                           : event->type() == QEvent::LayoutRequest ? "layout"
                           : event->type() == QEvent::UpdateRequest ? "update"
                           : event->type() == QEvent::MetaCall      ? "queued call"
                           : event->type() == QEvent::Timer         ? "timer"
                                                                    : nullptr;
        if (!what)
            return false;
        std::printf("  %s %s %s", what, object->metaObject()->className(),
                    qPrintable(object->objectName()));
        if (event->type() == QEvent::Paint) {
            const QRect r = static_cast<QPaintEvent*>(event)->rect();
            std::printf(" %d,%d %dx%d", r.x(), r.y(), r.width(), r.height());
        }
        std::printf("\n");
        return false;
    }
};

void type(QWidget* target) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
    settle();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    DocumentEditor::installAccessibility(); // as the program does at start
    const qint64 megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 1;
    const int keys = argc > 2 ? QByteArray(argv[2]).toInt() : 200;
    const bool noStatus = argc > 3 && QByteArray(argv[3]) == "nostatus";

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.html"));
    {
        const std::string page = bench::LegacyPage(size_t(megabytes) << 20);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(page.data(), qint64(page.size())) < 0)
            return 1;
    }
    // Copies are taken after pauses that a slowed-down run would reach while typing; they
    // are measured by recovery_bench. Their timers still start on every change.
    qputenv("WEBTREL_RECOVERY_PAUSE_MS", "3600000");
    CreateForms();
    TFormEdytor* window = forms().FormEdytor;
    window->show();
    if (window->OpenFile(path) != DocumentTable::OpenResult::Opened)
        return 1;
    Document* doc = window->documents().activeDocument();
    DocumentEditor* editor = doc->editor();
    QElapsedTimer wait;
    wait.start();
    while (!window->windowHandle()->isExposed() && wait.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    window->activateWindow();
    editor->setFocus();
    // The caret blinks on a timer that typing restarts; at the slowed-down pace a blink
    // would fall among the keys, which no typist's keystroke causes.
    editor->SendScintilla(QsciScintillaBase::SCI_SETCARETPERIOD, 3600UL * 1000);
    settle();
    if (noStatus)
        QObject::disconnect(&window->documents(), &DocumentTable::statusChanged, window, nullptr);
    std::printf("%lld MB, %d lines, editor %s the focus\n", megabytes, editor->lines(),
                editor->hasFocus() ? "has" : "lacks");

    if (qEnvironmentVariableIsSet("KEYSTROKE_TRACE")) {
        editor->setCursorPosition(1, 3);
        type(editor);
        PaintTrace trace;
        app.installEventFilter(&trace);
        type(editor);
        app.removeEventFilter(&trace);
    }

    // A word of kWordKeys letters on each of a run of lines. The editor measures a run of
    // text in one style whole whenever its line changes, so hundreds of keys on one line
    // would measure the length of that run rather than a keystroke.
    const int words = std::max(1, keys / kWordKeys);
    const int lines = editor->lines();
    const std::pair<const char*, int> places[] = {{"start", 1}, {"end", lines - 2 - words}};
    CALLGRIND_START_INSTRUMENTATION;
    for (const auto& [name, first] : places) {
        // The first key after a jump moves the editor's gap there (across the whole text,
        // at the end of a large one) and styles up to it, once; what is measured is typing
        // on from there.
        // (Counted, and dumped apart: calls made while nothing is counted would show up
        // in the next dump's call counts.)
        CALLGRIND_TOGGLE_COLLECT;
        for (int word = 0; word < words; ++word) {
            editor->setCursorPosition(first + word, 3);
            type(editor);
        }
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS_AT("before");
        double ms = 0;
        for (int word = 0; word < words; ++word) {
            editor->setCursorPosition(first + word, 4);
            settle();
            QElapsedTimer timer;
            timer.start();
            CALLGRIND_TOGGLE_COLLECT;
            for (int i = 0; i < kWordKeys; ++i)
                type(editor);
            CALLGRIND_TOGGLE_COLLECT;
            ms += double(timer.nsecsElapsed()) / 1e6;
        }
        CALLGRIND_DUMP_STATS_AT(name);
        std::printf("  %s: %d keys, %.1f ms each (with the waits for idle)\n", name,
                    words * kWordKeys, ms / (words * kWordKeys));
    }
    std::printf("  status: %s | %s | %s | %s\n", qPrintable(window->StatusPanels[0]->text()),
                qPrintable(window->StatusPanels[1]->text()),
                qPrintable(window->StatusPanels[2]->text()),
                qPrintable(window->StatusPanels[3]->text()));
    doc->setModified(false);
    DestroyForms();
    return 0;
}
