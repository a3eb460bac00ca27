// Documents, file commands and the status bar of the main window.
#include "support/test_support.h"

#include "ui/commands/command_registry.h"

#include <QFile>
#include <QFileInfo>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

using namespace webtrel;
using webtrel::test::Program;

class WorkspaceTest : public QObject {
    Q_OBJECT

private slots:
    // Documents are numbered from 1, while tab indexes start at 0. After three opens the active
    // document is 3, and its tab is at index 2.
    void slotsFollowOpenAndClose() {
        Program p;
        const QString a = p.writeFile("a.html", "a"), b = p.writeFile("b.html", "b"),
                      c = p.writeFile("c.html", "c"), d = p.writeFile("d.html", "d");
        p.open({a, b, c});
        TFormEdytor& w = p.window();
        QCOMPARE(w.documents().DocumentCount(), 3);
        QCOMPARE(w.documents().ActiveDocument(), 3);
        QCOMPARE(w.PageControl1->tabText(0), QStringLiteral("a.html"));
        QCOMPARE(w.PageControl1->tabText(2), QStringLiteral("c.html"));
        QCOMPARE(p.status(3), QStringLiteral("Saved"));

        w.PageControl1->setCurrentIndex(1);
        // After a tab is changed by code, the window is told about it as though the tab had been
        // clicked.
        w.PageControl1MouseDown();
        QCOMPARE(w.documents().ActiveDocument(), 2);
        QCOMPARE(p.status(4), b);
        // Closing only hides the tab. That is why the tab count is 4 after d is opened, and why
        // the new tab at index 3 carries document index 4.
        w.action("Zamknij1")->trigger();
        QVERIFY(p.prompts.questions.isEmpty()); // unmodified: nothing asked
        QVERIFY(!w.PageControl1->isTabVisible(1));
        QVERIFY(w.documents().ActiveDocument() != 2);

        p.open({d});
        QCOMPARE(w.documents().DocumentCount(), 4);
        QCOMPARE(w.documents().ActiveDocument(), 4);
        QCOMPARE(w.PageControl1->count(), 4);
        QCOMPARE(w.PageControl1->currentIndex(), 3);
        QCOMPARE(w.PageControl1->widget(3)->property("documentIndex").toInt(), 4);
    }

    // With its last tab hidden, the window still reports document 1 as active.
    void closingTheLastTabKeepsTheActiveDocument() {
        Program p;
        p.open({p.writeFile("a.html", "a")});
        p.window().action("Zamknij1")->trigger();
        QCOMPARE(p.window().documents().ActiveDocument(), 1);
        QVERIFY(!p.window().PageControl1->isTabVisible(0));
        // The paste command is triggered with no visible document, which must not crash.
        p.window().action("Wklej1")->trigger(); // nothing to act on: must not crash
    }

    void closingAModifiedDocumentAsks() {
        Program p;
        const QString path = p.writeFile("a.html", "old");
        p.open({path});
        p.editor()->replaceSelection("new ");
        QCOMPARE(p.status(3), QStringLiteral("Not Saved"));

        // Yes, then the save dialog is cancelled: the text must stay open, not vanish.
        p.prompts.questionAnswers << QMessageBox::Yes;
        // The Yes answer leads to a save dialog, and with no save answer queued that dialog comes
        // back empty, meaning cancelled. The tab must stay visible.
        p.window().action("Zamknij1")->trigger();
        // Questions are recorded as "caption|text".
        QCOMPARE(p.prompts.questions.value(0), QStringLiteral("warning|Do you want save changes?"));
        QVERIFY(p.window().PageControl1->isTabVisible(0));

        p.prompts.questionAnswers << QMessageBox::No;
        // No closes the document without writing, so the file keeps its old bytes.
        p.window().action("Zamknij1")->trigger();
        QVERIFY(!p.window().PageControl1->isTabVisible(0));
        QCOMPARE(p.readFile(path), QByteArray("old"));
        // Nothing of the closed document stays in the status bar.
        const QStringList shown{p.status(0), p.status(1), p.status(2), p.status(3), p.status(4)};
        // With no document left, the panels fall back to their bare labels.
        QCOMPARE(shown, (QStringList{"Location:", "Chars:", "File size:", "", "Path:"}));
    }

