// The editor's web browser, a program of its own: the web engine and its GL context live
// here, so the editor starts without them, its window keeps drawing without GL once a page
// is shown, and a page that crashes the engine cannot take the text with it. It shows its
// views inside windows the editor names and talks to the editor over its standard input
// and output (see browser_frames.h); it ends when the editor closes the pipe.
#include "core/preview/browser_frames.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeDatabase>
#include <QPointF>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>
#include <QWindow>

#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <functional>
#include <map>
#include <set>
#include <signal.h>
#include <unistd.h>
#include <utility>
#include <xcb/xcb.h>

using webtrel::BrowserFrame;

namespace {

// A page on disk as the engine is given it: under the local page scheme (see
// kLocalPageScheme). A file: page of the engine's own would, with the engine's settings,
// either let its scripts read every file (LocalContentCanAccessFileUrls on) or load none of
// its own pictures (off); under this scheme each page has an origin of its own, as a
// browser gives a page opened from disk, and the scheme's reader serves what it loads.
QUrl shownAddress(QUrl address) {
    if (address.isLocalFile()) {
        address.setScheme(QLatin1String(webtrel::kLocalPageScheme));
        // "scheme:/path", the form the engine resolves links against (not "scheme:///path").
        address.setAuthority(QString());
    }
    return address;
}

bool isLocalPage(const QUrl& address) {
    return address.isLocalFile() || address.scheme() == QLatin1String(webtrel::kLocalPageScheme);
}

// Reads the files that pages under the local page scheme load: regular files only, so that
// a device or a pipe named by a page cannot hold the reader up. What a page's scripts ask for
// is refused by the engine before it gets here (the page's origin is its own).
class LocalPages : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void requestStarted(QWebEngineUrlRequestJob* job) override {
        QUrl address = job->requestUrl().adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment);
        address.setScheme(QStringLiteral("file"));
        const QFileInfo info(address.toLocalFile());
        if (!info.isFile()) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        auto* file = new QFile(info.filePath(), job);
        if (!file->open(QIODevice::ReadOnly)) {
            job->fail(QWebEngineUrlRequestJob::RequestDenied);
            return;
        }
        job->reply(mimes_.mimeTypeForFile(info).name().toUtf8(), file);
    }

private:
    QMimeDatabase mimes_;
};

// Keeps the preview on the pages it is given: a page may not take it to another file on
// disk by itself (a script, a refresh, a form sent by script). A link the user clicks, or
// takes with the keyboard, still opens, as in a browser; pages on the web open as they do
// there, and frames inside a page load, since its scripts cannot read them.
class PreviewPage : public QWebEnginePage {
public:
    explicit PreviewPage(QObject* parent) : QWebEnginePage(parent) {
        connect(this, &QWebEnginePage::linkHovered, this,
                [this](const QString& link) { hovered_ = QUrl(link); });
    }

    // The user pressed a mouse button or a key in the page.
    void userPressed(const QKeyEvent* key) {
        if (!key) {
            chosen_ = hovered_;
            pressed_ = true;
        } else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                   key->key() == Qt::Key_Space) {
            chosen_ = QUrl();
            pressed_ = keyed_ = true;
        }
    }

protected:
    bool acceptNavigationRequest(const QUrl& address, NavigationType type,
                                 bool mainFrame) override {
        if (!mainFrame || type == NavigationTypeTyped || type == NavigationTypeBackForward ||
            type == NavigationTypeReload || !isLocalPage(address))
            return true;
        const auto withoutPlace = QUrl::RemoveFragment;
        if (address.adjusted(withoutPlace) == url().adjusted(withoutPlace))
            return true; // a place in the same page
        bool chosen = false;
        if (type == NavigationTypeLinkClicked)
            chosen = keyed_ || (!chosen_.isEmpty() && chosen_ == address);
        else if (type == NavigationTypeFormSubmitted)
            chosen = pressed_;
        chosen_ = QUrl();
        pressed_ = keyed_ = false;
        return chosen;
    }

private:
    QUrl hovered_; // the link under the mouse
    QUrl chosen_;  // the link under the mouse when it was last pressed
    bool pressed_ = false;
    bool keyed_ = false;
};

