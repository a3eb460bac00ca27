#include "ui/app/forms.h"
#include "ui/app/main_window.h"
#include "ui/workspace/document_editor.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QStringList>
#include <QTimer>

#include <unistd.h>

int main(int argc, char* argv[]) {
    // The embedded browser refuses to start as root without these; set them before it
    // can ever load.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(webtrel); // the resources live in a static library
    QApplication::setApplicationName(QStringLiteral("Webtrel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Webtrel"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/webtrel.svg")));
    webtrel::DocumentEditor::installAccessibility();

    webtrel::CreateForms();
    webtrel::TFormEdytor* window = webtrel::forms().FormEdytor;
    window->showMaximized();
    // Files given on the command line open as "Open File" would open them.
    const QStringList files = app.arguments().mid(1);
    for (const QString& file : files)
        if (window->OpenFile(QFileInfo(file).absoluteFilePath()) == // links are made from it
            webtrel::TFormEdytor::OpenResult::Failed)
            break;
    // For the end-to-end test: report what the window holds once it runs, then quit.
    if (const QString report = qEnvironmentVariable("WEBTREL_STATE_REPORT"); !report.isEmpty()) {
        QTimer::singleShot(0, window, [window, report] {
            QFile out(report);
            if (out.open(QIODevice::WriteOnly)) {
                // The start-up benchmark passes the moment it launched the program.
                if (const qint64 launched = qgetenv("WEBTREL_LAUNCH_MS").toLongLong())
                    out.write("appeared_ms=" +
                              QByteArray::number(QDateTime::currentMSecsSinceEpoch() - launched) +
                              "\n");
                out.write("documents=" + QByteArray::number(window->DocumentCount) + "\n");
                for (int i = 0; i < window->PageControl1->count(); ++i)
                    out.write("tab=" + window->PageControl1->caption(i).toUtf8() + "\n");
                for (QLabel* panel : window->StatusPanels)
                    out.write("status=" + panel->text().toUtf8() + "\n");
                if (auto* editor = window->activeEditor())
                    out.write("text=" + editor->text().toUtf8() + "\n");
            }
            window->close();
        });
    }
    const int result = app.exec();
    webtrel::DestroyForms();
    return result;
}