    void everyPlaceNamesAnExistingCommand() {
        Program p;
        // The window's own command tables must name only commands that exist.
        QCOMPARE(p.window().commands().unknownIds(), QStringList());
        // A slip in a table leaves its place empty rather than reaching for no command.
        QToolBar bar;
        const CommandPlace places[] = {{"Here", "Zapisz1"}, {"Slip", "NoSuchCommand"}};
        // Only the place whose id exists gets an action. The other id is recorded as unknown.
        p.window().commands().fill(&bar, places);
        QCOMPARE(bar.actions().size(), 1);
        QCOMPARE(p.window().commands().unknownIds(), QStringList{"NoSuchCommand"});
    }

    void clearSelectionIsOneUndoStep() {
        Program p;
        p.open({p.writeFile("a.html", "hello world")});
        DocumentEditor* e = p.editor();
        // Without a selection the clear command changes nothing, and the document stays saved.
        p.window().action("Wyczysc1")->trigger(); // no selection: no change
        QCOMPARE(p.status(3), QStringLiteral("Saved"));
        e->setSelection(0, 0, 0, 6);
        p.window().action("Wyczysc1")->trigger();
        QCOMPARE(e->text(), QStringLiteral("world"));
        QCOMPARE(p.status(3), QStringLiteral("Not Saved"));
        // A single undo brings back the whole text.
        p.window().action("Cofnij1")->trigger();
        QCOMPARE(e->text(), QStringLiteral("hello world"));
    }

    void wordWrapIsPerEditor() {
        Program p;
        p.open({p.writeFile("a.html", "a"), p.writeFile("b.html", "b")});
        TFormEdytor& w = p.window();
        QAction* wrap = w.action("Zawijajdugielinie1");
        // Wrapping is switched on for the active editor only, which belongs to the second file.
        wrap->trigger();
        QVERIFY(wrap->isChecked());
        QVERIFY(p.editor()->wrapMode() != QsciScintilla::WrapNone);
        w.PageControl1->setCurrentIndex(0);
        w.PageControl1MouseDown();
        // Switching back to the first tab and opening the popup refreshes the check item from that
        // editor, which does not wrap.
        w.PopupMenu1Popup();
        QVERIFY(!wrap->isChecked());
    }

    void saveWritesTheStoredFormAndKeepsUtf8Files() {
        Program p;
        // Legacy: ó read as the letter, written back as the entity; ą from 0xB1 stays 0xB1.
        const QString legacy = p.writeFile("l.html", "x\xF3y\xB1\r\nz");
        // The UTF-8 file has no byte order mark. The last opened document becomes active, so it is
        // the one shown and saved, and its bytes must come back unchanged.
        const QByteArray utf8 = "<p>\xC5\xB9r\xC3\xB3\x64\xC5\x82o \xE2\x86\x92</p>\n";
        const QString unicode = p.writeFile("u.html", utf8);
        p.open({legacy, unicode});
        p.window().settleStatusBar();
        QCOMPARE(p.window().EncodingPanel->text(), QStringLiteral("UTF-8"));
        p.window().action("Zapisz1")->trigger();
        QCOMPARE(p.readFile(unicode), utf8);

        // Switches to the legacy document, which was opened first.
        p.window().PageControl1->setCurrentIndex(0);
        p.window().PageControl1MouseDown();
        QCOMPARE(p.editor()->text(), QStringLiteral("xóyą\r\nz"));
        p.editor()->setCursorPosition(1, 1);
        p.editor()->replaceSelection("→");
        p.window().action("Zapisz1")->trigger();
        QCOMPARE(p.readFile(legacy), QByteArray("x&oacute;y\xB1\r\nz&#8594;"));
        QCOMPARE(p.status(3), QStringLiteral("Saved"));
    }

