#pragma once
#include <QDialog>

#include <array>

class QButtonGroup;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace webtrel {

class Workspace;

// "New file from templates": a panel of template buttons, one pushed at a time, and
// "Create document", which opens the pushed template as a new, unsaved-but-unmodified
// document named temp.html in the start-up folder.
class TSzablon : public QDialog {
    Q_OBJECT
public:
    explicit TSzablon(Workspace& workspace);

    QScrollArea* ScrollBox1 = nullptr;
    // SpeedButton1 .. SpeedButton12 (index 0 is SpeedButton1).
    std::array<QToolButton*, 12> SpeedButtons{};
    QPushButton* Button2 = nullptr; // Cancel
    QPushButton* Button1 = nullptr; // Create document

public slots:
    void SpeedButton1Click();
    void SpeedButton12Click();
    void Button1Click();
    void Button2Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Workspace& workspace_;
    QButtonGroup* group_ = nullptr;
};

} // namespace webtrel
