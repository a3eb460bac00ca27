#include "ui/preview/browser_host.h"

#include "ui/document/document.h"

#include "core/preview/browser_frames.h"
#include "core/preview/live_page.h"
#include "ui/widgets/first_paint.h"
#include "ui/widgets/program_settings.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <xcb/xcb.h>

namespace webtrel {
namespace {

// Set by a run that showed a page, so the next run starts the browser ahead.
constexpr std::string_view kPreviewUsedKey = "preview_used";

// Chromium refuses longer addresses, and an in-memory page travels as a data: address.
constexpr std::size_t kMaxAddressLength = std::size_t(2) * 1024 * 1024;

// Only beside the program (the build tree) or in its installed lib folder: a path fixed at
// build time could later hold anybody's program.
QString browserProgram() {
    const QDir programFolder(QCoreApplication::applicationDirPath());
    for (const QString& place :
         {programFolder.filePath(QStringLiteral("webtrel-browser")),
          programFolder.filePath(QStringLiteral("../lib/webtrel/webtrel-browser"))}) {
        const QFileInfo program(place);
        if (program.isFile() && program.isExecutable())
            return program.absoluteFilePath();
    }
    return {};
}

bool onX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

void giveKeyboardTo(QWidget* window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !window)
        return;
    xcb_set_input_focus(x11->connection(), XCB_INPUT_FOCUS_PARENT, xcb_window_t(window->winId()),
                        XCB_CURRENT_TIME);
    xcb_flush(x11->connection());
}

} // namespace

// The window a page is shown in: the browser program puts its view inside it.
class BrowserSurface : public QWidget {
public:
    explicit BrowserSurface(BrowserHost* host);
    ~BrowserSurface() override;

    std::uint32_t id() const { return id_; }
    BrowserHost* host() const { return host_; }
    void send(char kind, std::string_view payload = {});
    void receive(const BrowserFrame& frame);
    void runShortcut(std::string_view payload);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    std::string sizePayload() const;

    BrowserHost* host_;
    std::uint32_t id_ = 0;
};

// The one browser program of this editor, and the surfaces it shows pages in.
class BrowserProcess : public QObject {
public:
    static BrowserProcess& instance() {
        if (!current())
            current() = new BrowserProcess(qApp);
        return *current();
    }
    // Null once the application has ended it.
    static QPointer<BrowserProcess>& current() {
        static QPointer<BrowserProcess> process;
        return process;
    }

    std::uint32_t attach(BrowserSurface* surface) {
        const std::uint32_t id = next_++;
        surfaces_.insert(id, surface);
        return id;
    }
    void detach(std::uint32_t id) { surfaces_.remove(id); }

    // Starts the program if it is not running; false when it cannot be. Started `ahead` of
    // pages, it also brings its engine up at once.
    bool start(QString* why, bool ahead = false) {
        if (process_.state() != QProcess::NotRunning)
            return true;
        const QString program = browserProgram();
        if (program.isEmpty()) {
            *why = tr("The web browser component is not installed.");
            return false;
        }
        reader_ = BrowserFrameReader();
        ready_ = false;
        process_.start(program, ahead ? QStringList{QStringLiteral("--warm")} : QStringList{});
        return true;
    }

    bool ready() const { return ready_ && process_.state() == QProcess::Running; }

    void send(std::uint32_t id, char kind, std::string_view payload) {
        if (process_.state() == QProcess::NotRunning)
            return;
        const std::string frame = EncodeBrowserFrame(id, kind, payload);
        process_.write(frame.data(), qint64(frame.size()));
    }

private:
    explicit BrowserProcess(QObject* parent) : QObject(parent) {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        connect(&process_, &QProcess::readyReadStandardOutput, this, &BrowserProcess::readFrames);
        connect(&process_, &QProcess::finished, this, [this] { ended(); });
        connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                ended();
        });
        // The keyboard comes back to the editor's window when its focus leaves a page.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            if (dynamic_cast<BrowserSurface*>(old) && now && !dynamic_cast<BrowserSurface*>(now))
                giveKeyboardTo(now->window());
        });
    }

    ~BrowserProcess() override {
        // Closing its input ends the program. The editor is ending too: nothing is told.
        process_.blockSignals(true);
        process_.closeWriteChannel();
        process_.waitForFinished(1000);
    }

    void readFrames() {
        const QByteArray bytes = process_.readAllStandardOutput();
        reader_.append(std::string_view(bytes.constData(), size_t(bytes.size())));
        while (const auto frame = reader_.next()) {
            if (frame->kind == BrowserFrame::Ready)
                ready_ = true;
            else if (BrowserSurface* surface = surfaces_.value(frame->view))
                surface->receive(*frame);
        }
        if (reader_.broken())
            process_.kill();
    }

    void ended() {
        ready_ = false;
        const QString why = process_.exitStatus() == QProcess::CrashExit || process_.exitCode() != 0
                                ? tr("The preview stopped (%1).").arg(process_.errorString())
                                : tr("The preview stopped.");
        // Every surface goes; its host shows why, and the next page starts a new program.
        const auto surfaces = surfaces_.values();
        for (BrowserSurface* surface : surfaces)
            surface->host()->browserEnded(why);
    }

    QProcess process_;
    BrowserFrameReader reader_;
    QHash<std::uint32_t, BrowserSurface*> surfaces_;
    std::uint32_t next_ = 1;
    bool ready_ = false;
};

