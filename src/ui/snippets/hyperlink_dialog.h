#pragma once
#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace webtrel {

class Workspace;

// Composes a link from a typed address, a bookmark of the active document or a file.
// Insert mode (from the tool bar) writes a whole link element into the active document;
// attribute mode (from the tag inspector) hands only the address back.
class THiperLink : public QDialog {
    Q_OBJECT
public:
    explicit THiperLink(Workspace& workspace);

    // True while the dialog serves the tag inspector; cleared whenever it closes.
    bool ForInspector = false;

    // Opens the dialog in attribute mode: its Ok emits addressChosen() with the address
    // box's text and writes nothing into the document. Closing it in any way ends the
    // mode, so the tool bar's next use inserts a link again.
    void ShowForInspector();

    QLabel* Label1 = nullptr;
    QComboBox* ComboBox1 = nullptr; // address
    QToolButton* SpeedButton1 = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* ComboBox2 = nullptr; // name
    QGroupBox* GroupBox1 = nullptr;
    QComboBox* ComboBox3 = nullptr; // bookmarks of the active document
    QPushButton* Button2 = nullptr; // Cancel
    QPushButton* Button1 = nullptr; // Ok

signals:
    // Ok in attribute mode: the address for the inspector's current attribute.
    void addressChosen(const QString& address);

public slots:
    void FormShow();
    void ComboBox3Change();
    void SpeedButton1Click();
    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    Workspace& workspace_;
    QString fileDialogFolder_;
};

} // namespace webtrel
