// The live preview beside the editor: when it refreshes, where its links resolve, and
// what it leaves on disk. Pages are shown by the real browser module.
#include "support/test_support.h"

#include "ui/preview/browser_host.h"
#include "ui/preview/live_preview.h"
#include "ui/widgets/program_settings.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>

#include <csignal>
#include <unistd.h>

using namespace webtrel;
using webtrel::test::Program;

namespace {

Document* active(const Program& p) {
    return p.window().documents().activeDocument();
}

void toggle(const Program& p) {
    p.window().action("LivePreviewClick")->trigger();
}

// This program's children of that name.
QList<pid_t> childrenNamed(const QByteArray& name) {
    QList<pid_t> found;
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
        bool number = false;
        const pid_t pid = entry.toInt(&number);
        QFile stat("/proc/" + entry + "/stat");
        if (!number || !stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ..."
        const QByteArray line = stat.readAll();
        const qsizetype close = line.lastIndexOf(')');
        const QList<QByteArray> rest = line.mid(close + 2).split(' ');
        if (close > 0 && line.mid(line.indexOf('(') + 1, close - line.indexOf('(') - 1) == name &&
            rest.size() > 1 && rest[1].toInt() == getpid())
            found << pid;
    }
    return found;
}

QString pageTitle(const Document* doc) {
    const BrowserHost* host = LivePreview::of(*doc)->browser();
    return host->browser() ? host->browser()->property("title").toString() : QString();
}

// Every title of its own a page view shows, in order: a new page is told by its title.
// (While a page loads, the view is named by its address, which has a "/".)
class TitleLog : public QObject {
public:
    explicit TitleLog(QWidget* view) { view->installEventFilter(this); }
    QStringList titles;

protected:
    bool eventFilter(QObject* view, QEvent* event) override {
        if (event->type() == QEvent::DynamicPropertyChange &&
            static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == "title")
            if (const QString title = view->property("title").toString(); !title.contains('/'))
                titles << title;
        return false;
    }
};

} // namespace

class LivePreviewTest : public QObject {
    Q_OBJECT

private slots:
    // What a page leaves to the editor: a command's key runs the command; any other key
    // goes to the widgets as typed there (Ctrl+Tab turns the Edit and Preview sheets).
    void keysLeftByAPageReachTheEditor() {
        Program p;
        p.open({p.writeFile("a.html", "<p>a</p>"), p.writeFile("b.html", "<p>b</p>")});
        Document* b = active(p);
        RunKeyFromPage(b->pages()->widget(1), Qt::ControlModifier | Qt::Key_PageUp);
        QVERIFY(active(p) != b);

        QTabWidget sheets;
        auto* edit = new QWidget;
        sheets.addTab(edit, QStringLiteral("Edit"));
        sheets.addTab(new QWidget, QStringLiteral("Preview"));
        auto* inside = new QWidget(edit);
        RunKeyFromPage(inside, Qt::ControlModifier | Qt::Key_Tab);
        QCOMPARE(sheets.currentIndex(), 1);
        RunKeyFromPage(inside, Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Backtab);
        QCOMPARE(sheets.currentIndex(), 0);
    }

    void theEditSheetSplitsAndComesBack() {
        Program p;
        p.open({p.writeFile("a.html", "<p>a</p>"), p.writeFile("b.html", "<p>b</p>")});
        Document* b = active(p);
        b->pages()->setCurrentIndex(1);
        toggle(p);
        const LivePreview* live = LivePreview::of(*b);
        QVERIFY(live);
        QCOMPARE(b->pages()->currentIndex(), 0); // the page beside the text is seen
        QCOMPARE(live->splitter()->widget(0), b->editor());
        QCOMPARE(live->splitter()->widget(1), live->browser());
        QVERIFY(p.window().action("LivePreview1")->isChecked());

        // The check mark is the shown document's.
        p.window().action("PreviousDocumentClick")->trigger();
        QVERIFY(!p.window().action("LivePreviewButton")->isChecked());
        p.window().action("NextDocumentClick")->trigger();
        QVERIFY(p.window().action("LivePreviewButton")->isChecked());

        toggle(p);
        QVERIFY(!LivePreview::of(*b));
        QVERIFY(!p.window().action("LivePreviewButton")->isChecked());
        QVERIFY(!b->pages()->widget(0)->findChild<QSplitter*>());
        QCOMPARE(b->editor()->parentWidget(), b->pages()->widget(0));
        QVERIFY(b->editor()->isVisibleTo(b->pages()->widget(0)));
    }

