#include "ui/app/state_report.h"

#include "ui/app/main_window.h"
#include "ui/workspace/document.h"

#include <QDateTime>
#include <QFile>
#include <QTimer>

namespace webtrel {

void ReportStateIfAsked(TFormEdytor& window) {
    const QString report = qEnvironmentVariable("WEBTREL_STATE_REPORT");
    if (report.isEmpty())
        return;
    QTimer::singleShot(0, &window, [&window, report] {
        QFile out(report);
        if (out.open(QIODevice::WriteOnly)) {
            if (const qint64 launched = qgetenv("WEBTREL_LAUNCH_MS").toLongLong())
                out.write("appeared_ms=" +
                          QByteArray::number(QDateTime::currentMSecsSinceEpoch() - launched) +
                          "\n");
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
}

} // namespace webtrel
