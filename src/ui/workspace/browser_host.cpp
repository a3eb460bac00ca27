#include "ui/workspace/browser_host.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLibrary>
#include <QVBoxLayout>

namespace webtrel {
namespace {

using CreateBrowser = QWidget* (*)(QWidget*);

CreateBrowser loadFactory() {
    static CreateBrowser factory = [] {
        // Only beside the program (the build tree) or in its installed lib folder: a
        // path fixed at build time could later hold anybody's library.
        const QDir programFolder(QCoreApplication::applicationDirPath());
        const QStringList places = {programFolder.path(),
                                    programFolder.filePath(QStringLiteral("../lib/webtrel"))};
        for (const QString& dir : places) {
            QLibrary library(QDir(dir).filePath(QStringLiteral("libwebtrel_browser")));
            if (auto f = reinterpret_cast<CreateBrowser>(library.resolve("webtrel_create_browser")))
                return f;
        }
        return CreateBrowser{};
    }();
    return factory;
}

} // namespace

BrowserHost::BrowserHost(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void BrowserHost::navigate(const QUrl& url) {
    if (!browser_) {
        if (CreateBrowser create = loadFactory()) {
            browser_ = create(this);
        } else {
            auto* label = new QLabel(tr("The web browser component is not installed."), this);
            label->setAlignment(Qt::AlignCenter);
            browser_ = label;
        }
        browser_->setObjectName(QStringLiteral("WebBrowser"));
        layout()->addWidget(browser_);
    }
    browser_->setProperty("url", url);
}

} // namespace webtrel
