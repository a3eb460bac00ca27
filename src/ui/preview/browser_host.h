#pragma once
// ui/preview: the editor's side of the browser program (the view inside a Preview sheet)
// and the live preview beside the text.
#include <QString>
#include <QUrl>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string_view>

class QLabel;
class QTemporaryDir;

namespace webtrel {

class BrowserSurface;
class Document;

// Holds the embedded browser of a Preview sheet or a live preview. The browser runs in a
// program of its own (started ahead of pages or with the first page asked for, shared by
// every host), and shows its page inside this widget's window; without that program, or
// after it has ended, the host says so instead.
class BrowserHost : public QWidget {
    Q_OBJECT
public:
    explicit BrowserHost(QWidget* parent = nullptr);
    ~BrowserHost() override;

    void navigate(const QUrl& url);
    // The widget the page is shown in (its "title" property is the page's title), or the
    // note shown instead of it; null before the first page.
    QWidget* browser() const;

    // Shows `html` (UTF-8) as a page whose relative links resolve against `base`, where the
    // reader had scrolled the page before. Held in memory; a page too large for that is
    // read from a private file instead, never one beside the document.
    void showPage(std::string_view html, const QUrl& base);

    // The browser program ended: what this host shows says so, with `why`.
    void browserEnded(const QString& why);

private:
    bool makeBrowser();
    QString writePrivatePage(std::string_view html, const QUrl& base);

    BrowserSurface* surface_ = nullptr;
    QLabel* note_ = nullptr;
    std::unique_ptr<QTemporaryDir> pageFolder_;
};

// A key typed in a page that the page leaves to the editor: the window's command with that
// key runs, or else the key goes to `at` and its parents as a typed key would.
void RunKeyFromPage(QWidget* at, QKeyCombination key);

// Gives `doc`'s Preview page a browser, which shows the pages the document asks for. The
// browser itself is made when the first page is: the web engine is heavy.
void AttachPreviewBrowser(Document& doc);

// Starts the browser program ahead of the first page, a moment after `window` is first
// painted, so that the first preview finds the web engine up rather than waits seconds
// for it. Off with WEBTREL_NO_BROWSER_WARMUP=1.
void WarmBrowserAfterFirstPaint(QWidget* window);
// The browser program was started ahead of pages and has its engine up. Nothing in the
// window shows this; the warm-up test and the live preview benchmark wait for it.
bool BrowserWarm();

} // namespace webtrel
