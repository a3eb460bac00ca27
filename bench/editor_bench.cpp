// Opens a large generated page in the real main window and reports: open time against
// read+decode in core, peak memory, and the cost of a keystroke near the start and the
// end of the text. Run: QT_QPA_PLATFORM=offscreen editor_bench [megabytes] [legacy|utf8]
// [start|middle|end]. With WEBTREL_BENCH_ACCESSIBLE set, the keystrokes are measured as a
// listening screen reader sees them: every change and caret move is told.
#include "core/transform/file_codec.h"
#include "ui/app/forms.h"
#include "ui/app/main_window.h"
#include "ui/document/document.h"
#include "ui/editor/document_editor.h"
#include "ui/editor/editor_accessible.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

namespace {

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

QByteArray page(qint64 bytes, bool utf8) {
    const QByteArray unit =
        utf8 ? QByteArray("<p class=\"t\">Zażółć gęślą jaźń &nbsp; tekst</p>\r\n")
             : QByteArray("<p class=\"t\">Za\xBF\xF3\xB3\xE6 g\xEA\xB6l\xB1 "
                          "ja\xBC\xF1 &nbsp; tekst</p>\r\n");
    QByteArray out;
    out.reserve(bytes + unit.size());
    while (out.size() < bytes)
        out += unit;
    return out;
}

double keystrokeMicros(webtrel::DocumentEditor* editor, int line) {
    editor->setCursorPosition(line, 3);
    // The first change after a jump moves the editor's line bookkeeping there and styles
    // up to the caret, once; what is measured is typing on from there. (Not a key event,
    // so that instruction counts of the key handlers leave it out.)
    editor->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 1UL, "x");
    const int count = 200;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(editor, &press);
        QApplication::sendEvent(editor, &release);
    }
    return double(timer.nsecsElapsed()) / 1000.0 / count;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    webtrel::DocumentEditor::installAccessibility(); // as the program does at start
    const qint64 megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 100;
    // One kind of file per run, so that the peak memory is that run's own.
    const bool utf8 = argc > 2 && QByteArray(argv[2]) == "utf8";
    QTemporaryDir dir;
    webtrel::CreateForms();
    webtrel::TFormEdytor* window = webtrel::forms().FormEdytor;

    const QString path = dir.filePath(utf8 ? "big-utf8.html" : "big-legacy.html");
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(page(megabytes << 20, utf8));
    }
    const double before = peakMegabytes();
    QElapsedTimer timer;
    timer.start();
    window->OpenFile(path);
    const double openMs = double(timer.nsecsElapsed()) / 1e6;
    const double openPeak = peakMegabytes();

    timer.restart();
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        const QByteArray bytes = f.readAll();
        const auto decoded =
            webtrel::DecodeFile(std::string_view(bytes.constData(), size_t(bytes.size())));
        std::printf("decoded %zu bytes\n", decoded.text.size());
    }
    const double coreMs = double(timer.nsecsElapsed()) / 1e6;
    std::printf("%s %lld MB: read+decode in core %.0f ms, open in the editor %.0f ms (%.2fx)\n",
                utf8 ? "UTF-8" : "legacy", megabytes, coreMs, openMs, openMs / coreMs);
    std::printf("  peak RSS %.0f MB before the open, %.0f MB after it (%.2fx the file)\n", before,
                openPeak, openPeak / double(megabytes));

    webtrel::DocumentEditor* editor = window->documents().activeDocument()->editor();
    static long told = 0;
    const bool accessible = qEnvironmentVariableIsSet("WEBTREL_BENCH_ACCESSIBLE");
    if (accessible) {
        webtrel::EditorAccessible::setEventSink([](QAccessibleEvent*) { ++told; });
        QAccessible::queryAccessibleInterface(editor);
    }
    const int lines = editor->lines();
    // A third argument measures one place only (for instruction counts under callgrind).
    const QByteArray only = argc > 3 ? QByteArray(argv[3]) : QByteArray();
    const std::pair<const char*, int> places[] = {
        {"start", 1}, {"middle", lines / 2}, {"end", lines - 2}};
    std::printf("  keystroke:");
    for (const auto& [name, line] : places)
        if (only.isEmpty() || only == name)
            std::printf(" %s %.1f us", name, keystrokeMicros(editor, line));
    std::printf("\n");
    if (accessible)
        std::printf("  as a screen reader sees it: %ld events told\n", told);
    editor->setModifiedFlag(false);
    webtrel::DestroyForms();
    return 0;
}
