/*
 * Gives each snippet window its shared frame and puts controls at fixed pixel spots.
 * SetUpToolDialog fixes the size before centring on the primary screen.
 */
#include "ui/snippets/tool_dialog.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

namespace webtrel {

void SetUpToolDialog(QDialog* dialog, const QString& objectName, const QString& caption,
                     const QSize& client) {
    dialog->setObjectName(objectName);
    dialog->setWindowTitle(caption);
    dialog->setWindowFlag(Qt::WindowStaysOnTopHint);
    dialog->setModal(false);
    // This must come before the move below, which centres using rect(); only after this does
    // rect() hold the fixed client size.
    dialog->setFixedSize(client);
    // Placed now, so the first show keeps the screen's middle instead of the owner's.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        dialog->move(screen->availableGeometry().center() - dialog->rect().center());
}

void Place(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(left, top, width, height);
}

void Place(QWidget* control, int left, int top) {
    // adjustSize() sets the size from sizeHint(), so the control is exactly as large as its text
    // before it is moved.
    control->adjustSize();
    control->move(left, top);
}

} // namespace webtrel