// Brings a refreshed page back to where the reader had scrolled the one it replaces. The
// place is asked of the page itself (the view's own figure is not kept up to date while
// it is hidden), in a world of its own so that the page's scripts cannot get in the way.
// While a refresh is still loading, the place read before it stays the one to return to:
// the half-loaded page has no place of its own yet.
//
// A page whose scripts never end (a loop) answers nothing, and a new page cannot take its
// place while its renderer is stuck: when the question goes unanswered for a while, that
// renderer is ended and the refresh is shown by a new one.
class ScrollKeeper : public QObject {
public:
    explicit ScrollKeeper(QWebEngineView* view) : QObject(view), view_(view) {
        setObjectName(QLatin1String(kName));
        connect(view->page(), &QWebEnginePage::loadFinished, this, [this](bool ok) {
            if (!ok || !loading_)
                return; // an aborted load: the one that replaced it restores
            loading_ = false;
            if (place_.isNull())
                return;
            view_->page()->runJavaScript(
                QStringLiteral("window.scrollTo(%1, %2)").arg(place_.x()).arg(place_.y()),
                QWebEngineScript::ApplicationWorld);
        });
        connect(view->page(), &QWebEnginePage::renderProcessPidChanged, this, [this](qint64 pid) {
            if (pid > 0)
                renderer_ = pid;
        });
        connect(view->page(), &QWebEnginePage::renderProcessTerminated, this, [this] {
            if (auto load = std::exchange(afterEnd_, nullptr))
                load();
            else if (ended().count(renderer_) && last_)
                last_(); // shared the renderer that was ended for another page
        });
    }

    static ScrollKeeper& of(QWebEngineView* view) {
        // Found by name: without a meta-object of its own, a cast would take any child.
        QObject* keeper =
            view->findChild<QObject*>(QLatin1String(kName), Qt::FindDirectChildrenOnly);
        return keeper ? *static_cast<ScrollKeeper*>(keeper) : *new ScrollKeeper(view);
    }

    // Runs `load` once the place to return to is known; a later call replaces an earlier
    // one still waiting.
    void load(std::function<void()> load) {
        const int request = ++requests_;
        last_ = load;
        // The view's first page has no place to return to: asking the empty view for one
        // would wait for its first page process.
        if (!shown_) {
            shown_ = true;
            loading_ = true;
            load();
            return;
        }
        QPointer<ScrollKeeper> self(this);
        view_->page()->runJavaScript(
            QStringLiteral("[window.scrollX, window.scrollY]"), QWebEngineScript::ApplicationWorld,
            [self, request, load](const QVariant& result) {
                if (!self || request != self->requests_)
                    return;
                self->answered_ = request;
                const QVariantList place = result.toList();
                if (!self->loading_)
                    self->place_ = place.size() == 2
                                       ? QPointF(place[0].toDouble(), place[1].toDouble())
                                       : QPointF();
                self->loading_ = true;
                load();
            });
        QTimer::singleShot(kAnswerMs, this, [this, request, load] {
            if (request == requests_ && answered_ != request)
                replaceStuckPage(load);
        });
    }

private:
    // How long a page may take to answer before its renderer counts as stuck.
    static constexpr int kAnswerMs = 2000;

    // The renderers this program ended.
    static std::set<qint64>& ended() {
        static std::set<qint64> pids;
        return pids;
    }

    void replaceStuckPage(std::function<void()> load) {
        ++requests_; // its late answer, if any, is for nothing
        place_ = QPointF();
        loading_ = true;
        const qint64 pid = view_->page()->renderProcessPid();
        if (pid <= 0 || ::kill(pid_t(pid), SIGKILL) != 0) {
            load();
            return;
        }
        ended().insert(pid);
        afterEnd_ = std::move(load);
    }

    static constexpr char kName[] = "webtrel_scroll_keeper";
    QPointer<QWebEngineView> view_;
    QPointF place_;
    int requests_ = 0;
    int answered_ = 0;
    bool loading_ = false;
    bool shown_ = false;
    qint64 renderer_ = 0;
    std::function<void()> last_;     // the page last asked for
    std::function<void()> afterEnd_; // shown once the stuck renderer has ended
};

// The page goes first: left to the view's own end, it would take its picture out of a
// layout that is already gone.
class Browser : public QWebEngineView {
public:
    Browser() { setPage(new PreviewPage(this)); }
    ~Browser() override { delete findChild<QWebEnginePage*>(); }

    PreviewPage* previewPage() const { return static_cast<PreviewPage*>(page()); }
};

