#pragma once
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace webtrel {

// Cell editor of the inspector grids: hands every keystroke to the grid at once, so the
// remembered value follows the typing, and reports Enter instead of swallowing it.
class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

signals:
    void enterPressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// A two-column string grid: no headers, fixed column and row sizes, cells that exist
// from the start. Only value cells of rows with a name can be edited.
class StringGrid : public QTableWidget {
    Q_OBJECT
public:
    StringGrid(int rows, int columnWidth, int rowHeight, QWidget* parent = nullptr);

    QString text(int column, int row) const;
    // Writes a cell; writing a name cell also decides whether its value cell is editable.
    void setText(int column, int row, const QString& text);
    // Makes the grid `rows` long, every cell empty and fixed (the HTML5 grids are as long as
    // their element's list).
    void resetRows(int rows);
    // With `fit`, the value column takes the width the name column and a vertical scroll bar
    // leave, so a long grid never scrolls sideways; without, both columns are as made.
    void fitValueColumn(bool fit);
    // The cell's rectangle in the coordinates of `widget`.
    QRect cellRectIn(int column, int row, QWidget* widget) const;

signals:
    // Enter or Return, whether a cell is being edited or not.
    void enterPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void updateGeometries() override;

private:
    bool fitValueColumn_ = false;
};

} // namespace webtrel