    // One page at once, then one per pause in typing however many keys come.
    void aBurstOfTypingRefreshesOnce() {
        Program p;
        p.open({p.writeFile("a.html", "<title>0</title>")});
        toggle(p);
        Document* doc = active(p);
        QTRY_COMPARE_WITH_TIMEOUT(pageTitle(doc), QString("0"), 30000);
        TitleLog log(LivePreview::of(*doc)->browser()->browser());
        doc->editor()->setFocus();
        doc->editor()->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 8); // after the "0"
        for (char c : QByteArray("burst")) {
            QTest::keyClick(doc->editor(), c);
            QTest::qWait(LivePreview::kPauseMs / 10);
        }
        QTRY_COMPARE_WITH_TIMEOUT(log.titles, QStringList{"0burst"}, 30000);
        QTest::qWait(2 * LivePreview::kPauseMs);
        QCOMPARE(log.titles, QStringList{"0burst"});
    }

    // Relative links resolve against the document's folder, from memory and, for a page
    // too large for that, from a private file; neither writes beside the document.
    void aRelativePictureResolvesAndNothingIsWrittenBesideTheDocument_data() {
        QTest::addColumn<int>("padding");
        QTest::newRow("in memory") << 0;
        QTest::newRow("too large for memory") << 3 * 1024 * 1024;
    }

    void aRelativePictureResolvesAndNothingIsWrittenBesideTheDocument() {
        QFETCH(int, padding);
        Program p;
        QDir folder(p.folder.path());
        QVERIFY(folder.mkdir("site"));
        QImage picture(7, 5, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(folder.filePath("site/pic.png")));
        const QByteArray page = "<!DOCTYPE html><title>x</title><img src=\"pic.png\" "
                                "onload=\"document.title='loaded ' + this.naturalWidth\">"
                                "<!--" +
                                QByteArray(padding, ' ') + "-->";
        p.open({p.writeFile("site/index.html", page)});
        const QStringList before = QDir(folder.filePath("site")).entryList(QDir::Files);
        toggle(p);
        Document* doc = active(p);
        QTRY_COMPARE_WITH_TIMEOUT(pageTitle(doc), QString("loaded 7"), 30000);
        QCOMPARE(QDir(folder.filePath("site")).entryList(QDir::Files), before);
    }

    // The page runs in a program of its own: when that dies, the text is untouched, the
    // preview says so, and the next page starts the browser again.
    void aCrashedBrowserTakesNothingWithItAndComesBack() {
        Program p;
        p.open({p.writeFile("a.html", "<title>one</title>")});
        toggle(p);
        Document* doc = active(p);
        QTRY_COMPARE_WITH_TIMEOUT(pageTitle(doc), QString("one"), 30000);
        const QList<pid_t> browsers = childrenNamed("webtrel-browser");
        QCOMPARE(browsers.size(), 1);
        QCOMPARE(::kill(browsers.first(), SIGKILL), 0);
        const BrowserHost* host = LivePreview::of(*doc)->browser();
        QTRY_VERIFY(qobject_cast<QLabel*>(host->browser()));
        QVERIFY(qobject_cast<QLabel*>(host->browser())->text().startsWith("The preview stopped"));
        QCOMPARE(doc->editor()->text(), QString("<title>one</title>"));

        doc->editor()->setText("<title>two</title>");
        QTRY_COMPARE_WITH_TIMEOUT(pageTitle(doc), QString("two"), 30000);
        QCOMPARE(childrenNamed("webtrel-browser").size(), 1);
    }

    // Started ahead of pages, the browser shows the first page in the view it makes ready,
    // whether that page comes before or after it is; killed before any page, it is started
    // again by the first one.
    void aWarmedBrowserShowsTheFirstPage_data() {
        QTest::addColumn<QString>("before");
        QTest::newRow("ready") << "ready";
        QTest::newRow("still starting") << "starting";
        QTest::newRow("killed") << "killed";
        QTest::newRow("no preview in the last run") << "unused";
    }

    void aWarmedBrowserShowsTheFirstPage() {
        QFETCH(QString, before);
        for (pid_t pid : childrenNamed("webtrel-browser")) // one left by an earlier test
            ::kill(pid, SIGKILL);
        QTRY_VERIFY(childrenNamed("webtrel-browser").isEmpty());
        Program p;
        p.open({p.writeFile("a.html", "<title>one</title>")});
        p.window().show();
        // Started ahead only for a user who previewed in the last run.
        SetProgramFlag("preview_used", before != "unused");
        WarmBrowserAfterFirstPaint(&p.window());
        if (before == "unused") {
            QTest::qWait(2000); // past the moment the browser would be started ahead
            QVERIFY(childrenNamed("webtrel-browser").isEmpty());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(childrenNamed("webtrel-browser").size(), 1, 10000);
        }
        if (before == "ready" || before == "killed")
            QTRY_VERIFY_WITH_TIMEOUT(BrowserWarm(), 30000);
        if (before == "killed") {
            QCOMPARE(::kill(childrenNamed("webtrel-browser").first(), SIGKILL), 0);
            QTRY_VERIFY(!BrowserWarm());
        }
        toggle(p);
        QTRY_COMPARE_WITH_TIMEOUT(pageTitle(active(p)), QString("one"), 30000);
        QCOMPARE(childrenNamed("webtrel-browser").size(), 1);
        QVERIFY(ProgramFlag("preview_used", false)); // so the next run starts it ahead
    }

    // A page whose script never ends answers nothing; the next refresh replaces it all the
    // same, and the other previews are left showing their pages.
    void aRefreshReplacesAPageThatDoesNotAnswer() {
        Program p;
        p.open({p.writeFile("a.html", "<title>other</title>"),
                p.writeFile("b.html", "<title>one</title>")});
        Document* doc = active(p);
        toggle(p);
        QTRY_COMPARE_WITH_TIMEOUT(pageTitle(doc), QString("one"), 30000);
        p.window().action("PreviousDocumentClick")->trigger();
        Document* other = active(p);
        toggle(p);
        QTRY_COMPARE_WITH_TIMEOUT(pageTitle(other), QString("other"), 30000);

        doc->editor()->setText(
            "<script>document.title = 'looping'; setTimeout(() => { while (true) {} });</script>");
        QTRY_COMPARE_WITH_TIMEOUT(pageTitle(doc), QString("looping"), 30000);
        doc->editor()->setText("<title>fixed</title>");
        QTRY_COMPARE_WITH_TIMEOUT(pageTitle(doc), QString("fixed"), 20000);
        other->editor()->setText("<title>other again</title>");
        QTRY_COMPARE_WITH_TIMEOUT(pageTitle(other), QString("other again"), 20000);
    }

    void aRefreshKeepsTheScrollPosition() {
        Program p;
        const QByteArray page =
            "<body style='height:5000px'><script>var v = 'a';"
            "addEventListener('load', function () { if (v == 'a') scrollTo(0, 600); });"
            "setInterval(function () { document.title = v + Math.round(scrollY); }, 20);"
            "</script>";
        p.open({p.writeFile("a.html", page)});
        toggle(p);
        Document* doc = active(p);
        QTRY_COMPARE_WITH_TIMEOUT(pageTitle(doc), QString("a600"), 30000);
        // The next version no longer scrolls by itself.
        doc->editor()->setText(QString::fromUtf8(page).replace("var v = 'a'", "var v = 'b'"));
        QTRY_COMPARE_WITH_TIMEOUT(pageTitle(doc), QString("b600"), 30000);
    }
};

QTEST_MAIN(LivePreviewTest)
#include "live_preview_test.moc"
