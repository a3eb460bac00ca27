// The status bar follows the active document once the event loop has had its turn, and a
// keystroke repaints only the panels whose text it changed.
#include "support/test_support.h"

#include <QStatusBar>
#include <QTest>

using namespace webtrel;
using webtrel::test::Program;

namespace {

// Counts the paints of each watched widget and the layouts asked of them.
class Watch : public QObject {
public:
    explicit Watch(const QList<QWidget*>& widgets) {
        for (QWidget* w : widgets)
            w->installEventFilter(this);
    }
    QHash<QObject*, int> paints;
    QHash<QObject*, int> layouts;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints[object];
        else if (event->type() == QEvent::LayoutRequest)
            ++layouts[object];
        return false;
    }
};

void type(DocumentEditor* editor, const QString& text) {
    QTest::sendKeyEvent(QTest::Press, editor, Qt::Key_unknown, text, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, editor, Qt::Key_unknown, text, Qt::NoModifier);
}

// Runs the event loop until the window is painted and nothing is left to do.
void idle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

QStringList panels(const TFormEdytor& w) {
    QStringList texts;
    for (const QLabel* panel : w.StatusPanels)
        texts << panel->text();
    return texts << w.EncodingPanel->text();
}

} // namespace

class StatusBarTest : public QObject {
    Q_OBJECT

private slots:
    // However many signals a change raises, the panels are set when the loop comes round;
    // a change no key or command reports (a dropped text) counts the same.
    void followsEveryChangeWhenIdle() {
        Program p;
        p.open({p.writeFile("a.html", "ab\r\ncd")});
        TFormEdytor& w = p.window();
        idle();
        QCOMPARE(w.StatusPanels[1]->text(), QStringLiteral("Chars: 6"));

        p.editor()->setCursorPosition(1, 1);
        type(p.editor(), "ż");
        idle();
        QCOMPARE(w.StatusPanels[0]->text(), QStringLiteral("Loacation: 6"));
        QCOMPARE(w.StatusPanels[1]->text(), QStringLiteral("Chars: 7"));
        QCOMPARE(w.StatusPanels[3]->text(), QStringLiteral("Not Saved"));

        p.editor()->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, 0UL, "xyz");
        idle();
        QCOMPARE(w.StatusPanels[1]->text(), QStringLiteral("Chars: 10"));

        // Another document's tab: its own figures, name and encoding.
        const QString utf8 = p.writeFile("u.html", "\xEF\xBB\xBF\xC5\xBA");
        p.open({utf8});
        idle();
        QCOMPARE(panels(w), QStringList({"Loacation: 0", "Chars: 1",
                                         QStringLiteral("File size: 0") +
                                             QLatin1Char(LocaleDecimalSeparator()) + "00 KB",
                                         "Saved", utf8, "UTF-8"}));
        w.PageControl1->setCurrentIndex(0);
        idle();
        QCOMPARE(w.StatusPanels[1]->text(), QStringLiteral("Chars: 10"));
        QCOMPARE(w.StatusPanels[3]->text(), QStringLiteral("Not Saved"));
    }

    // A keystroke repaints the panels whose text changed, and lays out neither the bar
    // nor the window; panels whose text stays are left alone.
    void aKeystrokeRepaintsOnlyWhatChanged() {
        Program p;
        p.open({p.writeFile("a.html", QByteArray(5000, 'a'))});
        TFormEdytor& w = p.window();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        p.editor()->setFocus();
        type(p.editor(), "x"); // Saved becomes Not Saved
        idle();
        QList<QWidget*> watched{w.statusBar(), w.EncodingPanel};
        QList<QRect> geometry;
        for (QLabel* panel : w.StatusPanels)
            watched << panel, geometry << panel->geometry();
        Watch watch(watched);

        type(p.editor(), "x");
        idle();
        QCOMPARE(w.StatusPanels[1]->text(), QStringLiteral("Chars: 5002"));
        QCOMPARE(watch.paints.value(w.StatusPanels[0]), 1); // Loacation
        QCOMPARE(watch.paints.value(w.StatusPanels[1]), 1); // Chars
        for (QWidget* same :
             {static_cast<QWidget*>(w.StatusPanels[3]), static_cast<QWidget*>(w.StatusPanels[4]),
              static_cast<QWidget*>(w.EncodingPanel)})
            QVERIFY2(!watch.paints.contains(same), qPrintable(same->objectName()));
        QVERIFY(watch.layouts.isEmpty());
        for (int i = 0; i < 5; ++i)
            QCOMPARE(w.StatusPanels[i]->geometry(), geometry[i]);

        // A refresh that finds every text as it is repaints nothing.
        watch.paints.clear();
        w.UpdateStatusBar();
        idle();
        for (QLabel* panel : w.StatusPanels)
            QVERIFY2(!watch.paints.contains(panel), qPrintable(panel->objectName()));
    }
};

QTEST_MAIN(StatusBarTest)
#include "status_bar_test.moc"
