#include "ui/inspector/string_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

namespace webtrel {
namespace {

bool isEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

constexpr Qt::ItemFlags kFixedCell = Qt::ItemIsEnabled | Qt::ItemIsSelectable;

} // namespace

QWidget* GridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex&) const {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    auto* self = const_cast<GridCellDelegate*>(this);
    connect(editor, &QLineEdit::textEdited, self,
            [self, editor] { emit self->commitData(editor); });
    return editor;
}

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
    : QTableWidget(rows, 2, parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(rowHeight);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    for (int column = 0; column < 2; ++column)
        setColumnWidth(column, columnWidth);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    setTabKeyNavigation(false);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < 2; ++column) {
            auto* cell = new QTableWidgetItem;
            cell->setFlags(kFixedCell);
            setItem(row, column, cell);
        }

    auto* delegate = new GridCellDelegate(this);
    setItemDelegate(delegate);
    connect(delegate, &GridCellDelegate::enterPressed, this, &StringGrid::enterPressed);
}

QString StringGrid::text(int column, int row) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

void StringGrid::setText(int column, int row, const QString& text) {
    QTableWidgetItem* cell = item(row, column);
    if (!cell)
        return;
    cell->setText(text);
    if (column == 0)
        item(row, 1)->setFlags(text.isEmpty() ? kFixedCell : kFixedCell | Qt::ItemIsEditable);
}

QRect StringGrid::cellRectIn(int column, int row, QWidget* widget) const {
    const QRect rect = visualRect(model()->index(row, column));
    return QRect(viewport()->mapTo(widget, rect.topLeft()), rect.size());
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
    if (isEnter(event)) {
        emit enterPressed();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

} // namespace webtrel
