/*
 * A frameless top-level window that stays on top, is filled with one colour, covers the primary
 * screen each time it is shown and closes on any mouse press or key press. The colour is held in
 * the palette's Window role, which automatic background filling paints over the whole window.
 */
#include "ui/colour/colour_preview.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace webtrel {

TForm3::TForm3(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Prewiev Color"));
    setAccessibleName(QStringLiteral("Prewiev Color"));
    setAccessibleDescription(QStringLiteral("Click or press any key to close"));
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
}

void TForm3::setColour(const QColor& colour) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colour);
    setPalette(palette);
}

void TForm3::FormShow() {
    // With no primary screen, the geometry is left as it was.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(QRect(QPoint(0, 0), screen->size()));
    raise();
    activateWindow();
    // Focus is taken so that the next key press reaches keyPressEvent and closes the window.
    setFocus(Qt::OtherFocusReason);
}

void TForm3::FormClick() {
    close();
}

void TForm3::FormKeyDown() {
    close();
}

void TForm3::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void TForm3::mousePressEvent(QMouseEvent*) {
    FormClick();
}

void TForm3::keyPressEvent(QKeyEvent*) {
    FormKeyDown();
}

} // namespace webtrel
