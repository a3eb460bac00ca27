#pragma once
#include <QString>
#include <QUrl>
#include <QWidget>

#include <memory>
#include <string_view>

class QTemporaryDir;

namespace webtrel {

// Holds the embedded browser of a Preview sheet. The browser itself is made the first
// time it is asked to navigate; without the browser module, the sheet says so instead.
class BrowserHost : public QWidget {
    Q_OBJECT
public:
    explicit BrowserHost(QWidget* parent = nullptr);
    ~BrowserHost() override;

    void navigate(const QUrl& url);
    QWidget* browser() const { return browser_; }

    // Shows `html` (UTF-8) as a page whose relative links resolve against `base`, where the
    // reader had scrolled the page before. Held in memory; a page too large for that is
    // read from a private file instead, never one beside the document.
    void showPage(std::string_view html, const QUrl& base);
    // How many pages showPage() has shown, and the last one's base address.
    int pagesShown() const { return pagesShown_; }
    const QUrl& pageBase() const { return pageBase_; }

private:
    void makeBrowser();
    QString writePrivatePage(std::string_view html, const QUrl& base);

    QWidget* browser_ = nullptr;
    std::unique_ptr<QTemporaryDir> pageFolder_;
    int pagesShown_ = 0;
    QUrl pageBase_;
};

} // namespace webtrel