void RunKeyFromPage(QWidget* at, QKeyCombination key) {
    const QKeySequence pressed(key);
    // Every command of the window is one of its actions.
    for (QAction* action : at->window()->findChildren<QAction*>()) {
        if (action->isEnabled() && action->shortcuts().contains(pressed)) {
            action->trigger();
            return;
        }
    }
    // The widgets' own keys (Ctrl+Tab from the Preview sheet back to Edit) reach them as
    // though typed here, passed up from widget to parent as typed keys are.
    QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers());
    QApplication::sendEvent(at, &press);
    QKeyEvent release(QEvent::KeyRelease, key.key(), key.keyboardModifiers());
    QApplication::sendEvent(at, &release);
}

BrowserSurface::BrowserSurface(BrowserHost* host) : QWidget(host), host_(host) {
    setObjectName(QStringLiteral("WebBrowser"));
    setAccessibleName(tr("Web page"));
    setAttribute(Qt::WA_NativeWindow); // the browser's view goes inside this window
    setFocusPolicy(Qt::StrongFocus);
    id_ = BrowserProcess::instance().attach(this);
}

BrowserSurface::~BrowserSurface() {
    // The page's window goes with this one: the keyboard comes back to the editor's.
    if (hasFocus() && onX11())
        giveKeyboardTo(window());
    if (BrowserProcess* process = BrowserProcess::current()) {
        process->detach(id_);
        process->send(id_, BrowserFrame::Destroy, {});
    }
}

std::string BrowserSurface::sizePayload() const {
    std::string payload;
    AppendU32(payload, std::uint32_t(std::max(1, width())));
    AppendU32(payload, std::uint32_t(std::max(1, height())));
    return payload;
}

void BrowserSurface::send(char kind, std::string_view payload) {
    if (kind == BrowserFrame::Create) {
        std::string create;
        AppendU64(create, onX11() ? std::uint64_t(winId()) : 0);
        create += sizePayload();
        BrowserProcess::instance().send(id_, kind, create);
        return;
    }
    BrowserProcess::instance().send(id_, kind, payload);
}

void BrowserSurface::receive(const BrowserFrame& frame) {
    if (frame.kind == BrowserFrame::Title)
        setProperty("title",
                    QString::fromUtf8(frame.payload.data(), qsizetype(frame.payload.size())));
    else if (frame.kind == BrowserFrame::Entered && !hasFocus())
        setFocus(Qt::MouseFocusReason); // the keyboard is the page's already
    else if (frame.kind == BrowserFrame::Key)
        runShortcut(frame.payload);
}

void BrowserSurface::runShortcut(std::string_view payload) {
    size_t offset = 0;
    const auto combined = ReadU32(payload, offset);
    if (!combined)
        return;
    RunKeyFromPage(this, QKeyCombination::fromCombined(int(*combined)));
}

void BrowserSurface::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    send(BrowserFrame::Resize, sizePayload());
}

void BrowserSurface::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (event->reason() != Qt::MouseFocusReason)
        send(BrowserFrame::Focus);
}

