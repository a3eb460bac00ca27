#pragma once
#include "ui/preview/browser_host.h"

#include <QObject>
#include <QPointer>
#include <QSplitter>
#include <QTimer>

namespace webtrel {

class BrowserHost;
class CommandRegistry;
class Document;
class DocumentTable;

// The page beside a document's editor: its Edit sheet split, the editor on the left and a
// browser on the right showing the editor's text a pause after typing stops. The page is
// held in memory with the document's folder as its base address, so nothing is written
// beside the document.
class LivePreview : public QObject {
    Q_OBJECT
public:
    // How long typing must pause before the page follows.
    static constexpr int kPauseMs = 300;

    // The live preview of `doc`; null while it has none.
    static LivePreview* of(const Document& doc);
    static bool isOn(const Document& doc) { return of(doc) != nullptr; }
    static void setOn(Document& doc, bool on);

    QSplitter* splitter() const { return splitter_; }
    BrowserHost* browser() const { return browser_; }

private:
    explicit LivePreview(Document& doc);
    void turnOff();
    void refresh();

    Document& doc_;
    QPointer<QSplitter> splitter_;
    QPointer<BrowserHost> browser_;
    QTimer pause_;
};

// The "Live Preview" command: turns the live preview of the active document on or off;
// its check mark follows the active document.
void InstallLivePreviewCommand(CommandRegistry& commands, DocumentTable& documents);

} // namespace webtrel
