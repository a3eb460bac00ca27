// Files changed on disk by other programs while they are open: the bar over the editor,
// and the question before "Save" would overwrite such a change.
#include "support/test_support.h"

#include "ui/document/disk_watch.h"
#include "ui/document/document_table.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>

using namespace webtrel;
using webtrel::test::Program;

namespace {

const QString kOverwrite = QStringLiteral(
    "warning|The file was changed by another program since it was opened. Overwrite it?");

// The change comes from another process, as it would from another editor.
void shell(const QString& script, const QString& path) {
    QProcess sh;
    sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script, QStringLiteral("sh"), path});
    QVERIFY(sh.waitForFinished());
    QCOMPARE(sh.exitCode(), 0);
}

QString text(DocumentEditor* editor) {
    return QString::fromUtf8(editor->textView().data(), qsizetype(editor->textView().size()));
}

Document* active(Program& p) {
    return p.window().documents().activeDocument();
}

bool barShown(Document* doc) {
    return !doc->diskWatch()->bar()->isHidden();
}

QString barText(Document* doc) {
    return doc->diskWatch()->bar()->findChild<QLabel*>()->text();
}

QPushButton* reloadButton(Document* doc) {
    return doc->diskWatch()->bar()->findChild<QPushButton*>(QStringLiteral("ReloadButton"));
}

} // namespace

