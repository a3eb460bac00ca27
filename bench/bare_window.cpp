// The yardstick for start-up: a bare main window holding one QScintilla editor, shown and
// closed as soon as the event loop runs. Prints how long after WEBTREL_LAUNCH_MS that was.
#include <QApplication>
#include <QDateTime>
#include <QMainWindow>
#include <QTimer>
#include <Qsci/qsciscintilla.h>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QsciScintilla(&window));
    window.showMaximized();
    QTimer::singleShot(0, &window, [&window] {
        if (const qint64 launched = qgetenv("WEBTREL_LAUNCH_MS").toLongLong())
            std::printf("appeared_ms=%lld\n", QDateTime::currentMSecsSinceEpoch() - launched);
        window.close();
    });
    return app.exec();
}
