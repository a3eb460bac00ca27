/*
 * Sends outside launches through one replaceable object: current() returns the installed launcher
 * if there is one, otherwise a function-static real one.
 */
#include "ui/widgets/launcher.h"

#include <QDesktopServices>
#include <QProcess>

namespace webtrel {
namespace {

// This pointer is not owned; the installed launcher must stay alive until install(nullptr).
Launcher* installed = nullptr;

} // namespace

bool Launcher::openUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

bool Launcher::startProgram(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

Launcher& Launcher::current() {
    static Launcher real;
    return installed ? *installed : real;
}

void Launcher::install(Launcher* launcher) {
    installed = launcher;
}

} // namespace webtrel
