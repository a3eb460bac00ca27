/*
 * A link-styled button that paints its own text. The constructor sets up the look and focus.
 * sizeHint sizes the button to the text plus a margin on every side, and paintEvent draws the text
 * inside that margin with the focus frame around the whole widget.
 */
#include "ui/widgets/link_label.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace webtrel {
namespace {

// Room around the text for the focus frame.
constexpr int kMargin = 2;

} // namespace

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QAbstractButton(parent) {
    setText(text);
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::ButtonText, QColor(0x00, 0x00, 0x80));
    setPalette(p);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// For example, text 40 pixels wide in a 16-pixel-high font gives 44x20.
QSize LinkLabel::sizeHint() const {
    const QFontMetrics metrics(font());
    return QSize(metrics.horizontalAdvance(text()), metrics.height()) +
           QSize(2 * kMargin, 2 * kMargin);
}

// The minimum equals the hint so a layout never clips the text.
QSize LinkLabel::minimumSizeHint() const {
    return sizeHint();
}

void LinkLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A disabled label is drawn in the palette's Disabled group, not the navy Active colour.
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    const QRect area = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        // The frame uses the full rect and lies in the margin, clear of the text.
        option.rect = rect();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
    // Space is the button's own key; a link is also followed with Enter.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // click() emits clicked() just as a mouse press or Space would, so callers need only that
        // one signal.
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

} // namespace webtrel
