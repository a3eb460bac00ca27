// A large page as a user meets it in the real main window: open it, type a key at once,
// Ctrl+End, then 200 keys there. Reports each step's wall time, the peak memory after the
// open and after the first edit, and a plain read() of the same file into fresh memory in
// the same run. Under callgrind (--collect-atstart=no) each step is collected alone and
// dumped under its own name, so its instructions can be read from the dumps
// (bench/big_file_bench.sh does both).
// Run: big_file_bench [megabytes] [ascii|utf8|legacy]
#include "page_fixture.h"
#include "ui/app/forms.h"
#include "ui/app/main_window.h"
#include "ui/document/document.h"
#include "ui/editor/document_editor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <valgrind/callgrind.h>
#include <vector>

namespace {

using Sci = QsciScintillaBase;

// The page's line as the kind of file asks: plain ASCII, UTF-8, or Windows-1250 bytes.
std::string lineOf(const QByteArray& kind) {
    if (kind == "utf8")
        return webtrel::Cp1250ToUtf8(bench::kLegacyLine);
    std::string line(bench::kLegacyLine);
    if (kind == "ascii")
        for (char& c : line)
            if (static_cast<unsigned char>(c) >= 0x80)
                c = 'z';
    return line;
}

// Written in blocks, so that making the file leaves no whole copy in this process; whole
// lines only, so that Ctrl+End lands on an empty last line.
bool writeFixture(const QString& path, const std::string& line, size_t size) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return false;
    std::string block;
    for (size_t i = 0; i < (size_t(1) << 20) / line.size(); ++i)
        block += line;
    size_t written = 0;
    bool ok = true;
    while (ok && written + line.size() <= size) {
        const size_t n = std::min(block.size(), (size - written) / line.size() * line.size());
        ok = ::write(fd, block.data(), n) == ssize_t(n);
        written += n;
    }
    return ::close(fd) == 0 && ok;
}

// The yardstick: the file read with one plain read() loop into memory fresh from the
// system, as any program must at least do. With `huge`, the memory asks for huge pages.
double plainReadMs(const QString& path, bool huge) {
    QElapsedTimer timer;
    timer.start();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    const off_t size = ::lseek(fd, 0, SEEK_END);
    ::lseek(fd, 0, SEEK_SET);
    char* buffer = nullptr;
    size_t mapped = 0;
    if (huge) {
        mapped = size_t(size) + (2 << 20);
        void* p =
            ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ::madvise(p, mapped, MADV_HUGEPAGE);
        buffer = static_cast<char*>(p);
    } else {
        buffer = static_cast<char*>(std::malloc(size_t(size)));
    }
    off_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, buffer + done, size_t(size - done));
        if (n <= 0)
            break;
        done += n;
    }
    ::close(fd);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (huge)
        ::munmap(buffer, mapped);
    else
        std::free(buffer);
    return ms;
}

long statusKb(const char* field) {
    FILE* f = std::fopen("/proc/self/status", "r");
    char line[256];
    long kb = -1;
    const size_t n = std::strlen(field);
    while (f && std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, n) == 0)
            kb = std::atol(line + n);
    if (f)
        std::fclose(f);
    return kb;
}

double peakMb() {
    return double(statusKb("VmHWM:")) / 1024.0;
}

