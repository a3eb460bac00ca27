#include "ui/widgets/first_paint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace webtrel {
namespace {

class ExposeWatch : public QObject {
public:
    ExposeWatch(QWidget* window, std::function<void()> then)
        : QObject(window), then_(std::move(then)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && !fired_ &&
            static_cast<QWindow*>(watched)->isExposed()) {
            fired_ = true;
            // Queued: the expose is painted when this event is handled, after the filter.
            QTimer::singleShot(0, this, [this, watched] {
                watched->removeEventFilter(this);
                std::function<void()> then = std::move(then_);
                deleteLater();
                then();
            });
        }
        return false;
    }

private:
    std::function<void()> then_;
    bool fired_ = false;
};

} // namespace

void AfterFirstPaint(QWidget* window, std::function<void()> then) {
    window->winId(); // the native window must exist to be watched
    auto* watch = new ExposeWatch(window, std::move(then));
    window->windowHandle()->installEventFilter(watch);
}

} // namespace webtrel