    void saveAsFollowsTheNewName() {
        Program p;
        const QString path = p.writeFile("a.html", "a");
        p.open({path});
        p.editor()->replaceSelection("b");

        // No save answer is queued, so the dialog is cancelled. It still suggests the document's
        // current name, and the document stays not saved.
        p.window().action("Zapiszjako1")->trigger(); // cancelled
        QCOMPARE(p.prompts.saveRequests.value(0).fileName, QStringLiteral("a.html"));
        QCOMPARE(p.status(3), QStringLiteral("Not Saved"));

        // The target already exists and must be overwritten. "b" was inserted at caret 0, before
        // "a", so the file receives "ba".
        const QString target = p.writeFile("b.php", "to be replaced");
        p.prompts.saveAnswers << target;
        p.window().action("Zapiszjako1")->trigger();
        QCOMPARE(p.readFile(target), QByteArray("ba"));
        QCOMPARE(p.window().PageControl1->tabText(0), QStringLiteral("b.php"));
        QCOMPARE(p.status(4), target);
        QCOMPARE(p.status(3), QStringLiteral("Saved"));
        // Save As leaves the file under the old name untouched.
        QCOMPARE(p.readFile(path), QByteArray("a"));
    }

    void aFailedSaveLosesNothing() {
        Program p;
        const QString path = p.writeFile("a.html", "old bytes");
        p.open({path});
        p.editor()->replaceSelection("new ");
        // A folder that cannot hold files (a plain file), failing even for root.
        p.prompts.saveAnswers << path + "/b.html";
        p.window().action("Zapiszjako1")->trigger();
        // Exactly one error names the target, and the tab, the status and the old file stay as
        // they were.
        QCOMPARE(p.prompts.errors.size(), 1);
        QVERIFY(p.prompts.errors[0].contains("b.html"));
        QCOMPARE(p.status(3), QStringLiteral("Not Saved"));
        QCOMPARE(p.window().PageControl1->tabText(0), QStringLiteral("a.html"));
        QCOMPARE(p.readFile(path), QByteArray("old bytes"));
    }

    void unreadableFileStopsTheOpen() {
        Program p;
        const QString good = p.writeFile("g.html", "g");
        // The missing file comes first in the list. Its error stops the whole open, so not even
        // the readable file gets a tab.
        p.open({p.folder.path() + "/missing.html", good});
        QCOMPARE(p.prompts.errors.size(), 1);
        QVERIFY(p.prompts.errors[0].contains("missing.html"));
        QCOMPARE(p.window().PageControl1->count(), 0);

        // A folder given as the answer raises a second error, which names the folder.
        p.open({p.folder.path()}); // a folder is no document
        QCOMPARE(p.prompts.errors.size(), 2);
        QVERIFY2(p.prompts.errors[1].contains(p.folder.path()), qPrintable(p.prompts.errors[1]));
        QCOMPARE(p.window().PageControl1->count(), 0);
    }

    void statusBarCountsCharacters() {
        Program p;
        p.open({p.writeFile("a.html", "ab\r\ncd")});
        // "ab\r\ncd" counts as 6 characters, with the CRLF counting as two.
        QCOMPARE(p.status(1), QStringLiteral("Chars: 6"));
        QCOMPARE(p.status(0), QStringLiteral("Loacation: 0"));
        p.editor()->setCursorPosition(0, 2);
        QCOMPARE(p.status(0), QStringLiteral("Loacation: 0")); // a caret move alone: no refresh
        // A key press does refresh the location panel, unlike the caret move set by code just
        // before.
        QTest::keyClick(p.editor(), Qt::Key_Down);
        QCOMPARE(p.status(0), QStringLiteral("Loacation: 4"));

        p.open({p.writeFile("b.html", QByteArray(511, 'x'))});
        // 511 bytes divided by 1024 is about 0.499 KB, which rounds to 0.50. Only the start and
        // end are checked, so either decimal separator passes.
        QVERIFY(p.status(2).startsWith("File size: 0") && p.status(2).endsWith("50 KB"));
        p.open({p.writeFile("c.html", "")});
        // An empty file shows 0.00 KB, with either separator.
        QVERIFY(p.status(2) == "File size: 0.00 KB" || p.status(2) == "File size: 0,00 KB");
        QCOMPARE(p.status(1), QStringLiteral("Chars: 0"));
        // "ż" is sent as text with no key code and must count as one character.
        QTest::sendKeyEvent(QTest::Press, p.editor(), Qt::Key_unknown, QStringLiteral("ż"),
                            Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, p.editor(), Qt::Key_unknown, QStringLiteral("ż"),
                            Qt::NoModifier);
        QCOMPARE(p.status(1), QStringLiteral("Chars: 1"));
        // Typing a character also marks the document as not saved.
        QCOMPARE(p.status(3), QStringLiteral("Not Saved"));
    }

