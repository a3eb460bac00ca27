// Large documents in the editor: colouring in the background, the room for the first edit,
// character counts that follow every change without counting from the start.
#include "core/document/character_count.h"
#include "support/test_support.h"
#include "ui/editor/editor_search.h"

#include "ui/document/disk_watch.h"
#include "ui/document/document_file.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace webtrel;
using webtrel::test::Program;
using Sci = QsciScintillaBase;

namespace {

const QByteArray kLine = "<p class=\"t\">zażółć <b>gęślą</b> jaźń &amp; \xC5 \x80 tekst</p>\r\n";

QByteArray page(int bytes) {
    QByteArray out;
    while (out.size() < bytes)
        out += kLine;
    return out;
}

long send(DocumentEditor* e, unsigned int message, unsigned long w = 0, long l = 0) {
    return e->SendScintilla(message, w, l);
}

// The editor's bytes [from, to), copied out without moving its gap.
std::string bytes(DocumentEditor* e, long from, long to) {
    std::string out(size_t(to - from) + 1, '\0');
    e->SendScintilla(Sci::SCI_GETTEXTRANGE, static_cast<unsigned long>(from), to, out.data());
    out.resize(size_t(to - from));
    return out;
}

void key(QWidget* w, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
         const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
    QKeyEvent release(QEvent::KeyRelease, code, modifiers, text);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

} // namespace

class LargeDocumentTest : public QObject {
    Q_OBJECT

    // The counts the status bar reads, against counting the text from the start.
    static void checkCounts(DocumentEditor* e, const char* after) {
        const long length = send(e, Sci::SCI_GETLENGTH);
        const long caret = send(e, Sci::SCI_GETSELECTIONSTART);
        QVERIFY2(e->characterCount() == qint64(CountCharacters(bytes(e, 0, length))), after);
        QVERIFY2(e->selStartCharacters() == qint64(CountCharacters(bytes(e, 0, caret))), after);
    }

private slots:
    // Every way the text changes, also far from the start of a text of several megabytes
    // (where counts are kept a megabyte apart), with stray bytes next to the changes.
    void countsFollowEveryChange() {
        Program p;
        p.open({p.writeFile("big.html", page(3 << 20))});
        DocumentEditor* e = p.editor();
        checkCounts(e, "open");
        const long length = send(e, Sci::SCI_GETLENGTH);
        for (const long at : {0L, length / 2, length - 3, (2L << 20) + 1}) {
            // Where a character starts, as the caret moved by keys always is.
            send(e, Sci::SCI_GOTOPOS,
                 static_cast<unsigned long>(
                     send(e, Sci::SCI_POSITIONBEFORE,
                          static_cast<unsigned long>(
                              send(e, Sci::SCI_POSITIONAFTER, static_cast<unsigned long>(at))))));
            checkCounts(e, "caret moved");
            key(e, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
            key(e, Qt::Key_A, Qt::NoModifier, QStringLiteral("ą"));
            checkCounts(e, "typed");
            e->SendScintilla(Sci::SCI_ADDTEXT, 1UL, "\xE2");
            checkCounts(e, "stray lead inserted");
            e->SendScintilla(Sci::SCI_ADDTEXT, 2UL, "\x82\xAC"); // makes it a euro sign
            checkCounts(e, "continuation bytes inserted");
            key(e, Qt::Key_Backspace);
            key(e, Qt::Key_Delete);
            checkCounts(e, "deleted");
            e->replaceSelection(QStringLiteral("→\n€"));
            checkCounts(e, "replaced");
        }
        send(e, Sci::SCI_SETSEL, 100UL, long(2 << 20)); // across the first mark
        e->cut();
        checkCounts(e, "cut");
        e->undo();
        checkCounts(e, "undone");
        e->redo();
        checkCounts(e, "redone");
        // Replacing all turns the editor's change notices off.
        send(e, Sci::SCI_GOTOPOS, 0UL);
        ReplaceAllForward(*e, "ż", "zz");
        checkCounts(e, "replaced all");
        e->setWholeText("\xC5\xBC\xC5");
        checkCounts(e, "loaded anew");
        // A caret put inside a character (only a program can) counts as at its start.
        send(e, Sci::SCI_GOTOPOS, 1UL);
        QCOMPARE(e->selStartCharacters(), 0);
    }

    // The room left after the text is where the caret is after opening, so the first key
    // moves no text; the same after a reload.
    void openingLeavesTheRoomAtTheCaret() {
        Program p;
        p.open({p.writeFile("big.html", page(2 << 20))});
        DocumentEditor* e = p.editor();
        QCOMPARE(send(e, Sci::SCI_GETCURRENTPOS), 0L);
        QCOMPARE(send(e, Sci::SCI_GETGAPPOSITION), 0L);
        e->setWholeText(page(1000).toStdString());
        QCOMPARE(send(e, Sci::SCI_GETGAPPOSITION), 0L);
        QCOMPARE(bytes(e, 0, send(e, Sci::SCI_GETLENGTH)), page(1000).toStdString());
        // A read that fails leaves the editor empty, and told of changes as before.
        QString error;
        QVERIFY(
            !LoadDocumentFile(p.folder.filePath("missing.html"), Encoding::Utf8, 100, *e, error));
        QCOMPARE(send(e, Sci::SCI_GETLENGTH), 0L);
        QSignalSpy told(e, &DocumentEditor::textAboutToChange);
        key(e, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QCOMPARE(told.count(), 1);
        QCOMPARE(e->characterCount(), 1);
    }

    // Ctrl+End in a large document paints before the text up to there is coloured; the
    // colouring then reaches the end in the background and matches the start. A small
    // document is coloured up to what the first picture shows.
    void largeDocumentsAreColouredInTheBackground() {
        Program p;
        p.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.window()));
        p.open({p.writeFile("big.html", page(8 << 20))});
        DocumentEditor* e = p.editor();
        const long length = send(e, Sci::SCI_GETLENGTH);
        key(e, Qt::Key_End, Qt::ControlModifier);
        e->viewport()->repaint();
        QCOMPARE(send(e, Sci::SCI_GETCURRENTPOS), length);
        QVERIFY(send(e, Sci::SCI_GETENDSTYLED) < length / 2);
        QTRY_VERIFY_WITH_TIMEOUT(send(e, Sci::SCI_GETENDSTYLED) == length, 120000);
        const long lines = send(e, Sci::SCI_GETLINECOUNT);
        const long first = send(e, Sci::SCI_POSITIONFROMLINE, 3);
        const long last = send(e, Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(lines - 3));
        for (long i = 0; i < long(kLine.size()); ++i)
            QCOMPARE(send(e, Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(last + i)),
                     send(e, Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(first + i)));
        QVERIFY(send(e, Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(first + 1)) != 0);

        p.open({p.writeFile("small.html", page(100 << 10))});
        DocumentEditor* small = p.editor();
        key(small, Qt::Key_End, Qt::ControlModifier);
        small->viewport()->repaint();
        QCOMPARE(send(small, Sci::SCI_GETENDSTYLED), send(small, Sci::SCI_GETLENGTH));
    }

