// The options window and its settings file, the external previews that read its paths, and
// the colour tools that copy as it says.
#include "support/test_support.h"
#include "ui/app/options_dialog.h"
#include "ui/colour/colour_preview.h"
#include "ui/colour/colour_tools.h"
#include "ui/colour/screen_sampler.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <sys/stat.h>

using namespace webtrel;
using webtrel::test::Program;

namespace {

// Pixels as the test paints them; every read is recorded.
class FakeSampler : public ScreenSampler {
public:
    // Installs itself as the screen sampler for as long as it lives, and the destructor installs
    // null so no later test reaches a destroyed object; every test here builds it before the
    // Program, so the colour tools see it from their start.
    FakeSampler() { install(this); }
    ~FakeSampler() override { install(nullptr); }
    // Tests set this to make the screen count as unreadable; noPickerWhereTheScreenCannotBeRead
    // expects the text to appear in the picker's tool tip.
    QString unavailableReason() const override { return reason; }
    // Each read is recorded before the lookup, and the colour is looked up by x alone, so a read
    // at (10,7) returns whatever was painted at x 10; any x that was not painted reads black.
    QColor pixelAt(const QPoint& global) override {
        reads << global;
        return pixels.value(global.x(), Qt::black);
    }
    QString reason;
    // Keyed by x only, because mouse() always puts events at y 7.
    QHash<int, QColor> pixels; // by x
    // In read order; tests compare both the count and the exact points, e.g. {10,7} then {20,7}.
    QList<QPoint> reads;
};

// Reaches the options window through the global forms(); the result of the cast is dereferenced,
// so the tests need Opcje to be a TOpcje.
TOpcje& options() {
    return *qobject_cast<TOpcje*>(forms().Opcje);
}

// Found by object name among the main window's children, so it is the instance the Program built.
ColourTools& tools(const Program& p) {
    return *p.window().findChild<ColourTools*>(QStringLiteral("ColourTools"));
}

// Taken from the window's own static, so the tests and the program read and write the same path;
// after initTestCase it lies in Qt's test-mode folder.
QString settingsFile() {
    return TOpcje::SettingsFile();
}

// The parent folder is made first, because a fresh test-mode location may not exist yet. A failed
// open is recorded as a test failure but returns only from this helper.
void writeSettings(const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(settingsFile()).absolutePath());
    QFile file(settingsFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// "(none)" tells a missing file apart from an empty one, which would give an empty array.
QByteArray readSettings() {
    QFile file(settingsFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

// Events carry a global point of (x, 7) and the matching widget-local point. A press and a move
// report the left button as held; a release reports it as the button but no longer held. sendEvent
// delivers at once, so the effects can be checked on the next line.
void mouse(QWidget* widget, QEvent::Type type, int x) {
    const QPoint global(x, 7);
    QMouseEvent event(type, widget->mapFromGlobal(global), global,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Press on the picker, move over the pixels at these x, release.
void pick(const Program& p, const QList<int>& moves) {
    // ToolButton79 is the colour picker button.
    QToolButton* button = tools(p).ToolButton79;
    mouse(button, QEvent::MouseButtonPress, 0);
    for (int x : moves)
        mouse(button, QEvent::MouseMove, x);
    // The release lands where the last move was, or at 0 when there were no moves.
    mouse(button, QEvent::MouseButtonRelease, moves.isEmpty() ? 0 : moves.last());
}

// Placed on the clipboard before each test, so a test can tell whether anything was copied since.
const QString kUntouched = QStringLiteral("untouched");

} // namespace

class OptionsColourTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The settings file goes to a test folder, never the user's.
        QStandardPaths::setTestModeEnabled(true);
    }

    // Both calls are needed: remove deletes a file, while rmdir deletes a folder left at the path,
    // and only an empty one. The clipboard is then reset to the placeholder.
    void init() {
        QFile::remove(settingsFile());
        QDir().rmdir(settingsFile());
        QGuiApplication::clipboard()->setText(kUntouched);
    }

    // O1 opens the options window. The second tab and the combo box stay hidden, every "..."
    // browse button still has a name for screen readers, and closing with Button5 must not create
    // a settings file.
    void theWindow() {
        Program p;
        p.window().action(QStringLiteral("O1"))->trigger();
        TOpcje& o = options();
        QVERIFY(o.isVisible());
        QCOMPARE(o.windowTitle(), QStringLiteral("Options"));
        QVERIFY(o.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(o.PageControl1->tabText(0), QStringLiteral("Main options"));
        QCOMPARE(o.PageControl1->tabText(1), QStringLiteral("Ustawienia edytora"));
        QVERIFY(!o.PageControl1->isTabVisible(1));
        QVERIFY(o.ComboBox1->isHidden());
        QCOMPARE(o.RadioButton4->text(), QStringLiteral("don't copy to clipboard"));
        for (QPushButton* browse :
             {o.Button1, o.Button2, o.Button3, o.Button4, o.Button6, o.Button7}) {
            QCOMPARE(browse->text(), QStringLiteral("..."));
            QVERIFY(!browse->accessibleName().isEmpty());
        }
        QCOMPARE(o.Edit4->accessibleName(), QStringLiteral("Netscape path:"));
        o.Button5->click();
        QVERIFY(!o.isVisible());
        QCOMPARE(readSettings(), QByteArray("(none)")); // "Close" writes nothing
    }

    // "checked" is the space-joined names of the checked buttons, in the order RadioButton1, 3, 4,
    // or empty when none is. The rows show that rgb=1 checks RadioButton3 even beside hex=1, that
    // all three at 0 check nothing, that a non-numeric nr falls back to start mode 0, and that
    // keys outside [options] are ignored: rgb=1 under [other] leaves RadioButton1 checked.
    void settingsFileToControls_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("checked"); // the checked buttons' names
        QTest::addColumn<int>("startMode");
        QTest::addColumn<QString>("firefox");
        const QString firefox = QStringLiteral("/usr/bin/firefox");
        QTest::newRow("no file") << QByteArray() << "RadioButton1" << 0 << firefox;
        QTest::newRow("only rgb") << QByteArray("[options]\nrgb=1\n") << "RadioButton3" << 0
                                  << firefox;
        QTest::newRow("hex and rgb")
            << QByteArray("[options]\nhex=1\nrgb=1\n") << "RadioButton3" << 0 << firefox;
        QTest::newRow("all three 0")
            << QByteArray("[options]\nhex=0\nrgb=0\nno=0\n") << "" << 0 << firefox;
        QTest::newRow("nr not a number") << QByteArray("[options]\nnr=x\nno=1\nnetscape=/opt/n\n")
                                         << "RadioButton4" << 0 << firefox;
        QTest::newRow("another section")
            << QByteArray("[other]\nrgb=1\n[options]\nnr=2\nfirefox=/opt/ff\n") << "RadioButton1"
            << 2 << "/opt/ff";
    }

    // An empty row writes no file at all, so "no file" checks the defaults.
    void settingsFileToControls() {
        QFETCH(QByteArray, file);
        QFETCH(QString, checked);
        QFETCH(int, startMode);
        QFETCH(QString, firefox);
        if (!file.isEmpty())
            writeSettings(file);
        Program p;
        TOpcje& o = options();
        QStringList on;
        // Walked in the same fixed order as the data rows, so the joined names compare directly.
        for (QRadioButton* radio : {o.RadioButton1, o.RadioButton3, o.RadioButton4})
            if (radio->isChecked())
                on << radio->objectName();
        QCOMPARE(on.join(' '), checked);
        QCOMPARE(o.ComboBox1->currentIndex(), startMode);
        QCOMPARE(o.Edit1->text(), firefox);
        // No row sets these keys, so these are the defaults in every row.
        QCOMPARE(o.Edit2->text(), QStringLiteral("/usr/bin/microsoft-edge"));
        QCOMPARE(o.Edit5->text(), QString());
        QCOMPARE(o.Edit6->text(), QString());
    }

    // A Program that ends with no settings file writes every key, in this order, with the
    // defaults.
    void controlsToFile() {
        { Program p; }
        QCOMPARE(readSettings(), QByteArray("[options]\nhex=1\nrgb=0\nno=0\nnr=0\n"
                                            "firefox=/usr/bin/firefox\n"
                                            "ie=/usr/bin/microsoft-edge\nopera=/usr/bin/opera\n"
                                            "netscape=/usr/bin/seamonkey\nchrome=\nsafari=\n"));

        // Written before the next Program, so it is read at start-up; the comment line and the
        // foreign section must survive that Program's write.
        writeSettings("; mine\n[other]\nkey=value\n");
        {
            Program p;
            options().RadioButton3->click();
            options().Edit5->setText(QStringLiteral("/opt/chrome"));
        }
        const QByteArray written = readSettings();
        QVERIFY(written.startsWith("; mine\n"));
        QVERIFY(written.contains("[other]\nkey=value\n"));
        QVERIFY(written.contains("hex=0\nrgb=1\nno=0\n"));
        QVERIFY(written.contains("chrome=/opt/chrome\n"));
        // A third Program reads back what the second wrote.
        Program again;
        QVERIFY(options().RadioButton3->isChecked());
        QCOMPARE(options().Edit5->text(), QStringLiteral("/opt/chrome"));
    }

    // A file replaced by a newly created one would normally get another inode, so an equal st_ino
    // shows the second run, with nothing changed, did not replace the file.
    void anUnchangedFileIsNotRewritten() {
        { Program p; }
        struct stat before {};
        QCOMPARE(stat(QFile::encodeName(settingsFile()).constData(), &before), 0);
        { Program p; }
        struct stat after {};
        QCOMPARE(stat(QFile::encodeName(settingsFile()).constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
    }

    // What stands at the settings path and is no file of options is left as it is, and
    // said once, with the reason, as the window comes up.
    void aFileThatCannotBeReadIsNeverReplaced_data() {
        // "reason" is only a part of the expected error text, matched with contains.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder") << QStringLiteral("folder") << QStringLiteral("It is a folder");
        QTest::newRow("named pipe") << QStringLiteral("fifo") << QStringLiteral("named pipe");
        QTest::newRow("too large") << QStringLiteral("large") << QStringLiteral("larger than");
    }

    // The large file is 2 << 20, i.e. 2097152, newlines between the sections, with [options] after
    // them; RadioButton1 still being checked shows its rgb=1 was never taken. A named pipe is made
    // with mode 0600.
    void aFileThatCannotBeReadIsNeverReplaced() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString path = settingsFile();
        QDir().mkpath(QFileInfo(path).absolutePath());
        QByteArray large;
        if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path));
        } else if (kind == QLatin1String("fifo")) {
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else {
            // Another program's sections first, then the options, past any sensible size.
            large =
                "[other]\nkey=value\n" + QByteArray(2 << 20, '\n') + "[options]\nhex=0\nrgb=1\n";
            writeSettings(large);
        }
        {
            Program p;
            // Builds the windows that read the settings; the error comes after the first paint, so
            // QTRY_COMPARE below waits for it instead of checking at once.
            forms(); // the windows that read the settings, made after the first paint
            QTRY_COMPARE(p.prompts.errors.size(), 1);
            QVERIFY2(p.prompts.errors[0].contains(path) && p.prompts.errors[0].contains(reason),
                     qPrintable(p.prompts.errors[0]));
            QVERIFY(options().RadioButton1->isChecked()); // the defaults
            // A changed option gives the program's end a reason to write, which it must not do.
            options().RadioButton4->click();
            // Runs the end-of-program path; the error count must stay at 1, so nothing is said
            // twice.
            DestroyForms(); // the program's end writes nothing and asks nothing
            QCOMPARE(p.prompts.errors.size(), 1);
        }
        // The thing at the path is left as it was: a folder stays a folder, a pipe is neither
        // folder nor file, and the large file keeps every byte. It is removed afterwards so the
        // next row starts clean.
        const QFileInfo after(path);
        QCOMPARE(after.isDir(), kind == QLatin1String("folder"));
        QCOMPARE(after.isFile(), kind == QLatin1String("large"));
        if (kind == QLatin1String("large"))
            QCOMPARE(readSettings(), large);
        QVERIFY(kind == QLatin1String("folder") ? QDir().rmdir(path) : QFile::remove(path));
    }

    // The symlink points into a folder that does not exist, so reading finds nothing and writing
    // fails. The message must start with the path line and carry more text after it, the system's
    // reason.
    void aFailedWriteSaysTheSystemsReason() {
        // A link to a folder that is not there: nothing to read, and no way to write.
        QDir().mkpath(QFileInfo(settingsFile()).absolutePath());
        QVERIFY(QFile::link(QStringLiteral("/nonexistent-folder/dorkum.INI"), settingsFile()));
        Program p;
        options().RadioButton4->click();
        DestroyForms();
        QCOMPARE(p.prompts.errors.size(), 1);
        const QString prefix = QStringLiteral("Unable to write to %1\n").arg(settingsFile());
        QVERIFY2(p.prompts.errors[0].startsWith(prefix) &&
                     p.prompts.errors[0].size() > prefix.size(),
                 qPrintable(p.prompts.errors[0]));
        // Removes the link itself, leaving the next test an empty path.
        QVERIFY(QFile::remove(settingsFile()));
    }

    // The browser is a script made executable, so it counts as a program and no question is asked.
    void aBrowsedPathIsUsedByTheNextPreview() {
        Program p;
        const QString browser = p.writeFile("browser", "#!/bin/sh\n");
        QFile::setPermissions(browser, QFile::permissions(browser) | QFile::ExeOwner);
        p.open({p.writeFile("page.html", "<p>x</p>")});
        p.window().action(QStringLiteral("O1"))->trigger();

        // An empty answer list stands for a cancelled file dialog, which must leave the field as
        // it was.
        p.prompts.openAnswers << QStringList(); // cancelled: the field stays
        options().Button1->click();
        QCOMPARE(options().Edit1->text(), QStringLiteral("/usr/bin/firefox"));
        p.prompts.openAnswers << QStringList{browser};
        options().Button1->click();
        QCOMPARE(options().Edit1->text(), browser);
        QVERIFY(options().isVisible());

        // ToolButton48 previews by writing temp.html into the document's folder and starting the
        // chosen browser with that file's URL as the only argument.
        p.window().action(QStringLiteral("ToolButton48"))->trigger();
        const QString preview = QDir(p.folder.path()).filePath(QStringLiteral("temp.html"));
        const QList<QStringList> started{{browser, QUrl::fromLocalFile(preview).toString()}};
        QCOMPARE(p.launcher.startedPrograms, started);
        QVERIFY(p.prompts.questions.isEmpty());
    }

    // Each expected question is a title, then "|", then the text; the title differs per command,
    // and the text names the file each command looks for.
    void aMissingBrowserAsksWhatToDo_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("question");
        const QString text =
            QStringLiteral("|File not found %1\nCheck Options path\nOpen with default browser?");
        QTest::newRow("Firefox") << "ToolButton48"
                                 << "uwaga" + text.arg("Firefox.exe");
        QTest::newRow("Internet Explorer") << "InternetExplorer1"
                                           << "warning" + text.arg("Iexplore.exe");
        QTest::newRow("Opera") << "ToolButton61"
                               << "uwaga" + text.arg("Opera.exe");
        QTest::newRow("Chrome item") << "Chrome1"
                                     << "uwaga" + text.arg("Netscape.exe");
    }

    // A missing path, a folder in place of a program and a plain file all count as no browser.
    // Answering No opens nothing; answering Yes on the second trigger opens the preview with the
    // system's default handler, and no program is started either time.
    void aMissingBrowserAsksWhatToDo() {
        QFETCH(QString, command);
        QFETCH(QString, question);
        Program p;
        p.open({p.writeFile("page.html", "<p>x</p>")});
        // Not there, a folder, a file that is no program: none of them is started.
        for (QLineEdit* path : {options().Edit1, options().Edit2, options().Edit3})
            path->setText(p.folder.path() + QStringLiteral("/missing"));
        options().Edit4->setText(p.writeFile("not-a-program", "x"));
        // Overwrites the missing path set just above, so the second path points at a folder.
        options().Edit2->setText(p.folder.path());

        p.prompts.questionAnswers << QMessageBox::No << QMessageBox::Yes;
        p.window().action(command)->trigger();
        QCOMPARE(p.prompts.questions, QStringList{question});
        QVERIFY(p.launcher.openedUrls.isEmpty());
        p.window().action(command)->trigger();
        const QString preview = QDir(p.folder.path()).filePath(QStringLiteral("temp.html"));
        QCOMPARE(p.launcher.openedUrls, QList<QUrl>{QUrl::fromLocalFile(preview)});
        QVERIFY(p.launcher.startedPrograms.isEmpty());
    }

    // 33023 is 0x0080FF; the swatch shows it as (255,128,0), so red sits in the low byte, green in
    // the next and blue in the third.
    void colourTextsOfTheTools() {
        Program p;
        ColourTools& t = tools(p);
        QCOMPARE(t.CurrentColor, 33023u);
        QCOMPARE(t.Edit1->text(), QString());
        QCOMPARE(t.Edit2->text(), QString());
        QCOMPARE(t.Shape1->grab().toImage().pixelColor(8, 9), QColor(255, 128, 0));
        QCOMPARE(t.Edit2->width(), 53);
        QCOMPARE(t.Edit1->font().pixelSize(), 9);
        QCOMPARE(t.Label1->text(), QStringLiteral(" hex "));
        QCOMPARE(t.Label2->text(), QStringLiteral(" rgb "));
        QCOMPARE(t.Edit2->toolTip(), QStringLiteral("hex color value"));
    }

    // The copy follows the checked option; "no" must leave the placeholder.
    void pickingCopiesAsTheOptionsSay_data() {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("clipboard");
        QTest::newRow("hex") << "RadioButton1"
                             << "#0000FF";
        QTest::newRow("rgb") << "RadioButton3"
                             << "color: rgb(0,0,255);";
        QTest::newRow("no") << "RadioButton4" << kUntouched;
    }

    // A press with no move reads nothing and leaves every text alone. During a drag each move
    // reads the screen and fills both fields: x 10 gives rgb(0,0,0) and #000000, x 20 gives blue.
    // The release reads nothing, since exactly two reads are recorded, and it removes the
    // eyedropper cursor.
    void pickingCopiesAsTheOptionsSay() {
        QFETCH(QString, choice);
        QFETCH(QString, clipboard);
        FakeSampler screen;
        screen.pixels = {{10, QColor(0, 0, 0)}, {20, QColor(0, 0, 255)}};
        Program p;
        options().findChild<QRadioButton*>(choice)->click();
        ColourTools& t = tools(p);

        pick(p, {}); // no move: nothing read, nothing changed
        QVERIFY(screen.reads.isEmpty());
        QCOMPARE(t.Edit1->text(), QString());
        QCOMPARE(QGuiApplication::clipboard()->text(), kUntouched);
        QVERIFY(!QApplication::overrideCursor());

        QToolButton* button = t.ToolButton79;
        mouse(button, QEvent::MouseButtonPress, 0);
        QVERIFY(QApplication::overrideCursor()); // the eyedropper
        QVERIFY(screen.reads.isEmpty());
        mouse(button, QEvent::MouseMove, 10);
        QCOMPARE(t.Edit1->text(), QStringLiteral("color: rgb(0,0,0);"));
        QCOMPARE(t.Edit2->text(), QStringLiteral("#000000"));
        mouse(button, QEvent::MouseMove, 20);
        mouse(button, QEvent::MouseButtonRelease, 20);
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(screen.reads, (QList<QPoint>{{10, 7}, {20, 7}}));
        QCOMPARE(t.Edit1->text(), QStringLiteral("color: rgb(0,0,255);"));
        QCOMPARE(t.Edit2->text(), QStringLiteral("#0000FF"));
        QCOMPARE(t.Shape1->grab().toImage().pixelColor(8, 9), QColor(0, 0, 255));
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);

        // After the release, moves over the button no longer read the screen.
        mouse(button, QEvent::MouseMove, 10); // released: moves read nothing
        QCOMPARE(screen.reads.size(), 2);
    }

