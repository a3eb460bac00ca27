#pragma once
#include <QDialog>

class QComboBox;
class QPushButton;

namespace webtrel {

class Workspace;

// "Find and Replace": replaces a text after the caret in the active document, letter case
// respected, once or forward to the end.
class TFormReplace : public QDialog {
    Q_OBJECT
public:
    explicit TFormReplace(Workspace& workspace);

    QComboBox* ComboBox1 = nullptr; // text to find
    QComboBox* ComboBox2 = nullptr; // replacement
    QPushButton* Button1 = nullptr; // "replace"
    QPushButton* Button2 = nullptr; // "replace all"

public slots:
    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Workspace& workspace_;
};

} // namespace webtrel
