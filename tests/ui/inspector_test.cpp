/*
 * Tests for the tag inspector docked in the main window. Each test builds a program, then drives
 * the inspector as a user would: the element name box ComboBox1, the attribute grid StringGrid1,
 * the event grid StringGrid2, the pickers shown beside the selected cell, and Button1, which
 * writes a tag into the document. Fixture opens one empty document, so whatever Button1 writes can
 * be read back whole through text(). Values typed for an element are kept per element, so several
 * tests switch away and back before inserting to prove a value was stored and not only shown.
 */
#include "support/test_support.h"
#include "ui/inspector/inspector_window.h"
#include "ui/inspector/string_grid.h"
#include "ui/snippets/hyperlink_dialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTest>

using namespace webtrel;

namespace {

// A program with one empty document to insert into.
struct Fixture {
    // Members are initialised in declaration order, so p is constructed before w's initialiser
    // reads forms().
    test::Program p;
    TInspektor& w = *forms().Inspektor;

    Fixture() {
        // The document starts empty, so after a Button1 click text() holds exactly what the
        // inspector inserted.
        p.window().workspace().newDocument(QStringLiteral("page.html"), {}, Encoding::Legacy);
    }

    // The editor's text view is copied into a std::string and decoded as UTF-8.
    QString text() const { return QString::fromStdString(std::string(p.editor()->textView())); }
    void choose(const QString& element) {
        // QCOMPARE inside a helper returns only from the helper; the failure is recorded, but the
        // calling test goes on.
        w.ComboBox1->setEditText(element);
        QCOMPARE(w.ComboBox1->currentText(), element);
    }
    // The open cell editor of a grid, if any (closed ones linger hidden until deleted).
    static QLineEdit* editorOf(StringGrid* grid) {
        // findChildren also returns closed editors that have not yet been deleted, so only a
        // visible one counts.
        for (QLineEdit* editor : grid->viewport()->findChildren<QLineEdit*>())
            if (!editor->isHidden())
                return editor;
        // type() turns this null into a failed QVERIFY.
        return nullptr;
    }
    // Selects a value cell and types into it as the user would: the first key opens the
    // cell's editor, the rest go to the editor.
    static void type(StringGrid* grid, int row, const QString& value) {
        // setCurrentCell takes (row, column) while StringGrid::text takes (column, row); column 1
        // holds values and column 0 holds attribute names.
        grid->setCurrentCell(row, 1);
        // value must not be empty. For "left", 'l' opens the editor and "eft" is typed into it.
        QTest::keyClick(grid, value.at(0).toLatin1());
        QLineEdit* editor = editorOf(grid);
        QVERIFY(editor);
        QTest::keyClicks(editor, value.mid(1));
    }
    static int rowOf(StringGrid* grid, const QString& name) {
        for (int row = 0; row < grid->rowCount(); ++row)
            if (grid->text(0, row) == name)
                return row;
        // -1 when no row has that name, for example when the element has no such attribute.
        return -1;
    }
};

} // namespace

// QTEST_MAIN runs these private slots in the order they are declared, each on a program of its
// own.
class InspectorTest : public QObject {
    Q_OBJECT
private slots:
    void startsDockedOnTheFirstElement();
    void valuesAreRememberedPerElement();
    void pickerChoiceIsStoredAndInserted();
    void typedNameIsWrittenAsTyped();
    void pickersFollowTheSelectedCell();
    void pickerListsShowWholeChoices();
    void namesFitTheirColumn();
    void colourRowTakesTheDialogColour();
    void urlRowTakesTheHyperlinkAnswer();
    void enterInsertsEveryTime();
    void hideAndShowCommands();
    void takesTheKeyboardAndGivesItBack();
};

void InspectorTest::startsDockedOnTheFirstElement() {
    test::Program p;
    TInspektor& w = *forms().Inspektor;
    QCOMPARE(w.windowTitle(), QStringLiteral("Tag Inspector"));
    QCOMPARE(w.ComboBox1->count(), 91);
    QCOMPARE(w.ComboBox1->currentText(), QStringLiteral("a"));
    QCOMPARE(w.StringGrid1->text(0, 0), QStringLiteral("href"));
    QCOMPARE(w.StringGrid2->text(0, 11), QStringLiteral("onblur"));

    // The docking and geometry checks come only after the main window is exposed.
    p.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.window()));
    QCOMPARE(w.parentWidget(), p.window().Panel1);
    QVERIFY(w.isVisible());
    // The inspector sits at the panel's left edge, 20 pixels below the top of Label3.
    QCOMPARE(w.pos(), QPoint(0, p.window().Label3->geometry().top() + 20));
    QCOMPARE(p.window().Panel1->width(), 172);
}

