#pragma once
#include <QAbstractButton>

namespace webtrel {

// A command that looks like a link: navy, underlined, hand cursor, clicked(). It is a
// button to the keyboard (Tab to it, Space or Enter to press) and to screen readers.
// Drawn as plain text, so it costs no rich-text document.
class LinkLabel : public QAbstractButton {
    Q_OBJECT
public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace webtrel
