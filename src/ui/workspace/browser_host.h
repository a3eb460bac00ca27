#pragma once
#include <QString>
#include <QUrl>
#include <QWidget>

namespace webtrel {

// Holds the embedded browser of a Preview sheet. The browser itself is made the first
// time it is asked to navigate; without the browser module, the sheet says so instead.
class BrowserHost : public QWidget {
    Q_OBJECT
public:
    explicit BrowserHost(QWidget* parent = nullptr);

    void navigate(const QUrl& url);
    QWidget* browser() const { return browser_; }

private:
    QWidget* browser_ = nullptr;
};

} // namespace webtrel
