// Files that are not what they seem, saves that fail, and previews in shared folders:
// nothing hangs, nothing is written where it must not be, and the user learns why.
#include "support/test_support.h"

#include "core/transform/file_codec.h"
#include "core/transform/letter_converter.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace webtrel;
using webtrel::test::Program;

// Each slot builds its own Program, so the fake prompts, launcher and folder start empty every
// time. The rows and questions each test queues are consumed in order.
class FileSafetyTest : public QObject {
    Q_OBJECT

private slots:
    // Each row names something that is not a regular file. The fifo row is created by the test
    // itself, and the missing row does not exist at all.
    void onlyRegularFilesAreOpened_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("reason");
        QTest::newRow("named pipe") << "fifo"
                                    << "named pipe";
        QTest::newRow("device") << "/dev/zero"
                                << "device";
        QTest::newRow("endless device") << "/dev/urandom"
                                        << "device";
        QTest::newRow("folder") << "."
                                << "folder";
        QTest::newRow("missing") << "missing.html"
                                 << "No such file";
    }

    void onlyRegularFilesAreOpened() {
        QFETCH(QString, path);
        QFETCH(QString, reason);
        Program p;
        // Absolute paths such as /dev/zero come back unchanged, while the other rows are resolved
        // inside the test folder.
        const QString full = QDir(p.folder.path()).absoluteFilePath(path);
        // A pipe with no writer on the other end would make a plain open for reading wait, so this
        // row finishing at all shows the pipe is turned away. The endless device row covers the
        // opposite case, a read that never reaches an end.
        if (path == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(full).constData(), 0600), 0);
        // "after.html" is a perfectly good file placed after the bad one. It still must not be
        // opened, which the tab count of zero below confirms.
        p.open({full, p.writeFile("after.html", "x")});
        // There must be exactly one error. It has to carry both the native form of the full path
        // and the row's reason.
        QCOMPARE(p.prompts.errors.size(), 1);
        QVERIFY2(p.prompts.errors[0].contains(QDir::toNativeSeparators(full)) &&
                     p.prompts.errors[0].contains(reason),
                 qPrintable(p.prompts.errors[0]));
        QCOMPARE(p.window().PageControl1->count(), 0); // the files after it are not opened
    }

    // Sizing the file up with resize leaves it sparse, so the test writes no data.
    void aVeryLargeFileIsOpenedOnlyWhenTheUserAgrees() {
        Program p;
        const QString big = p.writeFile("big.html", "");
        QFile file(big);
        QVERIFY(file.resize(qint64(300) << 20)); // sparse: costs no disk
        const QString small = p.writeFile("small.html", "s");
        p.open({big, small});
        // 300 << 20 is 314,572,800 bytes. The single question must name the file and give its size
        // as 300, that is in units of 2^20 bytes.
        QCOMPARE(p.prompts.questions.size(), 1);
        QVERIFY2(p.prompts.questions[0].contains("big.html") &&
                     p.prompts.questions[0].contains("300"),
                 qPrintable(p.prompts.questions[0]));
        QVERIFY(p.prompts.errors.isEmpty());
        // Declined: not opened, but the next file is.
        QCOMPARE(p.window().PageControl1->count(), 1);
        QCOMPARE(p.window().PageControl1->tabText(0), QStringLiteral("small.html"));
    }

    // The 20,000 "x" characters go in at the caret, before "old bytes", which gives 20,009 bytes
    // of text. That is well past the 4,096-byte limit set below.
    void aFailedSaveNamesTheSystemsReason() {
        Program p;
        const QString path = p.writeFile("a.html", "old bytes");
        p.open({path});
        p.editor()->replaceSelection(QString(20000, 'x'));
        // A file size limit makes the write come up short, as a full disk does.
        std::signal(SIGXFSZ, SIG_IGN);
        // The current limits are saved first so they can be put back right after the save.
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit small = old;
        // Only the soft limit is lowered, so the test process is still allowed to raise it back
        // afterwards.
        small.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &small);
        p.window().action("Zapisz1")->trigger();
        // The limit is restored before any checks run, so later writes in this process are not cut
        // off at 4,096 bytes.
        setrlimit(RLIMIT_FSIZE, &old);
        QCOMPARE(p.prompts.errors.size(), 1);
        // The message must have exactly this form: the native path in quotes, followed by the
        // system's own text for EFBIG.
        QCOMPARE(p.prompts.errors[0],
                 QStringLiteral("Cannot create file \"%1\". %2")
                     .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(strerror(EFBIG))));
        // A failed save must not leave the file truncated or half written. The old bytes have to
        // be there in full.
        QCOMPARE(p.readFile(path), QByteArray("old bytes"));
        QCOMPARE(p.status(3), QStringLiteral("Not Saved"));
    }

    // This test uses a real Prompts rather than the fake one, so a real QFileDialog opens. Chained
    // single-shot timers drive it while saveFileName runs its modal loop.
    void saveAsAsksBeforeReplacingAFile() {
        Program p;
        const QString existing = p.writeFile("exists.html", "keep");
        Prompts real;
        FileDialogRequest request;
        request.directory = p.folder.path();
        request.fileName = "exists.html";
        QStringList asked;
        // Accept the dialog on the existing name, say No to replacing, then cancel.
        QTimer::singleShot(100, [&] {
            // After 100 ms the file dialog is the active modal widget.
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            // This inner timer is armed before accept is invoked. If accept then shows a question
            // box with its own modal loop, the timer fires inside that loop and finds the box.
            QTimer::singleShot(100, [&, dialog] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    asked << box->text();
                    box->button(QMessageBox::No)->click();
                }
                // Answering No leaves the file dialog open, so it is rejected next. saveFileName
                // must then return an empty string.
                QTimer::singleShot(100, dialog, &QDialog::reject);
            });
            QMetaObject::invokeMethod(dialog, "accept");
        });
        // Exactly one question must have been asked, it must name the file, and the file must
        // still hold "keep".
        QCOMPARE(real.saveFileName(nullptr, request), QString());
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked[0].contains("exists.html"), qPrintable(asked[0]));
        QCOMPARE(p.readFile(existing), QByteArray("keep"));
    }

    // The preview copy is written as temp.html beside the page. Here a symbolic link to another
    // file already sits under that name.
    void thePreviewCopyReplacesALinkAndKeepsTheDocumentPrivate() {
        Program p;
        const QString victim = p.writeFile("victim.txt", "precious");
        QDir shared(p.folder.path());
        QVERIFY(shared.mkdir("shared"));
        const QString page = p.writeFile("shared/page.html", "<p>secret</p>");
        // The page is limited to owner read and write, so the checks below can see whether the
        // copy ends up with the same restriction.
        QVERIFY(QFile::setPermissions(page, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        const QString preview = shared.filePath("shared/temp.html");
        QVERIFY(QFile::link(victim, preview));
        p.open({page});
        p.prompts.questionAnswers << QMessageBox::No; // no browser found: do not open another
        p.window().action("Mozilla1")->trigger();
        QCOMPARE(p.readFile(victim), QByteArray("precious"));
        // The link must have been replaced rather than followed: the victim keeps "precious", and
        // temp.html becomes an ordinary file holding the page.
        QVERIFY(!QFileInfo(preview).isSymLink());
        QCOMPARE(p.readFile(preview), QByteArray("<p>secret</p>"));
        QCOMPARE(QFile::permissions(preview) & QFileDevice::Permissions(0x7077),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // No file named temp.html followed by a dot and more, hidden or not, may be left in the
        // shared folder.
        QCOMPARE(shared.entryList({"temp.html.*"}, QDir::Files | QDir::Hidden), QStringList());
    }

    // A preview never writes the document's own file, whatever names lead to it.
    void aDocumentThatIsTempHtmlPreviewsFromAPrivateCopy_data() {
        QTest::addColumn<QString>("opened");
        QTest::newRow("temp.html itself") << QStringLiteral("temp.html");
        QTest::newRow("a link to it beside it") << QStringLiteral("link.html");
    }

    // The document's own file is temp.html, opened either directly or through a link placed beside
    // it. The preview must go to a copy in another folder holding the unsaved text "xdisk".
    void aDocumentThatIsTempHtmlPreviewsFromAPrivateCopy() {
        QFETCH(QString, opened);
        Program p;
        const QString own = p.writeFile("temp.html", "disk");
        QFile::link(own, QDir(p.folder.path()).filePath(QStringLiteral("link.html")));
        p.open({QDir(p.folder.path()).filePath(opened)});
        p.editor()->replaceSelection("x");
        const QString preview = p.window().documents().activeDocument()->writePreview();
        QVERIFY(!preview.isEmpty());
        QCOMPARE(p.readFile(preview), QByteArray("xdisk"));
        // A copy in the same folder would be named temp.html too and would overwrite the
        // document's own file.
        QVERIFY(QFileInfo(preview).absolutePath() != QFileInfo(own).absolutePath());
        QCOMPARE(p.readFile(own), QByteArray("disk"));
        // The link must survive as a link. Writing through it would have changed "disk".
        QVERIFY(QFileInfo(QDir(p.folder.path()).filePath(QStringLiteral("link.html"))).isSymLink());
    }

    // A new page from a template carries a name in the start-up folder it never wrote.
    void aNeverSavedDocumentAsksBeforeReplacingAFile_data() {
        // A new document is given the name temp.html in the test folder but has never been
        // written. Its first save must not silently replace a file that another program put there.
        QTest::addColumn<bool>("fileThere");
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QByteArray>("onDisk");
        QTest::newRow("none there: saved as named") << false << QStringList() << QByteArray("xnew");
        QTest::newRow("one there, dialog cancelled")
            << true << QStringList() << QByteArray("theirs");
        QTest::newRow("one there, replaced in the dialog")
            << true << QStringList{QStringLiteral("temp.html")} << QByteArray("xnew");
    }

    void aNeverSavedDocumentAsksBeforeReplacingAFile() {
        QFETCH(bool, fileThere);
        QFETCH(QStringList, chosen);
        QFETCH(QByteArray, onDisk);
        Program p;
        const QString path = QDir(p.folder.path()).filePath(QStringLiteral("temp.html"));
        if (fileThere)
            p.writeFile("temp.html", "theirs");
        for (const QString& name : chosen)
            p.prompts.saveAnswers << QDir(p.folder.path()).filePath(name);
        // The document starts as "new" with the caret at the start. Inserting "x" gives "xnew",
        // the text each successful row expects on disk.
        Document* doc = p.window().workspace().newDocument(path, "new", Encoding::Utf8);
        p.editor()->replaceSelection("x");
        p.window().action("Zapisz1")->trigger();
        // The save dialog is asked for only when a file already holds the name. With nothing
        // there, the first save writes directly.
        QCOMPARE(p.prompts.saveRequests.size(), fileThere ? 1 : 0);
        QCOMPARE(p.readFile(path), onDisk);
        // The document stays modified in one case only: a file was there and no name came back
        // from the dialog.
        QCOMPARE(doc->isModified(), fileThere && chosen.isEmpty());
        // Once written, the file is the document's own: the next save asks nothing.
        if (!doc->isModified()) {
            p.editor()->replaceSelection("more ");
            p.window().action("Zapisz1")->trigger();
            QCOMPARE(p.prompts.saveRequests.size(), fileThere ? 1 : 0);
            QCOMPARE(p.readFile(path), QByteArray("xmore new"));
        }
    }

    // A document with no name has no folder of its own to preview in. The copy must still be
    // called temp.html, but it goes into a folder outside the current directory that is open to
    // its owner alone.
    void anUnnamedDocumentPreviewsFromAPrivateFolder() {
        Program p;
        p.window().workspace().newDocument(QString(), "<p>x</p>", Encoding::Utf8);
        // Answering Yes lets the preview go to the fake launcher. Its recorded URL gives the path
        // of the copy.
        p.prompts.questionAnswers << QMessageBox::Yes;
        p.window().action("Mozilla1")->trigger();
        QCOMPARE(p.launcher.openedUrls.size(), 1);
        const QFileInfo copy(p.launcher.openedUrls[0].toLocalFile());
        QCOMPARE(copy.fileName(), QStringLiteral("temp.html"));
        QVERIFY(copy.absolutePath() != QDir::currentPath());
        QCOMPARE(QFile::permissions(copy.absolutePath()) & QFileDevice::Permissions(0x7077),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(p.readFile(copy.filePath()), QByteArray("<p>x</p>"));
    }

    void rightClickInTheTextShowsTheProgramsMenu() {
        Program p;
        p.open({p.writeFile("a.html", "a")});
        p.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.window()));
        DocumentEditor* e = p.editor();
        // The right click is sent as a mouse context-menu event straight to the editor's viewport.
        // The program's PopupMenu1 must open instead of the editor's own menu.
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                                e->viewport()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(e->viewport(), &click);
        QMenu* menu = p.window().PopupMenu1;
        // QTRY_VERIFY waits in case the menu is shown only after the event loop runs.
        QTRY_VERIFY(menu->isVisible());
        QStringList texts;
        for (QAction* a : menu->actions())
            texts << a->text();
        QVERIFY(texts.contains("Warp lines") && texts.contains("Show Tag Inspector") &&
                texts.contains("Close File"));
        // The menu is hidden so the open popup does not outlast the test.
        menu->hide();
    }

    // Through the editor and back: breaks, NULs and stray bytes are kept as they are.
    void openAndSaveKeepEveryByte() {
        // A single Program opens and saves every file in the corpus in turn. There must be more
        // than ten files.
        Program p;
        const QDir corpus(QStringLiteral(WEBTREL_TEST_DATA "/round_trip"));
        const QStringList names = corpus.entryList({"*.html", "*.txt", "*.bin"}, QDir::Files);
        QVERIFY(names.size() > 10);
        for (const QString& name : names) {
            QFile source(corpus.filePath(name));
            QVERIFY(source.open(QIODevice::ReadOnly));
            const QByteArray bytes = source.readAll();
            const std::string_view view(bytes.constData(), size_t(bytes.size()));
            // UTF-8 files must come back byte for byte. Any other file must equal what two passes
            // of ConvertPolishLetters make of it, first with true and then with false, so only
            // that round trip's changes are allowed.
            const std::string expected =
                DetectFormat(view).encoding == Encoding::Utf8
                    ? std::string(view)
                    : ConvertPolishLetters(ConvertPolishLetters(view, true), false);
            const QString path = p.writeFile(name, bytes);
            p.open({path});
            p.window().action("Zapisz1")->trigger();
            // Errors pile up across files, so checking after each save pins a failure on the file
            // just saved.
            QVERIFY2(p.prompts.errors.isEmpty(), qPrintable(p.prompts.errors.value(0)));
            QVERIFY2(p.readFile(path) == QByteArray::fromStdString(expected), qPrintable(name));
        }
    }

    // Open File must show its hint. The other three buttons must show none at all.
    void someButtonsShowNoHint_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("hint");
        QTest::newRow("Open File") << "ToolButton2"
                                   << "Open File";
        QTest::newRow("Save") << "ToolButton39"
                              << "";
        QTest::newRow("Preview in Chrome") << "ToolButton82"
                                           << "";
        QTest::newRow("Preview in Safari") << "ToolButton84"
                                           << "";
    }

    void someButtonsShowNoHint() {
        QFETCH(QString, button);
        QFETCH(QString, hint);
        Program p;
        p.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.window()));
        auto* b = p.window().findChild<QToolButton*>(button);
        QVERIFY(b);
        // Any tip left visible is hidden first, so a tip from an earlier row cannot be mistaken
        // for this button's.
        QToolTip::hideText();
        // The tooltip help event goes straight to the button at point (2, 2), with no need to move
        // the mouse over it.
        QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), b->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(b, &event);
        // When no tip is visible, the result counts as an empty string, which is exactly what the
        // rows with no hint expect.
        QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), hint);
        QToolTip::hideText();
    }

    // Each pipe list alternates labels and patterns. A label that already ends with its pattern in
    // parentheses, such as "plik htm (*.html)", must not get it a second time.
    void fileTypeListsNameEachPatternOnce_data() {
        QTest::addColumn<QString>("pipes");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("save list") << "plik htm (*.html)|*.html|plik php (*.php)|*.php"
                                   << "plik htm (*.html);;plik php (*.php)";
        QTest::newRow("open list") << "pliki html|*.htm;*.html|pliki php|*.php"
                                   << "pliki html (*.htm *.html);;pliki php (*.php)";
    }

    void fileTypeListsNameEachPatternOnce() {
        QFETCH(QString, pipes);
        QFETCH(QString, dialog);
        // In the open list, "*.htm;*.html" becomes "(*.htm *.html)" after the label, and filters
        // are joined with ";;".
        QCOMPARE(QtFilterFromPipes(pipes), dialog);
    }
};

QTEST_MAIN(FileSafetyTest)
#include "file_safety_test.moc"
