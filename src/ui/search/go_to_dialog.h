#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace webtrel {

class Workspace;

// "Go to:": moves the caret of the active document to a line. "ok" goes to the start of
// the line and centres it; Enter goes to the end of the line.
class TFormGo : public QDialog {
    Q_OBJECT
public:
    explicit TFormGo(Workspace& workspace);

    QLineEdit* Edit1 = nullptr;
    QPushButton* Button1 = nullptr;

public slots:
    void Button1Click();
    void Edit1Change();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Edit1Enter();

    Workspace& workspace_;
};

} // namespace webtrel