void InspectorTest::valuesAreRememberedPerElement() {
    Fixture f;
    f.choose(QStringLiteral("td"));
    f.type(f.w.StringGrid1, 0, QStringLiteral("2"));
    QCOMPARE(f.w.StringGrid1->text(1, 0), QStringLiteral("2"));
    f.choose(QStringLiteral("a"));
    // Element "a" has its own empty value in row 0; switching back to td brings the 2 back.
    QCOMPARE(f.w.StringGrid1->text(1, 0), QString());
    f.choose(QStringLiteral("td"));
    QCOMPARE(f.w.StringGrid1->text(1, 0), QStringLiteral("2"));

    // h1 and h2 show the same rows but keep their own values, events included.
    f.choose(QStringLiteral("h1"));
    const int align = Fixture::rowOf(f.w.StringGrid1, QStringLiteral("align"));
    f.type(f.w.StringGrid1, align, QStringLiteral("left"));
    // The event grid is on the second sheet, so that sheet is shown before typing into it.
    f.w.PageControl1->setCurrentIndex(1);
    f.type(f.w.StringGrid2, 0, QStringLiteral("go()"));
    f.choose(QStringLiteral("h2"));
    QCOMPARE(f.w.StringGrid1->text(1, align), QString());
    QCOMPARE(f.w.StringGrid2->text(1, 0), QString());
    f.choose(QStringLiteral("h1"));
    QCOMPARE(f.w.StringGrid1->text(1, align), QStringLiteral("left"));
    QCOMPARE(f.w.StringGrid2->text(1, 0), QStringLiteral("go()"));

    // A name that is no element empties the attribute grid only; typing on restores it.
    f.choose(QStringLiteral("h"));
    QCOMPARE(f.w.StringGrid1->text(0, 0), QString());
    QCOMPARE(f.w.StringGrid1->text(1, align), QString());
    QCOMPARE(f.w.StringGrid2->text(1, 0), QStringLiteral("go()"));
    f.w.Button1->click();
    // With no element chosen, Button1 writes nothing.
    QCOMPARE(f.text(), QString());
    f.choose(QStringLiteral("h1"));
    QCOMPARE(f.w.StringGrid1->text(1, align), QStringLiteral("left"));
}

void InspectorTest::pickerChoiceIsStoredAndInserted() {
    Fixture f;
    f.choose(QStringLiteral("td"));
    const int align = Fixture::rowOf(f.w.StringGrid1, QStringLiteral("align"));
    // Selecting the align value cell shows the ComboBox2 picker over it; picking item 1 writes
    // "center" into the cell.
    f.w.StringGrid1->setCurrentCell(align, 1);
    QVERIFY(!f.w.ComboBox2->isHidden());
    QCOMPARE(f.w.ComboBox2->itemText(1), QStringLiteral("center"));
    f.w.ComboBox2->setCurrentIndex(1);
    QCOMPARE(f.w.StringGrid1->text(1, align), QStringLiteral("center"));

    // Switching to tr and back shows that the picked value was stored, not just displayed.
    f.choose(QStringLiteral("tr"));
    f.choose(QStringLiteral("td"));
    QCOMPARE(f.w.StringGrid1->text(1, align), QStringLiteral("center"));
    // With CheckBox1 checked the closing tag is added too, giving "<td align=\"center\"> </td>"
    // rather than the lone opening tag seen in other tests.
    f.w.CheckBox1->setChecked(true);
    f.w.Button1->click();
    QCOMPARE(f.text(), QStringLiteral("<td align=\"center\"> </td>"));
}

void InspectorTest::typedNameIsWrittenAsTyped() {
    Fixture f;
    // Typed key by key, "TD" still finds td's rows (colspan first), and the inserted tag keeps the
    // capitals.
    f.w.ComboBox1->lineEdit()->clear();
    QTest::keyClicks(f.w.ComboBox1->lineEdit(), QStringLiteral("TD"));
    QCOMPARE(f.w.ComboBox1->currentText(), QStringLiteral("TD"));
    QCOMPARE(f.w.StringGrid1->text(0, 0), QStringLiteral("colspan"));
    f.type(f.w.StringGrid1, 0, QStringLiteral("3"));
    f.w.Button1->click();
    QCOMPARE(f.text(), QStringLiteral("<TD colspan=\"3\">"));
}

