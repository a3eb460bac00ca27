// The inspector's HTML5 profile, and Edit Tag / Update on tags already in the page.
#include "support/test_support.h"
#include "ui/inspector/inspector_window.h"
#include "ui/inspector/string_grid.h"
#include "ui/widgets/program_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace webtrel;
using inspector::Profile;

namespace {

// The settings file is shared by the test programs: every test leaves HTML 4 chosen.
struct Fixture {
    // Each Fixture builds its own program, while w refers to the shared inspector form.
    test::Program p;
    TInspektor& w = *forms().Inspektor;

    Fixture() {
        // The new document starts empty, with Legacy encoding.
        p.window().workspace().newDocument(QStringLiteral("page.html"), {}, Encoding::Legacy);
    }
    // The destructor runs even when a failed QCOMPARE returns early, so the profile is reset after
    // every test.
    ~Fixture() { SetProgramText("profile", QStringLiteral("html4")); }

    // fromStdString decodes the editor's bytes as UTF-8.
    QString text() const { return QString::fromStdString(std::string(p.editor()->textView())); }
    // The text with "|" taken out, the caret where it was.
    void setText(const QString& marked) {
        // The caret is found in the UTF-8 bytes, so letters before it count as their byte length.
        // The marked text must hold a "|".
        const QByteArray bytes = marked.toUtf8();
        const qsizetype caret = bytes.indexOf('|');
        QByteArray without = bytes;
        without.remove(caret, 1);
        p.editor()->setWholeText(std::string_view(without.constData(), without.size()));
        p.editor()->SendScintilla(QsciScintillaBase::SCI_GOTOPOS,
                                  static_cast<unsigned long>(caret));
    }
    void choose(const QString& element) { w.ComboBox1->setEditText(element); }
    // StringGrid::text takes the column first, then the row; column 0 holds the names. Returns the
    // first matching row, or -1 when the name is absent.
    static int rowOf(StringGrid* grid, const QString& name) {
        for (int row = 0; row < grid->rowCount(); ++row)
            if (grid->text(0, row) == name)
                return row;
        return -1;
    }
    // Types a whole value over a cell's value as the user does, from F2.
    static void type(StringGrid* grid, int row, const QString& value) {
        grid->setCurrentCell(row, 1);
        QTest::keyClick(grid, Qt::Key_F2);
        for (QLineEdit* editor : grid->viewport()->findChildren<QLineEdit*>())
            if (!editor->isHidden()) {
                editor->selectAll();
                if (value.isEmpty())
                    QTest::keyClick(editor, Qt::Key_Delete);
                else
                    QTest::keyClicks(editor, value);
                return;
            }
        QFAIL("no cell editor");
    }
};

} // namespace

class InspectorProfileTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before the first test, so every test starts from the HTML 4 list of 91 elements.
    void initTestCase() { SetProgramText("profile", QStringLiteral("html4")); }
    void html5IsChosenKeptAndInserted();
    void editTagRoundTrip_data();
    void editTagRoundTrip();
    void editTagSwitchesToTheProfileThatKnowsTheElement();
    void updateRefusesWhenTheTagMoved();
    void editTagOutsideATag();
};

