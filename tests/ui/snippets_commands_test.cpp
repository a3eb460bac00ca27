// The snippet tool bar and menus, the three insertion modes and media insertion.
#include "support/test_support.h"

#include "core/snippets/snippet_catalogue.h"
#include "ui/commands/command_registry.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

using namespace webtrel;
using webtrel::test::Program;

namespace {

QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Control names repeat from window to window, so they are looked up on the tool bar.
QToolButton* button(const Program& p, const char* name) {
    // Looks on the first tool bar row, then the second; if neither holds the name it warns and
    // returns null, which lets QVERIFY(button(...)) check that a control is present.
    auto* b = p.window().ToolBar2->findChild<QToolButton*>(QLatin1String(name));
    if (!b)
        b = p.window().ToolBar2Row2->findChild<QToolButton*>(QLatin1String(name));
    if (!b)
        qWarning("no tool button %s", name);
    return b;
}

// What a bar or menu holds, one word per entry: a tool button's name, a menu entry's
// command id, "|" for a separator, ">" and "<" around a submenu.
QStringList shape(QWidget* owner, const QList<QAction*>& actions) {
    QStringList out;
    for (QAction* a : actions) {
        if (a->isSeparator()) {
            out << QStringLiteral("|");
        } else if (QMenu* sub = a->menu()) {
            out << QStringLiteral(">") + sub->objectName();
            out += shape(sub, sub->actions());
            out << QStringLiteral("<");
        } else if (auto* bar = qobject_cast<QToolBar*>(owner); bar && bar->widgetForAction(a)) {
            const QString name = bar->widgetForAction(a)->objectName();
            out << (name.isEmpty() ? a->objectName() : name);
        } else {
            out << a->objectName();
        }
    }
    return out;
}

// The shape `layout` asks for. In a menu an entry is the command its control name finds
// in `menuCommands`; a bar's buttons carry the names themselves.
QStringList expectedShape(std::span<const snippets::LayoutEntry> layout,
                          const CommandRegistry* menuCommands = nullptr) {
    using snippets::EntryKind;
    // A bar's layout is compared by control name, but a menu's by the object name of the command
    // that the control name finds in the registry, so two menu entries sharing a command read the
    // same.
    QStringList out;
    for (const auto& e : layout) {
        switch (e.kind) {
        case EntryKind::Command:
            // A name the registry lacks becomes a word no real entry can produce, so the
            // comparison fails and shows that name.
            if (!menuCommands)
                out << text(e.name);
            else if (const QAction* a = menuCommands->action(text(e.name)))
                out << a->objectName();
            else
                out << QStringLiteral("no command named ") + text(e.name);
            break;
        case EntryKind::Separator:
            out << QStringLiteral("|");
            break;
        case EntryKind::Placeholder:
            // A colour field stands with its label before it.
            if (e.placeholder == snippets::Placeholder::HexField)
                out << QStringLiteral("Label1");
            else if (e.placeholder == snippets::Placeholder::RgbField)
                out << QStringLiteral("Label2");
            out << text(e.name);
            break;
        // "--" matches the marker that barsAndMenusFollowTheCatalogue puts between the two tool
        // bar rows.
        case EntryKind::RowBreak:
            out << QStringLiteral("--");
            break;
        case EntryKind::SubmenuBegin:
            out << QStringLiteral(">") + text(e.name);
            break;
        case EntryKind::SubmenuEnd:
            out << QStringLiteral("<");
            break;
        // Any other entry kind adds nothing to the shape.
        default:
            break;
        }
    }
    return out;
}

// The editor's text is read as UTF-8, with its length passed explicitly, so the view need not end
// in a null byte.
QString documentText(const Program& p) {
    return QString::fromUtf8(p.editor()->textView().data(),
                             qsizetype(p.editor()->textView().size()));
}

} // namespace

class SnippetsCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void barsAndMenusFollowTheCatalogue() {
        Program p;
        TFormEdytor& w = p.window();
        const CommandRegistry& c = w.commands();
        // The two rows are joined with "--" so one catalogue layout, with its row break, describes
        // both rows.
        QStringList bar = shape(w.ToolBar2, w.ToolBar2->actions());
        bar << QStringLiteral("--");
        bar += shape(w.ToolBar2Row2, w.ToolBar2Row2->actions());
        QCOMPARE(bar, expectedShape(snippets::toolbarLayout()));
        QCOMPARE(shape(w.HtmlMenu, w.HtmlMenu->actions()),
                 expectedShape(snippets::htmlMenuLayout(), &c));
        QCOMPARE(shape(w.JavaScriptMenu, w.JavaScriptMenu->actions()),
                 expectedShape(snippets::javaScriptMenuLayout(), &c));
        QCOMPARE(shape(w.PhpMenu, w.PhpMenu->actions()),
                 expectedShape(snippets::phpMenuLayout(), &c));

        // The tool tip is compared exactly, trailing space included.
        QCOMPARE(button(p, "ToolButton21")->toolTip(), QStringLiteral("textarea "));
        QVERIFY(!button(p, "ToolButton21")->icon().isNull());
        // Tekstpogrubiony1 must carry a true "menuBreak" property.
        QVERIFY(w.action("Tekstpogrubiony1")->property("menuBreak").toBool());
        QCOMPARE(w.ToolBar2Row2->findChild<QComboBox*>("ComboBox1")->currentText(),
                 QStringLiteral("h1"));