void InspectorTest::pickersFollowTheSelectedCell() {
    Fixture f;
    f.choose(QStringLiteral("td"));
    StringGrid* grid = f.w.StringGrid1;
    // Each case names a row (or none), a column, and whether ComboBox2, Button2 and an editable
    // cell are expected.
    struct Case {
        const char* row;
        int column;
        bool picker, dots, editable;
    };
    const Case cases[] = {
        {"colspan", 1, true, false, true}, {"colspan", 0, false, false, false},
        {"bgcolor", 1, false, true, true}, {"abbr", 1, false, false, true},
        {nullptr, 1, false, false, false}, // row 22 has no attribute
    };
    for (const Case& c : cases) {
        // A null row name stands for row 22, which has no attribute.
        const int row = c.row ? Fixture::rowOf(grid, QLatin1String(c.row)) : 22;
        grid->setCurrentCell(row, c.column);
        // CurrentRow follows every selection, not only selections of editable cells.
        QCOMPARE(f.w.CurrentRow, row);
        QCOMPARE(!f.w.ComboBox2->isHidden(), c.picker);
        QCOMPARE(!f.w.Button2->isHidden(), c.dots);
        QCOMPARE(bool(grid->item(row, c.column)->flags() & Qt::ItemIsEditable), c.editable);
    }

    // Switching elements hides every picker until the next selection.
    grid->setCurrentCell(0, 1);
    f.choose(QStringLiteral("a"));
    QVERIFY(f.w.ComboBox2->isHidden());
    // Under "a", row 0 is href, which offers the Button2 dots instead of a list.
    grid->setCurrentCell(0, 1); // href
    QVERIFY(!f.w.Button2->isHidden());

    // The event picker serves named event rows only.
    f.w.StringGrid2->setCurrentCell(11, 1);
    QVERIFY(!f.w.ComboBox3->isHidden());
    f.w.ComboBox3->setCurrentIndex(0);
    QCOMPARE(f.w.StringGrid2->text(1, 11), QStringLiteral("alert('komunikat ALERT');"));
    f.w.StringGrid2->setCurrentCell(12, 1);
    QVERIFY(f.w.ComboBox3->isHidden());
}

void InspectorTest::pickerListsShowWholeChoices() {
    Fixture f;
    f.p.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.p.window()));
    // The choices are far wider than the cell a picker covers; its list must not cut them.
    const auto showsWholeChoices = [](QComboBox* picker) {
        // The popup is opened so its list has a real width; each item's size hint width is what it
        // needs uncut, and a failure names that item.
        picker->showPopup();
        QAbstractItemView* list = picker->view();
        for (int i = 0; i < picker->count(); ++i) {
            const int needed = list->sizeHintForIndex(list->model()->index(i, 0)).width();
            QVERIFY2(list->viewport()->width() >= needed, qPrintable(picker->itemText(i)));
        }
        picker->hidePopup();
    };
    f.choose(QStringLiteral("html"));
    // html's row 0 offers a picker, and so does row 0 of its event grid.
    f.w.StringGrid1->setCurrentCell(0, 1); // version
    showsWholeChoices(f.w.ComboBox2);
    f.w.PageControl1->setCurrentIndex(1);
    f.w.StringGrid2->setCurrentCell(0, 1);
    showsWholeChoices(f.w.ComboBox3);
}

void InspectorTest::namesFitTheirColumn() {
    Fixture f;
    // Text room of a name cell: the column less its grid line and the view's text margins.
    const auto room = [](const StringGrid* grid) {
        const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid);
        // For a 100-pixel column and a margin of 2 this gives 100 - 1 - 2*3 = 93 pixels.
        return grid->columnWidth(0) - 1 - 2 * (margin + 1);
    };
    // Every element's name is chosen in turn, and each row name of both grids is measured.
    for (int index = 0; index < f.w.ComboBox1->count(); ++index) {
        f.choose(f.w.ComboBox1->itemText(index));
        for (const StringGrid* grid : {f.w.StringGrid1, f.w.StringGrid2}) {
            const QFontMetrics metrics(grid->font());
            for (int row = 0; row < grid->rowCount(); ++row)
                QVERIFY2(metrics.horizontalAdvance(grid->text(0, row)) <= room(grid),
                         qPrintable(grid->text(0, row)));
        }
    }
}

void InspectorTest::colourRowTakesTheDialogColour() {
    Fixture f;
    f.choose(QStringLiteral("td"));
    const int bgcolor = Fixture::rowOf(f.w.StringGrid1, QStringLiteral("bgcolor"));
    f.w.StringGrid1->setCurrentCell(bgcolor, 1);
    // One colour answer is queued, so the first click turns red into "#FF0000" and the second
    // click is the cancelled one.
    f.p.prompts.colorAnswers << QColor(255, 0, 0);
    f.w.Button2->click();
    QCOMPARE(f.w.StringGrid1->text(1, bgcolor), QStringLiteral("#FF0000"));
    f.w.Button2->click(); // cancelled: nothing changes
    QCOMPARE(f.w.StringGrid1->text(1, bgcolor), QStringLiteral("#FF0000"));
    // Switching to th and back proves that the colour was stored before the insert.
    f.choose(QStringLiteral("th"));
    f.choose(QStringLiteral("td"));
    f.w.Button1->click();
    QCOMPARE(f.text(), QStringLiteral("<td bgcolor=\"#FF0000\">"));
}

