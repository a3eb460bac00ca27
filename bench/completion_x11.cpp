// A keystroke that opens a completion list against a plain one, in the real main window on
// a real X server. Opens a generated page and, near its start and near its end, types after
// a start tag: "x" (plain), "<" (the element list opens) and the "/" of "</" (the list of
// the element to close). Each key is a press and a release and the event loop run until
// idle, so the list's window and the repaint are part of it; closing the list again is not
// counted; nor is a "<" typed first for the "/". Under callgrind (see completion_x11.sh) one dump
// per place and kind, named
// "<place>-<kind>".
// Run: completion_x11 megabytes [keys]
#include "page_window.h"
#include "ui/editor/tag_completion.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

#include <valgrind/callgrind.h>

#include <algorithm>
#include <cstdio>

using namespace webtrel;
using bench::settle;

namespace {

constexpr int kWordKeys = 20;
// Just after the start tag of a line of the page.
constexpr int kColumn = 17;

void type(QWidget* target, char key) {
    const QString text(QChar::fromLatin1(key));
    const int code = key == '<' ? Qt::Key_Less : key == '/' ? Qt::Key_Slash : Qt::Key_X;
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
    settle();
}

bool listShown(DocumentEditor* editor) {
    return editor->SendScintilla(QsciScintillaBase::SCI_AUTOCACTIVE) != 0;
}

void closeList(DocumentEditor* editor) {
    editor->SendScintilla(QsciScintillaBase::SCI_AUTOCCANCEL);
    settle();
}

struct Kind {
    const char* name;
    const char* before; // typed uncounted before each counted key
    char key;
    bool completion = true;
};

// "nolist" and "closenolist" are the keys of "list" and "close" with completion turned off:
// the share of the key itself (a "<" recolours the rest of the screen) beside that of the list.
constexpr Kind kKinds[] = {{"plain", "", 'x'},
                           {"nolist", "", '<', false},
                           {"list", "", '<'},
                           {"closenolist", "<", '/', false},
                           {"close", "<", '/'}};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    DocumentEditor::installAccessibility(); // as the program does at start
    const qint64 megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 1;
    const int keys = argc > 2 ? QByteArray(argv[2]).toInt() : 100;

    bench::PageWindow page = bench::OpenPageWindow(megabytes);
    if (!page.editor)
        return 1;
    Document* doc = page.doc;
    DocumentEditor* editor = page.editor;
    std::printf("%lld MB, %d lines\n", megabytes, editor->lines());

    const int words = std::max(1, keys / kWordKeys);
    const int lines = editor->lines();
    // Each kind on lines of its own, so that every key lands on a line as plain as the others'.
    const std::pair<const char*, int> places[] = {
        {"start", 1}, {"end", lines - 2 - int(std::size(kKinds)) * words}};
    CALLGRIND_START_INSTRUMENTATION;
    for (const auto& [place, first] : places) {
        // Once of each kind first: the list's window is made, and the jump's styling done
        // (the text coloured whole first, as in OpenPageWindow).
        editor->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
        editor->setCursorPosition(first == 1 ? 0 : lines - 2, kColumn);
        for (const Kind& kind : kKinds) {
            TagCompletion::setEnabled(kind.completion);
            for (const char* c = kind.before; *c; ++c)
                type(editor, *c);
            type(editor, kind.key);
            closeList(editor);
        }
        int line = first;
        for (const Kind& kind : kKinds) {
            TagCompletion::setEnabled(kind.completion);
            // The first key after a jump moves the editor's gap and styles up to it: typed
            // before the counting, as in keystroke_x11.
            editor->setCursorPosition(line, kColumn);
            type(editor, 'x');
            CALLGRIND_DUMP_STATS_AT("before");
            int shown = 0;
            QElapsedTimer timer;
            qint64 ns = 0;
            for (int word = 0; word < words; ++word, ++line) {
                editor->setCursorPosition(line, kColumn);
                settle();
                for (int i = 0; i < kWordKeys; ++i) {
                    for (const char* c = kind.before; *c; ++c)
                        type(editor, *c);
                    closeList(editor);
                    timer.start();
                    CALLGRIND_TOGGLE_COLLECT;
                    type(editor, kind.key);
                    CALLGRIND_TOGGLE_COLLECT;
                    ns += timer.nsecsElapsed();
                    shown += listShown(editor);
                    closeList(editor);
                }
            }
            const std::string dump = std::string(place) + "-" + kind.name;
            CALLGRIND_DUMP_STATS_AT(dump.c_str());
            std::printf("  %s: %d keys, %d opened a list, %.2f ms each (with the waits for idle)\n",
                        dump.c_str(), words * kWordKeys, shown,
                        double(ns) / 1e6 / (words * kWordKeys));
        }
    }
    doc->setModified(false);
    DestroyForms();
    return 0;
}
