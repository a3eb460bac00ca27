#include "ui/app/forms.h"
#include "ui/app/main_window.h"
#include "ui/app/state_report.h"
#include "ui/workspace/document_editor.h"
#include "ui/workspace/recovery_window.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QStringList>

#include <unistd.h>

int main(int argc, char* argv[]) {
    // The embedded browser refuses to start as root without these; set them before it
    // can ever load.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(webtrel); // the resources live in a static library
    QApplication::setApplicationName(QStringLiteral("Webtrel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Webtrel"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/webtrel.svg")));
    webtrel::DocumentEditor::installAccessibility();

    webtrel::TFormEdytor* window = webtrel::CreateForms();
    window->showMaximized();
    // Files given on the command line open as "Open File" would open them.
    const QStringList files = app.arguments().mid(1);
    for (const QString& file : files)
        if (window->OpenFile(QFileInfo(file).absoluteFilePath()) == // links are made from it
            webtrel::DocumentTable::OpenResult::Failed)
            break;
    webtrel::OfferLeftCopies(window->documents(), window);
    webtrel::ReportStateIfAsked(*window);
    const int result = app.exec();
    webtrel::DestroyForms();
    return result;
}
