// Starts the built program with a file on its command line, as a desktop would.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class EndToEndTest : public QObject {
    Q_OBJECT

private slots:
    // The program runs as its own process on the offscreen platform, so no display is needed.
    // WEBTREL_STATE_REPORT names the file where it writes what it shows; the test reads that
    // report only after the process has exited with code 0, within a minute.
    void opensTheFileGivenOnTheCommandLine() {
        QTemporaryDir dir;
        const QString page = dir.filePath("strona.html");
        QFile file(page);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<p>\xB1\xB6 &oacute;</p>");
        file.close();

        const QString report = dir.filePath("report.txt");
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("WEBTREL_STATE_REPORT", report);
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(dir.path());
        // The argument is relative, so it only finds the file because the working directory was
        // set to the temporary folder just above.
        program.start(WEBTREL_BINARY, {"strona.html"}); // relative, as a shell passes it
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitCode(), 0);

        QFile in(report);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(in.readAll());
        QVERIFY2(text.contains("documents=1\n"), qPrintable(text));
        QVERIFY(text.contains("tab=strona.html\n"));
        // "<p>ąś ó</p>" counts 11 characters: three for the opening tag, four between the tags and
        // four for the closing tag.
        QVERIFY(text.contains("status=Chars: 11\n"));
        QVERIFY(text.contains("status=Saved\n"));
        QVERIFY(text.contains("status=" + page + "\n"));
        QVERIFY(text.contains("text=<p>ąś ó</p>\n"));
    }
};

QTEST_MAIN(EndToEndTest)
#include "end_to_end_test.moc"
