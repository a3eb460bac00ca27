#pragma once
#include "core/inspector/element_catalogue.h"

#include <QColor>
#include <QWidget>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace webtrel {

class StringGrid;
class THiperLink;
class Workspace;

// The tag inspector: pick an element, fill its attribute and event values, insert the
// tag. Lives docked in the main window's left panel; every element remembers the values
// typed for it for the whole run.
class TInspektor : public QWidget {
    Q_OBJECT
public:
    // Writes into the workspace's active document; docks into `panel`, below its first
    // control.
    TInspektor(Workspace& workspace, QWidget* panel);
    ~TInspektor() override;

    // The element objects in element box order.
    std::array<inspector::TD*, inspector::kElementCount> Elements{};
    // Row of the cell last selected in the attribute grid.
    int CurrentRow = 0;

    // The element the element box's text names, or nullptr while it names none.
    inspector::TD* currentElement() const;
    // Writes `text` into the value cell of CurrentRow and remembers it for the current
    // element, as if typed there (the hyperlink dialog's answer in attribute mode).
    void SetCurrentValue(const QString& text);
    // The dialog that "..." opens on address rows (made after this window).
    void setHyperlinkDialog(THiperLink* dialog) { hyperlinkDialog_ = dialog; }

    QComboBox* ComboBox1 = nullptr; // element box
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    StringGrid* StringGrid1 = nullptr; // attributes
    QComboBox* ComboBox2 = nullptr;    // attribute value picker
    QPushButton* Button2 = nullptr;    // "..."
    StringGrid* StringGrid2 = nullptr; // events
    QComboBox* ComboBox3 = nullptr;    // event value picker
    QCheckBox* CheckBox1 = nullptr;    // "Close Tag"
    QPushButton* Button1 = nullptr;    // "Insert >>"
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;

public slots:
    void ComboBox1Change();
    void StringGrid1SelectCell(int column, int row);
    void StringGrid2SelectCell(int column, int row);
    void StringGrid1SetEditText(int column, int row);
    void StringGrid2SetEditText(int column, int row);
    void ComboBox2Change();
    void ComboBox3Change();
    void Button2Click();
    void Button1Click();
    // Puts the window into the main window's left panel and shows it.
    void DockIntoMainWindow();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Grids;

    void buildControls();
    void layOverCell(QWidget* picker, StringGrid* grid, int row, QWidget* sheet);
    void openHyperlinkForInspector();

    Workspace& workspace_;
    QWidget* panel_;
    THiperLink* hyperlinkDialog_ = nullptr;
    inspector::ElementCatalogue catalogue_;
    std::unique_ptr<Grids> grids_;
    int eventRow_ = 0;
    // Set while the window itself writes cells or pickers, so only the user's changes
    // count as typing.
    bool writing_ = false;
    QColor lastColor_ = Qt::black;
};

} // namespace webtrel
