/*
 * A two-column string grid built on QTableWidget, with an accessibility layer that reports which
 * cells can be edited. The constructor registers the accessibility factory once, hides and fixes
 * the headers, and creates a read-only item for every cell. setText on a name cell decides whether
 * the value cell beside it can be edited. Enter, pressed in the grid or in a cell editor, ends up
 * as the grid's enterPressed signal. The accessible table numbers its children row by row, with a
 * header place at row -1 and column -1. It caches one registered cell interface per place until
 * the model changes or the table interface is destroyed.
 */
#include "ui/inspector/string_grid.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>

namespace webtrel {
namespace {

// Only key presses count, and the event type is checked before the cast, so no other event is read
// as a QKeyEvent; Return and the keypad Enter are both accepted.
bool isEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Cells can be selected but not edited; setText adds ItemIsEditable to a value cell once its name
// cell holds text.
constexpr Qt::ItemFlags kFixedCell = Qt::ItemIsEnabled | Qt::ItemIsSelectable;

// Qt's own table cells never report that they can be edited, whatever their flags, so a
// screen reader would not offer to type a value: the grid has an interface of its own that
// reads the flags. The hidden headers keep their places in the numbering of the children,
// since the view numbers its focus events that way.
class GridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // A row or column of -1 is a header place.
    GridCellAccessible(StringGrid* grid, int row, int column)
        : grid_(grid), row_(row), column_(column) {}

    // Only upper bounds are checked, so the -1 header places stay valid. The interface turns
    // invalid when the grid is destroyed (the QPointer goes null) or when rows are removed under
    // it.
    bool isValid() const override {
        return grid_ && row_ < grid_->rowCount() && column_ < grid_->columnCount();
    }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(grid_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    // grid_->text takes the column first and the row second. Header places and every text kind
    // other than Name and Value give an empty string.
    QString text(QAccessible::Text t) const override {
        if (!isCell() || (t != QAccessible::Name && t != QAccessible::Value))
            return {};
        return grid_->text(column_, row_);
    }
    // Writes only when the model flags say editable, that is, a value cell whose row has a name.
    void setText(QAccessible::Text t, const QString& text) override {
        if (isCell() && (t == QAccessible::Name || t == QAccessible::Value) &&
            (index().flags() & Qt::ItemIsEditable))
            grid_->item(row_, column_)->setText(text);
    }
    QRect rect() const override {
        if (!isCell())
            return {};
        // Accessibility rectangles are in screen coordinates. A cell at (10,40) in a viewport
        // whose corner is at (300,200) on screen reports (310,240), with its size unchanged.
        const QRect cell = grid_->visualRect(index());
        return QRect(grid_->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    }
    // The corner place (-1,-1) is tested on its row first, so it reports ColumnHeader.
    QAccessible::Role role() const override {
        return row_ < 0      ? QAccessible::ColumnHeader
               : column_ < 0 ? QAccessible::RowHeader
                             : QAccessible::Cell;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid())
            return state;
        // The headers are hidden, so every header place reports itself as invisible.
        if (!isCell()) {
            state.invisible = true;
            return state;
        }
        const QModelIndex at = index();
        // A cell scrolled out of the viewport is reported invisible even though it exists.
        if (!grid_->viewport()->rect().intersects(grid_->visualRect(at)))
            state.invisible = true;
        if (grid_->selectionModel()->isSelected(at))
            state.selected = true;
        if (grid_->currentIndex() == at)
            state.focused = true;
        const Qt::ItemFlags flags = at.flags();
        if (flags & Qt::ItemIsSelectable) {
            state.selectable = true;
            state.focusable = true;
            // Both selection flags follow the grid's current selection mode; under the
            // constructor's SingleSelection both are false.
            state.multiSelectable = grid_->selectionMode() == QAbstractItemView::MultiSelection;
            state.extSelectable = grid_->selectionMode() == QAbstractItemView::ExtendedSelection;
        }
        state.editable = (flags & Qt::ItemIsEditable) != 0;
        state.readOnly = !state.editable;
        return state;
    }
    // Only the table-cell interface is offered; every other interface type gives null.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    bool isSelected() const override {
        return isCell() && grid_->selectionModel()->isSelected(index());
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    // Header places are valid children but not cells, so text, rect and selection treat them as
    // empty.
    bool isCell() const { return isValid() && row_ >= 0 && column_ >= 0; }
    QModelIndex index() const { return grid_->model()->index(row_, column_); }

    QPointer<StringGrid> grid_;
    int row_;
    int column_;
};

class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridAccessible(StringGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}
    ~GridAccessible() override { forgetCells(); }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // One header row plus the data rows, each row columns + 1 wide. With 3 rows and 2 columns that
    // is 4 * 3 = 12 children, and indexes 0 to 2 are the header row.
    int childCount() const override { return (grid()->rowCount() + 1) * width(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        // With a width of 3, index 4 gives row 4/3-1 = 0 and column 4%3-1 = 0, the first cell;
        // index 0 gives the corner (-1,-1).
        return place(index / width() - 1, index % width() - 1);
    }
    // The inverse of child(). A cell interface that belongs to another table is rejected with -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        const QAccessibleTableCellInterface* cell =
            child ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
        if (!cell || child->parent() != this)
            return -1;
        return (cell->rowIndex() + 1) * width() + cell->columnIndex() + 1;
    }
    // Screen coordinates are mapped into the viewport; a point outside every cell, including the
    // hidden headers, gives null.
    QAccessibleInterface* childAt(int x, int y) const override {
        const QModelIndex at = grid()->indexAt(grid()->viewport()->mapFromGlobal(QPoint(x, y)));
        return at.isValid() ? place(at.row(), at.column()) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const QModelIndex current = grid()->currentIndex();
        return current.isValid() ? place(current.row(), current.column()) : nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // Only real cells are reachable here; header places come only through child().
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
            return nullptr;
        return place(row, column);
    }
    int selectedCellCount() const override {
        return int(grid()->selectionModel()->selectedIndexes().size());
    }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& at : grid()->selectionModel()->selectedIndexes())
            cells << place(at.row(), at.column());
        return cells;
    }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    int columnCount() const override { return grid()->columnCount(); }
    int rowCount() const override { return grid()->rowCount(); }
    QList<int> selectedColumns() const override {
        QList<int> columns;
        for (const QModelIndex& at : grid()->selectionModel()->selectedColumns())
            columns << at.column();
        return columns;
    }
    QList<int> selectedRows() const override {
        QList<int> rows;
        for (const QModelIndex& at : grid()->selectionModel()->selectedRows())
            rows << at.row();
        return rows;
    }
    bool isColumnSelected(int column) const override {
        return grid()->selectionModel()->isColumnSelected(column, QModelIndex());
    }
    bool isRowSelected(int row) const override {
        return grid()->selectionModel()->isRowSelected(row, QModelIndex());
    }
    // The grid selects cells, never whole rows or columns.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Cached cells are dropped because their keys depend on the column count, so a changed shape
    // would make old keys name other places.
    void modelChange(QAccessibleTableModelChangeEvent*) override { forgetCells(); }

