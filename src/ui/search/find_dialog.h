#pragma once
// ui/search: the Find, Replace and Go to windows, which search through ui/editor.
#include <QDialog>

class QComboBox;
class QPushButton;

namespace webtrel {

class Workspace;

// "Find": finds a text after the caret in the active document, letter case ignored. The
// list keeps what was searched for during the run.
class TFormFind : public QDialog {
    Q_OBJECT
public:
    explicit TFormFind(Workspace& workspace);

    QComboBox* ComboBox1 = nullptr;
    QPushButton* Button1 = nullptr;

public slots:
    void Button1Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Workspace& workspace_;
};

} // namespace webtrel
