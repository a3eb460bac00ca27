#pragma once
#include <QWidget>

namespace webtrel {

// The current colour over the whole primary screen, until a click or a key.
class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(QWidget* owner);

    void setColour(const QColor& colour);

public slots:
    void FormShow();
    void FormClick();
    void FormKeyDown();

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace webtrel
