#pragma once
#include "core/check/page_check.h"

#include <QAbstractTableModel>
#include <QDockWidget>

#include <memory>

class QLabel;
class QTableView;

namespace webtrel {

// The rows of a check: kind, line, column, message.
class CheckRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setResult(std::shared_ptr<const check::Result> result);
    const check::Row* row(int index) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::shared_ptr<const check::Result> result_;
};

// The dockable panel at the foot of the window listing what a page check found.
class CheckPanel : public QDockWidget {
    Q_OBJECT
public:
    explicit CheckPanel(QWidget* parent = nullptr);

    // A check of `caption` has begun.
    void showBusy(const QString& caption);
    void showResult(const QString& caption, std::shared_ptr<const check::Result> result);
    QString summary() const;
    QTableView* list() const { return list_; }
    const CheckRowsModel& rows() const { return model_; }

signals:
    // A row was chosen (double click or Enter): line and column as the check gave them.
    void rowChosen(int line, int column);
    // Escape in the list: the keyboard should go back to the text.
    void leaveWanted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* summary_;
    QTableView* list_;
    CheckRowsModel model_;
};

} // namespace webtrel
