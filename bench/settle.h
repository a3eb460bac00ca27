#pragma once
// For the window benchmarks: lets the event loop finish what a step left behind.
#include <QAbstractEventDispatcher>
#include <QThread>

namespace bench {

// Runs the event loop until nothing is left to do, timers due within a few milliseconds
// included (a window's repaint may wait for one).
inline void settle() {
    QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance();
    for (int quiet = 0; quiet < 2;) {
        if (loop->processEvents(QEventLoop::AllEvents)) {
            quiet = 0;
        } else {
            ++quiet;
            QThread::msleep(8);
        }
    }
}

} // namespace bench
