// Recovery copies of modified documents, and the window that offers the copies of a
// program that ended without closing them.
#include "support/test_support.h"

#include "core/recovery/recovery_file.h"
#include "core/transform/file_codec.h"
#include "ui/document/disk_watch.h"
#include "ui/document/document_table.h"
#include "ui/recovery/recovery.h"
#include "ui/recovery/recovery_window.h"

#include <QDirIterator>
#include <QLabel>
#include <QLockFile>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTreeWidget>

#include <future>
#include <memory>

using namespace webtrel;
using webtrel::test::Program;

namespace {

RecoverySession& session() {
    RecoverySession* s = RecoverySession::current();
    Q_ASSERT(s);
    return *s;
}

// Returns once every write and removal queued so far is done.
void waitForWrites(RecoverySession& s) {
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> written = done->get_future();
    s.afterWrites([done] { done->set_value(); });
    written.wait();
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void type(DocumentEditor* editor, const QString& text) {
    editor->setFocus();
    QTest::keyClicks(editor, text);
}

// Waits for `doc`'s copy to be on disk, then parses it.
std::optional<RecoveryCopyInfo> copyOf(const Document& doc, QByteArray& bytes) {
    const QString path = session().copyPath(doc.index());
    if (!QTest::qWaitFor([&] { return QFile::exists(path); }, 5000))
        return std::nullopt;
    waitForWrites(session());
    bytes = readAll(path);
    return ParseRecoveryHeader(std::string_view(bytes.data(), size_t(bytes.size())),
                               quint64(bytes.size()));
}

bool goneSoon(const QString& path) {
    return QTest::qWaitFor(
        [&] {
            if (RecoverySession* s = RecoverySession::current())
                waitForWrites(*s);
            return !QFileInfo::exists(path);
        },
        5000);
}

// A pid no process has any more.
qint64 deadPid() {
    QProcess p;
    p.start(QStringLiteral("true"), {});
    p.waitForStarted();
    const qint64 pid = p.processId();
    p.waitForFinished();
    return pid;
}

// Makes `folder` look like the copies of a program that was killed: a copy of the folder
// under a new name, beside a lock whose process is gone.
QString asKilledProgram(const QString& folder, const QString& name) {
    const QString dead = QDir(QFileInfo(folder).path()).filePath(name);
    QDir().mkpath(dead);
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files))
        QFile::copy(f.absoluteFilePath(), QDir(dead).filePath(f.fileName()));
    // Qt's own lock format, with the pid swapped.
    QLockFile lock(dead + ".lock");
    lock.lock();
    QByteArray content = readAll(dead + ".lock");
    lock.unlock();
    content = QByteArray::number(deadPid()) + content.mid(content.indexOf('\n'));
    QFile out(dead + ".lock");
    out.open(QIODevice::WriteOnly);
    out.write(content);
    return dead;
}

// A copy left in the recovery folder by a program that is gone (its folder has no lock).
QString leaveCopy(const QByteArray& bytes) {
    const QString folder = QDir(DefaultRecoveryFolder()).filePath(QStringLiteral("left"));
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("1.copy"));
    QFile out(path);
    if (out.open(QIODevice::WriteOnly))
        out.write(bytes);
    return path;
}

FileIdentity recorded(const QString& path) {
    const FileIdentity id = FileIdentityOf(path);
    return {id.exists, id.device, id.inode, id.size, id.modifiedNs};
}

QLabel* recoveryBar(const Document& doc) {
    return doc.tabSheet()->findChild<QLabel*>(QStringLiteral("RecoveryBar"));
}

bool shown(const QWidget* w) {
    return w && !w->isHidden();
}

} // namespace

class RecoveryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        // The test need not wait for a real pause (nor the longest gap, nor a retry).
        qputenv("WEBTREL_RECOVERY_PAUSE_MS", "20");
    }
    void init() { QDir(DefaultRecoveryFolder()).removeRecursively(); }

    void aModifiedDocumentKeepsACopyUntilSavedClosedOrTheProgramEnds() {
        QString folder;
        {
            Program p;
            folder = session().folder();
            QCOMPARE(QFileInfo(folder).permissions() & 0x0777, QFileDevice::Permissions(0x0700));
            p.open({p.writeFile("a.html", "<p>\xB1</p>\r\nx\r\n")});
            Document* doc = p.window().documents().activeDocument();
            const QString copy = session().copyPath(doc->index());
            QTest::qWait(100);
            QVERIFY(!QFile::exists(copy)); // unmodified: no copy

            type(p.editor(), "abc");
            QByteArray bytes;
            auto info = copyOf(*doc, bytes);
            QVERIFY(info);
            QCOMPARE(QString::fromStdString(info->header.path), doc->fileName());
            QCOMPARE(info->header.format, (FileFormat{Encoding::Legacy, LineBreak::CrLf, false}));
            QCOMPARE(bytes.mid(qsizetype(info->textOffset)), QByteArray("abc<p>ą</p>\r\nx\r\n"));
            QCOMPARE(QFileInfo(copy).permissions() & 0x0777, QFileDevice::Permissions(0x0600));

            // Later typing replaces the copy.
            type(p.editor(), "d");
            QVERIFY(QTest::qWaitFor([&] { return readAll(copy).contains("abcd<p>"); }, 5000));

            p.window().action("Zapisz1")->trigger();
            QVERIFY(goneSoon(copy));

            // Closed and answered "No": the changes are given up, and so is the copy.
            type(p.editor(), "e");
            QVERIFY(copyOf(*doc, bytes));
            p.prompts.questionAnswers << QMessageBox::No;
            p.window().action("Zamknij1")->trigger();
            QVERIFY(goneSoon(copy));

            // Still modified at the end: a clean exit leaves nothing either.
            Document* untitled = p.window().documents().newDocument("new.html", "", Encoding::Utf8);
            type(untitled->editor(), "x");
            QVERIFY(copyOf(*untitled, bytes));
        }
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(!QFileInfo::exists(folder + ".lock"));
    }

    void aLargeDocumentsCopyIsWhole() {
        // Large enough for the worker to ready the copy's memory first; copied twice, so
        // the second copy goes into the memory the first one gave back.
        Program p;
        const QByteArray page = QByteArray("<p>line</p>\n").repeated(200000);
        p.open({p.writeFile("big.html", page)});
        Document* doc = p.window().documents().activeDocument();
        for (const char* typed : {"a", "b"}) {
            p.editor()->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, long(page.size() / 2));
            type(p.editor(), typed);
            QVERIFY(QTest::qWaitFor(
                [&] {
                    waitForWrites(session());
                    QByteArray bytes = readAll(session().copyPath(doc->index()));
                    const auto info =
                        ParseRecoveryHeader(std::string_view(bytes.data(), size_t(bytes.size())),
                                            quint64(bytes.size()));
                    return info && bytes.mid(qsizetype(info->textOffset)) ==
                                       QByteArray(doc->editor()->textView().data(),
                                                  qsizetype(doc->editor()->textView().size()));
                },
                5000));
        }
    }

    void aKilledProgramsCopiesAreRecoveredAsTheyWere() {
        struct Case {
            const char* name;
            QByteArray bytes;
            FileFormat format;
        };
        const Case cases[] = {
            {"legacy-cr.html", "<p>\xB1\xB6</p>\rline\r", {Encoding::Legacy, LineBreak::Cr, false}},
            {"bom-lf.html",
             "\xEF\xBB\xBF<p>\xC5\xBC\xC3\xB3\xC5\x82w</p>\n\xFF\n",
             {Encoding::Utf8, LineBreak::Lf, true}},
        };
        QTemporaryDir files;
        QString killed;
        QList<QByteArray> expected; // what Save should write
        QStringList paths;
        {
            Program p;
            for (const Case& c : cases) {
                paths << files.filePath(c.name);
                QFile out(paths.back());
                QVERIFY(out.open(QIODevice::WriteOnly) && out.write(c.bytes) == c.bytes.size());
                out.close();
                p.open({paths.back()});
                Document* doc = p.window().documents().activeDocument();
                QCOMPARE(doc->format(), c.format);
                type(p.editor(), "typed ");
                p.editor()->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
                QTest::keyClick(p.editor(), Qt::Key_Return); // in the file's own break
                type(p.editor(), "end");
                expected << QByteArray::fromStdString(
                    EncodeFile(doc->editor()->textView(), c.format));
                QByteArray bytes;
                QVERIFY(copyOf(*doc, bytes));
            }
            // An untitled document has no path to save to: it comes back asking for one.
            Document* untitled =
                p.window().documents().newDocument("/s/new.html", "", Encoding::Legacy);
            untitled->setFileName(QString());
            type(untitled->editor(), "draft");
            QByteArray bytes;
            QVERIFY(copyOf(*untitled, bytes));
            killed = asKilledProgram(session().folder(), "killed");
        }
        // The files on disk were not touched by the copies.
        QCOMPARE(readAll(paths[0]), cases[0].bytes);

        Program p;
        RecoveryWindow* w = OfferOrphanedCopies(p.window().documents(), &p.window());
        QVERIFY(w);
        QPointer<RecoveryWindow> alive = w;
        QCOMPARE(w->list()->topLevelItemCount(), 3);
        QCOMPARE(w->list()->selectedItems().size(), 3);
        w->findChild<QPushButton*>("RecoverButton")->click();
        QVERIFY(QTest::qWaitFor([&] { return !alive; }, 2000)); // nothing left to offer

        DocumentTable& table = p.window().documents();
        QCOMPARE(table.DocumentCount(), 3);
        for (int i = 0; i < 2; ++i) {
            Document* doc = nullptr;
            for (int d = 1; d <= 3; ++d)
                if (table.document(d)->fileName() == paths[i])
                    doc = table.document(d);
            QVERIFY2(doc, qPrintable(paths[i]));
            QVERIFY(doc->isModified());
            QCOMPARE(doc->format(), cases[i].format);
            QCOMPARE(doc->caption(), QString::fromLatin1(cases[i].name));
            QVERIFY(doc->save());
            QCOMPARE(readAll(paths[i]), expected[i]); // byte for byte
        }
        Document* untitled = nullptr;
        for (int d = 1; d <= 3; ++d)
            if (table.document(d)->fileName().isEmpty())
                untitled = table.document(d);
        QVERIFY(untitled);
        QCOMPARE(untitled->caption(), QStringLiteral("new.html"));
        QCOMPARE(untitled->editor()->textView(), std::string_view("draft"));
        QVERIFY(untitled->isModified());

        // The recovered document is this program's to keep now; the killed one's folder goes.
        QByteArray bytes;
        QVERIFY(copyOf(*untitled, bytes));
        QVERIFY(goneSoon(killed));
        QVERIFY(goneSoon(killed + ".lock"));
        QVERIFY(!OfferOrphanedCopies(table, &p.window()));
    }

    // A recovered document is held to the rules of an opened one: its caption is its file's
    // name, a change made to its file after the copy shows at once and "Save" asks before
    // overwriting it, and a header that cannot be trusted gives the text back untitled,
    // never written to the path it names.
    void aRecoveredDocumentIsHeldToTheRulesOfAnOpenedOne() {
        using Header = std::function<std::string(const std::string& path, const FileIdentity&)>;
        const auto made = [](std::string caption, bool record) -> Header {
            return [caption, record](const std::string& path, const FileIdentity& seen) {
                return RecoveryHeaderText({path,
                                           caption.empty() ? path : caption,
                                           {},
                                           record ? std::optional(seen) : std::nullopt},
                                          9);
            };
        };
        const auto raw = [](std::string fields) -> Header {
            return [fields](const std::string& path, const FileIdentity&) {
                return "Webtrel recovery 1\npath=" + path + fields;
            };
        };
        struct Row {
            const char* name;
            Header header;
            bool changedSince; // another program rewrote the file after the copy was taken
            const char* caption;
            bool titled;       // recovered under its file's name
            bool bar;          // the changed-on-disk bar at once
            bool asked;        // "Save" asks first (answered No)
            QByteArray onDisk; // after "Save"
        };
        const Row rows[] = {
            {"unchanged since the copy", made("a.html", true), false, "a.html", true, false, false,
             "recovered"},
            {"changed since the copy", made("a.html", true), true, "a.html", true, true, true,
             "newer!"},
            {"copy of an earlier version", made("a.html", false), false, "a.html", true, true, true,
             "old"},
            {"made from a template", made("", true), false, "a.html", true, false, false,
             "recovered"},
            {"unknown encoding", raw("\nencoding=utf-16\nbreaks=lf\ntext=9\n\n"), false, "untitled",
             false, false, false, "old"},
            {"path not plain", raw("/../a.html\nencoding=utf-8\nbreaks=lf\ntext=9\n\n"), false,
             "untitled", false, false, false, "old"},
            {"text longer than said", raw("\nencoding=utf-8\nbreaks=lf\ntext=3\n\n"), false,
             "untitled", false, false, false, "old"},
        };
        for (const Row& row : rows) {
            QDir(DefaultRecoveryFolder()).removeRecursively();
            Program p;
            const QString file = p.writeFile("a.html", "old");
            const FileIdentity seen = recorded(file);
            if (row.changedSince) {
                QFile::remove(file);
                p.writeFile("a.html", "newer!");
            }
            const QString copy = leaveCopy(
                QByteArray::fromStdString(row.header(file.toStdString(), seen)) + "recovered");
            RecoveryWindow* w = OfferOrphanedCopies(p.window().documents(), &p.window());
            QVERIFY2(w, row.name);
            w->recoverChosen();
            Document* doc = p.window().documents().activeDocument();
            QVERIFY2(doc, row.name);
            QCOMPARE(doc->editor()->textView(), std::string_view("recovered"));
            QVERIFY(doc->isModified());
            QCOMPARE(doc->caption(), QString::fromLatin1(row.caption));
            QCOMPARE(doc->fileName(), row.titled ? file : QString());
            QCOMPARE(shown(doc->diskWatch()->bar()), row.bar);

            p.window().action("Zapisz1")->trigger();
            QCOMPARE(p.prompts.questions.size(), row.asked ? 1 : 0);
            QCOMPARE(readAll(file), row.onDisk);
            QCOMPARE(doc->isModified(), row.onDisk != "recovered");
            // The old copy went once the document had its own (or was saved).
            QVERIFY2(goneSoon(copy), row.name);
        }
    }

    // A copy that cannot be written is shown once, tried again, and never taken for kept:
    // the copy a document was recovered from stays until one of its own is on disk.
    void aFailedCopyIsShownAndRetriedAndTheOldCopyKeptUntilThen() {
        Program p;
        const QString old = leaveCopy(
            QByteArray::fromStdString(RecoveryHeaderText({"", "x.html", {}, {}}, 5)) + "draft");
        // Something stands where the recovered document's copy goes.
        const QString blocked = session().copyPath(p.window().documents().DocumentCount() + 1);
        QVERIFY(QDir().mkpath(blocked + "/in-the-way"));
        RecoveryWindow* w = OfferOrphanedCopies(p.window().documents(), &p.window());
        QVERIFY(w);
        w->recoverChosen();
        Document* doc = p.window().documents().activeDocument();
        QVERIFY(doc);
        QCOMPARE(session().copyPath(doc->index()), blocked);
        QVERIFY(QTest::qWaitFor([&] { return shown(recoveryBar(*doc)); }, 5000));
        QVERIFY(recoveryBar(*doc)->text().contains("not being kept for recovery"));
        QTest::qWait(300); // several attempts
        waitForWrites(session());
        QVERIFY(QFileInfo::exists(old));
        QVERIFY(shown(recoveryBar(*doc)));

        QDir(blocked).removeRecursively(); // the next attempt succeeds
        QVERIFY(goneSoon(old));
        QByteArray bytes;
        const auto info = copyOf(*doc, bytes);
        QVERIFY(info);
        QCOMPARE(bytes.mid(qsizetype(info->textOffset)), QByteArray("draft"));
        QVERIFY(QTest::qWaitFor([&] { return !shown(recoveryBar(*doc)); }, 5000));
    }

    void aRecoveryFolderThatCannotBeMadeIsToldOnce() {
        const QString root = DefaultRecoveryFolder();
        QDir(root).removeRecursively();
        QDir().mkpath(QFileInfo(root).path());
        QFile stone(root); // a file stands where the folder goes
        QVERIFY(stone.open(QIODevice::WriteOnly));
        stone.close();
        {
            Program p;
            QVERIFY(!RecoverySession::current());
            QVERIFY(!OfferOrphanedCopies(p.window().documents(), &p.window()));
            QVERIFY(!OfferOrphanedCopies(p.window().documents(), &p.window()));
            QCOMPARE(p.prompts.messages.size(), 1);
            QVERIFY(p.prompts.messages[0].contains("not being kept for recovery"));
            QVERIFY(p.prompts.messages[0].contains(QDir::toNativeSeparators(root)));
        }
        QFile::remove(root);
    }

    void copiesOfARunningProgramAreNotOffered_LaterKeepsThem_DiscardDeletes() {
        Program p;
        p.open({p.writeFile("a.html", "a")});
        type(p.editor(), "x");
        QByteArray bytes;
        QVERIFY(copyOf(*p.window().documents().activeDocument(), bytes));
        // A second program running beside this one.
        RecoverySession other(DefaultRecoveryFolder());
        QVERIFY(other.isActive());
        QVERIFY(OrphanedCopies(other.root(), other.folder()).copies().empty());

        const QString killed = asKilledProgram(session().folder(), "killed2");
        for (int round = 0; round < 2; ++round) {
            // The window holds the killed program's folder: the other program sees nothing.
            RecoveryWindow* w = OfferOrphanedCopies(p.window().documents(), &p.window());
            QVERIFY(w);
            QCOMPARE(w->list()->topLevelItemCount(), 1);
            QVERIFY(w->list()->topLevelItem(0)->text(0).endsWith("a.html"));
            QVERIFY(OrphanedCopies(other.root(), other.folder()).copies().empty());
            QPointer<RecoveryWindow> alive = w;
            if (round == 0) {
                w->findChild<QPushButton*>("LaterButton")->click();
            } else {
                p.prompts.questionAnswers << QMessageBox::No; // asked first: kept
                w->findChild<QPushButton*>("DiscardButton")->click();
                QVERIFY(alive);
                p.prompts.questionAnswers << QMessageBox::Yes;
                w->findChild<QPushButton*>("DiscardButton")->click();
            }
            QVERIFY(QTest::qWaitFor([&] { return !alive; }, 2000));
            QCOMPARE(p.window().documents().DocumentCount(), 1);
            waitForWrites(session()); // the folder is let go on the worker
        }
        QVERIFY(goneSoon(killed));
        QVERIFY(OrphanedCopies(other.root(), other.folder()).copies().empty());
    }
};

QTEST_MAIN(RecoveryTest)
#include "recovery_test.moc"