// Gives the keyboard to a view inside the editor's window. The window manager hands focus
// to top-level windows only, and Qt asks the embedding window for it (a request the editor
// does not answer): the focus is set directly.
void takeKeyboard(QWidget* view) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 && view->windowHandle())
        xcb_set_input_focus(x11->connection(), XCB_INPUT_FOCUS_PARENT,
                            xcb_window_t(view->windowHandle()->winId()), XCB_CURRENT_TIME);
    view->setFocus();
}

class Server : public QObject {
public:
    explicit Server(int output) : output_(output), input_(0, QSocketNotifier::Read) {
        fcntl(0, F_SETFL, fcntl(0, F_GETFL) | O_NONBLOCK);
        connect(&input_, &QSocketNotifier::activated, this, &Server::readInput);
        qApp->installEventFilter(this);
    }

    // The pages go before the engine does.
    ~Server() override {
        qApp->removeEventFilter(this);
        for (const auto& [id, view] : views_)
            delete view;
        delete readyView_;
    }

    // Brings the engine, its profile and a first page process up before any page is asked
    // for, in a hidden view that the first host then takes; the editor is told once done.
    void warmUp() {
        readyView_ = new Browser;
        connect(
            readyView_, &QWebEngineView::loadFinished, this,
            [this] { send(0, BrowserFrame::Ready); }, Qt::SingleShotConnection);
        readyView_->setUrl(QUrl(QStringLiteral("about:blank")));
    }

private:
    void readInput() {
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::read(0, buffer, sizeof buffer);
            if (got > 0) {
                reader_.append(std::string_view(buffer, size_t(got)));
                continue;
            }
            if (got < 0 && errno == EINTR)
                continue;
            if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
                input_.setEnabled(false);
                QCoreApplication::quit(); // the editor is gone
                return;
            }
            break;
        }
        while (auto frame = reader_.next())
            handle(*frame);
        if (reader_.broken())
            QCoreApplication::exit(2);
    }

    void send(std::uint32_t view, char kind, std::string_view payload = {}) {
        const std::string frame = webtrel::EncodeBrowserFrame(view, kind, payload);
        size_t done = 0;
        while (done < frame.size()) {
            const ssize_t wrote = ::write(output_, frame.data() + done, frame.size() - done);
            if (wrote < 0 && errno == EINTR)
                continue;
            if (wrote <= 0) {
                QCoreApplication::quit();
                return;
            }
            done += size_t(wrote);
        }
    }

    static std::pair<int, int> size(std::string_view payload, size_t offset) {
        const auto width = webtrel::ReadU32(payload, offset);
        const auto height = webtrel::ReadU32(payload, offset);
        return {width ? std::max(1, int(*width)) : 1, height ? std::max(1, int(*height)) : 1};
    }

    void handle(const BrowserFrame& frame) {
        if (frame.kind == BrowserFrame::Create) {
            size_t offset = 0;
            const auto host = webtrel::ReadU64(frame.payload, offset);
            create(frame.view, host ? *host : 0, size(frame.payload, offset));
            return;
        }
        const auto found = views_.find(frame.view);
        if (found == views_.end())
            return;
        Browser* view = found->second;
        switch (frame.kind) {
        case BrowserFrame::Resize: {
            const auto [width, height] = size(frame.payload, 0);
            view->setGeometry(0, 0, width, height);
            break;
        }
        case BrowserFrame::ShowHtml:
            if (const auto page = webtrel::ReadHtmlPayload(frame.payload)) {
                ScrollKeeper::of(view).load(
                    [view, html = QByteArray(page->html.data(), qsizetype(page->html.size())),
                     base = shownAddress(QUrl(
                         QString::fromUtf8(page->base.data(), qsizetype(page->base.size()))))] {
                        view->setContent(html, QStringLiteral("text/html;charset=UTF-8"), base);
                    });
            }
            break;
        case BrowserFrame::ShowUrl:
            ScrollKeeper::of(view).load(
                [view, address = shownAddress(QUrl(QString::fromUtf8(
                           frame.payload.data(), qsizetype(frame.payload.size()))))] {
                    view->setUrl(address);
                });
            break;
        case BrowserFrame::Focus:
            takeKeyboard(view);
            break;
        case BrowserFrame::Destroy:
            views_.erase(found);
            hosts_.erase(view);
            delete view;
            break;
        default:
            break;
        }
    }

    void create(std::uint32_t id, std::uint64_t host, std::pair<int, int> size) {
        if (views_.count(id))
            return;
        Browser* view = readyView_ ? std::exchange(readyView_, nullptr) : new Browser;
        views_[id] = view;
        view->setGeometry(0, 0, size.first, size.second);
        if (host && qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
            // Kept away from the window manager, which would otherwise frame it as a window of
            // its own, and put inside the editor's window each time its native window is made
            // (the engine's GL drawing makes it again once).
            view->setWindowFlags(Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
            hosts_[view] = xcb_window_t(host);
            view->installEventFilter(this);
            embed(view);
        }
        connect(view, &QWebEngineView::titleChanged, this, [this, id](const QString& title) {
            send(id, BrowserFrame::Title, title.toUtf8().toStdString());
        });
        view->show();
    }

    void embed(QWidget* view) {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_reparent_window(x11->connection(), xcb_window_t(view->winId()), hosts_[view], 0, 0);
        xcb_flush(x11->connection());
    }

    // A click in a page takes the keyboard there, and the editor is told so that its own
    // focus leaves the text.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WinIdChange && hosts_.count(watched)) {
            embed(static_cast<QWidget*>(watched));
            return false;
        }
        const bool press = event->type() == QEvent::MouseButtonPress;
        const bool key =
            event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
        const auto* widget = qobject_cast<QWidget*>(watched);
        if ((!press && !key) || !widget)
            return false;
        for (const auto& [id, view] : views_) {
            if (view != widget->window())
                continue;
            if (event->type() != QEvent::ShortcutOverride)
                view->previewPage()->userPressed(key ? static_cast<QKeyEvent*>(event) : nullptr);
            if (press) {
                takeKeyboard(view);
                send(id, BrowserFrame::Entered);
                return false;
            }
            const auto* keyEvent = static_cast<QKeyEvent*>(event);
            if (!forEditor(*keyEvent))
                return false;
            // The editor's commands keep their keys while the keyboard is in a page.
            if (event->type() == QEvent::KeyPress) {
                std::string payload;
                webtrel::AppendU32(payload, std::uint32_t(keyEvent->keyCombination().toCombined()));
                send(id, BrowserFrame::Key, payload);
            }
            event->accept();
            return true;
        }
        return false;
    }

    // Keys with Ctrl or Alt and the function keys are the editor's, except those a page
    // needs for its own text (copy, paste, undo, select all, moving by words).
    static bool forEditor(const QKeyEvent& event) {
        const int key = event.key();
        if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
            return true;
        const Qt::KeyboardModifiers mods =
            event.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
        if (!(mods & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        if (mods & Qt::ControlModifier && !(mods & Qt::AltModifier)) {
            switch (key) {
            case Qt::Key_A:
            case Qt::Key_C:
            case Qt::Key_V:
            case Qt::Key_X:
            case Qt::Key_Z:
            case Qt::Key_Y:
            case Qt::Key_Left:
            case Qt::Key_Right:
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_Home:
            case Qt::Key_End:
            case Qt::Key_Backspace:
            case Qt::Key_Delete:
            case Qt::Key_Control:
            case Qt::Key_Shift:
                return false;
            default:
                return true;
            }
        }
        return key != Qt::Key_Alt && key != Qt::Key_Control && key != Qt::Key_Shift;
    }

    int output_;
    QSocketNotifier input_;
    webtrel::BrowserFrameReader reader_;
    std::map<std::uint32_t, Browser*> views_;
    std::map<QObject*, xcb_window_t> hosts_; // the editor's window each view is shown in
    Browser* readyView_ = nullptr;
};

} // namespace

int main(int argc, char** argv) {
    // The engine refuses to start as root without these.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    // Frames go out over the original standard output; whatever else anything here prints
    // goes to the error output, where it cannot break a frame.
    const int output = dup(1);
    dup2(2, 1);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QWebEngineUrlScheme localPages(webtrel::kLocalPageScheme);
    localPages.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    localPages.setFlags(QWebEngineUrlScheme::NoAccessAllowed); // each page an origin of its own
    QWebEngineUrlScheme::registerScheme(localPages);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Webtrel"));
    QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
    LocalPages pageReader;
    profile->installUrlSchemeHandler(webtrel::kLocalPageScheme, &pageReader);
    // As a browser treats a page opened from disk, should a file: page ever be shown; pages
    // on the web still load, under the engine's cross-origin rules.
    profile->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    profile->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    QApplication::setQuitOnLastWindowClosed(false);
    Server server(output);
    if (QCoreApplication::arguments().contains(QLatin1String("--warm")))
        server.warmUp();
    return app.exec();
}
