// The cost of a recovery copy on a large document: the part typing waits for (the text
// taken from the editor on the UI thread) and the write on the worker.
// Run: QT_QPA_PLATFORM=offscreen recovery_bench [megabytes]
#include "ui/workspace/document.h"
#include "ui/workspace/document_editor.h"
#include "ui/workspace/recovery.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const qint64 megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 100;
    const std::string unit = "<p class=\"t\">Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 tekst</p>\r\n";
    std::string text;
    text.reserve(size_t(megabytes << 20) + unit.size());
    while (text.size() < size_t(megabytes << 20))
        text += unit;

    QTemporaryDir root;
    webtrel::RecoverySession session(root.path());
    QWidget window;
    webtrel::Document doc(1, &window);
    doc.setText(text, webtrel::Encoding::Utf8);
    session.watch(doc);
    webtrel::DocumentEditor* editor = doc.editor();

    // The first copy has the worker make its memory ready, then comes back for the text.
    editor->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 1UL, "x");
    QElapsedTimer first;
    first.start();
    session.copyNow(doc);
    const double firstAsk = double(first.nsecsElapsed()) / 1e6;
    session.waitForWrites();
    QCoreApplication::processEvents();
    session.waitForWrites();
    std::printf("first copy: %.1f ms on the UI thread to ask, %.1f ms until written\n", firstAsk,
                double(first.nsecsElapsed()) / 1e6);

    std::vector<double> take, write;
    for (int run = 0; run < 7; ++run) {
        // Typing somewhere in the middle leaves the editor's gap there.
        editor->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, long(text.size() / 2 + run));
        editor->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 1UL, "x");
        QElapsedTimer timer;
        timer.start();
        session.copyNow(doc);
        take.push_back(double(timer.nsecsElapsed()) / 1e6);
        session.waitForWrites();
        write.push_back(double(timer.nsecsElapsed()) / 1e6 - take.back());
    }
    std::sort(take.begin(), take.end());
    std::sort(write.begin(), write.end());
    std::printf("%lld MB document: text taken on the UI thread median %.1f ms (max %.1f), "
                "written on the worker median %.1f ms\n",
                megabytes, take[take.size() / 2], take.back(), write[write.size() / 2]);
    return 0;
}
