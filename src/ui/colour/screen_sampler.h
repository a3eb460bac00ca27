#pragma once
#include <QColor>
#include <QPoint>
#include <QString>

namespace webtrel {

// Reads the colour of one pixel of the screen, wherever it belongs. Tests install their own.
class ScreenSampler {
public:
    virtual ~ScreenSampler() = default;

    // Why this session lets no program read the screen; empty when it does.
    virtual QString unavailableReason() const;
    // The colour at `global` (screen coordinates); black where nothing can be read.
    virtual QColor pixelAt(const QPoint& global);

    static ScreenSampler& current();
    // Replaces the sampler (tests); nullptr restores the real one.
    static void install(ScreenSampler* sampler);
};

} // namespace webtrel