    // The option in force when a pick ends decides the copy: RadioButton4 leaves the placeholder,
    // and switching to RadioButton3 before the next pick copies the rgb form.
    void theOptionIsReadAtTheMomentOfTheCopy() {
        FakeSampler screen;
        screen.pixels = {{1, QColor(255, 0, 0)}, {2, QColor(0, 255, 0)}};
        Program p;
        ColourTools& t = tools(p);
        options().RadioButton4->click();
        pick(p, {1});
        QCOMPARE(QGuiApplication::clipboard()->text(), kUntouched);
        options().RadioButton3->click();
        pick(p, {2});
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("color: rgb(0,255,0);"));
        // Typing copies the whole text and leaves the typing alone.
        t.Edit1->clear();
        QTest::keyClicks(t.Edit1, QStringLiteral("ab"));
        QCOMPARE(t.Edit1->text(), QStringLiteral("ab"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("ab"));
    }

    // An invalid QColor stands for a cancelled colour dialog: no text changes and nothing is
    // copied. The dialog writes its own form, "RGB(255,0,0);", which differs from the picker's
    // "color: rgb(...)".
    void theColourDialog() {
        FakeSampler screen;
        screen.pixels = {{1, QColor(255, 0, 0)}};
        Program p;
        ColourTools& t = tools(p);
        options().RadioButton3->click();

        p.prompts.colorAnswers << QColor(); // cancelled
        QTest::mouseClick(t.Shape1, Qt::LeftButton);
        QCOMPARE(t.Edit1->text(), QString());
        QCOMPARE(QGuiApplication::clipboard()->text(), kUntouched);

        p.prompts.colorAnswers << QColor(255, 0, 0);
        QTest::mouseClick(t.Shape1, Qt::RightButton); // any button
        QCOMPARE(t.Edit1->text(), QStringLiteral("RGB(255,0,0);"));
        QCOMPARE(t.Edit2->text(), QStringLiteral("#FF0000"));
        QCOMPARE(t.Shape1->grab().toImage().pixelColor(8, 9), QColor(255, 0, 0));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("RGB(255,0,0);"));