private:
    StringGrid* grid() const { return static_cast<StringGrid*>(widget()); }
    // Children per row: the row header place and the cells.
    int width() const { return grid()->columnCount() + 1; }

    // The key equals the child index, so a place always yields the same registered interface and
    // the same Id. QAccessible owns it until forgetCells deletes it.
    QAccessibleInterface* place(int row, int column) const {
        const int key = (row + 1) * width() + column + 1;
        if (const auto found = cells_.constFind(key); found != cells_.constEnd())
            return QAccessible::accessibleInterface(*found);
        auto* cell = new GridCellAccessible(grid(), row, column);
        cells_.insert(key, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }
    void forgetCells() {
        for (const QAccessible::Id id : std::as_const(cells_))
            QAccessible::deleteAccessibleInterface(id);
        cells_.clear();
    }

    // Mutable, because const queries such as child() fill the cache.
    mutable QHash<int, QAccessible::Id> cells_;
};

// Matches by the meta-object class name, namespace included. Every other object gets null, so Qt
// goes on to its other factories.
QAccessibleInterface* gridAccessible(const QString& className, QObject* object) {
    if (object && object->isWidgetType() && className == QLatin1String("webtrel::StringGrid"))
        return new GridAccessible(static_cast<StringGrid*>(object));
    return nullptr;
}

} // namespace

// textEdited fires only on user typing, not on programmatic setText, so each keystroke commits
// without feeding back on itself. createEditor is const, so the const_cast lets the signal be
// emitted from the lambda.
QWidget* GridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex&) const {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    auto* self = const_cast<GridCellDelegate*>(this);
    connect(editor, &QLineEdit::textEdited, self,
            [self, editor] { emit self->commitData(editor); });
    return editor;
}

