// File names and other text from outside are shown as they are, never read as markup or
// as a mnemonic: a name such as "c<i>n&amp;o<b>te.html" is valid on disk.
#include "support/test_support.h"

#include "ui/snippets/hyperlink_dialog.h"

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace webtrel;
using webtrel::test::Program;

namespace {

const QString kName = QStringLiteral("c<i>n&amp;o<b>te.html");

// What a control shows, as assistive tools read it: a label's guessed markup is rendered
// and a tab's '&' marks a mnemonic, so either way this differs from the text it was given.
QString shown(QAccessibleInterface* control) {
    return control ? control->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

QString shownLabel(QLabel* label) {
    return shown(QAccessible::queryAccessibleInterface(label));
}

QString shownTab(QTabWidget* tabs, int index) {
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(tabs->tabBar());
    return shown(bar ? bar->child(index) : nullptr);
}

} // namespace

class PlainTextTest : public QObject {
    Q_OBJECT

private slots:
    void fileNameIsShownAsItIs() {
        Program p;
        const QString path = p.writeFile(kName, "old");
        p.open({path});
        TFormEdytor& w = p.window();
        QCOMPARE(w.documents().DocumentCount(), 1);
        p.editor()->replaceSelection("new ");
        w.action(QStringLiteral("Zapisz1"))->trigger();
        QVERIFY(p.prompts.errors.isEmpty());
        QCOMPARE(p.readFile(path), QByteArray("new old"));
        QCOMPARE(p.status(3), QStringLiteral("Saved"));

        QLabel* pathPanel = w.StatusPanels[4];
        QCOMPARE(pathPanel->text(), path);
        QCOMPARE(pathPanel->textFormat(), Qt::PlainText);
        QCOMPARE(shownLabel(pathPanel), path);
        for (QLabel* panel : {w.StatusPanels[0], w.StatusPanels[1], w.StatusPanels[2],
                              w.StatusPanels[3], w.EncodingPanel})
            QCOMPARE(panel->textFormat(), Qt::PlainText);

        const int page = w.PageControl1->indexOf(w.documents().activeDocument()->tabSheet());
        QCOMPARE(shownTab(w.PageControl1, page), kName);

        // Save As proposes the name as it is and shows the new one as it is.
        const QString other = QDir(p.folder.path()).filePath(QStringLiteral("a&b <u>.html"));
        p.prompts.saveAnswers << other;
        w.action(QStringLiteral("Zapiszjako1"))->trigger();
        QCOMPARE(p.prompts.saveRequests.size(), 1);
        QCOMPARE(p.prompts.saveRequests[0].fileName, kName);
        w.settleStatusBar();
        QCOMPARE(shownLabel(pathPanel), other);
        QCOMPARE(shownTab(w.PageControl1, page), QStringLiteral("a&b <u>.html"));
    }

    void saveErrorNamesTheFileAsItIs() {
        Program p;
        p.open({p.writeFile(QStringLiteral("a.html"), "a")});
        const QString target = QDir(p.folder.path()).filePath(QStringLiteral("missing/") + kName);
        p.prompts.saveAnswers << target;
        p.window().action(QStringLiteral("Zapiszjako1"))->trigger();
        QCOMPARE(p.prompts.errors.size(), 1);
        QVERIFY2(p.prompts.errors[0].contains(QLatin1Char('"') + target + QLatin1Char('"')),
                 qPrintable(p.prompts.errors[0]));
    }

    void bookmarksAreListedAsTheyAre() {
        Program p;
        p.open({p.writeFile(QStringLiteral("a.html"),
                            "<a name=\"<b>x</b>\"></a><a name=\"a&amp;b\"></a>")});
        THiperLink* dialog = forms().HiperLink;
        dialog->show();
        QComboBox* bookmarks = dialog->ComboBox3;
        QCOMPARE(bookmarks->count(), 2);
        QCOMPARE(bookmarks->itemText(0), QStringLiteral("<b>x</b>"));
        QCOMPARE(bookmarks->itemText(1), QStringLiteral("a&amp;b"));
        bookmarks->setCurrentIndex(1);
        emit bookmarks->activated(1);
        QCOMPARE(dialog->ComboBox1->currentText(), QStringLiteral("#a&amp;b"));
    }
};

QTEST_MAIN(PlainTextTest)
#include "plain_text_test.moc"
