// Every way out of a question about unsaved text, taken on the real message box: only an
// explicit "No" may let the text go.
#include "support/test_support.h"

#include "ui/document/disk_watch.h"
#include "ui/document/document_table.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace webtrel;
using namespace webtrel::test;

namespace {

// The order of these values matters: rows carry a gesture as an int, and the row names are looked
// up by that int in the names array.
enum class Gesture { Yes, No, Escape, CloseButton };

// Shows each question in the program's own box and answers it as a user would.
class BoxPrompts : public FakePrompts {
public:
    // Set by the test before any question is asked.
    Gesture gesture = Gesture::No;

    // Records the question, arms a 10 ms polling timer, then calls Prompts::question itself rather
    // than FakePrompts' version, so the program's own box is shown and blocks; the timer acts from
    // inside that box's event loop.
    QMessageBox::StandardButton question(QWidget* parent, const QString& caption,
                                         const QString& text,
                                         QMessageBox::StandardButtons buttons) override {
        questions << caption + QLatin1Char('|') + text;
        // No parent: the timer lives past this call and removes itself once it has answered.
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, poll, [this, poll] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Ticks before the modal box is up and visible do nothing, so polling goes on until
            // there is a box to answer.
            if (!box || !box->isVisible())
                return;
            // Deleted once control returns to the event loop, so one question gets one gesture.
            poll->deleteLater();
            switch (gesture) {
            case Gesture::Yes:
                box->button(QMessageBox::Yes)->click();
                break;
            case Gesture::No:
                box->button(QMessageBox::No)->click();
                break;
            case Gesture::Escape:
                // Escape is sent as a key press, as a user would, and names no button.
                QTest::keyClick(box, Qt::Key_Escape);
                break;
            case Gesture::CloseButton:
                // Closing the box stands for its title bar button, which also names no button.
                box->close();
                break;
            }
        });
        poll->start(10);
        return Prompts::question(parent, caption, text, buttons);
    }
};

} // namespace

class QuestionKeysTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives what a.html holds afterwards, whether the document (for quit, the window) is
    // still open, and the text it then holds.
    void onlyNoOrASaveLetsTheTextGo_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<int>("gesture");
        QTest::addColumn<QByteArray>("onDisk");
        QTest::addColumn<bool>("stillOpen");
        QTest::addColumn<QByteArray>("text");
        const QByteArray typed = "xabc";
        // "Yes" on the close question saves under a chosen name: "saved.html".
        const struct {
            const char* situation;
            Gesture gesture;
            QByteArray onDisk;
            bool stillOpen;
            QByteArray text;
        } rows[] = {
            {"close", Gesture::Yes, "abc", false, ""},
            {"close", Gesture::No, "abc", false, ""},
            {"close", Gesture::Escape, "abc", true, typed},
            {"close", Gesture::CloseButton, "abc", true, typed},
            {"quit", Gesture::Yes, "abc", false, ""},
            {"quit", Gesture::No, "abc", false, ""},
            {"quit", Gesture::Escape, "abc", true, typed},
            {"quit", Gesture::CloseButton, "abc", true, typed},
            {"reload", Gesture::Yes, "disk", true, "disk"},
            {"reload", Gesture::No, "disk", true, typed},
            {"reload", Gesture::Escape, "disk", true, typed},
            {"reload", Gesture::CloseButton, "disk", true, typed},
        };
        // Indexed by int(gesture), in the order of the enum.
        const char* names[] = {"yes", "no", "escape", "close button"};
        for (const auto& r : rows)
            QTest::addRow("%s, %s", r.situation, names[int(r.gesture)])
                << QString::fromLatin1(r.situation) << int(r.gesture) << r.onDisk << r.stillOpen
                << r.text;
    }

    void onlyNoOrASaveLetsTheTextGo() {
        QFETCH(QString, situation);
        QFETCH(int, gesture);
        QFETCH(QByteArray, onDisk);
        QFETCH(bool, stillOpen);
        QFETCH(QByteArray, text);

        // The document starts as "abc"; typing "x" at the start makes "xabc".
        Program p;
        BoxPrompts prompts;
        prompts.gesture = Gesture(gesture);
        const QString path = p.writeFile("a.html", "abc");
        const QString saved = QDir(p.folder.path()).filePath(QStringLiteral("saved.html"));
        // Queued for the Save As dialog that "Yes" on close or quit leads to.
        prompts.saveAnswers << saved;
        p.open({path});
        // Installed only after opening, so only the steps below go through the real box.
        Prompts::install(&prompts);
        Document* doc = p.window().documents().activeDocument();
        p.editor()->replaceSelection("x");
        // Shown so that quitting closes a visible window, whose visibility is what the quit rows
        // check.
        p.window().show();

        if (situation == QLatin1String("close")) {
            p.window().action(QStringLiteral("Zamknij1"))->trigger();
        } else if (situation == QLatin1String("quit")) {
            p.window().close();
        } else {
            // Another process rewrites the file: printf adds no newline, so the disk holds exactly
            // "disk"; the path comes in as $1 and needs no quoting.
            QProcess sh;
            sh.start(QStringLiteral("/bin/sh"),
                     {QStringLiteral("-c"), QStringLiteral("printf disk > \"$1\""),
                      QStringLiteral("sh"), path});
            QVERIFY(sh.waitForFinished());
            // Waits until the disk watch has noticed the change and shown its bar.
            QTRY_VERIFY(!doc->diskWatch()->bar()->isHidden());
            doc->diskWatch()
                ->bar()
                ->findChild<QPushButton*>(QStringLiteral("ReloadButton"))
                ->click();
        }

        QCOMPARE(prompts.questions.size(), 1);
        QCOMPARE(p.readFile(path), onDisk);
        const bool open =
            situation == QLatin1String("quit") ? p.window().isVisible() : doc->isOpen();
        QCOMPARE(open, stillOpen);
        if (stillOpen) {
            // For example, "reload, yes" leaves "disk" unmodified, while "reload, escape" keeps
            // "xabc" and stays modified.
            QCOMPARE(QByteArray::fromStdString(std::string(doc->editor()->textView())), text);
            QCOMPARE(doc->isModified(), text == "xabc");
        }
        // "Yes" to close or quit keeps the text in the file the user named.
        const bool savedAs = gesture == int(Gesture::Yes) && situation != QLatin1String("reload");
        QCOMPARE(QFileInfo::exists(saved), savedAs);
        if (savedAs)
            QCOMPARE(p.readFile(saved), QByteArray("xabc"));
        // Put back before the local prompts are destroyed at the end of this function.
        Prompts::install(&p.prompts);
        // The program's end asks no more.
        if (doc->isOpen())
            doc->setModified(false);
    }
};

QTEST_MAIN(QuestionKeysTest)
#include "question_keys_test.moc"
