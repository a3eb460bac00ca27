// Built as its own module so that the web engine is loaded only when a document's
// preview is first shown.
#include <QPointF>
#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <cstddef>
#include <functional>

namespace {

// Chromium refuses longer addresses, and an in-memory page travels as a data: address.
constexpr qsizetype kMaxAddressLength = qsizetype(2) * 1024 * 1024;

// The length of the data: address an in-memory page becomes: every byte but the
// unreserved ones is written as "%XX".
qsizetype dataAddressLength(const char* text, size_t size, qsizetype prefix) {
    qsizetype length = prefix;
    for (size_t i = 0; i < size; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        length += plain ? 1 : 3;
        if (length > kMaxAddressLength)
            break;
    }
    return length;
}

// Brings a refreshed page back to where the reader had scrolled the one it replaces. The
// place is asked of the page itself (the view's own figure is not kept up to date while
// it is hidden), in a world of its own so that the page's scripts cannot get in the way.
// While a refresh is still loading, the place read before it stays the one to return to:
// the half-loaded page has no place of its own yet.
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
        if (loading_) {
            load();
            return;
        }
        QPointer<ScrollKeeper> self(this);
        view_->page()->runJavaScript(
            QStringLiteral("[window.scrollX, window.scrollY]"), QWebEngineScript::ApplicationWorld,
            [self, request, load = std::move(load)](const QVariant& result) {
                if (!self || request != self->requests_)
                    return;
                const QVariantList place = result.toList();
                self->place_ = place.size() == 2 ? QPointF(place[0].toDouble(), place[1].toDouble())
                                                 : QPointF();
                self->loading_ = true;
                load();
            });
    }

private:
    static constexpr char kName[] = "webtrel_scroll_keeper";
    QPointer<QWebEngineView> view_;
    QPointF place_;
    int requests_ = 0;
    bool loading_ = false;
};

// The page goes first: left to the view's own end, it would take its picture out of a
// layout that is already gone.
class Browser : public QWebEngineView {
public:
    using QWebEngineView::QWebEngineView;
    ~Browser() override { delete findChild<QWebEnginePage*>(); }
};

} // namespace

extern "C" Q_DECL_EXPORT QWidget* webtrel_create_browser(QWidget* parent) {
    return new Browser(parent);
}

// Shows `html` (UTF-8) as a page whose relative links resolve against `baseUrl`, at the
// scroll position of the page shown before. False, with nothing done, when the page is
// too large to be held in memory.
extern "C" Q_DECL_EXPORT bool webtrel_show_html(QWidget* browser, const char* html, size_t size,
                                                const char* baseUrl) {
    auto* view = qobject_cast<QWebEngineView*>(browser);
    if (!view)
        return false;
    const QString mimeType = QStringLiteral("text/html;charset=UTF-8");
    if (dataAddressLength(html, size, 6 + mimeType.size()) > kMaxAddressLength)
        return false;
    ScrollKeeper::of(view).load(
        [view, page = QByteArray(html, qsizetype(size)), mimeType,
         base = QUrl(QString::fromUtf8(baseUrl))] { view->setContent(page, mimeType, base); });
    return true;
}

// Loads `url` at the scroll position of the page shown before.
extern "C" Q_DECL_EXPORT void webtrel_show_url(QWidget* browser, const char* url) {
    auto* view = qobject_cast<QWebEngineView*>(browser);
    if (!view)
        return;
    ScrollKeeper::of(view).load(
        [view, address = QUrl(QString::fromUtf8(url))] { view->setUrl(address); });
}
