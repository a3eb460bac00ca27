#pragma once
#include <QString>
#include <QStringList>
#include <QUrl>

namespace webtrel {

// Everything that hands work to another program (an address to the desktop's browser, a
// program started on its own), so tests can see it asked for without anything starting.
class Launcher {
public:
    virtual ~Launcher() = default;

    virtual bool openUrl(const QUrl& url);
    virtual bool startProgram(const QString& program, const QStringList& arguments);

    static Launcher& current();
    // Replaces the launcher (tests); nullptr restores the real one.
    static void install(Launcher* launcher);
};

} // namespace webtrel
