// The live preview's cost to typing and its delay. Opens a 100 KB page in the real main
// window and reports the time of a keystroke (the change and the status bar it updates)
// with the live preview off and on, then the time from the last keystroke of a burst to
// the new page loaded and run in the browser (its script sets the title).
// Also the time from the command to the first page shown: with WEBTREL_NO_BROWSER_WARMUP=0
// the browser is warmed first as the program warms it after its first paint (for a user
// who previewed in the last run); otherwise the command comes on an idle editor and starts
// the browser. Run under X (xvfb-run) or
// offscreen:
// QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox --disable-gpu" live_preview_window [kilobytes]
// [off|on|first]   (first: that figure only; bench/first_preview.sh runs it cold and warm)
#include "ui/app/forms.h"
#include "ui/app/main_window.h"
#include "ui/document/document.h"
#include "ui/editor/document_editor.h"
#include "ui/preview/browser_host.h"
#include "ui/preview/live_preview.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace webtrel;

namespace {

QByteArray page(qint64 bytes) {
    QByteArray out = "<!DOCTYPE html><html><head><title>start</title></head><body>\r\n";
    while (out.size() < bytes)
        out += "<p class=\"t\">Zażółć gęślą jaźń &nbsp; a paragraph of text</p>\r\n";
    return out + "<script>document.title = 'v' + '';</script></body></html>\r\n";
}

void type(DocumentEditor* editor, char c) {
    const QString text{QLatin1Char(c)};
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, text);
    QApplication::sendEvent(editor, &press);
    QApplication::sendEvent(editor, &release);
}

// Median microseconds of a keystroke and the events it queues (the status bar).
double keystrokeMicros(DocumentEditor* editor) {
    std::vector<double> times;
    for (int i = 0; i < 300; ++i) {
        QElapsedTimer timer;
        timer.start();
        type(editor, 'x');
        QCoreApplication::processEvents();
        times.push_back(double(timer.nsecsElapsed()) / 1000.0);
        if (i % 30 == 29) // pauses, so that refreshes happen among the keys
            QThread::msleep(LivePreview::kPauseMs + 50), QCoreApplication::processEvents();
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const qint64 kilobytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 100;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("page.html"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(page(kilobytes * 1024)) < 0)
        return 1;
    file.close();

    CreateForms();
    TFormEdytor& window = *forms().FormEdytor;
    window.show();
    WarmBrowserAfterFirstPaint(&window);
    window.OpenFile(path);
    // The command comes once the editor is idle: with the browser warmed, or after as long
    // as that takes without warming.
    const bool warming = qgetenv("WEBTREL_NO_BROWSER_WARMUP") == "0";
    QElapsedTimer settle;
    settle.start();
    while (warming ? !BrowserWarm() && settle.elapsed() < 30000 : settle.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (warming)
        std::printf("browser warmed %.0f ms after the window was shown\n",
                    double(settle.nsecsElapsed()) / 1e6);
    Document* doc = window.documents().activeDocument();
    DocumentEditor* editor = doc->editor();
    // Typing inside the script's string: each burst gives the page a new title.
    const int at = int(editor->textView().rfind("';</script>"));
    editor->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, at);

    // "off" or "on" measures that phase only, for instruction counts under callgrind
    // (--toggle-collect='*keystrokeMicros*': 300 keystrokes and the refreshes among them);
    // "first" only the first preview.
    const QByteArray only = argc > 2 ? QByteArray(argv[2]) : QByteArray();
    const double off = only == "on" || only == "first" ? 0 : keystrokeMicros(editor);
    if (only == "off")
        return 0;
    window.action(QStringLiteral("LivePreviewClick"))->trigger();
    const BrowserHost* host = LivePreview::of(*doc)->browser();
    QElapsedTimer wait;
    wait.start();
    while (!host->browser()->property("title").toString().startsWith(QLatin1Char('v')) &&
           wait.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    std::printf("first preview: %.0f ms from the command to the page run (%s)\n",
                double(wait.nsecsElapsed()) / 1e6, warming ? "warm" : "cold");
    if (only == "first")
        return 0;
    const double on = keystrokeMicros(editor);
    std::printf("%lld KB page: keystroke with status %.1f us live preview off, %.1f us on "
                "(median of 300)\n",
                kilobytes, off, on);

    std::vector<double> delays;
    for (int burst = 0; burst < 10; ++burst) {
        QThread::msleep(LivePreview::kPauseMs + 200);
        QCoreApplication::processEvents();
        for (int i = 0; i < 5; ++i)
            type(editor, char('a' + burst)), QCoreApplication::processEvents();
        const QString expected =
            QStringLiteral("v") +
            QString::fromUtf8(editor->textView().substr(at, editor->textView().size()))
                .section(QLatin1Char('\''), 0, 0);
        QElapsedTimer timer;
        timer.start();
        while (host->browser()->property("title").toString() != expected && timer.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        delays.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(delays.begin(), delays.end());
    std::printf("last keystroke to new page loaded: median %.0f ms, worst %.0f ms (pause %d ms, "
                "10 bursts)\n",
                delays[delays.size() / 2], delays.back(), LivePreview::kPauseMs);
    doc->setModified(false);
    return 0;
}
