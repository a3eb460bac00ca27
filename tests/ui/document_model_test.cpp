// The document table and each document's own save, save as and question, used directly;
// and the command registry behind every bar and menu.
#include "support/test_support.h"

#include "ui/commands/command_registry.h"
#include "ui/document/document_table.h"

#include <Qsci/qscicommandset.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <QToolBar>

using namespace webtrel;
using webtrel::test::Program;

namespace {

// A bare window holding only a tab strip and its table.
struct Table {
    QMainWindow window;
    PageControl* tabs = new PageControl(&window);
    DocumentTable table{&window, tabs};
    Table() { window.setCentralWidget(tabs); }
};

} // namespace

class DocumentModelTest : public QObject {
    Q_OBJECT

private slots:
    void slotsAndTheActiveDocument() {
        Program p; // fake prompts and files
        Table t;
        for (const char* name : {"a.html", "b.html", "c.html"})
            QCOMPARE(t.table.open(p.writeFile(name, name)), DocumentTable::OpenResult::Opened);
        QCOMPARE(t.table.DocumentCount(), 3);
        QCOMPARE(t.table.ActiveDocument(), 3);
        QVERIFY(!t.table.document(0));

        // Showing a tab, by any means, makes its document the active one.
        t.tabs->setCurrentIndex(1);
        QCOMPARE(t.table.ActiveDocument(), 2);
        QCOMPARE(t.table.activeDocument()->fileName(), QDir(p.folder.path()).filePath("b.html"));
        QVERIFY(t.table.closeShown());
        QVERIFY(!t.tabs->isTabVisible(1));
        QVERIFY(!t.table.document(2)->isOpen());
        QVERIFY(t.table.ActiveDocument() != 2);

        // A failed open still uses its slot; the next document takes the one after.
        QCOMPARE(t.table.open(p.folder.path() + "/missing.html"),
                 DocumentTable::OpenResult::Failed);
        QCOMPARE(t.table.DocumentCount(), 3);
        Document* d = t.table.newDocument("new.html", "x", Encoding::Utf8);
        QCOMPARE(d->index(), 4);
        QCOMPARE(t.tabs->count(), 4);
        QCOMPARE(t.table.activeDocument(), d);
        QVERIFY(!d->isModified());

        // Closing every tab leaves the last active slot, but no document to act on.
        while (t.table.activeDocument())
            QVERIFY(t.table.closeShown());
        QVERIFY(t.table.ActiveDocument() > 0);
        t.table.replaceSelection("lost?"); // nothing to write into: no harm
    }

    void aTabIsChosenWithTheKeyboardOrByAnAssistiveTool() {
        Program p;
        p.open({p.writeFile("a.html", "a"), p.writeFile("b.html", "b")});
        TFormEdytor& w = p.window();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        p.editor()->setFocus();
        QTest::keyClick(p.editor(), Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(w.documents().ActiveDocument(), 1);
        QCOMPARE(p.status(4), QDir(p.folder.path()).filePath("a.html"));

        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(w.PageControl1->tabBar());
        QVERIFY(bar && bar->childCount() >= 2);
        QAccessibleInterface* second = bar->child(1);
        QCOMPARE(second->text(QAccessible::Name), QStringLiteral("b.html"));
        QVERIFY(second->actionInterface());
        second->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(w.documents().ActiveDocument(), 2);
    }

    void aDocumentSavesAndAsksForItself() {
        Program p;
        Table t;
        const QString path = p.writeFile("a.html", "old");
        Document* doc = t.table.CreateDocumentTab(1, path, true);
        QVERIFY(doc);
        doc->editor()->replaceSelection("new ");
        QVERIFY(doc->isModified());

        // No: it may go, nothing written.
        p.prompts.questionAnswers << QMessageBox::No;
        QVERIFY(doc->maybeSave(QMessageBox::Yes | QMessageBox::No));
        QCOMPARE(p.readFile(path), QByteArray("old"));
        // Yes, then the dialog cancelled: it must stay.
        p.prompts.questionAnswers << QMessageBox::Yes;
        QVERIFY(!doc->maybeSave(QMessageBox::Yes | QMessageBox::No));
        QCOMPARE(p.prompts.saveRequests.last().fileName, QStringLiteral("a.html"));
        QCOMPARE(p.prompts.saveRequests.last().directory, p.folder.path());
        // Cancel: it must stay.
        p.prompts.questionAnswers << QMessageBox::Cancel;
        QVERIFY(!doc->maybeSave(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel));

        QVERIFY(doc->save());
        QCOMPARE(p.readFile(path), QByteArray("new old"));
        QVERIFY(!doc->isModified());
        QVERIFY(doc->maybeSave(QMessageBox::Yes | QMessageBox::No)); // unmodified: no question
        QCOMPARE(p.prompts.questions.size(), 3);

        const QString other = QDir(p.folder.path()).filePath("b.php");
        p.prompts.saveAnswers << other;
        QVERIFY(doc->saveAs(QString()));
        QCOMPARE(doc->fileName(), other);
        QCOMPARE(doc->caption(), QStringLiteral("b.php"));
        QCOMPARE(t.tabs->caption(0), QStringLiteral("b.php"));
        QCOMPARE(p.readFile(other), QByteArray("new old"));
    }

    // A save reads the text in the two pieces around the editor's gap and leaves the gap
    // where it is, also when the gap cuts a Polish letter in two.
    void aSaveKeepsEveryByteAndTheEditorsGap_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("UTF-8") << QByteArray("za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87\r\nx");
        QTest::newRow("UTF-8 with its mark")
            << QByteArray("\xEF\xBB\xBFza\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87\r\nx");
        // (An "ó" would be written as its entity in this form.)
        QTest::newRow("Windows-1250") << QByteArray("za\xBF\xB3\xE6\r\nx");
    }
    void aSaveKeepsEveryByteAndTheEditorsGap() {
        QFETCH(QByteArray, file);
        Program p;
        Table t;
        const QString path = p.writeFile("a.html", file);
        Document* doc = t.table.CreateDocumentTab(1, path, true);
        QVERIFY(doc);
        DocumentEditor* e = doc->editor();
        using Sci = QsciScintillaBase;
        // Between the two bytes of "ż": an edit there and its undoing leave the gap there.
        e->SendScintilla(Sci::SCI_INSERTTEXT, 3UL, "x");
        e->SendScintilla(Sci::SCI_DELETERANGE, 3UL, 1L);
        QCOMPARE(e->SendScintilla(Sci::SCI_GETGAPPOSITION), 3L);
        QVERIFY(doc->save());
        QCOMPARE(p.readFile(path), file);
        QCOMPARE(e->SendScintilla(Sci::SCI_GETGAPPOSITION), 3L);
    }

