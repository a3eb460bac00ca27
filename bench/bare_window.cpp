// The yardstick for start-up: a bare main window holding one QScintilla editor, shown and
// closed as soon as it is painted (with --stay, left open). Prints how long after
// WEBTREL_LAUNCH_MS that was, in the program's own report format.
#include "ui/widgets/first_paint.h"

#include <QApplication>
#include <QDateTime>
#include <QMainWindow>
#include <QTimer>
#include <Qsci/qsciscintilla.h>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const bool stay = app.arguments().contains(QStringLiteral("--stay"));
    QMainWindow window;
    window.setCentralWidget(new QsciScintilla(&window));
    window.showMaximized();
    webtrel::AfterFirstPaint(&window, [&window, stay] {
        if (stay)
            return;
        const qint64 painted = QDateTime::currentMSecsSinceEpoch();
        QTimer::singleShot(0, &window, [&window, painted] {
            if (const qint64 launched = qgetenv("WEBTREL_LAUNCH_MS").toLongLong())
                std::printf("appeared_ms=%lld\nidle_ms=%lld\n", painted - launched,
                            QDateTime::currentMSecsSinceEpoch() - launched);
            window.close();
        });
    });
    return app.exec();
}