        // The same colour again changes no text, so nothing is copied...
        QGuiApplication::clipboard()->setText(kUntouched);
        p.prompts.colorAnswers << QColor(255, 0, 0);
        QTest::keyClick(t.Shape1, Qt::Key_Space); // the swatch's keyboard path
        QVERIFY(p.prompts.colorAnswers.isEmpty());
        QCOMPARE(QGuiApplication::clipboard()->text(), kUntouched);
        // ...unless the picker wrote its own form there since.
        pick(p, {1});
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("color: rgb(255,0,0);"));
        p.prompts.colorAnswers << QColor(255, 0, 0);
        p.window().findChild<QAction*>(QStringLiteral("Shape1MouseDown"))->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("RGB(255,0,0);"));
    }

    // ToolButton69 shows a frameless, always-on-top window covering the primary screen in the
    // current colour. The loop opens it twice, closing first with a key and then with a click, so
    // it can be shown again after closing.
    void thePreviewCoversTheScreenUntilAKeyOrClick() {
        Program p;
        auto* form = qobject_cast<TForm3*>(forms().Form3);
        QVERIFY(form);
        QVERIFY(!form->isVisible());
        for (int close = 0; close < 2; ++close) {
            p.window().action(QStringLiteral("ToolButton69"))->trigger();
            QVERIFY(form->isVisible());
            QCOMPARE(form->geometry(),
                     QRect(QPoint(0, 0), QGuiApplication::primaryScreen()->size()));
            QVERIFY(form->windowFlags() & Qt::FramelessWindowHint);
            QVERIFY(form->windowFlags() & Qt::WindowStaysOnTopHint);
            QCOMPARE(form->palette().color(QPalette::Window), QColor(255, 128, 0));
            if (close == 0)
                QTest::keyClick(form, Qt::Key_A);
            else
                QTest::mouseClick(form, Qt::LeftButton, {}, QPoint(5, 5));
            QVERIFY(!form->isVisible());
        }
    }

    // Triggering the picker's action starts a keyboard grab and the eyedropper without reading
    // anything. Right moves one pixel from the cursor position and reads there; the Shift+Down
    // press reads once more. No pixels are painted, so the hex field shows black. Escape ends the
    // picking, and later keys read nothing.
    void pickingWithTheKeyboard() {
        FakeSampler screen;
        Program p;
        ColourTools& t = tools(p);
        p.window().action(QStringLiteral("ToolButton79MouseDown"))->trigger();
        QWidget* grabber = QWidget::keyboardGrabber();
        QVERIFY(grabber);
        QVERIFY(QApplication::overrideCursor());
        QVERIFY(screen.reads.isEmpty());
        const QPoint start = QCursor::pos();
        QTest::keyClick(grabber, Qt::Key_Right);
        QTest::keyClick(grabber, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(screen.reads.value(0), start + QPoint(1, 0));
        QCOMPARE(screen.reads.size(), 2);
        QCOMPARE(t.Edit2->text(), QStringLiteral("#000000"));
        QTest::keyClick(grabber, Qt::Key_Escape);
        QVERIFY(!QApplication::overrideCursor());
        QTest::keyClick(grabber, Qt::Key_Right);
        QCOMPARE(screen.reads.size(), 2);
    }

    // With a reason set, the picker is disabled and its tool tip gives the reason; mouse events
    // sent straight to it still read nothing and set no cursor.
    void noPickerWhereTheScreenCannotBeRead() {
        FakeSampler screen;
        screen.reason = QStringLiteral("no screen here");
        Program p;
        QToolButton* button = tools(p).ToolButton79;
        QVERIFY(!button->isEnabled());
        QVERIFY(button->toolTip().contains(screen.reason));
        mouse(button, QEvent::MouseButtonPress, 0);
        mouse(button, QEvent::MouseMove, 1);
        QVERIFY(screen.reads.isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }
};

// The .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(OptionsColourTest)
#include "options_colour_test.moc"
