#include "ui/app/forms.h"
#include "ui/app/main_window.h"
#include "ui/app/state_report.h"
#include "ui/editor/document_editor.h"
#include "ui/preview/browser_host.h"
#include "ui/recovery/recovery_window.h"
#include "ui/widgets/icons.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QStringList>

int main(int argc, char* argv[]) {
    // The preview's browser, a program of its own, draws inside the editor's window, which
    // only X11 lets another program do: on a Wayland desktop the editor runs through its X
    // server rather than show pages in windows of their own.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(webtrel); // the resources live in a static library
    QApplication::setApplicationName(QStringLiteral("Webtrel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Webtrel"));
    // Drawn from its scalable picture at four sizes when the window first shows: kept in the
    // picture cache, later starts read them back.
    QApplication::setWindowIcon(webtrel::LazyIcon(
        [] { return QIcon(QStringLiteral(":/webtrel.svg")); }, QStringLiteral("window-icon")));
    webtrel::DocumentEditor::installAccessibility();

    webtrel::TFormEdytor* window = webtrel::CreateForms();
    window->showMaximized();
    webtrel::WarmBrowserAfterFirstPaint(window);
    // Files given on the command line open as "Open File" would open them.
    const QStringList files = app.arguments().mid(1);
    for (const QString& file : files)
        if (window->OpenFile(QFileInfo(file).absoluteFilePath()) == // links are made from it
            webtrel::DocumentTable::OpenResult::Failed)
            break;
    webtrel::OfferOrphanedCopies(window->documents(), window);
    webtrel::ReportStateIfAsked(*window);
    const int result = app.exec();
    webtrel::DestroyForms();
    return result;
}
