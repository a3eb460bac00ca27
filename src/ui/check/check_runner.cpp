#include "ui/check/check_runner.h"

#include <QMetaObject>

namespace webtrel {

CheckRunner::CheckRunner(QObject* parent) : QObject(parent) {}

CheckRunner::~CheckRunner() {
    if (worker_.joinable())
        worker_.join();
}

void CheckRunner::request(quint64 ticket, std::string text) {
    if (worker_.joinable())
        waiting_ = Waiting{ticket, std::move(text)};
    else
        start(ticket, std::move(text));
}

void CheckRunner::start(quint64 ticket, std::string text) {
    worker_ = std::thread([this, ticket, text = std::move(text)] {
        auto result = std::make_shared<const check::Result>(check::CheckPage(text));
        // Delivered in the runner's thread; the destructor joins this thread first, so the
        // runner is still there to be posted to.
        QMetaObject::invokeMethod(
            this, [this, ticket, result] { done(ticket, result); }, Qt::QueuedConnection);
    });
}

void CheckRunner::done(quint64 ticket, std::shared_ptr<const check::Result> result) {
    worker_.join();
    if (waiting_) {
        Waiting next = std::move(*waiting_);
        waiting_.reset();
        start(next.ticket, std::move(next.text));
    }
    emit finished(ticket, result);
}

} // namespace webtrel
