#pragma once
#include <functional>

class QWidget;

namespace webtrel {

// Runs `then` once the shown top-level `window` has been put on the screen and painted for
// the first time (its first expose is painted synchronously), from the event loop. Work
// that the first picture does not need waits here, so the window appears sooner.
void AfterFirstPaint(QWidget* window, std::function<void()> then);

} // namespace webtrel