// Starts the peak over from the memory in use now.
void resetPeak() {
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

bool underValgrind() {
    return RUNNING_ON_VALGRIND != 0;
}

// One measured step: wall time, and under callgrind its instructions alone in a dump
// named after it.
class Step {
public:
    explicit Step(const char* name) : name_(name) {
        CALLGRIND_TOGGLE_COLLECT;
        timer_.start();
    }
    double end() {
        const double ms = double(timer_.nsecsElapsed()) / 1e6;
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS_AT(name_);
        return ms;
    }

private:
    const char* name_;
    QElapsedTimer timer_;
};

void key(QWidget* editor, int code, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
    QKeyEvent release(QEvent::KeyRelease, code, modifiers, text);
    QApplication::sendEvent(editor, &press);
    QApplication::sendEvent(editor, &release);
}

// Lays out and paints what is pending, as the event loop would before anything else; no
// timers run, so the editor's background colouring does not take a turn here.
void paint(webtrel::DocumentEditor* editor) {
    QCoreApplication::sendPostedEvents();
    editor->viewport()->repaint();
}

long send(webtrel::DocumentEditor* editor, unsigned int message, unsigned long w = 0) {
    return editor->SendScintilla(message, w);
}

// Whether the styles of a line near the end equal those of the same line near the start
// (every line of the page is the same).
bool endColouredLikeStart(webtrel::DocumentEditor* editor) {
    const long lines = send(editor, Sci::SCI_GETLINECOUNT);
    const long a = send(editor, Sci::SCI_POSITIONFROMLINE, 10);
    const long b = send(editor, Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(lines - 3));
    const long length = send(editor, Sci::SCI_POSITIONFROMLINE, 11) - a;
    for (long i = 0; i < length; ++i)
        if (send(editor, Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(a + i)) !=
            send(editor, Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(b + i)))
            return false;
    return true;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double maximum(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const qint64 megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 100;
    const QByteArray kind = argc > 2 ? QByteArray(argv[2]) : QByteArray("ascii");
    const auto size = size_t(megabytes) << 20;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big-%1.html").arg(QString(kind)));
    if (!writeFixture(path, lineOf(kind), size)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    // The file is in the page cache now; best of three, as the open gets no second try.
    std::vector<double> plain;
    for (int i = 0; i < 3; ++i)
        plain.push_back(plainReadMs(path, false));
    const double plainMs = *std::min_element(plain.begin(), plain.end());
    const double plainHugeMs = plainReadMs(path, true);

    webtrel::DocumentEditor::installAccessibility(); // as the program does at start
    webtrel::CreateForms();
    webtrel::TFormEdytor* window = webtrel::forms().FormEdytor;
    window->show();
    for (int i = 0; i < 200 && !(window->windowHandle() && window->windowHandle()->isExposed());
         ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ::usleep(5000);
    }
    QCoreApplication::processEvents();
    const double before = double(statusKb("VmRSS:")) / 1024.0;
    resetPeak();

    QElapsedTimer timer;
    Step open("open");
    timer.start();
    window->OpenFile(path);
    const double loadMs = double(timer.nsecsElapsed()) / 1e6;
    paint(window->documents().activeDocument()->editor());
    const double openMs = open.end();
    const double openPeak = peakMb();
    webtrel::DocumentEditor* editor = window->documents().activeDocument()->editor();

    Step first("first-key");
    key(editor, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    const double firstMs = first.end();
    Step firstPaint("first-key-paint");
    paint(editor);
    const double firstPaintMs = firstPaint.end();
    const double editPeak = peakMb();

    // A save with the last edit near the start, where reading the text whole would move all
    // of it in memory first.
    Step save("save");
    if (!window->documents().activeDocument()->save())
        return 1;
    const double saveMs = save.end();

    Step end("ctrl-end");
    key(editor, Qt::Key_End, Qt::ControlModifier, QString());
    paint(editor);
    const double endMs = end.end();
    const long lines = send(editor, Sci::SCI_GETLINECOUNT);
    const long lastShown =
        send(editor, Sci::SCI_GETFIRSTVISIBLELINE) + send(editor, Sci::SCI_LINESONSCREEN);
    const long styledAtEnd = send(editor, Sci::SCI_GETENDSTYLED);

    // The colouring catches up in the background from the start to the end of the text; a key
    // is typed (and painted) after every tenth of its turns, as by a user typing meanwhile.
    std::vector<double> catchUpTurns, keysMeanwhile;
    QElapsedTimer catchUp;
    catchUp.start();
    while (!underValgrind() &&
           send(editor, Sci::SCI_GETENDSTYLED) < send(editor, Sci::SCI_GETLENGTH) &&
           catchUp.elapsed() < 120000) {
        timer.restart();
        QCoreApplication::processEvents();
        catchUpTurns.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (catchUpTurns.size() % 10 == 0) {
            timer.restart();
            key(editor, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
            paint(editor);
            keysMeanwhile.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    }
    const double catchUpMs = double(catchUp.nsecsElapsed()) / 1e6;

    // Typing at the end once the text is coloured: each key and the paint after it.
    std::vector<double> keys, paints;
    for (int i = 0; i < 200; ++i) {
        Step k("keys");
        key(editor, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        keys.push_back(k.end());
        Step p("keys-paint");
        paint(editor);
        paints.push_back(p.end());
    }
    // An edit at the start has the text coloured again up to the end of the view (what lies
    // beyond is coloured when shown): the colouring's turns in the event loop until it gets
    // there (a key typed meanwhile waits at most one).
    send(editor, Sci::SCI_GOTOPOS, 0);
    key(editor, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    paint(editor);
    std::vector<double> turns;
    QElapsedTimer colouring;
    colouring.start();
    const long viewEnd =
        send(editor, Sci::SCI_GETLINEENDPOSITION,
             static_cast<unsigned long>(send(editor, Sci::SCI_GETFIRSTVISIBLELINE) +
                                        send(editor, Sci::SCI_LINESONSCREEN)));
    while (!underValgrind() && send(editor, Sci::SCI_GETENDSTYLED) < viewEnd &&
           colouring.elapsed() < 120000) {
        timer.restart();
        QCoreApplication::processEvents();
        turns.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    const double colouringMs = double(colouring.nsecsElapsed()) / 1e6;
    const double finalPeak = peakMb();

    std::printf("%s %lld MB (%s): plain read into fresh memory %.0f ms (with huge pages %.0f "
                "ms), RSS %.0f MB before the open\n",
                kind.constData(), megabytes, qPrintable(QGuiApplication::platformName()), plainMs,
                plainHugeMs, before);
    std::printf("  open %.0f ms (%.2fx the plain read), painted after %.0f ms, peak RSS %.0f MB "
                "(%.2fx the file)\n",
                loadMs, loadMs / plainMs, openMs, openPeak, openPeak / double(megabytes));
    std::printf("  first key %.3f ms, its paint %.2f ms, peak RSS after it %.0f MB (%.2fx the "
                "file)\n",
                firstMs, firstPaintMs, editPeak, editPeak / double(megabytes));
    std::printf("  save after that key %.0f ms\n", saveMs);
    std::printf("  Ctrl+End and its paint %.1f ms (lines %ld..%ld shown of %ld, styled to %ld)\n",
                endMs, lastShown - send(editor, Sci::SCI_LINESONSCREEN), lastShown, lines,
                styledAtEnd);
    std::printf("  200 keys at the end: first %.3f ms, median %.3f ms, max of the rest %.3f ms; "
                "paint median %.2f ms, max %.2f ms\n",
                keys.front(), median(keys),
                maximum(std::vector<double>(keys.begin() + 1, keys.end())), median(paints),
                maximum(paints));
    std::printf("  first key against the median later one: %.2fx; peak RSS at the end %.0f MB\n",
                firstMs / median(keys), finalPeak);
    if (!underValgrind())
        std::printf(
            "  after Ctrl+End coloured to the end in %.1f s, %zu turns (median %.1f ms, "
            "max %.1f ms); %zu keys typed meanwhile, each with its paint: first %.2f ms, "
            "median %.2f ms, max of the rest %.2f ms\n",
            catchUpMs / 1000.0, catchUpTurns.size(), median(catchUpTurns), maximum(catchUpTurns),
            keysMeanwhile.size(), keysMeanwhile.empty() ? 0.0 : keysMeanwhile.front(),
            median(keysMeanwhile),
            keysMeanwhile.size() < 2
                ? 0.0
                : maximum(std::vector<double>(keysMeanwhile.begin() + 1, keysMeanwhile.end())));
    if (!underValgrind())
        std::printf("  after a key at the start, coloured to the end of the view again in %.1f s, "
                    "%zu turns "
                    "(median %.1f ms, max %.1f ms); end coloured like the start: %s\n",
                    colouringMs / 1000.0, turns.size(), median(turns), maximum(turns),
                    endColouredLikeStart(editor) ? "yes" : "NO");
    editor->setModifiedFlag(false);
    webtrel::DestroyForms();
    return 0;
}
