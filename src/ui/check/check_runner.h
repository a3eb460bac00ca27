#pragma once
// ui/check: checking the page with HTML Tidy and tidying it; the panel of the check's rows,
// the worker a check runs on, and the commands.
#include "core/check/page_check.h"

#include <QObject>

#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace webtrel {

// Runs page checks one at a time on a thread of their own, so the window never waits for
// Tidy. A check asked for while one runs waits for it, and replaces any that was waiting:
// Tidy cannot be stopped half way, so only the newest text is worth its time.
class CheckRunner : public QObject {
    Q_OBJECT
public:
    explicit CheckRunner(QObject* parent = nullptr);
    // Waits for a check under way.
    ~CheckRunner() override;

    void request(quint64 ticket, std::string text);
    bool busy() const { return worker_.joinable(); }

signals:
    // In the thread the runner lives in.
    void finished(quint64 ticket, const std::shared_ptr<const check::Result>& result);

private:
    void start(quint64 ticket, std::string text);
    void done(quint64 ticket, std::shared_ptr<const check::Result> result);

    std::thread worker_;
    struct Waiting {
        quint64 ticket;
        std::string text;
    };
    std::optional<Waiting> waiting_;
};

} // namespace webtrel
