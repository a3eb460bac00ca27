#pragma once
#include <QIcon>
#include <QString>

#include <functional>

namespace webtrel {

// Tool button pictures, so every command has one that says what it does: the desktop
// theme's picture for a standard command (new, open, save, undo, find ...), else a named
// picture of the program's own set or a short label on a tile. Looked up and drawn the
// first time the icon is painted, so start-up pays for none of them.
QIcon CommandIcon(const QString& name);
QIcon LabelIcon(const QString& label, const QColor& tint = QColor(0x1F, 0x4E, 0x8C));
// An icon made by `make` the first time it is drawn. With `cacheKey` (naming what `make`
// draws, uniquely), its pictures are also kept in the picture cache for later starts.
QIcon LazyIcon(std::function<QIcon()> make, const QString& cacheKey = {});

} // namespace webtrel