void InspectorTest::urlRowTakesTheHyperlinkAnswer() {
    Fixture f;
    THiperLink& dialog = *forms().HiperLink;
    f.choose(QStringLiteral("a"));
    f.w.StringGrid1->setCurrentCell(0, 1); // href
    // On href, Button2 opens the shared hyperlink dialog marked ForInspector.
    f.w.Button2->click();
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.ForInspector);
    // The address box shows in the cell at once but counts only once confirmed.
    QCOMPARE(f.w.StringGrid1->text(1, 0), dialog.ComboBox1->currentText());
    // Elements[0] is "a" and Values[0] its href, still empty before the dialog is confirmed.
    QCOMPARE(f.w.Elements[0]->Values[0], std::string());

    dialog.ComboBox1->setEditText(QStringLiteral("index.html"));
    dialog.Button1->click();
    // Confirming clears ForInspector and stores the address.
    QVERIFY(!dialog.ForInspector);
    QCOMPARE(f.w.StringGrid1->text(1, 0), QStringLiteral("index.html"));
    f.choose(QStringLiteral("b"));
    f.choose(QStringLiteral("a"));
    f.w.Button1->click();
    QCOMPARE(f.text(), QStringLiteral("<a href=\"index.html\">"));
}

void InspectorTest::enterInsertsEveryTime() {
    Fixture f;
    f.choose(QStringLiteral("b"));
    f.type(f.w.StringGrid1, 1, QStringLiteral("x"));                     // class
    // Return in the open editor already inserts once; Return on the grid inserts again, and Enter
    // on the event grid a third time.
    QTest::keyClick(Fixture::editorOf(f.w.StringGrid1), Qt::Key_Return); // still editing
    QTest::keyClick(f.w.StringGrid1, Qt::Key_Return);
    QCOMPARE(f.text(), QStringLiteral("<b class=\"x\"><b class=\"x\">"));
    QTest::keyClick(f.w.StringGrid2, Qt::Key_Enter);
    QCOMPARE(f.text().count(QStringLiteral("<b")), 3);
}

void InspectorTest::hideAndShowCommands() {
    test::Program p;
    TFormEdytor& main = p.window();
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    TInspektor& w = *forms().Inspektor;
    // Label3Click hides both the panel and the inspector; the ToolButton73 action docks the
    // inspector back into Panel1.
    main.Label3Click();
    QVERIFY(!main.Panel1->isVisible());
    QVERIFY(!w.isVisible());
    main.action(QStringLiteral("ToolButton73"))->trigger();
    QVERIFY(main.Panel1->isVisible());
    QVERIFY(w.isVisible());
    QCOMPARE(w.parentWidget(), main.Panel1);

    main.Label3Click();
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QTest::keyClick(&main, Qt::Key_I, Qt::ControlModifier);
    QVERIFY(w.isVisible());
}

// From the text, where Tab is a character, Ctrl+I is the way in; Escape is the way back.
// Shown at start, the inspector leaves the keyboard where it was.
void InspectorTest::takesTheKeyboardAndGivesItBack() {
    Fixture f;
    TFormEdytor& main = f.p.window();
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    f.p.editor()->setFocus();
    QTRY_VERIFY(f.p.editor()->hasFocus());
    // Running the start-up command must not move focus away from the editor.
    main.ToolButton73Click(); // what the start-up runs
    QVERIFY(f.p.editor()->hasFocus());

    QTest::keyClick(f.p.editor(), Qt::Key_I, Qt::ControlModifier);
    QTRY_VERIFY(f.w.ComboBox1->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(f.p.editor()->hasFocus());

    // Escape in an open cell editor only closes it.
    f.w.StringGrid1->setFocus();
    // Row 0 is a's href value, and typing into it opens a cell editor.
    Fixture::type(f.w.StringGrid1, 0, QStringLiteral("x"));
    QTest::keyClick(Fixture::editorOf(f.w.StringGrid1), Qt::Key_Escape);
    // The first Escape only closes the cell editor, and the second returns focus to the editor;
    // nothing has been inserted.
    QVERIFY(!f.p.editor()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(f.p.editor()->hasFocus());
    QVERIFY(f.text().isEmpty());
}

// Q_OBJECT in a .cpp file needs the generated moc file included at its end.
QTEST_MAIN(InspectorTest)
#include "inspector_test.moc"
