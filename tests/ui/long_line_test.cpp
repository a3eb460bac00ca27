// A long line is laid out again only around an edit, and wrapped again only from the
// sub-line before it: after every edit the line must sit where a fresh layout of the same
// text puts it, with and without wrapping. What follows an edit keeps its old positions,
// moved, so it may differ from a fresh layout by the rounding of a pixel; a character out
// of place is off by its width.
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

#include <QTest>

#include <cstdlib>
#include <memory>

using Sci = QsciScintillaBase;

namespace {

// Tags, attributes, text with Polish letters, a tab and a script: many short runs of
// colours, as a minified page has, and one long run of text.
QByteArray LongLine() {
    QByteArray line;
    for (int i = 0; line.size() < 30000; ++i) {
        line += "<div class=\"k" + QByteArray::number(i) +
                "\"><a href=\"/x.html\">Zażółć gęślą jaźń</a>\t<b>bold</b>"
                "<script>var a=" +
                QByteArray::number(i) + ";</script> some words of plain text here";
        if (i == 40)
            line += QByteArray(2000, 'w'); // a run with nowhere to break
    }
    return line;
}

std::unique_ptr<QsciScintilla> Editor(const QByteArray& text, bool wrap) {
    auto editor = std::make_unique<QsciScintilla>();
    editor->setUtf8(true);
    editor->setLexer(new QsciLexerHTML(editor.get()));
    editor->setWrapMode(wrap ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
    // No scroll bars: one appearing would wrap the line to another width.
    editor->SendScintilla(Sci::SCI_SETVSCROLLBAR, 0UL);
    editor->SendScintilla(Sci::SCI_SETHSCROLLBAR, 0UL);
    editor->resize(700, 300);
    editor->show();
    editor->SendScintilla(Sci::SCI_SETTEXT, text.constData());
    editor->SendScintilla(Sci::SCI_COLOURISE, 0UL, -1L);
    QTest::qWait(1); // sized and wrapped to its width
    return editor;
}

QByteArray Text(QsciScintilla& editor) {
    const long length = editor.SendScintilla(Sci::SCI_GETLENGTH);
    QByteArray text(length, '\0');
    editor.SendScintilla(Sci::SCI_GETTEXT, static_cast<unsigned long>(length + 1), text.data());
    return text;
}

// Where each sampled position is, from the start of its line, as x and y.
QList<QPair<long, long>> Places(QsciScintilla& editor, const QList<long>& positions) {
    QList<QPair<long, long>> places;
    for (long position : positions) {
        const long line = editor.SendScintilla(Sci::SCI_LINEFROMPOSITION, position);
        const long start = editor.SendScintilla(Sci::SCI_POSITIONFROMLINE, line);
        const auto x = [&](long at) {
            return editor.SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, at);
        };
        const auto y = [&](long at) {
            return editor.SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, at);
        };
        places.append({x(position) - x(start), y(position) - y(start)});
    }
    return places;
}

} // namespace

class LongLineTest : public QObject {
    Q_OBJECT

private slots:
    void editsLayOutAsAFreshLayoutWould_data() {
        QTest::addColumn<bool>("wrap");
        QTest::newRow("unwrapped") << false;
        QTest::newRow("wrapped") << true;
    }
    void editsLayOutAsAFreshLayoutWould() {
        QFETCH(bool, wrap);
        auto edited = Editor(LongLine(), wrap);
        QCOMPARE(edited->SendScintilla(Sci::SCI_WRAPCOUNT, 0UL) > 100, wrap);
        // Inserts, deletions and replacements at the start, in the middle, at the end, inside
        // the unbreakable run, of multi-byte letters, of a tab and of the markup itself.
        struct Edit {
            const char* name;
            long at;     // negative: from the end
            long remove; // bytes removed before inserting
            const char* insert;
        };
        const Edit edits[] = {{"key at the start", 5, 0, "x"},
                              {"key in the middle", 15000, 0, "y"},
                              {"key at the end", -0, 0, "z"},
                              {"delete in the middle", 15000, 7, ""},
                              {"Polish letter", 60, 2, "ę"},
                              {"tab", 20000, 0, "\t"},
                              {"tag opened", 9000, 0, "<"},
                              {"tag closed again", 9000, 1, ""},
                              {"in the long run", 4000, 0, "ww ww"},
                              {"paste", 100, 0, "<p class=\"new\">pasted text</p>"},
                              {"cut a wide part", 2000, 12000, ""},
                              {"new line", 7000, 0, "\n"}};
        for (const Edit& edit : edits) {
            const long length = edited->SendScintilla(Sci::SCI_GETLENGTH);
            long at = edit.at < 0 || (edit.at == 0 && edit.insert[0] == 'z') ? length : edit.at;
            at = edited->SendScintilla(Sci::SCI_POSITIONBEFORE, at + 1); // on a character
            edited->SendScintilla(Sci::SCI_DELETERANGE, static_cast<unsigned long>(at),
                                  edit.remove);
            edited->SendScintilla(Sci::SCI_INSERTTEXT, static_cast<unsigned long>(at), edit.insert);
            edited->SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(at));
            edited->SendScintilla(Sci::SCI_COLOURISE, 0UL, -1L);
            QTest::qWait(1); // wrapped again

            const QByteArray text = Text(*edited);
            QList<long> positions;
            for (long p = 0; p < text.size(); p += 37)
                positions.append(p);
            for (long p = std::max(0L, at - 40); p < std::min<long>(text.size(), at + 40); ++p)
                positions.append(p);
            positions.append(text.size());
            auto fresh = Editor(text, wrap);
            QVERIFY2(edited->SendScintilla(Sci::SCI_WRAPCOUNT, 0UL) ==
                         fresh->SendScintilla(Sci::SCI_WRAPCOUNT, 0UL),
                     edit.name);
            const auto got = Places(*edited, positions);
            const auto want = Places(*fresh, positions);
            for (int i = 0; i < positions.size(); ++i) {
                if (std::abs(got[i].first - want[i].first) > 1 || got[i].second != want[i].second)
                    QFAIL(qPrintable(QStringLiteral("%1: byte %2 is at %3,%4, freshly at %5,%6")
                                         .arg(edit.name)
                                         .arg(positions[i])
                                         .arg(got[i].first)
                                         .arg(got[i].second)
                                         .arg(want[i].first)
                                         .arg(want[i].second)));
            }
        }
    }
};

QTEST_MAIN(LongLineTest)
#include "long_line_test.moc"
