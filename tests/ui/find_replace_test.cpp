// Find, replace, go to line and the compressor, as the user drives them.
#include "support/test_support.h"

#include "ui/editor/document_editor.h"
#include "ui/editor/editor_search.h"
#include "ui/search/find_dialog.h"
#include "ui/search/go_to_dialog.h"
#include "ui/search/replace_dialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <random>
#include <string>
#include <vector>

using namespace webtrel;
using webtrel::test::Program;

namespace {

// Decodes the editor's whole byte view as UTF-8, so the result is in letters and a two-byte Polish
// letter counts once.
QString text(const Program& p) {
    return QString::fromUtf8(p.editor()->textView().data(),
                             qsizetype(p.editor()->textView().size()));
}

QString selected(const Program& p) {
    return p.editor()->selectedText();
}

// Scintilla's position is a byte offset, so every two-byte letter before the caret adds two to it.
long caret(const Program& p) {
    return p.editor()->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
}

// static_cast does no check: the shared forms() entry is taken to be a TFormFind, and the
// reference lives as long as the forms do.
TFormFind& findDialog() {
    return *static_cast<TFormFind*>(forms().FormFind);
}

TFormReplace& replaceDialog() {
    return *static_cast<TFormReplace*>(forms().FormReplace);
}

TFormGo& goDialog() {
    return *static_cast<TFormGo*>(forms().FormGo);
}

} // namespace

class FindReplaceTest : public QObject {
    Q_OBJECT

private slots:
    // Return in the text box searches just as Button1 does. The first hit "abc" starts after "xx "
    // at byte 3, so its end is byte 6. Case is ignored for Polish letters too, and the history
    // gains one entry for each text that differs in more than case.
    void findIgnoresCaseAndKeepsAHistory() {
        Program p;
        p.open({p.writeFile("a.html", "xx abc ABC Żółw żółw")});
        p.window().action("Znajdz1")->trigger();
        TFormFind& f = findDialog();
        QVERIFY(f.isVisible());
        f.ComboBox1->setEditText("ABC");
        QTest::keyClick(f.ComboBox1, Qt::Key_Return);
        QCOMPARE(selected(p), QStringLiteral("abc"));
        QCOMPARE(caret(p), 6L); // the caret at the hit's end
        f.Button1->click();
        QCOMPARE(selected(p), QStringLiteral("ABC"));
        f.Button1->click(); // no further hit: the last one stays selected
        QCOMPARE(selected(p), QStringLiteral("ABC"));
        QCOMPARE(f.ComboBox1->count(), 1);
        // Here the search starts over from the selection of the last hit and finds nothing new;
        // only the history count is checked.
        f.ComboBox1->setEditText("abc"); // differs only in case: not added again
        f.Button1->click();
        QCOMPARE(f.ComboBox1->count(), 1);
        f.ComboBox1->setEditText("ŻÓŁW");
        f.Button1->click();
        QCOMPARE(selected(p), QStringLiteral("Żółw"));
        f.Button1->click();
        QCOMPARE(selected(p), QStringLiteral("żółw"));
        QCOMPARE(f.ComboBox1->count(), 2);
        // Running out of hits raises no prompt here, unlike the replace dialog.
        QVERIFY(p.prompts.messages.isEmpty());
    }

    // Unlike find, replace matches case. A miss is recorded in p.prompts.messages as fields joined
    // by "|", and the text stays as it is.
    void replaceRespectsCase() {
        Program p;
        p.open({p.writeFile("a.html", "abc abc")});
        p.window().action("Zamien1")->trigger();
        TFormReplace& r = replaceDialog();
        r.ComboBox1->setEditText("ABC");
        r.ComboBox2->setEditText("x");
        r.Button1->click();
        QCOMPARE(p.prompts.messages, QStringList{"Webtrel|Nie znalazłem szukanego tekstu|0"});
        QCOMPARE(text(p), QStringLiteral("abc abc"));

        r.ComboBox1->setEditText("abc");
        // Button1 replaces only the first hit after the caret, here at byte 0, and leaves the
        // caret at the end of the replacement: one byte for "x".
        r.Button1->click();
        QCOMPARE(text(p), QStringLiteral("x abc"));
        QCOMPARE(caret(p), 1L);
        // Status panel 3 shows whether the document is saved.
        QCOMPARE(p.status(3), QStringLiteral("Not Saved"));
        // The single replacement is undone in one step.
        p.window().action("Cofnij1")->trigger(); // one step
        QCOMPARE(text(p), QStringLiteral("abc abc"));
    }

