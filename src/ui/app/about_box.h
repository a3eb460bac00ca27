#pragma once
#include <QDialog>

namespace webtrel {

// The about box: shown without blocking, hidden by "ok".
class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

public slots:
    void Image4Click();
    void Label106Click();
    void SpeedButton1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* logo_ = nullptr;
};

} // namespace webtrel
