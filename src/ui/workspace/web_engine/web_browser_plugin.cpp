// Built as its own module so that the web engine is loaded only when a document's
// preview is first shown.
#include <QWebEngineView>

extern "C" Q_DECL_EXPORT QWidget* webtrel_create_browser(QWidget* parent) {
    return new QWebEngineView(parent);
}
