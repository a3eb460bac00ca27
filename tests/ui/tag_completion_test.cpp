// Completion lists while typing and the partner tag, in a real editor with its lexer.
#include "support/test_support.h"

#include "ui/editor/document_editor.h"
#include "ui/editor/tag_completion.h"
#include "ui/editor/tag_partner.h"
#include "ui/widgets/program_settings.h"

#include <QAction>
#include <QTest>

using namespace webtrel;
using Sci = QsciScintillaBase;

namespace {

// Element names come from the first function, and attributes from the second: "a" gets href,
// target and title, every other element class and id. Values come only for "target", so a value
// list after href= stays empty.
markup::Vocabulary TinyVocabulary() {
    return {[] {
                return std::vector<std::string_view>{"a", "div", "p", "span"};
            },
            [](std::string_view element) {
                return element == "a" ? std::vector<std::string_view>{"href", "target", "title"}
                                      : std::vector<std::string_view>{"class", "id"};
            },
            [](std::string_view, std::string_view attribute) {
                return attribute == "target" ? std::vector<std::string_view>{"_blank", "_self"}
                                             : std::vector<std::string_view>{};
            }};
}

// An editor as a document has one, its text set and the caret at the end.
struct Editor {
    DocumentEditor editor;
    Editor(const char* text) {
        // Attaches the completion and partner helpers to a bare editor, the way a document's
        // editor has them.
        new TagCompletion(editor);
        new TagPartner(editor);
        editor.setWholeText(text);
        // The caret goes to the end so that typed keys append to the preset text.
        editor.SendScintilla(Sci::SCI_DOCUMENTEND);
        editor.show();
    }
    QByteArray text() const {
        return QByteArray(editor.textView().data(), editor.textView().size());
    }
    // SCI_AUTOCACTIVE is nonzero while an autocompletion list is open.
    bool listShown() const { return editor.SendScintilla(Sci::SCI_AUTOCACTIVE) != 0; }
    long caret() const { return editor.SendScintilla(Sci::SCI_GETCURRENTPOS); }
    bool marked(long position) const {
        // A nonzero value of the partner indicator means the character at that position is marked
        // as part of a matched tag name.
        return editor.SendScintilla(Sci::SCI_INDICATORVALUEAT, TagPartner::kIndicator, position) !=
               0;
    }
};

} // namespace

class TagCompletionTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function. It is needed because completionCanBeTurnedOff and
    // commandsOfTheWindow change the global enabled flag and vocabulary.
    void init() {
        TagCompletion::setEnabled(true);
        TagCompletion::setVocabulary(&TinyVocabulary);
    }

    // Each choice writes what follows the name with it, as one undo step.
    void choicesAreWrittenAndUndoneWhole_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<int>("caretFromEnd");
        // In the "attribute" row the caret is left between the inserted quotes. after is 14 bytes
        // long, so the caret is expected at 13.
        QTest::newRow("element") << QByteArray("<p>") << "<di" << QByteArray("<p><div") << 0;
        QTest::newRow("closing tag")
            << QByteArray("<div><p>x") << "</" << QByteArray("<div><p>x</p>") << 0;
        QTest::newRow("attribute")
            << QByteArray("<p>") << "<a hr" << QByteArray("<p><a href=\"\"") << 1;
        QTest::newRow("value") << QByteArray("<p>") << "<a target=\"_b"
                               << QByteArray("<p><a target=\"_blank") << 0;
    }
    void choicesAreWrittenAndUndoneWhole() {
        QFETCH(QByteArray, before);
        QFETCH(QString, typed);
        QFETCH(QByteArray, after);
        QFETCH(int, caretFromEnd);
        Editor e(before.constData());
        QTest::keyClicks(&e.editor, typed);
        QVERIFY(e.listShown());
        const QByteArray typedText = e.text();
        // Tab accepts the highlighted entry.
        QTest::keyClick(&e.editor, Qt::Key_Tab);
        QCOMPARE(e.text(), after);
        QCOMPARE(e.caret(), long(after.size()) - caretFromEnd);
        // One undo must restore exactly the text before the choice, which proves the choice and
        // what follows it form a single undo step.
        e.editor.undo();
        QCOMPARE(e.text(), typedText);
    }

    void attributeChoiceOffersItsValues() {
        Editor e("");
        QTest::keyClicks(&e.editor, "<a ta");
        // Return accepts "target". The value list opens after this, and not necessarily inside the
        // key handler, so the next check polls for it.
        QTest::keyClick(&e.editor, Qt::Key_Return);
        QTRY_VERIFY(e.listShown());
        // Return takes the first value, "_blank". The closing quote is written with it, and the
        // caret ends after the quote.
        QTest::keyClick(&e.editor, Qt::Key_Return);
        QCOMPARE(e.text(), QByteArray("<a target=\"_blank\""));
        QCOMPARE(e.caret(), long(e.text().size()));
    }

    // The list window is kept between lists: each list must show its own entries, also when
    // the one before it was the same list or another one.
    void listsFollowingEachOtherShowTheirOwnEntries() {
        Editor e("");
        // Copies the highlighted entry into a zeroed 64-byte buffer, so the result is always
        // terminated.
        const auto current = [&] {
            char text[64] = {};
            e.editor.SendScintilla(Sci::SCI_AUTOCGETCURRENTTEXT, 0UL, text);
            return QByteArray(text);
        };
        // Each typed string continues the text left by the steps before it. An empty expected
        // entry means that step's list is not checked. "<s" and the final "<s" open the same list
        // twice, while "</" after "<span class>" offers the closing "span".
        const std::pair<const char*, const char*> steps[] = {
            {"<d", "div"},           {"iv>x <", ""},      {"s", "span"},
            {"pan c", "class"},      {"lass></", "span"}, {"span><a t", "target"},
            {"arget></a><s", "span"}};
        for (const auto& [typed, shown] : steps) {
            QTest::keyClicks(&e.editor, typed);
            if (*shown) {
                QVERIFY2(e.listShown(), typed);
                QCOMPARE(current(), QByteArray(shown));
            }
            // Every list is cancelled before the next step, so each list opens anew in the kept
            // window.
            e.editor.SendScintilla(Sci::SCI_AUTOCCANCEL);
        }
    }

    // The list is placed within the screen the caret is on; a caret on no screen (a window
    // dragged past the screen's edge) must not take the program down.
    void aListOpensWithTheCaretOffTheScreen() {
        Editor e("");
        // Moves the editor far beyond any screen before the list opens.
        e.editor.move(-20000, -20000);
        QTest::keyClicks(&e.editor, "<");
        QVERIFY(e.listShown());
    }

    void nothingIsOfferedWhereNoTagCanBe_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("typed");
        // "<" inside a comment, a script, a style block or PHP must offer nothing. "</" with no
        // open element must also offer nothing, and so must a quote after href=, since the
        // vocabulary has no values for href.
        QTest::newRow("comment") << QByteArray("<p><!-- ") << "<";
        QTest::newRow("script") << QByteArray("<script>if (a ") << "<";
        QTest::newRow("style") << QByteArray("<style>p ") << "<";
        QTest::newRow("php") << QByteArray("<?php if ($a ") << "<";
        QTest::newRow("nothing open") << QByteArray("text") << "</";
        QTest::newRow("no values") << QByteArray("<a href=") << "\"";
    }
    void nothingIsOfferedWhereNoTagCanBe() {
        QFETCH(QByteArray, before);
        QFETCH(QString, typed);
        Editor e(before.constData());
        QTest::keyClicks(&e.editor, typed);
        QVERIFY(!e.listShown());
    }

    void completionCanBeTurnedOff() {
        TagCompletion::setEnabled(false);
        Editor e("");
        QTest::keyClicks(&e.editor, "<");
        QVERIFY(!e.listShown());
    }

    void partnerIsMarkedAndReached() {
        Editor e("<div><p>ab</p></div>");
        // In "<div><p>ab</p></div>", position 2 lies inside "<div>". Its name starts at 1, and the
        // partner's name starts at 16 in "</div>". Position 6, the "p" of "<p>", must stay
        // unmarked.
        e.editor.SendScintilla(Sci::SCI_GOTOPOS, 2UL);
        // Marking happens after the caret move has been processed, so the check polls.
        QTRY_VERIFY(e.marked(16));
        QVERIFY(e.marked(1));
        QVERIFY(!e.marked(6));
        // The jump lands on the partner's name, at 16, and a second jump returns to 1.
        QVERIFY(GoToMatchingTag(e.editor));
        QCOMPARE(e.caret(), 16L);
        QVERIFY(GoToMatchingTag(e.editor));
        QCOMPARE(e.caret(), 1L);
        // Out of any tag: the marks go, and the caret stays.
        e.editor.SendScintilla(Sci::SCI_GOTOPOS, 9UL);
        // Position 9 is the "b" between tags, so no tag is under the caret.
        QTRY_VERIFY(!e.marked(1));
        QVERIFY(!GoToMatchingTag(e.editor));
        QCOMPARE(e.caret(), 9L);
    }

    // Through the window: the key, and the check item kept in the settings.
    void commandsOfTheWindow() {
        test::Program p;
        p.open({p.writeFile(QStringLiteral("page.html"), "<ul><li>a</li></ul>")});
        DocumentEditor* editor = p.editor();
        p.window().show();
        QVERIFY(QTest::qWaitForWindowActive(&p.window()));
        editor->setFocus();
        editor->SendScintilla(Sci::SCI_GOTOPOS, 1UL);
        // Ctrl+M from inside "<ul>" lands on the name of "</ul>", which in "<ul><li>a</li></ul>"
        // starts at position 16.
        QTest::keyClick(editor, Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(editor->SendScintilla(Sci::SCI_GETCURRENTPOS), 16L);
        // The check item starts checked, and each trigger flips the global enabled flag with it.
        QAction* completion = p.window().action(QStringLiteral("TagCompletion1"));
        QVERIFY(completion && completion->isChecked());
        completion->trigger();
        QVERIFY(!completion->isChecked());
        QVERIFY(!TagCompletion::enabled());
        completion->trigger();
        QVERIFY(TagCompletion::enabled());

        // The lists hold the names of the profile the inspector shows.
        editor->SendScintilla(Sci::SCI_DOCUMENTEND);
        // With html5 "article" is offered. After the switch to html4 the same prefix opens no
        // list, so the vocabulary follows the setting without a restart.
        SetProgramText("profile", QStringLiteral("html5"));
        QTest::keyClicks(editor, "<artic");
        QVERIFY(editor->SendScintilla(Sci::SCI_AUTOCACTIVE));
        char current[32] = {};
        editor->SendScintilla(Sci::SCI_AUTOCGETCURRENTTEXT, 0UL, current);
        QCOMPARE(QByteArray(current), QByteArray("article"));
        QTest::keyClick(editor, Qt::Key_Escape);
        SetProgramText("profile", QStringLiteral("html4"));
        QTest::keyClicks(editor, " <artic");
        QVERIFY(!editor->SendScintilla(Sci::SCI_AUTOCACTIVE));
    }
};

QTEST_MAIN(TagCompletionTest)
#include "tag_completion_test.moc"
