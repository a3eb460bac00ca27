// What a screen reader finds: the editor's text in character offsets, controls with names
// and actions, editable grid cells.
#include "support/test_support.h"
#include "ui/app/about_box.h"
#include "ui/editor/editor_accessible.h"
#include "ui/inspector/inspector_window.h"
#include "ui/inspector/string_grid.h"
#include "ui/snippets/hyperlink_dialog.h"
#include "ui/snippets/table_dialog.h"
#include "ui/snippets/template_dialog.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace webtrel;
using webtrel::test::Program;

namespace {

// Three lines with Polish letters and CR LF breaks: 6 + 2, 10 + 2, 6 characters.
const QString kText = QStringLiteral("Zażółć\r\ngęślą jaźń\r\nkoniec");

// Aborts the whole run with qFatal when Qt has no accessible interface for the object, so callers
// use the result without a null check.
QAccessibleInterface* accessible(QObject* object) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    if (!iface)
        qFatal("no accessible interface");
    return iface;
}

// Offsets, boundaries and selections are all read through this character-offset interface of the
// editor.
QAccessibleTextInterface* textOf(DocumentEditor* editor) {
    return accessible(editor)->textInterface();
}

// One change as a client hears it: event type, character offset and the inserted or removed text;
// the defaulted == lets QCOMPARE compare whole records.
struct Told {
    QAccessible::Event type;
    int offset;
    QString text;
    bool operator==(const Told&) const = default;
};

// QTest calls this to print a Told when a comparison fails, with the event type shown as its
// number.
char* toString(const Told& told) {
    return QTest::toString(
        QStringLiteral("%1 at %2: '%3'").arg(int(told.type)).arg(told.offset).arg(told.text));
}

// Records what the editors tell a listening client: changes and caret moves apart, since
// the caret is told whenever the editor updates its view.
class Listener {
public:
    Listener() {
        // The sink is static on EditorAccessible and the lambda keeps this, so a Listener must
        // stay put and alive while installed.
        EditorAccessible::setEventSink([this](QAccessibleEvent* event) {
            switch (event->type()) {
            case QAccessible::TextInserted: {
                // The event type decides the subclass, so each static_cast matches what the editor
                // sent.
                auto* e = static_cast<QAccessibleTextInsertEvent*>(event);
                changes << Told{e->type(), e->changePosition(), e->textInserted()};
                break;
            }
            case QAccessible::TextRemoved: {
                auto* e = static_cast<QAccessibleTextRemoveEvent*>(event);
                changes << Told{e->type(), e->changePosition(), e->textRemoved()};
                break;
            }
            // Carets go to their own list, so view updates do not mix into the list of changes.
            case QAccessible::TextCaretMoved:
                carets << static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition();
                break;
            default:
                break;
            }
        });
    }
    // Removes the sink so a later event cannot reach a destroyed Listener.
    ~Listener() { EditorAccessible::setEventSink({}); }
    QList<Told> changes;
    QList<int> carets;
};