    // Breaks already in a file stay; new ones follow its most common style.
    void typedBreaksFollowTheFile() {
        Program p;
        const QString path = p.writeFile("lf.html", "a\nb\nc\r\n");
        p.open({path});
        QCOMPARE(p.status(1), QStringLiteral("Chars: 7"));
        p.editor()->setCursorPosition(0, 1);
        QTest::keyClick(p.editor(), Qt::Key_Return);
        QCOMPARE(p.status(0), QStringLiteral("Loacation: 2"));
        p.editor()->replaceSelection("<br>\n");
        p.window().action("Zapisz1")->trigger();
        // The inserted "\n" stays an LF, and the existing CRLF in the file is kept.
        QCOMPARE(p.readFile(path), QByteArray("a\n<br>\n\nb\nc\r\n"));
    }

    void shortcutsReachTheProgramFromTheEditor() {
        Program p;
        p.open({p.writeFile("a.html", "hello world")});
        p.window().show();
        QVERIFY(QTest::qWaitForWindowActive(&p.window()));
        DocumentEditor* e = p.editor();
        e->setFocus();
        e->setSelection(0, 0, 0, 6);
        // Ctrl+D must reach the window's Clear Selection command even though the editor has the
        // focus.
        QTest::keyClick(e, Qt::Key_D, Qt::ControlModifier); // Clear Selection, not the editor's own
        QCOMPARE(e->text(), QStringLiteral("world"));
        QTest::keyClick(e, Qt::Key_L, Qt::ControlModifier); // Warp lines
        QVERIFY(e->wrapMode() != QsciScintilla::WrapNone);
        // Ctrl+W with nothing to redo must leave the text as it is.
        QTest::keyClick(e, Qt::Key_W, Qt::ControlModifier); // nothing to redo: no harm
        QCOMPARE(e->text(), QStringLiteral("world"));
    }

    void theWebEngineWaitsForTheFirstPreview() {
        Program p;
        p.open({p.writeFile("a.html", "<p>a</p>")});
        // Reads the process's memory map on Linux. No WebEngine library may be loaded just from
        // opening a document.
        QFile maps("/proc/self/maps");
        QVERIFY(maps.open(QIODevice::ReadOnly));
        QVERIFY(!maps.readAll().contains("WebEngine"));
    }

    void closingTheWindowAsksForModifiedDocuments() {
        Program p;
        p.open({p.writeFile("a.html", "a")});
        p.editor()->replaceSelection("x");
        // Cancel keeps the window open after exactly one question. A later No lets it close.
        p.prompts.questionAnswers << QMessageBox::Cancel;
        QVERIFY(!p.window().close());
        QCOMPARE(p.prompts.questions.size(), 1);
        p.prompts.questionAnswers << QMessageBox::No;
        QVERIFY(p.window().close());
    }

