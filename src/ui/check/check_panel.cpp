/*
 * Provides a four-column table model over a shared, read-only check result, and the dock widget
 * that shows it under a one-line summary. showResult counts the rows by kind for the summary,
 * swaps the model's result with a full reset and selects the first row. Choosing a row with Enter
 * or a double click emits its line and column, and Escape in the list emits a request to leave.
 * The model keeps the result alive through shared ownership, so callers need not hold it.
 */
#include "ui/check/check_panel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace webtrel {

// A full reset rather than row inserts: a new check replaces every row, and the view drops its
// selection and current index.
void CheckRowsModel::setResult(std::shared_ptr<const check::Result> result) {
    beginResetModel();
    result_ = std::move(result);
    endResetModel();
}

const check::Row* CheckRowsModel::row(int index) const {
    // Guards indexes coming from the view, such as the one from activated, and returns null before
    // any result is set.
    if (!result_ || index < 0 || size_t(index) >= result_->rows.size())
        return nullptr;
    return &result_->rows[size_t(index)];
}

int CheckRowsModel::rowCount(const QModelIndex& parent) const {
    // A flat table: any valid parent, meaning a child level, has no rows.
    return parent.isValid() || !result_ ? 0 : int(result_->rows.size());
}

int CheckRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 4;
}

QVariant CheckRowsModel::data(const QModelIndex& index, int role) const {
    const check::Row* r = row(index.row());
    if (!r)
        return {};
    // Line and column are right-aligned, and the alignment is given even when the cell is empty.
    if (role == Qt::TextAlignmentRole && (index.column() == 1 || index.column() == 2))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    // Tooltips carry the same text as the display, so a message cut off by the column width can be
    // read whole on hover.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
    case 0:
        return QString::fromLatin1(check::KindName(r->kind));
    case 1:
        // A line or column of zero or less means the message has no position, so the cell stays
        // empty instead of showing 0.
        return r->line > 0 ? QVariant(r->line) : QVariant();
    case 2:
        return r->column > 0 ? QVariant(r->column) : QVariant();
    default:
        return QString::fromStdString(r->message);
    }
}

QVariant CheckRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char* const kNames[] = {"Kind", "Line", "Column", "Message"};
    return section >= 0 && section < 4 ? QString::fromLatin1(kNames[section]) : QVariant();
}

CheckPanel::CheckPanel(QWidget* parent) : QDockWidget(QStringLiteral("Check Page"), parent) {
    setObjectName(QStringLiteral("CheckPanel"));
    setAllowedAreas(Qt::BottomDockWidgetArea | Qt::TopDockWidgetArea);
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(4, 2, 4, 4);
    summary_ = new QLabel(body);
    summary_->setObjectName(QStringLiteral("CheckSummary"));
    summary_->setTextFormat(Qt::PlainText); // names a file
    column->addWidget(summary_);
    list_ = new QTableView(body);
    list_->setObjectName(QStringLiteral("CheckList"));
    list_->setAccessibleName(QStringLiteral("Check results"));
    list_->setModel(&model_);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setTabKeyNavigation(false);
    list_->setWordWrap(false);
    list_->verticalHeader()->hide();
    // Fixed row heights: sizing tens of thousands of rows to their contents would stall.
    list_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 4);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->setColumnWidth(0, 70);
    list_->setColumnWidth(1, 60);
    list_->setColumnWidth(2, 60);
    column->addWidget(list_, 1);
    setWidget(body);
    // Focus given to the dock goes on to the list, so setting focus on the panel puts the keyboard
    // in the rows.
    setFocusProxy(list_);
    // The filter sees Escape before the table's own key handling does.
    list_->installEventFilter(this);
    // Enter and a double click both activate.
    connect(list_, &QTableView::activated, this, [this](const QModelIndex& index) {
        if (const check::Row* r = model_.row(index.row()))
            emit rowChosen(r->line, r->column);
    });
}

void CheckPanel::showBusy(const QString& caption) {
    summary_->setText(QStringLiteral("Checking %1 ...").arg(caption));
}

void CheckPanel::showResult(const QString& caption, std::shared_ptr<const check::Result> result) {
    int errors = 0, warnings = 0, access = 0;
    // Any row that is neither an error nor a warning counts as an accessibility note: Error,
    // Warning, Warning and one other give 1 error, 2 warnings and 1 accessibility note.
    for (const check::Row& row : result->rows)
        (row.kind == check::Kind::Error     ? errors
         : row.kind == check::Kind::Warning ? warnings
                                            : access)++;
    QString text;
    // An unreadable page shows only that, without counts, though its rows still go to the model.
    if (result->unreadable)
        text = QStringLiteral("%1: Tidy could not read the page").arg(caption);
    else {
        const auto count = [](int n, const char* one, const char* many) {
            // The singular is used for exactly one only: 0 errors, 1 error, 2 errors.
            return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
        };
        text = QStringLiteral("%1, checked as %2: %3, %4")
                   .arg(caption, QString::fromStdString(result->checkedAs),
                        count(errors, "error", "errors"), count(warnings, "warning", "warnings"));
        // Accessibility notes are named only when there are some, while errors and warnings are
        // always named, even at zero.
        if (access > 0)
            text +=
                QStringLiteral(", ") + count(access, "accessibility note", "accessibility notes");
    }
    summary_->setText(text);
    model_.setResult(std::move(result));
    // Making the first row current lets Enter work at once when the list gets focus; an empty
    // result leaves no current index.
    if (model_.rowCount() > 0)
        list_->setCurrentIndex(model_.index(0, 0));
}

bool CheckPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        emit leaveWanted();
        // The event is consumed, so the view never acts on this Escape.
        return true;
    }
    return QDockWidget::eventFilter(watched, event);
}

QString CheckPanel::summary() const {
    return summary_->text();
}

} // namespace webtrel
