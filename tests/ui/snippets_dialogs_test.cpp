// The hyperlink dialog, the table wizard and the template dialog.
#include "support/test_support.h"

#include "core/snippets/templates.h"
#include "ui/snippets/hyperlink_dialog.h"
#include "ui/snippets/table_dialog.h"
#include "ui/snippets/template_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace webtrel;
using webtrel::test::Program;

namespace {

// The view is kept in one local so its data and its size come from the same call.
QString documentText(const Program& p) {
    const std::string_view view = p.editor()->textView();
    return QString::fromUtf8(view.data(), qsizetype(view.size()));
}

// Selecting all first makes the typed text replace the box's contents. An empty string types
// nothing and leaves the old text selected.
void typeInto(QComboBox* box, const QString& typed) {
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), typed);
}

// Looks on the first tool bar row, then the second.
void clickButton(const Program& p, const char* name) {
    TFormEdytor& w = p.window();
    auto* b = w.ToolBar2->findChild<QToolButton*>(QLatin1String(name));
    (b ? b : w.ToolBar2Row2->findChild<QToolButton*>(QLatin1String(name)))->click();
}

} // namespace

class SnippetsDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void hyperlinkWithATypedAddress() {
        Program p;
        p.open({p.writeFile("a.html", "see here")});
        // Columns 4 to 8 select "here", which the link replaces.
        p.editor()->setSelection(0, 4, 0, 8);
        clickButton(p, "ToolButton34");
        THiperLink* dialog = forms().HiperLink;
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->ComboBox1->currentText(), QStringLiteral("http://"));
        typeInto(dialog->ComboBox1, QStringLiteral("http://x.pl/a b"));
        typeInto(dialog->ComboBox2, QStringLiteral("X"));
        dialog->Button1->click();
        QVERIFY(!dialog->isVisible());
        // A typed address is written as typed: its space stays unencoded, unlike the paths of
        // chosen files.
        QCOMPARE(documentText(p), QStringLiteral("see <a href=\"http://x.pl/a b\">X</a>"));

        // The boxes hold what was typed for the next use.
        clickButton(p, "ToolButton34");
        QCOMPARE(dialog->ComboBox1->currentText(), QStringLiteral("http://x.pl/a b"));
        // The address is kept as the edit text only, not added as a list item, so the list stays
        // empty.
        QCOMPARE(dialog->ComboBox1->count(), 0);
    }

    void hyperlinkToABookmark() {
        Program p;
        // The document holds four named anchors: "top", an empty name, an upper-case "no" and
        // "top" again.
        p.open({p.writeFile("a.html", "<a name=\"top\"></a><a name=\"\"></a><A NAME=\"no\">"
                                      "<a name=\"top\"></a>\r\n")});
        clickButton(p, "ToolButton34");
        THiperLink* dialog = forms().HiperLink;
        QComboBox* bookmarks = dialog->ComboBox3;
        // Two entries are listed, and index 0 also yields "#top", so both read "top". The empty
        // name and the upper-case tag are left out, while the repeated name is kept.
        QCOMPARE(bookmarks->count(), 2);
        QCOMPARE(bookmarks->itemText(1), QStringLiteral("top"));
        QVERIFY(bookmarks->currentText().isEmpty());
        QCOMPARE(dialog->ComboBox1->currentText(), QStringLiteral("http://")); // untouched

        bookmarks->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, so the pick is simulated by emitting it
        // directly.
        emit bookmarks->activated(0); // the user's pick
        QCOMPARE(dialog->ComboBox1->currentText(), QStringLiteral("#top"));
        // Typing into the bookmark box updates the address live, so "#top" becomes "#top2".
        QTest::keyClicks(bookmarks->lineEdit(), QStringLiteral("2"));
        QCOMPARE(dialog->ComboBox1->currentText(), QStringLiteral("#top2"));
        typeInto(dialog->ComboBox2, QString());
        dialog->Button1->click();
        // With no selection, the cursor is at the start and the link goes in before the existing
        // anchors.
        QVERIFY(documentText(p).startsWith(QStringLiteral("<a href=\"#top2\"></a><a name=")));
    }

    void hyperlinkToAFile() {
        Program p;
        QDir(p.folder.path()).mkpath(QStringLiteral("site/pages"));
        p.open({p.writeFile("site/pages/index.html", "")});
        clickButton(p, "ToolButton34");
        THiperLink* dialog = forms().HiperLink;
        // A bookmark is typed first, so the test can check that choosing a file clears it.
        typeInto(dialog->ComboBox3, QStringLiteral("top"));
        p.prompts.openAnswers << QStringList{p.folder.filePath("site/img/a b.gif")};
        dialog->SpeedButton1->click();
        // The document is in site/pages, so site/img/a b.gif becomes "../img/a%20b.gif" with the
        // space encoded.
        QCOMPARE(dialog->ComboBox1->currentText(), QStringLiteral("../img/a%20b.gif"));
        QVERIFY(dialog->ComboBox3->currentText().isEmpty());

        // The queue's only answer was used, so the dialog returns nothing and the address stays.
        dialog->SpeedButton1->click(); // cancelled: nothing changes
        QCOMPARE(dialog->ComboBox1->currentText(), QStringLiteral("../img/a%20b.gif"));
    }

    void hyperlinkForTheInspector() {
        Program p;
        p.open({p.writeFile("a.html", "")});
        THiperLink* dialog = forms().HiperLink;
        QSignalSpy chosen(dialog, &THiperLink::addressChosen);

        // ShowForInspector turns on ForInspector. Both Cancel and Ok turn it off again.
        dialog->ShowForInspector();
        dialog->Button2->click(); // cancelled: the mode ends with it
        QVERIFY(!dialog->ForInspector);
        dialog->ShowForInspector();
        typeInto(dialog->ComboBox1, QStringLiteral("page.html"));
        dialog->Button1->click();
        QCOMPARE(chosen.count(), 1);
        // In inspector mode Ok emits addressChosen with the typed address instead of inserting it.
        QCOMPARE(chosen.at(0).at(0).toString(), QStringLiteral("page.html"));
        QVERIFY(documentText(p).isEmpty());
        QVERIFY(!dialog->ForInspector);

        clickButton(p, "ToolButton34"); // the tool bar's use inserts again
        // The address box still holds "page.html" from the inspector use, and this time it is
        // inserted.
        dialog->Button1->click();
        QCOMPARE(documentText(p), QStringLiteral("<a href=\"page.html\"></a>"));
        QCOMPARE(chosen.count(), 1);
    }

    void tableWithTheDefaults() {
        Program p;
        p.open({p.writeFile("a.html", "")});
        clickButton(p, "ToolButton28");
        TTabela* dialog = forms().Tabela;
        QVERIFY(dialog->isVisible());
        // The defaults of one row and one column give a single cell.
        dialog->Button1->click();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(documentText(p),
                 QStringLiteral("<table name=\"\">\r\n<tr />\r\n<td>0</td></table>"));
        QCOMPARE(p.status(3), QStringLiteral("Not Saved"));
    }

    // A count box takes any number typed and holds it to 0..100 once the focus leaves it,
    // which clicking Ok does; the other count stays 1, so the table has `count` cells.
    void tableCountsAsTyped_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        // The count of cells is rows times columns, so with the other count at 1 it equals the
        // clamped value.
        QTest::addColumn<int>("count");
        QTest::newRow("rows above the range")
            << QStringLiteral("CSpinEdit1") << QStringLiteral("150") << 100;
        // A number beyond the int range still ends at the upper bound.
        QTest::newRow("columns far above")
            << QStringLiteral("CSpinEdit2") << QStringLiteral("99999999999") << 100;
        QTest::newRow("rows emptied") << QStringLiteral("CSpinEdit1") << QStringLiteral("") << 0;
        QTest::newRow("columns below the range")
            << QStringLiteral("CSpinEdit2") << QStringLiteral("-7") << 0;
        QTest::newRow("a sign alone") << QStringLiteral("CSpinEdit1") << QStringLiteral("-") << 0;
        QTest::newRow("leading zero")
            << QStringLiteral("CSpinEdit2") << QStringLiteral("042") << 42;
    }

    void tableCountsAsTyped() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(int, count);
        Program p;
        p.open({p.writeFile("a.html", "")});
        clickButton(p, "ToolButton28");
        TTabela* dialog = forms().Tabela;
        // The dialog must be active, or the focus and keystrokes would not reach the spin box.
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        auto* spin = dialog->findChild<QSpinBox*>(box);
        spin->setFocus();
        spin->selectAll();
        QTest::keyClick(spin, Qt::Key_Delete);
        QTest::keyClicks(spin, typed);
        QCOMPARE(spin->text(), typed); // no keystroke refused

        // The click moves the focus off the box, and that is when the value is clamped.
        QTest::mouseClick(dialog->Button1, Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        // The box then shows the clamped number, so "042" reads "42" and "-" reads "0".
        QCOMPARE(spin->text(), QString::number(count));
        QCOMPARE(documentText(p).count(QStringLiteral("<td>")), count);
    }

    void templateOneBecomesASavedLookingDocument() {
        Program p;
        p.window().action("ToolButton1")->trigger();
        auto* dialog = qobject_cast<TSzablon*>(forms().Szablon);
        QVERIFY(dialog && dialog->isVisible());
        // Ok stays disabled until a template is pushed.
        QVERIFY(!dialog->Button1->isEnabled());
        dialog->SpeedButtons[0]->click();
        QVERIFY(dialog->Button1->isEnabled());
        dialog->Button1->click();
        QVERIFY(!dialog->isVisible());

        // The new document takes the name temp.html in the test folder, yet it is unmodified and
        // shown as saved.
        const QString path = QDir(p.folder.path()).filePath(QStringLiteral("temp.html"));
        TFormEdytor& w = p.window();
        QCOMPARE(w.documents().DocumentCount(), 1);
        QCOMPARE(w.documents().activeDocument()->fileName(), path);
        QCOMPARE(w.PageControl1->tabText(0), path);
        QVERIFY(!p.editor()->modifiedFlag());
        QCOMPARE(p.status(3), QStringLiteral("Saved"));
        const QStringList lines = documentText(p).split(QStringLiteral("\r\n"));
        // The split on CRLF gives 16 lines, ending with the closing html tag.
        QCOMPARE(lines.size(), 16);
        QCOMPARE(lines.last(), QStringLiteral("</html>"));
        QCOMPARE(lines[11], QStringLiteral("<!--Input text here-->"));
        QCOMPARE(w.documents().activeDocument()->format().encoding, Encoding::Utf8);
    }

    // Keyboard only: the arrows move between the pictures without pushing any (reaching the
    // gallery's starts nothing), Space pushes one, Enter creates the document.
    void templatesAreChosenFromTheKeyboard() {
        Program p;
        // The main window must be active before the dialog opens, so focus lands in the dialog;
        // QTRY_COMPARE waits for that focus.
        p.window().show();
        QVERIFY(QTest::qWaitForWindowActive(&p.window()));
        p.window().action("ToolButton1")->trigger();
        auto* dialog = qobject_cast<TSzablon*>(forms().Szablon);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        const auto focused = [] { return QApplication::focusWidget(); };
        QTRY_COMPARE(focused(), dialog->SpeedButtons[0]);

        // Right only moves the focus. Space is what checks the button and enables Ok.
        QTest::keyClick(focused(), Qt::Key_Right);
        QCOMPARE(focused(), dialog->SpeedButtons[1]);
        QVERIFY(!dialog->SpeedButtons[1]->isChecked());
        QTest::keyClick(focused(), Qt::Key_Space);
        QVERIFY(dialog->SpeedButtons[1]->isChecked());
        QVERIFY(dialog->Button1->isEnabled());

        QTest::keyClick(focused(), Qt::Key_Down); // the gallery's picture, below
        QCOMPARE(focused(), dialog->SpeedButtons[11]);
        QVERIFY(p.launcher.startedPrograms.isEmpty());
        QVERIFY(dialog->isVisible());
        // The disabled buttons to the right are skipped, so the focus stays put.
        QTest::keyClick(focused(), Qt::Key_Right); // the kinds without a template are passed
        QCOMPARE(focused(), dialog->SpeedButtons[11]);
        QTest::keyClick(focused(), Qt::Key_Up);
        QCOMPARE(focused(), dialog->SpeedButtons[1]);

        QTest::keyClick(focused(), Qt::Key_Return);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(p.window().documents().DocumentCount(), 1);
        // SpeedButtons[1] is the second template, hence templateEditorText(2).
        QCOMPARE(documentText(p), QString::fromStdString(snippets::templateEditorText(2)));
    }

    void galleryThenCreateGivesAnEmptyDocument() {
        Program p;
        auto* dialog = qobject_cast<TSzablon*>(forms().Szablon);
        dialog->show();
        dialog->SpeedButtons[2]->click();  // template 3
        // Pushing the gallery button releases the pushed template, starts the gallery's program
        // once from its folder under the test folder, and hides the dialog.
        dialog->SpeedButtons[11]->click(); // Galvex: pushes template 3 up and closes
        QVERIFY(!dialog->isVisible());
        QVERIFY(!dialog->SpeedButtons[2]->isChecked());
        QCOMPARE(p.launcher.startedPrograms.size(), 1);
        QCOMPARE(p.launcher.startedPrograms[0][0],
                 QDir(p.folder.path()).filePath(QStringLiteral("Galvex/Galvex")));
        QVERIFY(!dialog->SpeedButtons[6]->isEnabled()); // the six kinds without a template

        dialog->show();
        // A button already down stays down when clicked again.
        dialog->SpeedButtons[11]->click(); // pushing the pushed one leaves it down
        QVERIFY(dialog->SpeedButtons[11]->isChecked());
        dialog->show();
        // With only the gallery pushed, Ok creates one empty, unnamed document.
        dialog->Button1->click();
        QCOMPARE(p.window().documents().DocumentCount(), 1);
        QVERIFY(documentText(p).isEmpty());
        QVERIFY(p.window().documents().activeDocument()->fileName().isEmpty());
    }
};

QTEST_MAIN(SnippetsDialogsTest)
#include "snippets_dialogs_test.moc"
