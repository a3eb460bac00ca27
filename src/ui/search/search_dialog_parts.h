#pragma once
#include <QGridLayout>
#include <QSize>

class QComboBox;
class QDialog;
class QLineEdit;
class QPushButton;

namespace webtrel {

// The common frame of the small find, replace and go-to windows: labelled fields in rows,
// the buttons under them, a fixed size, centred on the screen, staying above the main
// window without blocking it.
class SearchDialogLayout : public QGridLayout {
public:
    SearchDialogLayout(QDialog* dialog, QSize size);

    QComboBox* addList(const QString& label, const QString& name);
    QLineEdit* addField(const QString& label, const QString& name);
    QPushButton* addButton(const QString& caption, const QString& name);

private:
    int rows_ = 0;
    int buttons_ = 0;
};

} // namespace webtrel
