// Find, replace all and the compressor on a large page in the real main window.
// Run: QT_QPA_PLATFORM=offscreen commands_bench [megabytes] [find|replace|tail|compress]
//      [needle replacement]   (replace and tail; by default "<td>" by "<td class="k">")
// "tail" replaces 10,000 occurrences at the end of the text only (its cost per
// replacement, compared across sizes, shows whether it depends on the document's size).
#include "core/search/text_search.h"
#include "core/transform/compressor.h"
#include "ui/app/forms.h"
#include "ui/app/main_window.h"
#include "ui/document/document.h"
#include "ui/editor/document_editor.h"
#include "ui/editor/editor_search.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <sys/resource.h>

namespace {

// On Linux `ru_maxrss` is in kilobytes and only ever grows, so this is the highest resident size
// of the process so far, in MB.
double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Realistic Polish HTML with CR LF; a table row every third line.
QByteArray page(qint64 bytes) {
    // Three lines with CR LF; appended whole until the size is reached, so the page can overrun
    // `bytes` by less than one unit, which the reserve already allows for.
    const QByteArray unit = "<p class=\"t\">Zażółć gęślą jaźń &nbsp; tekst</p>\r\n"
                            "<div><!-- note --> <b>pogrubiony</b>\t<i>pochyły</i></div>\r\n"
                            "<tr><td>komórka</td></tr>\r\n";
    QByteArray out;
    out.reserve(bytes + unit.size());
    while (out.size() < bytes)
        out += unit;
    return out;
}

double since(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const qint64 megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 100;
    const QByteArray what = argc > 2 ? QByteArray(argv[2]) : QByteArray("find");
    // Needle and replacement are taken only when both are given; with three arguments the defaults
    // stand.
    const std::string needle = argc > 4 ? argv[3] : "<td>";
    const std::string replacement = argc > 4 ? argv[4] : "<td class=\"k\">";
    QTemporaryDir dir;
    webtrel::CreateForms();
    webtrel::TFormEdytor* window = webtrel::forms().FormEdytor;
    const QString path = dir.filePath("big.html");
    {
        // Scoped so the file is closed and flushed before the window opens it.
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(page(megabytes << 20));
    }
    window->OpenFile(path);
    webtrel::Document* doc = window->documents().activeDocument();
    webtrel::DocumentEditor* editor = doc->editor();
    // The peak just after the open, reported as the "before" figure of the compress run.
    const double filePeak = peakMegabytes();
    QElapsedTimer timer;

    if (what == "find") {
        timer.start();
        // The needle does not occur in the page, so the search has to run through the whole text
        // with case ignored.
        const bool found = webtrel::FindNext(*editor, "ŻÓŁTY KOT", false);
        std::printf("find with no hit, case ignored, %lld MB: %.0f ms (%s)\n", megabytes,
                    since(timer), found ? "found" : "none");
    } else if (what == "replace") {
        timer.start();
        const long long count = webtrel::ReplaceAllForward(*editor, needle, replacement);
        const double ms = since(timer);
        std::printf("replace all of %s by %s, %lld MB: %lld replacements in %.0f ms (%.2f us "
                    "each); peak %.0f MB (%.2fx the file)\n",
                    needle.c_str(), replacement.c_str(), megabytes, count, ms,
                    ms * 1000.0 / double(count), peakMegabytes(),
                    peakMegabytes() / double(megabytes));
    } else if (what == "tail") {
        // Start where 10,000 occurrences are left.
        const std::string_view text = editor->textView();
        // Each search starts one byte before the last hit, so after 10,000 steps `at` is the start
        // of the 10,000th occurrence from the end.
        size_t at = text.size();
        for (int i = 0; i < 10000 && at != std::string_view::npos && at > 0; ++i)
            at = text.rfind(needle, at - 1);
        // The caret goes there so that the forward replace covers only the occurrences from that
        // point to the end.
        editor->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(at));
        timer.start();
        const long long count = webtrel::ReplaceAllForward(*editor, needle, replacement);
        const double ms = since(timer);
        std::printf("replace the last %lld, %lld MB: %.0f ms (%.2f us each)\n", count, megabytes,
                    ms, ms * 1000.0 / double(count));
    } else if (what == "compress") {
        // Copied before the timer starts, so only the compressor's scan is timed.
        const std::string copy(editor->textView());
        timer.start();
        const std::string out = webtrel::CompressHtml(copy);
        const double scanMs = since(timer);
        // The result loaded into a fresh editor: what the command is measured against.
        double loadMs = 0;
        {
            // Scoped so the scratch editor and its text are gone before the command is timed.
            webtrel::DocumentEditor scratch;
            timer.restart();
            scratch.setWholeText(out);
            loadMs = since(timer);
        }
        timer.restart();
        // Compared with scan plus load: a 300 ms scan, a 500 ms load and a 1,000 ms command print
        // 1.25x.
        window->CompressActiveDocument(doc);
        const double commandMs = since(timer);
        std::printf("compress %lld MB: core scan %.0f ms, result loaded into an editor %.0f ms, "
                    "whole command %.0f ms (%.2fx scan + load); peak %.0f MB before, %.0f MB "
                    "after\n",
                    megabytes, scanMs, loadMs, commandMs, commandMs / (scanMs + loadMs), filePeak,
                    peakMegabytes());
    }
    // The forms are destroyed before returning, while the application object still exists.
    webtrel::DestroyForms();
    return 0;
}