        // The compressor and colour buttons stand in their places.
        for (const char* other : {"ToolButton80", "ToolButton79", "ToolButton69"}) {
            QVERIFY(button(p, other));
            QVERIFY(button(p, other)->isEnabled());
            QVERIFY(!button(p, other)->icon().isNull());
        }
    }

    void replaceOverASelectionIsOneUndoStep() {
        Program p;
        p.open({p.writeFile("a.html", "abc def")});
        p.editor()->setSelection(0, 0, 0, 3);
        button(p, "ToolButton51")->click(); // font bold
        QCOMPARE(documentText(p), QStringLiteral("<b> </b> def"));
        QCOMPARE(p.status(3), QStringLiteral("Not Saved"));
        int line = -1, index = -1;
        p.editor()->getCursorPosition(&line, &index);
        // "<b> </b>" is 8 characters long, so index 8 puts the cursor just after the inserted
        // text.
        QCOMPARE(index, 8);

        // A single undo brings back both the text and the selection, so the deletion and the
        // insertion form one undo step.
        p.window().action("Cofnij1")->trigger();
        QCOMPARE(documentText(p), QStringLiteral("abc def"));
        QCOMPARE(p.editor()->selectedText(), QStringLiteral("abc"));

        // Redo goes through the menu action and undo through the editor's key, so both paths must
        // reach the same undo history.
        p.window().action("Ponow1")->trigger(); // and through the editor's own Ctrl+Z
        QTest::keyClick(p.editor(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(documentText(p), QStringLiteral("abc def"));
        QCOMPARE(p.editor()->selectedText(), QStringLiteral("abc"));
    }

    void menuItemsShareTheirCommand() {
        Program p;
        p.open({p.writeFile("a.html", "")});
        p.window().action("for2")->trigger(); // PHP's "for()" is the Java Script one
        p.window().action("for1")->trigger();
        p.window().action("Komrkatabeli1")->trigger(); // hidden HTML menu, same as "td"
        // Each insertion lands at the cursor left by the one before, so the three snippets follow
        // one another in order, with CRLF line ends.
        QCOMPARE(documentText(p),
                 QStringLiteral("for()\r\n{\r\n}\r\nfor()\r\n{\r\n}\r\n<td> </td>"));
    }

    void commentEnclosesTheSelection() {
        Program p;
        p.open({p.writeFile("a.html", "one\r\ntwo\r\nthree")});
        p.editor()->setSelection(0, 1, 1, 2);
        button(p, "ToolButton68")->click();
        QCOMPARE(documentText(p), QStringLiteral("o<!--ne\r\ntw-->o\r\nthree"));

        p.editor()->setCursorPosition(2, 0); // nothing selected: an empty comment
        button(p, "ToolButton68")->click();
        // With no selection, "<!---->" goes in at the cursor, before "three".
        QCOMPARE(documentText(p), QStringLiteral("o<!--ne\r\ntw-->o\r\n<!---->three"));
    }

    void everyHeadingChoiceWrites() {
        Program p;
        p.open({p.writeFile("a.html", "")});
        auto* box = p.window().ToolBar2Row2->findChild<QComboBox*>("ComboBox1");
        QVERIFY(documentText(p).isEmpty()); // showing "h1" at start writes nothing
        // Scrolling over the tool bar while typing elsewhere chooses nothing.
        QWheelEvent wheel(QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &wheel);
        QCOMPARE(box->currentText(), QStringLiteral("h1"));
        QVERIFY(documentText(p).isEmpty());
        auto choose = [box](int row) {
            box->showPopup();
            QAbstractItemView* list = box->view();
            // The click goes to the centre of the row's rectangle in the popup list, as a user's
            // pick would.
            const QRect at = list->visualRect(list->model()->index(row, 0));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
        };
        // Row 3 counted from zero is "h4".
        choose(3);
        QCOMPARE(box->currentText(), QStringLiteral("h4"));
        choose(3); // the entry already shown, chosen again
        // Picking the entry already shown writes again, so writing follows each pick and not a
        // change of the current text.
        QCOMPARE(documentText(p), QStringLiteral("<h4> </h4><h4> </h4>"));
    }

    void picturesAreLinkedFromTheDocument() {
        Program p;
        QDir(p.folder.path()).mkpath(QStringLiteral("site/img"));
        p.open({p.writeFile("site/index.html", "<p>X</p>")});
        // Columns 3 to 4 select the "X", which the pictures replace.
        p.editor()->setSelection(0, 3, 0, 4);
        p.prompts.openAnswers << QStringList{p.folder.filePath("site/img/a b.png"),
                                             p.folder.filePath("c.gif")};
        button(p, "ToolButton36")->click();
        // Paths are made relative to the document's folder "site" and the space is
        // percent-encoded: "site/img/a b.png" becomes "img/a%20b.png", and "c.gif" in the parent
        // becomes "../c.gif".
        QCOMPARE(documentText(p),
                 QStringLiteral("<p><img src=\"img/a%20b.png\"><img src=\"../c.gif\"></p>"));

        // A cancelled sound dialog writes nothing.
        button(p, "ToolButton50")->click();
        QCOMPARE(documentText(p),
                 QStringLiteral("<p><img src=\"img/a%20b.png\"><img src=\"../c.gif\"></p>"));
    }
};

QTEST_MAIN(SnippetsCommandsTest)
#include "snippets_commands_test.moc"