    // On a very long line a change keeps the colours around it, and the changed text is
    // coloured once typing pauses: colouring it at once would walk the line from its start.
    // Typed at the very end (where the colours end) as well as in the middle.
    void aLongLineIsColouredAgainWhenTypingPauses() {
        Program p;
        p.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.window()));
        QByteArray line;
        while (line.size() < 60000)
            line += "<p class=\"a\">text</p>";
        p.open({p.writeFile("one.html", line)});
        DocumentEditor* e = p.editor();
        QTRY_VERIFY(send(e, Sci::SCI_GETENDSTYLED) == send(e, Sci::SCI_GETLENGTH));
        const long tagName = send(e, Sci::SCI_GETSTYLEAT, 1); // the "p" of the first tag
        QVERIFY(tagName != 0);
        for (const long at : {long(line.size()), 30000L - 30000 % 21}) {
            send(e, Sci::SCI_GOTOPOS, static_cast<unsigned long>(at));
            e->viewport()->repaint();
            QTest::keyClicks(e, "<b>");
            e->viewport()->repaint();
            QCOMPARE(send(e, Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(at + 1)), 0L);
            QTRY_COMPARE(send(e, Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(at + 1)), tagName);
        }
    }

    // Building Scintilla's own line index reads the whole text: an editor has one only once
    // a screen reader reads its text (not merely when its accessible interface is made, as
    // naming the editor does), and keeps it through loads.
    void theLineIndexWaitsForAScreenReaderToRead() {
        Program p;
        p.open({p.writeFile("a.html", page(10000))});
        DocumentEditor* e = p.editor();
        QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(e)->textInterface();
        QCOMPARE(send(e, Sci::SCI_GETLINECHARACTERINDEX), long(Sci::SC_LINECHARACTERINDEX_NONE));
        QCOMPARE(text->characterCount(), int(e->characterCount()));
        QCOMPARE(send(e, Sci::SCI_GETLINECHARACTERINDEX), long(Sci::SC_LINECHARACTERINDEX_UTF32));
        e->setWholeText("gęś\r\nx");
        QCOMPARE(send(e, Sci::SCI_GETLINECHARACTERINDEX), long(Sci::SC_LINECHARACTERINDEX_UTF32));
        QCOMPARE(text->characterCount(), 6);
    }

    // Reading a large file runs the event loop; what runs then must leave the half-read
    // text alone.
    void nothingActsOnAHalfReadDocument() {
        Program p;
        const QString path = p.writeFile("big.html", "mine");
        p.open({path});
        Document* doc = p.window().documents().activeDocument();
        p.editor()->replaceSelection("typed ");
        const QByteArray big = page(40 << 20);
        p.writeFile("big.html", big);
        QTRY_VERIFY(!doc->diskWatch()->bar()->isHidden());

        int seenLoading = 0;
        QTimer meanwhile;
        connect(&meanwhile, &QTimer::timeout, [&] {
            if (!doc->isLoading())
                return;
            ++seenLoading;
            for (const char* command : {"Zapisz1", "Zapiszjako1", "ToolButton80", "Wklej1"})
                p.window().action(QString::fromLatin1(command))->trigger();
            QVERIFY(doc->writePreview().isEmpty());
        });
        meanwhile.start(0);
        p.prompts.questionAnswers << QMessageBox::Yes; // lose the typed text
        doc->diskWatch()->bar()->findChild<QPushButton*>(QStringLiteral("ReloadButton"))->click();
        meanwhile.stop();

        QVERIFY(seenLoading > 0);
        QVERIFY(p.prompts.saveRequests.isEmpty());
        QCOMPARE(p.prompts.questions.size(), 1);
        QVERIFY(p.readFile(path) == big);
        QVERIFY(doc->editor()->textView() == std::string_view(big.constData(), size_t(big.size())));
        QVERIFY(!doc->isModified());
    }
};

QTEST_MAIN(LargeDocumentTest)
#include "large_document_test.moc"