void typeText(QWidget* editor, const QString& text) {
    // Key code 0 with the text as payload makes the editor insert the text itself, which also
    // works for Polish letters that have no Qt::Key.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(editor, &press);
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void editorIsEditableText() {
        Program p;
        p.open({p.writeFile("a.html", kText.toUtf8())});
        QAccessibleInterface* iface = accessible(p.editor());
        QCOMPARE(iface->role(), QAccessible::EditableText);
        QVERIFY(iface->state().editable);
        QVERIFY(iface->state().multiLine);
        QVERIFY(iface->textInterface());
        QVERIFY(iface->editableTextInterface());
    }

    void editorTextCountsCharacters() {
        Program p;
        p.open({p.writeFile("a.html", kText.toUtf8())});
        QAccessibleTextInterface* text = textOf(p.editor());
        // Offsets count UTF-16 characters with CR LF as two: "Zażółć" is 0 to 5, its break 6 and
        // 7, "gęślą" 8 to 12, and "koniec" starts at 20.
        QCOMPARE(text->characterCount(), int(kText.size()));
        QCOMPARE(text->text(0, text->characterCount()), kText);
        QCOMPARE(text->text(8, 13), QStringLiteral("gęślą"));
        QCOMPARE(text->text(6, 8), QStringLiteral("\r\n"));
        QCOMPARE(text->text(20, -1), QStringLiteral("koniec")); // -1: to the end

        p.editor()->setCursorPosition(1, 6); // before "jaźń"
        QCOMPARE(text->cursorPosition(), 14);
        text->setCursorPosition(3);
        int line = -1, index = -1;
        p.editor()->getCursorPosition(&line, &index);
        QCOMPARE(line, 0);
        QCOMPARE(index, 3);
    }

    void editorBoundaries_data() {
        // Selects textAtOffset (0), textBeforeOffset (-1) or textAfterOffset (1); the remaining
        // columns give the offset, the expected text and its bounds.
        QTest::addColumn<int>("call"); // 0 at, -1 before, 1 after
        QTest::addColumn<int>("boundary");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        const int ch = QAccessible::CharBoundary, word = QAccessible::WordBoundary,
                  line = QAccessible::LineBoundary;
        QTest::newRow("char ó") << 0 << ch << 3 << "ó" << 3 << 4;
        QTest::newRow("char before ź") << -1 << ch << 17 << "ź" << 16 << 17;
        // The CR is at 6, so the character after it is the LF at 7 to 8.
        QTest::newRow("char after the CR") << 1 << ch << 6 << "\n" << 7 << 8;
        // Offset 26 equals the character count: empty text with both bounds at 26.
        QTest::newRow("char at the end") << 0 << ch << 26 << "" << 26 << 26;
        QTest::newRow("word of Polish letters") << 0 << word << 2 << "Zażółć" << 0 << 6;
        QTest::newRow("word after gęślą") << 1 << word << 9 << " " << 13 << 14;
        QTest::newRow("word before jaźń") << -1 << word << 15 << " " << 13 << 14;
        QTest::newRow("line with its break") << 0 << line << 10 << "gęślą jaźń\r\n" << 8 << 20;
        QTest::newRow("line at its CR") << 0 << line << 6 << "Zażółć\r\n" << 0 << 8;
        QTest::newRow("last line") << 0 << line << 22 << "koniec" << 20 << 26;
        QTest::newRow("line at the end") << 0 << line << 26 << "koniec" << 20 << 26;
        // An offset of -1 stands for the end, as in the row above.
        QTest::newRow("line at the end (-1)") << 0 << line << -1 << "koniec" << 20 << 26;
        QTest::newRow("line before") << -1 << line << 22 << "gęślą jaźń\r\n" << 8 << 20;
        QTest::newRow("line after") << 1 << line << 0 << "gęślą jaźń\r\n" << 8 << 20;
        // With no neighbouring line, or an offset past 26, the text is empty and both bounds are
        // -1.
        QTest::newRow("no line before the first") << -1 << line << 3 << "" << -1 << -1;
        QTest::newRow("no line after the last") << 1 << line << 21 << "" << -1 << -1;
        QTest::newRow("past the end") << 0 << ch << 27 << "" << -1 << -1;
    }

    void editorBoundaries() {
        QFETCH(int, call);
        QFETCH(int, boundary);
        QFETCH(int, offset);
        Program p;
        p.open({p.writeFile("a.html", kText.toUtf8())});
        QAccessibleTextInterface* text = textOf(p.editor());
        const auto type = QAccessible::TextBoundaryType(boundary);
        // Set to -5 so that a call leaving them untouched fails even where -1 is expected.
        int start = -5, end = -5;
        const QString got = call < 0   ? text->textBeforeOffset(offset, type, &start, &end)
                            : call > 0 ? text->textAfterOffset(offset, type, &start, &end)
                                       : text->textAtOffset(offset, type, &start, &end);
        QTEST(got, "expected");
        QTEST(start, "start");
        QTEST(end, "end");
    }

    void editorSelections() {
        Program p;
        p.open({p.writeFile("a.html", kText.toUtf8())});
        DocumentEditor* editor = p.editor();
        QAccessibleTextInterface* text = textOf(editor);
        QCOMPARE(text->selectionCount(), 0);

        editor->setSelection(0, 2, 1, 3); // "żółć\r\ngęś"
        QCOMPARE(text->selectionCount(), 1);
        int start = -1, end = -1;
        text->selection(0, &start, &end);
        QCOMPARE(start, 2);
        QCOMPARE(end, 11);

        // Offsets 14 to 18 are "jaźń" on the second line.
        text->setSelection(0, 14, 18);
        QCOMPARE(editor->selectedText(), QStringLiteral("jaźń"));
        text->removeSelection(0);
        QCOMPARE(text->selectionCount(), 0);
        text->addSelection(8, 13);
        QCOMPARE(editor->selectedText(), QStringLiteral("gęślą"));
    }

    void editorEditsAreUndoSteps() {
        Program p;
        p.open({p.writeFile("a.html", kText.toUtf8())});
        DocumentEditor* editor = p.editor();
        QAccessibleEditableTextInterface* edit = accessible(editor)->editableTextInterface();
        QAccessibleTextInterface* text = textOf(editor);
        // "żółw" has as many characters as "jaźń", so the offsets of the lines after it stay the
        // same.
        edit->replaceText(14, 18, QStringLiteral("żółw"));
        QCOMPARE(text->text(8, 20), QStringLiteral("gęślą żółw\r\n"));
        // Offset -1 appends at the end, and deleting 0 to 8 takes the first line with its break.
        edit->insertText(-1, QStringLiteral("!"));
        edit->deleteText(0, 8);
        QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("gęślą żółw\r\nkoniec!"));
        QVERIFY(editor->modifiedFlag());
        // Three undos bring back the original, so each of the three accessible edits is one undo
        // step.
        editor->undo();
        editor->undo();
        editor->undo();
        QCOMPARE(text->text(0, text->characterCount()), kText);
    }

    // Offsets near the end of a text of many lines come from the line index, and must be
    // the same characters a count from the start finds.
    void editorEndOfALargerText() {
        QString whole;
        const QString line = QStringLiteral("<p>Zażółć gęślą jaźń</p>\r\n");
        // Each line is 26 characters, so the text is 520006 characters and "źdźbło" starts at
        // count - 6.
        for (int i = 0; i < 20000; ++i)
            whole += line;
        whole += QStringLiteral("źdźbło");
        Program p;
        p.open({p.writeFile("big.html", whole.toUtf8())});
        DocumentEditor* editor = p.editor();
        QAccessibleTextInterface* text = textOf(editor);
        const int count = int(whole.size());
        QCOMPARE(text->characterCount(), count);
        QCOMPARE(text->text(count - 8, count), QStringLiteral("\r\nźdźbło"));

        int start = -1, end = -1;
        // Offset count - 2 is inside "źdźbło", so the line before is the last full line, which
        // ends where "źdźbło" begins.
        QCOMPARE(text->textBeforeOffset(count - 2, QAccessible::LineBoundary, &start, &end), line);
        QCOMPARE(start, count - 6 - int(line.size()));
        QCOMPARE(end, count - 6);
        QCOMPARE(text->textAtOffset(count - 3, QAccessible::WordBoundary, &start, &end),
                 QStringLiteral("źdźbło"));

        // Scintilla counts bytes, so the caret at character count must land on its byte length,
        // not on a byte offset equal to count.
        text->setCursorPosition(count);
        QCOMPARE(editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS),
                 editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
        QCOMPARE(text->cursorPosition(), count);
        // After the caret was put at the end, offset -2 is answered with the last line.
        QCOMPARE(text->textAtOffset(-2, QAccessible::LineBoundary, &start, &end),
                 QStringLiteral("źdźbło"));
        // The rectangle of the last character must be valid even this far into the text.
        QVERIFY(text->characterRect(count - 1).isValid());
    }

    // A listening client hears each change at its character offset, with its text.
    void editorTellsChangesAndCaret() {
        QString whole;
        // Lines of "ż\r\n" are 3 characters each, so count is 15000; the Listener is made only
        // after the caret moved, so that move is not recorded.
        for (int i = 0; i < 5000; ++i)
            whole += QStringLiteral("ż\r\n");
        Program p;
        p.open({p.writeFile("a.html", whole.toUtf8())});
        DocumentEditor* editor = p.editor();
        const int count = int(whole.size());
        textOf(editor)->setCursorPosition(count);
        Listener listener;

        // "ą" goes in at count, "ę" at count + 1, and Backspace removes "ę" from count + 1.
        typeText(editor, QStringLiteral("ą"));
        typeText(editor, QStringLiteral("ę"));
        QTest::keyClick(editor, Qt::Key_Backspace);
        // Waited for, as the events need not arrive during the key handling.
        QTRY_COMPARE(listener.changes.size(), 3);
        QCOMPARE(listener.changes[0],
                 (Told{QAccessible::TextInserted, count, QStringLiteral("ą")}));
        QCOMPARE(listener.changes[1],
                 (Told{QAccessible::TextInserted, count + 1, QStringLiteral("ę")}));
        QCOMPARE(listener.changes[2],
                 (Told{QAccessible::TextRemoved, count + 1, QStringLiteral("ę")}));

        // The caret is told as the editor updates its view.
        p.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.window()));
        editor->setCursorPosition(1, 0);
        QTRY_VERIFY(listener.carets.contains(3));
    }

    void hideLinkIsAButtonWithAPressAction() {
        Program p;
        p.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.window()));
        // Label3 is the link that hides the inspector panel Panel1, which must be visible at
        // first.
        auto* link = p.window().findChild<QWidget*>(QStringLiteral("Label3"));
        auto* panel = p.window().findChild<QWidget*>(QStringLiteral("Panel1"));
        QVERIFY(link && panel && panel->isVisible());
        QAccessibleInterface* iface = accessible(link);
        // Either role is accepted as long as it has a name, takes focus and offers the press
        // action.
        QVERIFY(iface->role() == QAccessible::Button || iface->role() == QAccessible::Link);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("<< Hide Tag Inspector"));
        QVERIFY(iface->state().focusable);
        QAccessibleActionInterface* actions = iface->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(!panel->isVisible()); // the press is animated
    }

    void hideLinkWorksFromTheKeyboard_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Enter") << int(Qt::Key_Return);
    }

    void hideLinkWorksFromTheKeyboard() {
        QFETCH(int, key);
        Program p;
        p.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.window()));
        auto* link = p.window().findChild<QWidget*>(QStringLiteral("Label3"));
        auto* panel = p.window().findChild<QWidget*>(QStringLiteral("Panel1"));
        // The link must be reachable with Tab; then Space or Enter on it hides the panel.
        QVERIFY(link->focusPolicy() & Qt::TabFocus);
        link->setFocus(Qt::TabFocusReason);
        QTest::keyClick(link, Qt::Key(key));
        QVERIFY(!panel->isVisible());
    }

    // Alt and a letter opens each entry of the menu bar; the captions read as they did.
    void menuBarEntriesOpenWithAltAndALetter() {
        Program p;
        p.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.window()));
        QMenuBar* bar = p.window().menuBar();
        QStringList shown;
        QString letters;
        // Each visible entry must hold an '&' with a character after it; the caption without the
        // '&' and that character in lower case are collected.
        for (QAction* entry : bar->actions()) {
            if (!entry->isVisible())
                continue;
            const QString text = entry->text();
            const qsizetype amp = text.indexOf(u'&');
            QVERIFY2(amp >= 0 && amp + 1 < text.size(), qPrintable(text));
            shown << QString(text).remove(amp, 1);
            letters += text[amp + 1].toLower();
        }
        QCOMPARE(shown, QStringList({"File", "Edit", "View", "Java Script", "PHP", "Preview",
                                     "Options", "Home Page", "About"}));
        QCOMPARE(letters, QStringLiteral("fevjpioha"));

        // "i" is the letter of "Preview" in the list above; Escape closes the menu again.
        QTest::keyClick(&p.window(), Qt::Key_I, Qt::AltModifier);
        QTRY_VERIFY(p.window().PreviewMenu->isVisible());
        QTest::keyClick(p.window().PreviewMenu, Qt::Key_Escape);
        QTRY_VERIFY(!p.window().PreviewMenu->isVisible());
    }

    // F6 and Shift+F6 go round the text, the three tool bars and the inspector; in a bar
    // the arrows move, Enter runs the command and gives the keyboard back to the text.
    void toolBarsAreReachedWithF6() {
        Program p;
        // A new document gives the tool buttons a text to write into.
        p.window().workspace().newDocument(QStringLiteral("page.html"), {}, Encoding::Legacy);
        TFormEdytor& w = p.window();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        p.editor()->setFocus();
        QTRY_VERIFY(p.editor()->hasFocus());
        // Keys go to whatever has focus at that moment, so each step follows the focus.
        const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        };
        const auto button = [&w](QToolBar* bar, const char* name) {
            return bar->widgetForAction(w.action(QString::fromLatin1(name)));
        };

        press(Qt::Key_F6);
        QCOMPARE(QApplication::focusWidget(), button(w.ToolBar1, "ToolButton1"));
        // ToolButton1 and ToolButton2 are neighbours only because the hidden button between them
        // is skipped.
        press(Qt::Key_Right); // the hidden button between is passed
        QCOMPARE(QApplication::focusWidget(), button(w.ToolBar1, "ToolButton2"));
        press(Qt::Key_Left);
        // From ToolButton1, two steps left wrap round to a button at the bar's end, kept to check
        // that the bar remembers it.
        press(Qt::Key_Left); // round to the bar's end
        QWidget* last = QApplication::focusWidget();
        QVERIFY(w.ToolBar1->isAncestorOf(last));
        QVERIFY(last != button(w.ToolBar1, "ToolButton1"));

        press(Qt::Key_F6);
        QCOMPARE(QApplication::focusWidget(), button(w.ToolBar2, "ToolButton18"));
        // ToolButton18 runs its command, which writes an input field into the text, and the
        // keyboard returns to the editor.
        press(Qt::Key_Return);
        QVERIFY(p.editor()->hasFocus());
        QVERIFY(p.editor()->text().startsWith(QStringLiteral("<input type=\"text\"")));

        // Backwards from the text comes the inspector's ComboBox1; forwards from it comes the text
        // again.
        press(Qt::Key_F6, Qt::ShiftModifier); // backwards from the text: the inspector
        QVERIFY(forms().Inspektor->ComboBox1->hasFocus());
        press(Qt::Key_F6);
        QVERIFY(p.editor()->hasFocus());
        press(Qt::Key_F6); // the bar remembers where the keyboard was
        QCOMPARE(QApplication::focusWidget(), last);
        // Escape in a bar gives the keyboard back to the text.
        press(Qt::Key_Escape);
        QVERIFY(p.editor()->hasFocus());

        // Passing the headings list and the colour fields writes nothing.
        p.editor()->clear();
        // The third F6 from the text reaches ToolBar2Row2, after ToolBar1 and ToolBar2.
        press(Qt::Key_F6);
        press(Qt::Key_F6);
        press(Qt::Key_F6);
        QVERIFY(w.ToolBar2Row2->isAncestorOf(QApplication::focusWidget()));
        press(Qt::Key_End);
        QStringList kinds;
        // From the end, the fourth to seventh steps left pass a combo box, two line edits and a
        // tool button; the text must stay empty.
        for (int i = 0; i < 7; ++i) {
            press(Qt::Key_Left);
            kinds << QString::fromLatin1(QApplication::focusWidget()->metaObject()->className());
        }
        QCOMPARE(kinds.mid(3), QStringList({"QComboBox", "QLineEdit", "QLineEdit", "QToolButton"}));
        QVERIFY(p.editor()->text().isEmpty());
    }

    // The keyboard starts on "ok": Enter closes the box and opens no page.
    void aboutBoxClosesWithEnter() {
        Program p;
        p.window().show();
        QVERIFY(QTest::qWaitForWindowActive(&p.window()));
        // About1 opens Form2, and the keyboard must land inside it before Enter.
        p.window().action(QStringLiteral("About1"))->trigger();
        QWidget* about = forms().Form2;
        QVERIFY(QTest::qWaitForWindowActive(about));
        QTRY_VERIFY(about->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!about->isVisible());
        // The launcher records opened addresses; none may be opened.
        QVERIFY(p.launcher.openedUrls.isEmpty());
    }

    void templateButtonsAreNamed() {
        Program p;
        auto* dialog = qobject_cast<TSzablon*>(forms().Szablon);
        QStringList names;
        // Each tool button of the template dialog needs a non-empty accessible name; there are 12.
        for (QToolButton* button : dialog->findChildren<QToolButton*>()) {
            const QString name = accessible(button)->text(QAccessible::Name);
            QVERIFY2(!name.isEmpty(), qPrintable(button->objectName()));
            names << name;
        }
        QCOMPARE(names.size(), 12);
        QCOMPARE(accessible(dialog->SpeedButtons[0])->text(QAccessible::Name),
                 QStringLiteral("Template 1: empty HTML page"));
        QCOMPARE(accessible(dialog->SpeedButtons[11])->text(QAccessible::Name),
                 QStringLiteral("Galvex gallery"));
        // The five templates are told apart by name.
        QCOMPARE(QSet<QString>(names.begin(), names.begin() + 5).size(), 5);
    }

    void hyperlinkControlsAreNamed() {
        Program p;
        THiperLink* dialog = forms().HiperLink;
        // On Linux a combo box's accessible name is its text; the name goes on its edit line.
        QCOMPARE(dialog->ComboBox1->accessibleName(), QStringLiteral("Address"));
        // The line edit carries the name too, so a screen reader reading the edit line hears
        // "Address".
        QCOMPARE(accessible(dialog->ComboBox1->lineEdit())->text(QAccessible::Name),
                 QStringLiteral("Address"));
        QCOMPARE(accessible(dialog->SpeedButton1)->text(QAccessible::Name),
                 QStringLiteral("Link do pliku"));
    }

    // Every control a user can reach in the tool dialogs and the inspector says what it is.
    void everyControlHasAName() {
        Program p;
        const QList<QWidget*> windows = {forms().HiperLink, forms().Tabela, forms().Szablon,
                                         forms().Inspektor};
        QStringList unnamed;
        for (QWidget* window : windows)
            for (QWidget* w : window->findChildren<QWidget*>()) {
                const QWidget* parent = w->parentWidget();
                // Child widgets of combo boxes, spin boxes, item views and scroll area viewports
                // are parts of another control and are skipped.
                const bool part = qobject_cast<const QComboBox*>(parent) ||
                                  qobject_cast<const QAbstractSpinBox*>(parent) ||
                                  qobject_cast<const QAbstractItemView*>(parent) ||
                                  parent->objectName() == QLatin1String("qt_scrollarea_viewport");
                // Only buttons, combo boxes, line edits, spin boxes and tables count as controls
                // to check.
                const bool control = qobject_cast<QAbstractButton*>(w) ||
                                     qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w) ||
                                     qobject_cast<QAbstractSpinBox*>(w) ||
                                     qobject_cast<QTableWidget*>(w);
                if (!control || part)
                    continue;
                QAccessibleInterface* iface = accessible(w);
                // On Linux a combo box's accessible name is its text, so its name is its
                // label or the one it was given.
                const bool named = qobject_cast<QComboBox*>(w)
                                       ? !w->accessibleName().isEmpty() ||
                                             !iface->relations(QAccessible::Label).isEmpty()
                                       : !iface->text(QAccessible::Name).trimmed().isEmpty();
                if (!named)
                    unnamed << window->objectName() + "/" + w->objectName();
            }
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
    }

    void inspectorValueCellsAreEditable() {
        Program p;
        TInspektor& inspector = *forms().Inspektor;
        StringGrid* grid = inspector.StringGrid1;
        // StringGrid::text takes the column first and then the row, while cellAt takes the row
        // first; column 0 holds names, column 1 holds values.
        QCOMPARE(grid->text(0, 0), QStringLiteral("href"));
        QAccessibleTableInterface* table = accessible(grid)->tableInterface();
        QVERIFY(table);
        QVERIFY(table->cellAt(0, 1)->state().editable);
        QVERIFY(!table->cellAt(0, 0)->state().editable);
        // A row with no name has no value to edit.
        int unnamed = 0;
        // Finds the first row whose name cell is empty; one must exist for the last check.
        while (unnamed < grid->rowCount() && !grid->text(0, unnamed).isEmpty())
            ++unnamed;
        QVERIFY(unnamed < grid->rowCount());
        QVERIFY(!table->cellAt(unnamed, 1)->state().editable);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