// Enter commits and closes the editor with NoHint, so the current cell stays put, then reports the
// key. Returning true keeps the base filter from handling it again.
bool GridCellDelegate::eventFilter(QObject* watched, QEvent* event) {
    if (isEnter(event)) {
        if (auto* editor = qobject_cast<QWidget*>(watched)) {
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
        emit enterPressed();
        return true;
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

StringGrid::StringGrid(int rows, int columnWidth, int rowHeight, QWidget* parent)
    : QTableWidget(parent) {
    // A function-local static, so the factory is installed once per process, by the first grid
    // built; the comma expression yields true.
    static const bool accessible = (QAccessible::installFactory(gridAccessible), true);
    Q_UNUSED(accessible);
    // The headers are hidden and fixed before there are rows: a visible header measures the
    // text of every section as rows come, a cost the grids paid at every start.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(rowHeight);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    setColumnCount(2);
    setRowCount(rows);
    for (int column = 0; column < 2; ++column)
        setColumnWidth(column, columnWidth);
    // Any key starts editing a selected cell, but only cells with ItemIsEditable open an editor.
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    // Tab moves focus out of the grid rather than between cells.
    setTabKeyNavigation(false);
    // Every cell gets an item now, so item(row, column) exists for setText and resetRows on any
    // row in range.
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < 2; ++column) {
            auto* cell = new QTableWidgetItem;
            cell->setFlags(kFixedCell);
            setItem(row, column, cell);
        }

    auto* delegate = new GridCellDelegate(this);
    setItemDelegate(delegate);
    // Enter pressed inside a cell editor reaches the same signal as Enter pressed on the grid
    // itself.
    connect(delegate, &GridCellDelegate::enterPressed, this, &StringGrid::enterPressed);
}

// The column comes first, the reverse of QTableWidget::item; a missing cell reads as an empty
// string.
QString StringGrid::text(int column, int row) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

void StringGrid::setText(int column, int row, const QString& text) {
    QTableWidgetItem* cell = item(row, column);
    if (!cell)
        return;
    cell->setText(text);
    // This expects the value item in column 1 to exist. Writing a value cell never changes flags;
    // clearing a name makes its value cell fixed again.
    if (column == 0)
        item(row, 1)->setFlags(text.isEmpty() ? kFixedCell : kFixedCell | Qt::ItemIsEditable);
}

// Going from 5 rows to 3 keeps 3 rows and setRowCount drops rows 3 and 4. Going from 3 to 5 clears
// the 3 kept rows and gives rows 3 and 4 new fixed items.
void StringGrid::resetRows(int rows) {
    const int kept = std::min(rows, rowCount());
    setRowCount(rows);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < 2; ++column) {
            if (row < kept) {
                // Column 0 is cleared first, which makes the value cell fixed before its own text
                // is cleared.
                setText(column, row, QString());
                item(row, column)->setToolTip(QString());
                continue;
            }
            auto* cell = new QTableWidgetItem;
            cell->setFlags(kFixedCell);
            setItem(row, column, cell);
        }
}

// Without fitting, the value column goes back to the name column's width, as the constructor made
// them; updateGeometries applies the change at once.
void StringGrid::fitValueColumn(bool fit) {
    fitValueColumn_ = fit;
    setHorizontalScrollBarPolicy(fit ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    if (!fit)
        setColumnWidth(1, columnWidth(0));
    updateGeometries();
}

void StringGrid::updateGeometries() {
    // Runs whenever the room inside changes, a scroll bar coming or going included.
    if (fitValueColumn_) {
        // With a viewport 300 wide and a name column of 120, the value column gets 180; when the
        // viewport is narrower, it never drops below 20.
        const int room = std::max(20, viewport()->width() - columnWidth(0));
        // setColumnWidth triggers a further geometry update, so it runs only when the width
        // actually differs.
        if (columnWidth(1) != room)
            setColumnWidth(1, room);
    }
    QTableWidget::updateGeometries();
}

// Qt's mapTo requires `widget` to be an ancestor of the viewport.
QRect StringGrid::cellRectIn(int column, int row, QWidget* widget) const {
    const QRect rect = visualRect(model()->index(row, column));
    return QRect(viewport()->mapTo(widget, rect.topLeft()), rect.size());
}

// Enter is consumed here and never reaches QTableWidget's own key handling.
void StringGrid::keyPressEvent(QKeyEvent* event) {
    if (isEnter(event)) {
        emit enterPressed();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

} // namespace webtrel