class DiskChangeTest : public QObject {
    Q_OBJECT

private slots:
    void anotherProgramsChangeIsShown_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<QString>("told");
        const QString inPlace = QStringLiteral("printf 'xyz' > \"$1\"");
        const QString renamed =
            QStringLiteral("printf 'new text' > \"$1.new\" && mv \"$1.new\" \"$1\"");
        const QString changed = QStringLiteral("The file was changed by another program.");
        // Same size, same file: only the time tells.
        QTest::newRow("rewritten in place") << inPlace << false << false << changed;
        QTest::newRow("replaced by a rename") << renamed << false << false << changed;
        QTest::newRow("modified, replaced")
            << renamed << true << false
            << QStringLiteral("The file was changed by another program. Your changes here are "
                              "kept; saving asks before overwriting the file.");
        QTest::newRow("deleted") << QStringLiteral("rm \"$1\"") << false << true
                                 << QStringLiteral("The file was deleted or moved by another "
                                                   "program. Saving writes it again.");
    }

    void anotherProgramsChangeIsShown() {
        QFETCH(QString, script);
        QFETCH(bool, typed);
        QFETCH(bool, deleted);
        QFETCH(QString, told);
        Program p;
        const QString path = p.writeFile("a.html", "abc");
        p.open({path});
        Document* doc = active(p);
        if (typed)
            p.editor()->replaceSelection("mine ");
        const QString before = text(p.editor());
        QVERIFY(!barShown(doc));

        shell(script, path);
        QTRY_VERIFY(barShown(doc));
        QCOMPARE(barText(doc), told);
        QCOMPARE(reloadButton(doc)->isHidden(), deleted);
        QCOMPARE(doc->diskWatch()->state(),
                 deleted ? DiskWatch::State::Deleted : DiskWatch::State::Changed);
        // Nothing is done to the user's text until they ask.
        QCOMPARE(text(p.editor()), before);
        QCOMPARE(doc->isModified(), typed);
        QVERIFY(p.prompts.questions.isEmpty());

        // The file of a document that is not shown is watched all the same; the bar comes
        // once per change, however often the file is looked at.
        p.open({p.writeFile("b.html", "b")});
        doc->diskWatch()->check();
        QVERIFY(barShown(doc));
        doc->diskWatch()->bar()->findChild<QPushButton*>(QStringLiteral("DismissButton"))->click();
        doc->diskWatch()->check();
        QVERIFY(!barShown(doc));
    }

    void reloadFromTheKeyboard() {
        Program p;
        const QString path = p.writeFile("a.html", "line one\r\nline two\r\n");
        p.open({path});
        p.window().show();
        QVERIFY(QTest::qWaitForWindowActive(&p.window()));
        Document* doc = active(p);
        p.editor()->setFocus();
        p.editor()->setCursorPosition(1, 5);

        shell(QStringLiteral("printf 'line 1\\r\\nline 2 changed\\r\\n' > \"$1\""), path);
        QTRY_VERIFY(barShown(doc));
        QVERIFY(!reloadButton(doc)->accessibleName().isEmpty());
        QTest::keyClick(&p.window(), Qt::Key_R, Qt::AltModifier);
        QTRY_COMPARE(text(p.editor()), QStringLiteral("line 1\r\nline 2 changed\r\n"));
        QVERIFY(!doc->isModified());
        QVERIFY(!barShown(doc));
        int line = 0, index = 0;
        p.editor()->getCursorPosition(&line, &index);
        QCOMPARE(line, 1); // the caret stays about where it was
        QVERIFY(p.prompts.questions.isEmpty());

        // What was read is the document's own now: saving it asks nothing.
        p.window().action(QStringLiteral("Zapisz1"))->trigger();
        QVERIFY(p.prompts.questions.isEmpty());
    }

    void reloadOverTypedTextAsksFirst() {
        Program p;
        const QString path = p.writeFile("a.html", "abc");
        p.open({path});
        Document* doc = active(p);
        p.editor()->replaceSelection("mine ");
        shell(QStringLiteral("printf 'theirs' > \"$1\""), path);
        QTRY_VERIFY(barShown(doc));

        p.prompts.questionAnswers << QMessageBox::No;
        reloadButton(doc)->click();
        QCOMPARE(text(p.editor()), QStringLiteral("mine abc"));
        p.prompts.questionAnswers << QMessageBox::Yes;
        reloadButton(doc)->click();
        QCOMPARE(text(p.editor()), QStringLiteral("theirs"));
        QVERIFY(!doc->isModified());
        QCOMPARE(p.prompts.questions.size(), 2);
    }

    void saveAsksBeforeOverwritingAChange() {
        Program p;
        const QString path = p.writeFile("a.html", "abc");
        p.open({path});
        Document* doc = active(p);
        p.editor()->replaceSelection("mine ");
        shell(QStringLiteral("printf 'theirs' > \"$1\""), path);

        // Asked at once, whether or not the watch has noticed yet.
        p.prompts.questionAnswers << QMessageBox::No;
        p.window().action(QStringLiteral("Zapisz1"))->trigger();
        QCOMPARE(p.prompts.questions, QStringList{kOverwrite});
        QCOMPARE(p.readFile(path), QByteArray("theirs"));
        QVERIFY(doc->isModified());
        QCOMPARE(text(p.editor()), QStringLiteral("mine abc"));
        QVERIFY(barShown(doc));

        p.prompts.questionAnswers << QMessageBox::Yes;
        p.window().action(QStringLiteral("Zapisz1"))->trigger();
        QCOMPARE(p.readFile(path), QByteArray("mine abc"));
        QVERIFY(!doc->isModified());
        QVERIFY(!barShown(doc));

        // Overwritten by the user's choice: the next save is an ordinary one.
        p.editor()->replaceSelection("more ");
        p.window().action(QStringLiteral("Zapisz1"))->trigger();
        QCOMPARE(p.prompts.questions.size(), 2);
        QCOMPARE(p.readFile(path), QByteArray("mine more abc"));

        // A file deleted meanwhile is written again without a question.
        QVERIFY(QFile::remove(path));
        p.window().action(QStringLiteral("Zapisz1"))->trigger();
        QCOMPARE(p.prompts.questions.size(), 2);
        QCOMPARE(p.readFile(path), QByteArray("mine more abc"));
    }

    void ownSavesAreNotChangesButAPreviewOverAnOpenFileIs() {
        Program p;
        // "temp.html" open as a document of its own: the other's preview overwrites it.
        const QString page = p.writeFile("temp.html", "old preview");
        const QString path = p.writeFile("a.html", "abc");
        const QString other = p.writeFile("c.html", "c");
        p.open({page, other, path});
        DocumentTable& table = p.window().documents();
        Document* previewDoc = table.document(1);
        Document* otherDoc = table.document(2);
        Document* doc = table.document(3);

        for (int round = 0; round < 3; ++round) {
            p.editor()->replaceSelection("x");
            p.window().action(QStringLiteral("Zapisz1"))->trigger();
            QVERIFY(!doc->writePreview().isEmpty());
        }
        QCOMPARE(p.readFile(page), QByteArray("xxxabc"));
        // Another program's change in the same folder, noticed after those writes were.
        shell(QStringLiteral("printf 'changed' > \"$1\""), other);
        QTRY_VERIFY(barShown(otherDoc));
        QVERIFY(!barShown(doc));
        // The file under the other document was replaced: it is told, like any change, so
        // that its next save asks before putting back the old text.
        QTRY_VERIFY(barShown(previewDoc));
        previewDoc->editor()->replaceSelection("y");
        p.prompts.questionAnswers << QMessageBox::No;
        QVERIFY(!previewDoc->save());
        QCOMPARE(p.prompts.questions.size(), 1);
        QCOMPARE(p.readFile(page), QByteArray("xxxabc"));
        QVERIFY(p.prompts.errors.isEmpty());
    }
};

QTEST_MAIN(DiskChangeTest)
#include "disk_change_test.moc"