    // Every document is asked about with its own tab shown, and saved into its own file.
    void closingTheWindowSavesEachDocumentIntoItsOwnFile_data() {
        QTest::addColumn<int>("documents");
        // The answer "yes-cancelled" means Yes followed by an empty save dialog, which counts as
        // cancelled.
        QTest::addColumn<QStringList>("answers"); // one per question, in tab order
        QTest::addColumn<bool>("closes");
        // Each letter names a document by its file. For example, "ac" with three documents means
        // a.html and c.html must get the new text.
        QTest::addColumn<QString>("saved"); // the documents whose files hold the new text
        QTest::newRow("yes, yes") << 2 << QStringList{"yes", "yes"} << true << "ab";
        QTest::newRow("no, no") << 2 << QStringList{"no", "no"} << true << "";
        QTest::newRow("cancel") << 2 << QStringList{"cancel"} << false << "";
        QTest::newRow("yes, save dialog cancelled")
            << 2 << QStringList{"yes-cancelled"} << false << "";
        QTest::newRow("no, cancel") << 2 << QStringList{"no", "cancel"} << false << "";
        QTest::newRow("yes, no, yes") << 3 << QStringList{"yes", "no", "yes"} << true << "ac";
        QTest::newRow("yes, cancel") << 3 << QStringList{"yes", "cancel"} << false << "a";
        QTest::newRow("no, yes, save dialog cancelled")
            << 3 << QStringList{"no", "yes-cancelled"} << false << "";
    }

    void closingTheWindowSavesEachDocumentIntoItsOwnFile() {
        QFETCH(int, documents);
        QFETCH(QStringList, answers);
        QFETCH(bool, closes);
        QFETCH(QString, saved);
        Program p;
        TFormEdytor& w = p.window();
        QStringList paths, names;
        for (int i = 0; i < documents; ++i) {
            // Files are named a.html, b.html and so on, and each holds "old " followed by its own
            // name.
            names << QString(QChar('a' + i)) + ".html";
            paths << p.writeFile(names[i], "old " + names[i].toLatin1());
        }
        p.open(paths);
        // Every document is switched to and prefixed with "new ", so each one is modified.
        for (int i = 0; i < documents; ++i) {
            w.PageControl1->setCurrentIndex(i);
            w.PageControl1MouseDown();
            p.editor()->setCursorPosition(0, 0);
            p.editor()->replaceSelection("new ");
        }
        // The last document is shown: the first question is about another one.
        for (const QString& answer : answers) {
            p.prompts.questionAnswers << (answer == "no"       ? QMessageBox::No
                                          : answer == "cancel" ? QMessageBox::Cancel
                                                               : QMessageBox::Yes);
        }
        // Each Yes is answered in the save dialog with the asked document's own path.
        QStringList saveTargets;
        // Only Yes answers lead to a save dialog. A cancelled Yes is queued as an empty answer but
        // still expects a request naming its own file.
        for (int i = 0; i < answers.size(); ++i) {
            if (!answers[i].startsWith("yes"))
                continue;
            saveTargets << paths[i];
            p.prompts.saveAnswers << (answers[i] == "yes" ? paths[i] : QString());
        }

        QStringList shown;
        // Records the tab shown when each question is asked. They must be the documents in tab
        // order, starting with the first even though the last is shown.
        p.prompts.onQuestion = [&] {
            shown << w.PageControl1->tabText(w.PageControl1->currentIndex());
        };
        QCOMPARE(w.close(), closes);
        QCOMPARE(shown, names.mid(0, answers.size()));
        QCOMPARE(p.prompts.saveRequests.size(), saveTargets.size());
        for (int i = 0; i < saveTargets.size(); ++i) {
            QCOMPARE(p.prompts.saveRequests[i].fileName, QFileInfo(saveTargets[i]).fileName());
            // Each save dialog suggests the document's own file name inside the temporary folder.
            QCOMPARE(p.prompts.saveRequests[i].directory, p.folder.path());
        }
        for (int i = 0; i < documents; ++i) {
            const QByteArray old = "old " + names[i].toLatin1();
            // Only documents listed in saved hold "new old …". Every other file keeps its old
            // text.
            QCOMPARE(p.readFile(paths[i]), saved.contains(QChar('a' + i)) ? "new " + old : old);
        }
        // `shown` is destroyed before `p`. Clearing the hook keeps a question raised during the
        // Program's teardown from reaching it.
        p.prompts.onQuestion = nullptr;
    }
};

QTEST_MAIN(WorkspaceTest)
#include "workspace_test.moc"