BrowserHost::BrowserHost(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

BrowserHost::~BrowserHost() = default;

QWidget* BrowserHost::browser() const {
    if (surface_)
        return surface_;
    return note_;
}

bool BrowserHost::makeBrowser() {
    if (surface_)
        return true;
    QString why;
    if (!BrowserProcess::instance().start(&why)) {
        browserEnded(why);
        return false;
    }
    if (!ProgramFlag(kPreviewUsedKey, false))
        SetProgramFlag(kPreviewUsedKey, true);
    if (note_)
        note_->hide();
    surface_ = new BrowserSurface(this);
    layout()->addWidget(surface_);
    surface_->send(BrowserFrame::Create);
    setFocusProxy(surface_);
    return true;
}

void BrowserHost::browserEnded(const QString& why) {
    if (surface_) {
        setFocusProxy(nullptr);
        delete surface_;
        surface_ = nullptr;
    }
    if (!note_) {
        note_ = new QLabel(this);
        note_->setObjectName(QStringLiteral("WebBrowser"));
        note_->setAlignment(Qt::AlignCenter);
        note_->setTextFormat(Qt::PlainText);
        note_->setWordWrap(true);
        layout()->addWidget(note_);
    }
    note_->setText(why);
    note_->show();
}

void BrowserHost::navigate(const QUrl& url) {
    if (!makeBrowser())
        return;
    const QByteArray address = url.toEncoded();
    surface_->send(BrowserFrame::ShowUrl,
                   std::string_view(address.constData(), size_t(address.size())));
}

void BrowserHost::showPage(std::string_view html, const QUrl& base) {
    if (!makeBrowser())
        return;
    const QByteArray baseText = base.toEncoded();
    const std::string_view baseView(baseText.constData(), size_t(baseText.size()));
    const std::size_t prefix = std::string_view("data:text/html;charset=UTF-8,").size();
    if (DataAddressLength(html, prefix, kMaxAddressLength) <= kMaxAddressLength) {
        surface_->send(BrowserFrame::ShowHtml, HtmlPayload(baseView, html));
        return;
    }
    if (const QString path = writePrivatePage(html, base); !path.isEmpty()) {
        const QByteArray address = QUrl::fromLocalFile(path).toEncoded();
        surface_->send(BrowserFrame::ShowUrl,
                       std::string_view(address.constData(), size_t(address.size())));
    }
}

void WarmBrowserAfterFirstPaint(QWidget* window) {
    // The browser holds far more memory than the editor: it is started ahead only for a
    // user who previewed a page in the last run. Asked for anew each run, so one preview
    // does not keep it warm for good.
    const bool usedLastRun = ProgramFlag(kPreviewUsedKey, false);
    if (usedLastRun)
        SetProgramFlag(kPreviewUsedKey, false);
    // WEBTREL_NO_BROWSER_WARMUP=1 leaves the browser to start with the first page, as a
    // machine short of memory may want (and benchmarks measure); =0 warms it whatever the
    // last run did.
    const QByteArray choice = qgetenv("WEBTREL_NO_BROWSER_WARMUP");
    if (choice == "1" || (choice != "0" && !usedLastRun))
        return;
    // After the first picture, and then a moment more, so that the start-up's own work
    // and the first things the user does do not share the processor with it.
    constexpr int kDelayMs = 1000;
    AfterFirstPaint(window, [window] {
        QTimer::singleShot(kDelayMs, window, [] {
            QString why;
            BrowserProcess::instance().start(&why, true); // without it, pages say why
        });
    });
}

bool BrowserWarm() {
    const BrowserProcess* process = BrowserProcess::current();
    return process && process->ready();
}

QString BrowserHost::writePrivatePage(std::string_view html, const QUrl& base) {
    // A folder only this user can enter (made 0700), removed with the host.
    if (!pageFolder_) {
        pageFolder_ = std::make_unique<QTemporaryDir>(
            QDir(QDir::tempPath()).filePath(QStringLiteral("webtrel-live-XXXXXX")));
        if (!pageFolder_->isValid())
            return {};
    }
    // The page is shown under the local page scheme, where its links must resolve too.
    QUrl shownBase = base;
    if (shownBase.isLocalFile()) {
        shownBase.setScheme(QLatin1String(kLocalPageScheme));
        shownBase.setAuthority(QString()); // "scheme:/path", as the browser program shows it
    }
    const std::string text = LivePageFileText(html, shownBase.toEncoded().toStdString());
    QSaveFile file(pageFolder_->filePath(QStringLiteral("page.html")));
    // Before the commit: the committed file is no longer this object's to change.
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(text.data(), qint64(text.size())) != qint64(text.size()) || !file.commit())
        return {};
    return file.fileName();
}

void AttachPreviewBrowser(Document& doc) {
    QWidget* page = doc.previewPage();
    if (!page)
        return;
    auto* host = new BrowserHost(page);
    host->setObjectName(QStringLiteral("PreviewBrowser"));
    page->layout()->addWidget(host);
    QObject::connect(&doc, &Document::previewWanted, host, &BrowserHost::navigate);
}

} // namespace webtrel