// Down in the profile box moves from HTML 4 to HTML 5. The choice is written at once to the
// settings file as profile=html5 under [webtrel], and the element list grows to 116.
void InspectorProfileTest::html5IsChosenKeptAndInserted() {
    Fixture f;
    QCOMPARE(f.w.ProfileBox->currentText(), QStringLiteral("HTML 4"));
    QCOMPARE(f.w.ComboBox1->count(), 91);

    f.w.ProfileBox->setFocus();
    QTest::keyClick(f.w.ProfileBox, Qt::Key_Down); // chosen from the keyboard
    QCOMPARE(f.w.profile(), Profile::Html5);
    QFile settings(SettingsFilePath());
    QVERIFY(settings.open(QIODevice::ReadOnly));
    const QByteArray file = settings.readAll();
    QVERIFY2(file.contains("[webtrel]") && file.contains("profile=html5"), file.constData());

    // The box lists today's elements; "a" stays chosen, with all its rows.
    QCOMPARE(f.w.ComboBox1->count(), 116);
    QCOMPARE(f.w.ComboBox1->currentText(), QStringLiteral("a"));
    const auto rows = inspector::ProfileRows(Profile::Html5, "a");
    // The grids hold exactly the rows ProfileRows gives for "a" in HTML 5.
    QCOMPARE(f.w.StringGrid1->rowCount(), int(rows.attributes.size()));
    QCOMPARE(f.w.StringGrid2->rowCount(), int(rows.events.size()));
    QCOMPARE(f.w.StringGrid1->text(0, 0), QStringLiteral("href"));
    QCOMPARE(f.w.StringGrid2->text(0, 0), QStringLiteral("onabort"));

    // A value set is offered in the value cell; Insert writes only the filled rows, in order.
    const int target = Fixture::rowOf(f.w.StringGrid1, QStringLiteral("target"));
    f.w.StringGrid1->setCurrentCell(target, 1);
    QVERIFY(!f.w.ComboBox2->isHidden());
    QCOMPARE(f.w.ComboBox2->itemText(1), QStringLiteral("_blank"));
    f.w.ComboBox2->setCurrentIndex(1);
    Fixture::type(f.w.StringGrid1, 0, QStringLiteral("x.html"));
    const int ariaLabel = Fixture::rowOf(f.w.StringGrid1, QStringLiteral("aria-label"));
    QVERIFY(ariaLabel > target);
    Fixture::type(f.w.StringGrid1, ariaLabel, QStringLiteral("Home"));
    f.w.CheckBox1->setChecked(true);
    // Attributes come out in grid row order: target was set before href was typed, yet href comes
    // first.
    f.w.Button1->click();
    QCOMPARE(f.text(),
             QStringLiteral("<a href=\"x.html\" target=\"_blank\" aria-label=\"Home\"> </a>"));
    f.w.CheckBox1->setChecked(false);

    // Each element keeps its own values; one only HTML 4 knows shows no rows.
    f.choose(QStringLiteral("video"));
    // Column 1 of row 0 is the value, so video does not inherit a's value.
    QCOMPARE(f.w.StringGrid1->text(1, 0), QString());
    f.choose(QStringLiteral("font"));
    QCOMPARE(f.w.StringGrid1->text(0, 0), QString());
    // Choosing "A" in upper case finds "a" again, with the value typed before.
    f.choose(QStringLiteral("A"));
    QCOMPARE(f.w.StringGrid1->text(1, 0), QStringLiteral("x.html"));

    // Back to HTML 4: its grids as they always were.
    QTest::keyClick(f.w.ProfileBox, Qt::Key_Up);
    QCOMPARE(f.w.profile(), Profile::Html4);
    QCOMPARE(f.w.ComboBox1->count(), 91);
    QCOMPARE(f.w.StringGrid1->rowCount(), 23);
    QCOMPARE(f.w.StringGrid2->rowCount(), 23);
    // HTML 4's event grid has 12 filled rows, and the remaining rows of its 23 stay empty.
    QCOMPARE(f.w.StringGrid2->text(0, 11), QStringLiteral("onblur"));
    QCOMPARE(f.w.StringGrid2->text(0, 12), QString());
    // Values are kept per profile as well as per element.
    QCOMPARE(f.w.StringGrid1->text(1, 0), QString()); // HTML 4's a has its own values
}

void InspectorProfileTest::editTagRoundTrip_data() {
    QTest::addColumn<QString>("page");     // "|" is the caret
    QTest::addColumn<QString>("element");  // what the element box shows then
    QTest::addColumn<QString>("row");      // a row to check and then change
    QTest::addColumn<QString>("value");    // its value as read
    QTest::addColumn<QString>("newValue"); // typed into it
    QTest::addColumn<QString>("changed");  // the page after Update

    // In each row the caret is inside the start tag, and the checked row is read from it. Update
    // changes only that value's bytes, keeping the quoting, case, spacing, entities and unknown
    // attributes. An emptied value removes the attribute and the space before the next one.
    QTest::newRow("double quotes") << "<p>x</p><td colspan=\"2\" al|ign=\"center\">y</td>"
                                   << "td"
                                   << "align"
                                   << "center"
                                   << "NEW"
                                   << "<p>x</p><td colspan=\"2\" align=\"NEW\">y</td>";
    QTest::newRow("unquoted, upper case") << "<TD COLSPAN=2 |NOWRAP>"
                                          << "td"
                                          << "colspan"
                                          << "2"
                                          << "NEW"
                                          << "<TD COLSPAN=NEW NOWRAP>";
    QTest::newRow("single quotes, entities, odd spacing")
        << "<a  title='Tom &amp; Jerry'\n\thref = 'x.html' |>"
        << "a"
        << "title"
        << "Tom &amp; Jerry"
        << "NEW"
        << "<a  title='NEW'\n\thref = 'x.html' >";
    QTest::newRow("unknown attributes kept") << "<div data-id=\"7\" |class=\"box\" foo>"
                                             << "div"
                                             << "class"
                                             << "box"
                                             << "NEW"
                                             << "<div data-id=\"7\" class=\"NEW\" foo>";
    QTest::newRow("letters before the tag") << "Zażółć <img s|rc=\"ą.png\" alt=\"\">"
                                            << "img"
                                            << "src"
                                            << "ą.png"
                                            << "NEW"
                                            << "Zażółć <img src=\"NEW\" alt=\"\">";
    QTest::newRow("emptied goes") << "<td |colspan=\"2\" align=\"left\">"
                                  << "td"
                                  << "colspan"
                                  << "2"
                                  << ""
                                  << "<td align=\"left\">";
}

