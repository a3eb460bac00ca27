#include "ui/workspace/browser_host.h"

#include "core/workspace/live_page.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLibrary>
#include <QOpenGLContext>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace webtrel {
namespace {

// The browser module's entry points; all null without the module.
struct BrowserModule {
    QWidget* (*create)(QWidget*) = nullptr;
    bool (*showHtml)(QWidget*, const char*, size_t, const char*) = nullptr;
    void (*showUrl)(QWidget*, const char*) = nullptr;
};

// Qt's own setter of the context every later one shares with (exported, not in its
// public headers).
} // namespace
} // namespace webtrel
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
namespace webtrel {
namespace {

// The web engine draws through a context shared with Qt's own. Asking for that at launch
// (Qt::AA_ShareOpenGLContexts) makes the windowing system's GL start with the program,
// about half of its start-up; made here, it costs only the first preview.
void shareGlContext() {
    if (QOpenGLContext::globalShareContext())
        return;
    auto* context = new QOpenGLContext(qApp);
    if (context->create())
        qt_gl_set_global_share_context(context);
    else
        delete context; // the engine draws without GL then
}

const BrowserModule& browserModule() {
    static const BrowserModule module = [] {
        shareGlContext();
        // Only beside the program (the build tree) or in its installed lib folder: a
        // path fixed at build time could later hold anybody's library.
        const QDir programFolder(QCoreApplication::applicationDirPath());
        const QStringList places = {programFolder.path(),
                                    programFolder.filePath(QStringLiteral("../lib/webtrel"))};
        for (const QString& dir : places) {
            QLibrary library(QDir(dir).filePath(QStringLiteral("libwebtrel_browser")));
            BrowserModule m;
            m.create =
                reinterpret_cast<decltype(m.create)>(library.resolve("webtrel_create_browser"));
            m.showHtml =
                reinterpret_cast<decltype(m.showHtml)>(library.resolve("webtrel_show_html"));
            m.showUrl = reinterpret_cast<decltype(m.showUrl)>(library.resolve("webtrel_show_url"));
            if (m.create && m.showHtml && m.showUrl)
                return m;
        }
        return BrowserModule{};
    }();
    return module;
}

} // namespace

BrowserHost::BrowserHost(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

BrowserHost::~BrowserHost() = default;

void BrowserHost::makeBrowser() {
    if (browser_)
        return;
    if (const BrowserModule& module = browserModule(); module.create) {
        browser_ = module.create(this);
    } else {
        auto* label = new QLabel(tr("The web browser component is not installed."), this);
        label->setAlignment(Qt::AlignCenter);
        browser_ = label;
    }
    browser_->setObjectName(QStringLiteral("WebBrowser"));
    layout()->addWidget(browser_);
}

void BrowserHost::navigate(const QUrl& url) {
    makeBrowser();
    browser_->setProperty("url", url);
}

void BrowserHost::showPage(std::string_view html, const QUrl& base) {
    makeBrowser();
    ++pagesShown_;
    pageBase_ = base;
    const BrowserModule& module = browserModule();
    if (!module.showHtml)
        return;
    const QByteArray baseText = base.toEncoded();
    if (module.showHtml(browser_, html.data(), html.size(), baseText.constData()))
        return;
    if (const QString path = writePrivatePage(html, base); !path.isEmpty())
        module.showUrl(browser_, QUrl::fromLocalFile(path).toEncoded().constData());
}

QString BrowserHost::writePrivatePage(std::string_view html, const QUrl& base) {
    // A folder only this user can enter (made 0700), removed with the browser.
    if (!pageFolder_) {
        pageFolder_ = std::make_unique<QTemporaryDir>(
            QDir(QDir::tempPath()).filePath(QStringLiteral("webtrel-live-XXXXXX")));
        if (!pageFolder_->isValid())
            return {};
    }
    const std::string text = LivePageFileText(html, base.toEncoded().toStdString());
    QSaveFile file(pageFolder_->filePath(QStringLiteral("page.html")));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), qint64(text.size())) != qint64(text.size()) || !file.commit())
        return {};
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return file.fileName();
}

} // namespace webtrel
