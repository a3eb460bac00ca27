// Checking the page (the panel, the margin marks, going to a row) and tidying it.
#include "support/test_support.h"

#include "ui/check/check_panel.h"
#include "ui/editor/check_marks.h"
#include "ui/widgets/program_settings.h"

#include <QAction>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

using namespace webtrel;
using namespace webtrel::test;

namespace {

CheckPanel* panel(const Program& p) {
    return p.window().findChild<CheckPanel*>(QStringLiteral("CheckPanel"));
}

// The row of the panel whose message holds `words`; -1 when none.
int rowWith(const CheckPanel& panel, const char* words) {
    for (int i = 0; i < panel.rows().rowCount(); ++i)
        if (panel.rows().row(i)->message.find(words) != std::string::npos)
            return i;
    return -1;
}

QByteArray bytesOf(std::string_view text) {
    return QByteArray(text.data(), qsizetype(text.size()));
}

} // namespace

class CheckTest : public QObject {
    Q_OBJECT
private slots:
    void checkListsRowsMarksLinesAndGoesToThem() {
        Program p;
        // Windows-1250 on disk: the letters before the error are one byte each there and
        // two in the editor, and still one column each in the panel.
        p.open({p.writeFile("legacy.html",
                            "<!DOCTYPE html>\r\n<html><head><title>t</title></head><body>\r\n"
                            "<p>Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 <blink2>y</blink2></p>\r\n"
                            "<p><b>bold</p>\r\n</body></html>\r\n")});
        for (const char* button : {"CheckPageButton", "TidyPageButton"}) {
            auto* tool = p.window().ToolBar1->findChild<QToolButton*>(QString::fromLatin1(button));
            QVERIFY(tool && !tool->icon().isNull());
        }
        p.window().show();
        QVERIFY(QTest::qWaitForWindowActive(&p.window()));
        DocumentEditor* e = p.editor();
        e->setFocus();
        QTRY_VERIFY(e->hasFocus());
        QTest::keyClick(e, Qt::Key_F7);
        CheckPanel* list = panel(p);
        QVERIFY(list && list->isVisible());
        QTRY_VERIFY(list->rows().rowCount() > 0);
        // The keyboard went to the list; Escape gives it back to the text.
        QTRY_VERIFY(list->list()->hasFocus());
        QTest::keyClick(list->list(), Qt::Key_Escape);
        QVERIFY(e->hasFocus());
        QVERIFY2(list->summary().contains(QStringLiteral("legacy.html, checked as HTML5")),
                 qPrintable(list->summary()));
        const int error = rowWith(*list, "<blink2> is not recognized");
        QVERIFY(error >= 0);
        QCOMPARE(list->rows().row(error)->line, 3);
        QCOMPARE(list->rows().row(error)->column, 17);

        CheckMarks& marks = CheckMarks::of(*e);
        QCOMPARE(marks.markedLines(), (std::vector<int>{2, 3}));
        QVERIFY(marks.messagesAt(2).contains(QStringLiteral("error: <blink2> is not recognized")));
        QVERIFY(marks.messagesAt(1).isEmpty());

        // Enter on the row: the caret stands on the '<', 16 characters into the line.
        list->list()->setFocus();
        list->list()->setCurrentIndex(list->rows().index(error, 0));
        QTest::keyClick(list->list(), Qt::Key_Return);
        QVERIFY(e->hasFocus());
        const long caret = e->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
        QCOMPARE(e->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, caret), 2L);
        QCOMPARE(e->SendScintilla(QsciScintillaBase::SCI_GETCOLUMN, caret), 16L);

        // A double click does the same, here for the row of the next line.
        const int warning = rowWith(*list, "missing </b>");
        QVERIFY(warning >= 0);
        list->list()->setFocus();
        const QRect cell = list->list()->visualRect(list->rows().index(warning, 3));
        QTest::mouseClick(list->list()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(list->list()->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(e->hasFocus());
        QCOMPARE(e->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION,
                                  e->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS)),
                 3L);

