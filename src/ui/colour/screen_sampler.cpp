#include "ui/colour/screen_sampler.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

namespace webtrel {
namespace {

ScreenSampler* installed = nullptr;

} // namespace

QString ScreenSampler::unavailableReason() const {
    // Wayland hands a program no pixels but its own: the picker would only ever read black.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return QStringLiteral("this desktop session (Wayland) does not let programs read the "
                              "screen");
    return {};
}

QColor ScreenSampler::pixelAt(const QPoint& global) {
    QScreen* screen = QGuiApplication::screenAt(global);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return Qt::black;
    // Window 0 is the whole desktop; the place is counted from the screen's corner.
    const QPoint at = global - screen->geometry().topLeft();
    const QImage pixel = screen->grabWindow(0, at.x(), at.y(), 1, 1).toImage();
    return pixel.isNull() ? QColor(Qt::black) : pixel.pixelColor(0, 0);
}

ScreenSampler& ScreenSampler::current() {
    static ScreenSampler real;
    return installed ? *installed : real;
}

void ScreenSampler::install(ScreenSampler* sampler) {
    installed = sampler;
}

} // namespace webtrel
