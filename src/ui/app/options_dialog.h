#pragma once
#include "core/settings/settings.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace webtrel {

class Workspace;

// "Options": the program's settings. The controls are the settings while the program runs
// (the previews and the colour fields read them when they need them, so a change counts at
// once); they are read from "dorkum.INI" as the window is made and written back when it is
// destroyed at the program's end.
class TOpcje : public QDialog {
    Q_OBJECT
public:
    explicit TOpcje(Workspace& workspace);
    ~TOpcje() override;

    // Where the settings are kept: the user's configuration folder.
    static QString SettingsFile();

    settings::Options options() const;
    void setOptions(const settings::Options& options);
    // The choice of the "Color Picker" group as it stands now.
    settings::CopyChoice copyChoice() const;
    // The Firefox, Internet Explorer, Opera or Netscape path (0..3) as it stands now.
    QString browserPath(int which) const;

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr; // "Main options"
    QWidget* TabSheet2 = nullptr; // "Ustawienia edytora", hidden and empty
    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QRadioButton* RadioButton4 = nullptr;
    QLabel* Label7 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QLineEdit* Edit6 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr; // "Close"
    QPushButton* Button6 = nullptr;
    QPushButton* Button7 = nullptr;

public slots:
    void FormCreate();
    void Button5Click();

private:
    void browse(QLineEdit* field);
    void readSettings();
    void writeSettings();

    QLineEdit* paths_[6] = {};
    bool unreadSettings_ = false; // the file is there but was not read: never write it
};

} // namespace webtrel