    void everyCommandIsOneActionInItsPlaces() {
        Program p;
        TFormEdytor& w = p.window();
        const CommandRegistry& commands = w.commands();
        QSet<QString> ids;
        QSet<QKeySequence> shortcuts;
        QList<QWidget*> places = {w.ToolBar1, w.ToolBar2, w.ToolBar2Row2, w.menuBar(),
                                  w.PopupMenu1};
        for (QMenu* menu : w.menuBar()->findChildren<QMenu*>())
            places << menu;
        for (QAction* a : commands.actions()) {
            QVERIFY2(!ids.contains(a->objectName()), qPrintable(a->objectName()));
            ids << a->objectName();
            if (!a->shortcut().isEmpty()) {
                QVERIFY2(!shortcuts.contains(a->shortcut()), qPrintable(a->objectName()));
                shortcuts << a->shortcut();
            }
            bool placed = false;
            for (QWidget* place : places)
                placed = placed || place->actions().contains(a);
            QVERIFY2(placed, qPrintable(a->objectName()));
        }
        // The control names of every place lead to the one action.
        QCOMPARE(w.action("Zapisz1"), w.action("ToolButton39"));
        QCOMPARE(w.action("Zapisz2"), w.action("ToolButton39Click"));
        QCOMPARE(w.action("for2"), w.action("for1"));
        QCOMPARE(w.action("Komrkatabeli1"), w.action("ToolButton29"));
        QCOMPARE(w.action("Zamien1")->text(), QStringLiteral("Find and Repalce"));
        QCOMPARE(w.action("ToolButton12")->toolTip(), QStringLiteral("Find and Replace"));
    }

    // A key the program's commands use never runs the editor's own command instead.
    void theEditorLeavesTheProgramsKeysAlone() {
        Program p;
        p.open({p.writeFile("a.html", "one\r\ntwo\r\n")});
        DocumentEditor* e = p.editor();
        const QStringList sameInEditor = {"ToolButton4Click", "ToolButton6Click",
                                          "ToolButton7Click", "ToolButton8Click",
                                          "ToolButton9Click"};
        for (const QAction* a : p.window().actions())
            if (!sameInEditor.contains(a->objectName()))
                for (const QKeySequence& shortcut : a->shortcuts())
                    QVERIFY2(!e->standardCommands()->boundTo(shortcut[0].toCombined()),
                             qPrintable(shortcut.toString()));
        QTest::keyClick(e, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(e->text(), QStringLiteral("one\r\ntwo\r\n"));
    }
};

QTEST_MAIN(DocumentModelTest)
#include "document_model_test.moc"
