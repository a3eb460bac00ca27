// The cost of a keystroke in the real main window, shown on a real X server. Opens a
// generated page and types keys near its start and its end; each key is a press and a
// release followed by the event loop run until idle, so the deferred status bar update,
// the repaint and the flush to the server are part of it. Under callgrind (see
// keystroke_x11.sh) only the typing is counted: one dump per place, named after it.
// Run: keystroke_x11 megabytes [keys] [nostatus]; KEYSTROKE_TRACE=1 first prints what one
// keystroke repaints.
// With "nostatus" the status bar is never refreshed: the difference to a normal run is
// what the status bar costs a keystroke.
#include "page_window.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QThread>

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

    bench::PageWindow page = bench::OpenPageWindow(megabytes);
    if (!page.editor)
        return 1;
    TFormEdytor* window = page.window;
    Document* doc = page.doc;
    DocumentEditor* editor = page.editor;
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
        // in the next dump's call counts.) The text is coloured whole first, as in
        // OpenPageWindow.
        editor->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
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
