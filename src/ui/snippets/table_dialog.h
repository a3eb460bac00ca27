#pragma once
#include "core/snippets/table_text.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace webtrel {

class Workspace;

// The table wizard: writes a table skeleton into the active document. Its controls keep
// their values from one use to the next.
class TTabela : public QDialog {
    Q_OBJECT
public:
    explicit TTabela(Workspace& workspace);

    // The controls as the table text reads them.
    snippets::TableValues values() const;

    QLabel* Label3 = nullptr;
    QLineEdit* Edit1 = nullptr; // table name
    QLabel* Label1 = nullptr;
    QSpinBox* CSpinEdit2 = nullptr; // columns
    QLabel* Label2 = nullptr;
    QSpinBox* CSpinEdit1 = nullptr; // rows
    QCheckBox* CheckBox1 = nullptr; // header
    QCheckBox* CheckBox3 = nullptr; // footer
    QCheckBox* CheckBox4 = nullptr; // border
    QCheckBox* CheckBox2 = nullptr; // caption
    QCheckBox* CheckBox5 = nullptr; // numbered cells
    QPushButton* Button2 = nullptr; // cancel
    QPushButton* Button1 = nullptr; // ok

public slots:
    void Button1Click();
    void Button2Click();

private:
    Workspace& workspace_;
};

} // namespace webtrel
