// The cost of a recovery copy on a large document: the part typing waits for (the text
// taken from the editor on the UI thread) and the write on the worker.
// With "recover", the cost of recovering a large copy left by a killed program: the time
// to offer and to read it, the longest the window went without handling events, and the
// program's peak memory.
// Run: QT_QPA_PLATFORM=offscreen recovery_bench [recover] [megabytes]
#include "ui/app/forms.h"
#include "ui/app/main_window.h"
#include "ui/document/document.h"
#include "ui/editor/document_editor.h"
#include "ui/recovery/recovery.h"
#include "ui/recovery/recovery_window.h"
#include "ui/widgets/prompts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <future>
#include <memory>
#include <vector>

#include <sys/resource.h>

namespace {

// Returns once every write and removal queued so far is done.
void waitForWrites(webtrel::RecoverySession& session) {
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> written = done->get_future();
    session.afterWrites([done] { done->set_value(); });
    written.wait();
}

struct SayYes : webtrel::Prompts {
    QMessageBox::StandardButton question(QWidget*, const QString&, const QString&,
                                         QMessageBox::StandardButtons) override {
        return QMessageBox::Yes;
    }
};

int recoverLeftCopy(qint64 megabytes) {
    QStandardPaths::setTestModeEnabled(true);
    const QString root = webtrel::DefaultRecoveryFolder();
    QDir(root).removeRecursively();
    const QString left = QDir(root).filePath(QStringLiteral("left"));
    QDir().mkpath(left);
    {
        const std::string unit = "<p class=\"t\">Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 tekst</p>\r\n";
        std::string piece;
        while (piece.size() < (size_t(1) << 20))
            piece += unit;
        QFile out(QDir(left).filePath(QStringLiteral("1.copy")));
        out.open(QIODevice::WriteOnly);
        const webtrel::RecoveryHeader header{
            "", "big.html", {webtrel::Encoding::Utf8, webtrel::LineBreak::CrLf, false}, {}};
        out.write(QByteArray::fromStdString(
            webtrel::RecoveryHeaderText(header, uint64_t(megabytes) * piece.size())));
        for (qint64 i = 0; i < megabytes; ++i)
            out.write(piece.data(), qint64(piece.size()));
    }
    SayYes prompts;
    webtrel::Prompts::install(&prompts);
    webtrel::TFormEdytor* window = webtrel::CreateForms();
    window->show();
    QCoreApplication::processEvents();

    QElapsedTimer clock;
    clock.start();
    webtrel::RecoveryWindow* offer = webtrel::OfferOrphanedCopies(window->documents(), window);
    const double offerMs = double(clock.nsecsElapsed()) / 1e6;
    if (!offer)
        return 1;
    // The longest time between two turns of the event loop while the copy is read.
    qint64 last = clock.elapsed(), longest = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = std::max(longest, clock.elapsed() - last);
        last = clock.elapsed();
    });
    tick.start(10);
    clock.restart();
    last = 0;
    offer->recoverChosen();
    longest = std::max(longest, clock.elapsed() - last);
    const double recoverMs = double(clock.nsecsElapsed()) / 1e6;
    webtrel::RecoverySession* session = webtrel::RecoverySession::current();
    while (clock.elapsed() < 120000 && !QDir(left).isEmpty(QDir::Files)) {
        waitForWrites(*session);
        QCoreApplication::processEvents();
    }
    const double copiedMs = double(clock.nsecsElapsed()) / 1e6;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%lld MB copy: offered in %.1f ms, recovered in %.1f ms (longest without events "
                "%lld ms), old copy replaced after %.1f ms; peak memory %ld MB\n",
                megabytes, offerMs, recoverMs, longest, copiedMs, usage.ru_maxrss / 1024);
    webtrel::DestroyForms();
    webtrel::Prompts::install(nullptr);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "recover")
        return recoverLeftCopy(argc > 2 ? QByteArray(argv[2]).toLongLong() : 400);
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
    waitForWrites(session);
    QCoreApplication::processEvents();
    waitForWrites(session);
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
        waitForWrites(session);
        write.push_back(double(timer.nsecsElapsed()) / 1e6 - take.back());
    }
    std::sort(take.begin(), take.end());
    std::sort(write.begin(), write.end());
    std::printf("%lld MB document: text taken on the UI thread median %.1f ms (max %.1f), "
                "written on the worker median %.1f ms\n",
                megabytes, take[take.size() / 2], take.back(), write[write.size() / 2]);
    return 0;
}