    // caretAt is a byte offset. Replace all starts there and never wraps. In "a.a.a.a" from byte
    // 3, only the hits at bytes 4 and 6 change. After each hit the search resumes past the
    // inserted text, so "aa" is not found again inside itself. An empty find text changes nothing
    // and raises no prompt.
    void replaceAllGoesForwardOnly_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("caretAt");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("with");
        QTest::addColumn<QString>("result");
        QTest::newRow("from the middle") << "a.a.a.a" << 3 << "a"
                                         << "b"
                                         << "a.a.b.b";
        QTest::newRow("a by aa") << "a-a" << 0 << "a"
                                 << "aa"
                                 << "aa-aa";
        QTest::newRow("empty text finds nothing") << "abc" << 0 << ""
                                                  << "x"
                                                  << "abc";
        QTest::newRow("case respected") << "Aa" << 0 << "a"
                                        << "b"
                                        << "Ab";
    }

    // The dialog is driven without being shown; Button2 is replace all.
    void replaceAllGoesForwardOnly() {
        QFETCH(QString, start);
        QFETCH(int, caretAt);
        QFETCH(QString, find);
        QFETCH(QString, with);
        QFETCH(QString, result);
        Program p;
        p.open({p.writeFile("a.html", start.toUtf8())});
        p.editor()->SendScintilla(QsciScintillaBase::SCI_GOTOPOS,
                                  static_cast<unsigned long>(caretAt));
        TFormReplace& r = replaceDialog();
        r.ComboBox1->setEditText(find);
        r.ComboBox2->setEditText(with);
        r.Button2->click();
        QCOMPARE(text(p), result);
        QVERIFY(p.prompts.messages.isEmpty());
        // A run that changes nothing, like the empty find text, leaves the document marked as
        // saved.
        QCOMPARE(p.status(3),
                 start == result ? QStringLiteral("Saved") : QStringLiteral("Not Saved"));
        // result.size() counts UTF-16 units; all these rows are ASCII, so it equals the letter
        // count.
        QCOMPARE(p.status(1), QStringLiteral("Chars: %1").arg(result.size()));
    }

    // Each undo takes back one replacement, last first, whatever part of the found text the
    // replacement keeps; letters sharing a first byte stay whole.
    void replaceAllUndoesOneReplacementAtATime_data() {
        // Each row's starting text is its last step and holds two hits, so there are two undos.
        // The first step has only the later hit restored.
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("with");
        QTest::addColumn<QStringList>("steps"); // the text after each undo
        QTest::newRow("adds to the end")
            << "<td>"
            << "<td class=\"k\">" << QStringList{"<td class=\"k\">x<td>y", "<td>x<td>y"};
        QTest::newRow("keeps both ends") << "<td>"
                                         << "<th>" << QStringList{"<th>x<td>y", "<td>x<td>y"};
        QTest::newRow("drops the middle") << "<td>"
                                          << "<>" << QStringList{"<>x<td>y", "<td>x<td>y"};
        QTest::newRow("adds at the start") << "td>"
                                           << "<td>" << QStringList{"<<td>x<td>y", "<td>x<td>y"};
        QTest::newRow("Polish letters, one byte shared") << "ż"
                                                         << "ź" << QStringList{"źxży", "żxży"};
    }

    void replaceAllUndoesOneReplacementAtATime() {
        QFETCH(QString, find);
        QFETCH(QString, with);
        QFETCH(QStringList, steps);
        // After every undo the text must be the starting text again, which is why it is the last
        // step.
        const QString start = steps.last();
        Program p;
        p.open({p.writeFile("a.html", start.toUtf8())});
        TFormReplace& r = replaceDialog();
        r.ComboBox1->setEditText(find);
        r.ComboBox2->setEditText(with);
        r.Button2->click();
        // QString::replace changes all in place and replaces every hit. This matches replace all
        // from byte 0, where the caret is after opening.
        QString all = start;
        QCOMPARE(text(p), all.replace(find, with));
        for (const QString& step : steps) {
            p.window().action("Cofnij1")->trigger();
            QCOMPARE(text(p), step);
        }
        // One redo puts back the earlier replacement, the last one undone. That leaves the same
        // text as after the first undo.
        p.editor()->redo();
        QCOMPARE(text(p), steps.at(steps.size() - 2));
    }

    // Random texts (some with a stray byte), caret places, and found texts and replacements
    // sharing starts and ends, some of them letters sharing a first byte: the result is the
    // plain forward replacement from the caret, and as many undo steps as replacements bring
    // the text back byte for byte, the caret never inside a letter after each.
    void replaceAllMatchesAPlainReplacement() {
        // The last piece is the stray byte. Calls that pass pieces.size() - 1 as kinds never pick
        // it, so needles and replacements stay whole letters.
        const std::vector<std::string> pieces = {"a",    "b", "ab", "ż",   "ź",
                                                 "\r\n", "<", ">",  "\xC5"};
        // The fixed seed makes all 300 rounds the same on every run.
        std::mt19937 random(17);
        // n runs from random() % most down to 0, so a word has between 1 and most pieces. A needle
        // is therefore never empty. Only the first kinds pieces are drawn from.
        auto word = [&](int most, size_t kinds) {
            std::string out;
            for (int n = int(random() % unsigned(most)); n >= 0; --n)
                out += pieces[random() % kinds];
            return out;
        };
        Program p;
        p.open({p.writeFile("a.html", "")});
        DocumentEditor* e = p.editor();
        // Copies the editor's bytes each call, so it reflects the text after every undo.
        const auto shown = [&] { return std::string(e->textView()); };
        for (int round = 0; round < 300; ++round) {
            // What the dialog hands over is always whole letters; the text may be anything.
            const std::string start = word(12, pieces.size());
            const std::string needle = word(2, pieces.size() - 1);
            const std::string replacement = word(3, pieces.size() - 1);
            e->setWholeText(start);
            // The caret is a byte offset from 0 to 7, cut to the text's length.
            const size_t caret = std::min<size_t>(random() % 8, start.size());
            e->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(caret));
            std::string expected = start;
            long long hits = 0;
            // A plain byte search from the caret that resumes after the inserted replacement, so
            // the replacement is never searched. Example: "aa", needle "a", replacement "ab",
            // caret 0. The hit at 0 gives "aba", the search goes on from 2, the hit there gives
            // "abab", then from 4 there is none: hits is 2.
            for (size_t at = expected.find(needle, caret); at != std::string::npos;
                 at = expected.find(needle, at + replacement.size()), ++hits)
                expected.replace(at, needle.size(), replacement);
            // ReplaceAllForward returns how many replacements it made.
            QCOMPARE(ReplaceAllForward(*e, needle, replacement), hits);
            QCOMPARE(shown(), expected);
            for (long long i = 0; i < hits; ++i) {
                e->undo();
                const auto at = size_t(e->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
                // A byte whose top two bits are 10 is a UTF-8 continuation byte, so the caret must
                // be at the end or on a letter's first byte.
                QVERIFY(at >= shown().size() || (uint8_t(shown()[at]) & 0xC0) != 0x80);
            }
            // Exactly hits undos restore every byte, the stray one included.
            QCOMPARE(shown(), start);
        }
    }

    void goToLine_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<long>("caretAt");
        QTest::newRow("enter 2: end of line cd")
            << QByteArray("ab\r\ncd\r\nef") << "2" << true << 6L;
        QTest::newRow("ok 2: start of line cd")
            << QByteArray("ab\r\ncd\r\nef") << "2" << false << 4L;
        QTest::newRow("enter 1, first line empty") << QByteArray("\r\nab\r\n") << "1" << true << 0L;
        QTest::newRow("enter 2, first line empty") << QByteArray("\r\nab\r\n") << "2" << true << 4L;
        QTest::newRow("enter 2, LF breaks") << QByteArray("ab\ncd\nef") << "2" << true << 5L;
        QTest::newRow("enter 5, mixed breaks")
            << QByteArray("a\r\nb\nc\rd\r\r\ne\n\rf") << "5" << true << 9L;
        QTest::newRow("enter 7, LF then CR")
            << QByteArray("a\r\nb\nc\rd\r\r\ne\n\rf") << "7" << true << 13L;
        QTest::newRow("enter 0: the start") << QByteArray("ab\r\ncd") << "0" << true << 0L;
        QTest::newRow("enter 9: caret stays") << QByteArray("ab\r\ncd") << "9" << true << 1L;
        QTest::newRow("ok 9: last line") << QByteArray("ab\r\ncd") << "9" << false << 4L;
    }

    void goToLine() {
        QFETCH(QByteArray, file);
        QFETCH(QString, number);
        QFETCH(bool, enter);
        QFETCH(long, caretAt);
        Program p;
        p.open({p.writeFile("a.html", file)});
        // Byte 1 is inside the first line, so a number that moves nothing is told apart from one
        // that goes to the start.
        p.editor()->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 1UL);
        p.window().action("Idzdo1")->trigger();
        TFormGo& g = goDialog();
        QVERIFY(g.isVisible());
        g.Edit1->setText(number);
        if (enter)
            QTest::keyClick(g.Edit1, Qt::Key_Return);
        else
            g.Button1->click();
        QCOMPARE(caret(p), caretAt);
        QVERIFY(!g.isVisible());
        QCOMPARE(g.Edit1->text(), number); // kept for the next time
    }

    // The dialog is shown directly, with an empty field. Return does nothing, and OK records a
    // conversion error in prompts.errors, not in messages. Both keep the dialog open. A typed
    // letter is refused with one information message, and the field ends up as "1".
    void goToFieldTakesOnlyNumbers() {
        Program p;
        p.open({p.writeFile("a.html", "ab\r\ncd")});
        TFormGo& g = goDialog();
        g.show();
        QTest::keyClick(g.Edit1, Qt::Key_Return); // empty: nothing, the dialog stays
        QVERIFY(g.isVisible());
        g.Button1->click(); // empty: the conversion error, the dialog stays
        QCOMPARE(p.prompts.errors.size(), 1);
        QVERIFY(g.isVisible());
        QTest::keyClicks(g.Edit1, "x");
        QCOMPARE(g.Edit1->text(), QStringLiteral("1"));
        QCOMPARE(p.prompts.messages,
                 QStringList{QStringLiteral("uwaga !|Nieprawidłowy format numeru|%1")
                                 .arg(int(QMessageBox::Information))});
    }

    // The question comes first, and No leaves the text as it is. Yes joins the double space, drops
    // the comment, the tab and every CR LF, which leaves 18 letters. The caret goes to 0, wrapping
    // is on, and the status panel opens with a four-line report headed by the file's path.
    void compressingCanBeUndoneAndIsReported() {
        Program p;
        const QByteArray page = "<p>a  b</p>\r\n<!-- note -->\r\n<p>\tc</p>\r\n";
        const QString path = p.writeFile("a.html", page);
        p.open({path});
        // Answers are queued before the trigger and taken by the question in order.
        p.prompts.questionAnswers << QMessageBox::No;
        p.window().action("ToolButton80")->trigger();
        QCOMPARE(p.prompts.questions, QStringList{"warning|Do you really want compress file?"});
        QCOMPARE(text(p), QString::fromUtf8(page));

        p.prompts.questionAnswers << QMessageBox::Yes;
        p.window().action("ToolButton80")->trigger();
        QCOMPARE(text(p), QStringLiteral("<p>a b</p><p>c</p>"));
        QCOMPARE(p.status(3), QStringLiteral("Not Saved"));
        QCOMPARE(p.status(1), QStringLiteral("Chars: 18"));
        QCOMPARE(caret(p), 0L);
        QVERIFY(p.editor()->wrapMode() != QsciScintilla::WrapNone);
        QVERIFY(p.window().PanelStatus->isVisibleTo(&p.window()));
        const QStringList report = p.window().RichEdit1->toPlainText().split('\n');
        QCOMPARE(report.value(0), "File: " + path);
        QCOMPARE(report.size(), 4);
        // Compressing changes only the editor; the file on disk keeps its bytes.
        QCOMPARE(p.readFile(path), page); // nothing written until saved

        // The whole compression is taken back in one undo step, and the letter count follows.
        p.window().action("Cofnij1")->trigger();
        QCOMPARE(text(p), QString::fromUtf8(page));
        QCOMPARE(p.status(1), QStringLiteral("Chars: %1").arg(page.size()));
        // Button1 on the window closes the status panel.
        p.window().Button1->click();
        QVERIFY(!p.window().PanelStatus->isVisibleTo(&p.window()));
    }

    // Sizes are shown in KB of 1024 with two decimals: 2047 / 1024 ≈ 1.999 gives "2.00", and 1023
    // / 1024 ≈ 0.999 gives "1.00". Four or three bytes round to "0.00".
    void theReportGivesTheSizes_data() {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // 2047 characters of which 1024 are tabs: 1023 are left.
        QByteArray page;
        for (int i = 0; i < 1023; ++i)
            page += "x\t";
        page += "\t";
        QTest::newRow("2047 to 1023") << page << "2.00"
                                      << "1.00";
        QTest::newRow("4 to 3") << QByteArray("a  b") << "0.00"
                                << "0.00";
        QTest::newRow("Polish letters count once") << QByteArray("żółć\r\n") << "0.01"
                                                   << "0.00";
    }

    void theReportGivesTheSizes() {
        QFETCH(QByteArray, page);
        QFETCH(QString, before);
        QFETCH(QString, after);
        Program p;
        p.open({p.writeFile("r.html", page)});
        p.prompts.questionAnswers << QMessageBox::Yes;
        p.window().action("ToolButton80")->trigger();
        const QStringList report = p.window().RichEdit1->toPlainText().split('\n');
        // The report uses the locale's decimal separator, so the expected "." is swapped for it.
        const QChar point(LocaleDecimalSeparator());
        // mid(1) skips the "File:" line, leaving the size before, an empty line and the size
        // after.
        QCOMPARE(report.mid(1),
                 (QStringList{
                     "File size before compression: " + QString(before).replace('.', point) + " KB",
                     "", "File size: " + QString(after).replace('.', point) + " KB"}));
    }
};

QTEST_MAIN(FindReplaceTest)
#include "find_replace_test.moc"
