#pragma once
#include <QString>

class QDialog;
class QSize;
class QWidget;

namespace webtrel {

// Frames one of the snippet windows: it blocks nothing, stays above the main window,
// keeps a fixed client size and opens in the middle of the screen.
void SetUpToolDialog(QDialog* dialog, const QString& objectName, const QString& caption,
                     const QSize& client);

// Places a control at its fixed spot (left, top, width, height).
void Place(QWidget* control, int left, int top, int width, int height);
// Places a label or check box at (left, top) at the size its text needs.
void Place(QWidget* control, int left, int top);

} // namespace webtrel
