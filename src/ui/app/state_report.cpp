/*
 * Once the main window has painted for the first time, writes a key=value report of what the
 * window holds to the file named in the environment, then closes the window. The timing lines
 * appear only when the launch time parses to a non-zero number. The file is opened write-only, so
 * it replaces what the file held.
 */
#include "ui/app/state_report.h"

#include "ui/app/main_window.h"
#include "ui/document/document.h"
#include "ui/widgets/first_paint.h"

#include <QDateTime>
#include <QFile>
#include <QTimer>

namespace webtrel {

void ReportStateIfAsked(TFormEdytor& window) {
    const QString report = qEnvironmentVariable("WEBTREL_STATE_REPORT");
    // An unset or empty variable means no report: nothing is scheduled and the window stays open.
    if (report.isEmpty())
        return;
    const qint64 launched = qgetenv("WEBTREL_LAUNCH_MS").toLongLong();
    AfterFirstPaint(&window, [&window, report, launched] {
        // Taken at the first paint, before the queued step runs, so appeared_ms leaves out the
        // work queued behind the paint while idle_ms includes it; launched 1000, painted 1400,
        // written 1550 gives 400 and 550.
        const qint64 painted = QDateTime::currentMSecsSinceEpoch();
        // What waited for the first picture runs first; the report comes after it.
        QTimer::singleShot(0, &window, [&window, report, launched, painted] {
            QFile out(report);
            if (out.open(QIODevice::WriteOnly)) {
                if (launched) {
                    out.write("appeared_ms=" + QByteArray::number(painted - launched) + "\n");
                    out.write("idle_ms=" +
                              QByteArray::number(QDateTime::currentMSecsSinceEpoch() - launched) +
                              "\n");
                }
                const DocumentTable& documents = window.documents();
                out.write("documents=" + QByteArray::number(documents.DocumentCount()) + "\n");
                for (int i = 0; i < window.PageControl1->count(); ++i)
                    out.write("tab=" + window.PageControl1->caption(i).toUtf8() + "\n");
                for (QLabel* panel : window.StatusPanels)
                    out.write("status=" + panel->text().toUtf8() + "\n");
                if (const Document* doc = documents.activeDocument())
                    out.write("text=" + doc->editor()->text().toUtf8() + "\n");
            }
            window.close();
        });
    });
}

} // namespace webtrel