// The same text must come back from an Update with nothing changed and from one undo after a real
// change.
void InspectorProfileTest::editTagRoundTrip() {
    QFETCH(QString, page);
    QFETCH(QString, element);
    QFETCH(QString, row);
    QFETCH(QString, value);
    QFETCH(QString, newValue);
    QFETCH(QString, changed);
    Fixture f;
    f.setText(page);
    const QString before = f.text();
    // From the keyboard: its key in the text.
    f.p.window().show();
    QVERIFY(QTest::qWaitForWindowActive(&f.p.window()));
    f.p.editor()->setFocus();
    QTRY_VERIFY(f.p.editor()->hasFocus());
    QTest::keyClick(f.p.editor(), Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.w.Button1->text(), QStringLiteral("Update"));
    QCOMPARE(f.w.ComboBox1->currentText(), element);
    const int at = Fixture::rowOf(f.w.StringGrid1, row);
    QVERIFY(at >= 0);
    QCOMPARE(f.w.StringGrid1->text(1, at), value);

    // Nothing touched: the same bytes.
    f.w.Button1->click();
    QCOMPARE(f.text(), before);
    QVERIFY(f.p.prompts.messages.isEmpty());

    Fixture::type(f.w.StringGrid1, at, newValue);
    // Return in the grid triggers Update while the button says Update.
    QTest::keyClick(f.w.StringGrid1, Qt::Key_Return); // Enter updates, as it inserts
    QCOMPARE(f.text(), changed);
    QCOMPARE(f.w.Button1->text(), QStringLiteral("Update"));

    // One undo step brings the old bytes back.
    f.p.editor()->undo();
    QCOMPARE(f.text(), before);
}

// video is absent from HTML 4, so Edit Tag switches to HTML 5. Picking a value from ComboBox2
// keeps the unquoted form of preload.
void InspectorProfileTest::editTagSwitchesToTheProfileThatKnowsTheElement() {
    Fixture f;
    f.setText(QStringLiteral("<video |controls preload=auto src=\"a.mp4\"></video>"));
    f.p.window().action(QStringLiteral("EditTag1"))->trigger();
    QCOMPARE(f.w.profile(), Profile::Html5);
    QCOMPARE(f.w.ComboBox1->currentText(), QStringLiteral("video"));
    const int preload = Fixture::rowOf(f.w.StringGrid1, QStringLiteral("preload"));
    QCOMPARE(f.w.StringGrid1->text(1, preload), QStringLiteral("auto"));
    f.w.StringGrid1->setCurrentCell(preload, 1);
    QCOMPARE(f.w.ComboBox2->itemText(0), QStringLiteral("none"));
    f.w.ComboBox2->setCurrentIndex(0);
    f.w.Button1->click();
    QCOMPARE(f.text(), QStringLiteral("<video controls preload=none src=\"a.mp4\"></video>"));

    // Choosing another element ends the Update: the button inserts again.
    f.choose(QStringLiteral("p"));
    QCOMPARE(f.w.Button1->text(), QStringLiteral("Insert >>"));
}

// Typing "x" at byte 0 shifts the tag by one byte, so Update refuses it. Only the typed letter
// changes the text, one message is shown, and the button goes back to Insert.
void InspectorProfileTest::updateRefusesWhenTheTagMoved() {
    Fixture f;
    f.setText(QStringLiteral("<td |colspan=2>"));
    f.p.window().action(QStringLiteral("EditTag1"))->trigger();
    Fixture::type(f.w.StringGrid1, 0, QStringLiteral("3"));
    f.p.editor()->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0UL);
    QTest::keyClicks(f.p.editor(), QStringLiteral("x"));
    f.w.Button1->click();
    QCOMPARE(f.text(), QStringLiteral("x<td colspan=2>"));
    QCOMPARE(f.p.prompts.messages.size(), 1);
    QVERIFY(f.p.prompts.messages[0].contains(QStringLiteral("no longer where it was")));
    QCOMPARE(f.w.Button1->text(), QStringLiteral("Insert >>"));
}

// The caret is in text, in a closing tag, and in an element neither profile lists. None of these
// is taken for editing, the text keeps its bytes, and three messages come in all. The last one
// names the unknown element.
void InspectorProfileTest::editTagOutsideATag() {
    Fixture f;
    for (const QString& page : {QStringLiteral("<p>te|xt</p>"), QStringLiteral("</p|>"),
                                QStringLiteral("<my-widget |size=2>")}) {
        f.setText(page);
        f.p.window().action(QStringLiteral("EditTag1"))->trigger();
        QCOMPARE(f.w.Button1->text(), QStringLiteral("Insert >>"));
        QCOMPARE(f.text(), QString(page).remove(QLatin1Char('|')));
    }
    QCOMPARE(f.p.prompts.messages.size(), 3);
    QVERIFY(f.p.prompts.messages[2].contains(QStringLiteral("my-widget")));
}

QTEST_MAIN(InspectorProfileTest)
#include "inspector_profile_test.moc"