        // Typing on a marked line takes its mark; the other line keeps its own.
        QTest::keyClicks(e, QStringLiteral("x"));
        QCOMPARE(marks.markedLines(), (std::vector<int>{2}));
        // Replacing the whole text takes them all.
        e->replaceWholeText("<p>new</p>");
        QVERIFY(marks.markedLines().empty());
    }

    void newerCheckReplacesOlderAndTypingPausesCheckAgain() {
        Program p;
        p.open({p.writeFile("a.html", "<!DOCTYPE html>\n<html><head><title>t</title></head>"
                                      "<body>\n<blink2>x</blink2>\n</body></html>\n")});
        DocumentEditor* e = p.editor();
        QAction* check = p.window().action(QStringLiteral("CheckPage1"));
        check->trigger();
        // Changed while the first check may still run: only the newer text's rows show.
        e->SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, 0UL,
                         e->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
        e->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, -1L, "<!DOCTYPE html>\n<p>x<b>y");
        check->trigger();
        CheckPanel* list = panel(p);
        QTRY_VERIFY(rowWith(*list, "missing </b>") >= 0);
        QTest::qWait(300);
        QCOMPARE(rowWith(*list, "<blink2>"), -1);

        // Off by default; once on, a pause in typing checks again.
        QAction* whileTyping = p.window().action(QStringLiteral("CheckWhileTyping1"));
        QVERIFY(whileTyping->isCheckable() && !whileTyping->isChecked());
        whileTyping->trigger();
        QVERIFY(ProgramFlag("check_while_typing", false)); // kept for the next start
        e->setFocus();
        e->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        QTest::keyClicks(e, QStringLiteral("<blink2>"));
        list->close(); // closed by the user: the checks while typing leave it so
        QTRY_VERIFY_WITH_TIMEOUT(rowWith(*list, "<blink2>") >= 0, 5000);
        QVERIFY(!list->isVisible());
        QVERIFY(!CheckMarks::of(*e).markedLines().empty());
        whileTyping->trigger(); // left as found: the setting outlives the test
    }

    void tidyPageAsksThenRewritesAsOneUndoStepKeepingTheFileForm() {
        struct Case {
            const char* name;
            QByteArray disk;
            const char* breaks;
            const char* savedLetters; // the file's own form of them
        };
        const Case cases[] = {
            {"legacy, CR LF",
             "<!DOCTYPE html><html><head><title>t</title></head><body><div><p>Za\xBF\xF3\xB3\xE6"
             "<ul><li>a<li>b</ul></body></html>\r\n",
             "\r\n", "Za\xBF&oacute;\xB3\xE6"},
            {"UTF-8 with a mark, LF",
             "\xEF\xBB\xBF<!DOCTYPE html><html><head><title>t</title></head><body><div><p>"
             "Zażółć<ul><li>a<li>b</ul></body></html>\n",
             "\n", "Zażółć"},
        };
        for (const Case& c : cases) {
            Program p;
            const QString path = p.writeFile(QStringLiteral("page.html"), c.disk);
            p.open({path});
            DocumentEditor* e = p.editor();
            const QByteArray original = bytesOf(e->textView());
            const FileFormat format = p.window().documents().activeDocument()->format();

            p.prompts.questionAnswers << QMessageBox::No;
            p.window().action(QStringLiteral("TidyPage1"))->trigger();
            QCOMPARE(p.prompts.questions.size(), 1);
            QCOMPARE(bytesOf(e->textView()), original);
            QVERIFY(!e->isUndoAvailable());

            p.prompts.questionAnswers << QMessageBox::Yes;
            p.window().action(QStringLiteral("TidyPage1"))->trigger();
            const QByteArray tidied = bytesOf(e->textView());
            QVERIFY2(tidied.count(c.breaks) > 8, c.name);
            QCOMPARE(tidied.count('\n'), tidied.count(c.breaks)); // one style only
            QVERIFY(tidied.contains("\n  <div>") || tidied.contains("\r\n  <div>"));
            const QString report = p.window().reportBox()->toPlainText();
            QVERIFY2(report.contains(QStringLiteral("Lines before: 2, after: ")),
                     qPrintable(report));
            QVERIFY2(report.contains(QStringLiteral("Messages before: 1, after: 0 (fixed: 1)")),
                     qPrintable(report));

            // Saved in the document's own form.
            p.window().action(QStringLiteral("Zapisz1"))->trigger();
            const QByteArray saved = p.readFile(path);
            QCOMPARE(saved.startsWith("\xEF\xBB\xBF"), c.disk.startsWith("\xEF\xBB\xBF"));
            QVERIFY2(saved.contains(c.savedLetters), saved.constData());
            QVERIFY(p.window().documents().activeDocument()->format() == format);

            p.window().action(QStringLiteral("Cofnij1"))->trigger();
            QCOMPARE(bytesOf(e->textView()), original);
            QVERIFY(!e->isUndoAvailable());
        }
    }

    void tidyPageLeavesAPageItCannotRepair() {
        Program p;
        p.open({p.writeFile("a.html", "<p>keep <blink2>this</blink2></p>")});
        p.prompts.questionAnswers << QMessageBox::Yes;
        p.window().action(QStringLiteral("TidyPage1"))->trigger();
        QCOMPARE(bytesOf(p.editor()->textView()), QByteArray("<p>keep <blink2>this</blink2></p>"));
        QVERIFY(p.window().reportBox()->toPlainText().contains(QStringLiteral("changed nothing")));
        QVERIFY(rowWith(*panel(p), "<blink2> is not recognized") >= 0);
    }
};

QTEST_MAIN(CheckTest)
#include "check_test.moc"
