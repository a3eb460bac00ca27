#pragma once
#include "ui/recovery/recovery.h"

#include <QDialog>

#include <memory>

class QPushButton;
class QTreeWidget;

namespace webtrel {

class DocumentTable;

// Offers the copies left by programs that ended without closing their documents:
// "Recover" opens the chosen ones as modified documents, "Discard" deletes them, "Later"
// keeps them for the next start.
class RecoveryWindow : public QDialog {
    Q_OBJECT
public:
    RecoveryWindow(std::unique_ptr<OrphanedCopies> copies, DocumentTable& table, QWidget* parent);
    ~RecoveryWindow() override;

    QTreeWidget* list() const { return list_; }

public slots:
    void recoverChosen();
    void discardChosen();

private:
    std::vector<size_t> chosen() const;
    void removeRows(const std::vector<size_t>& done);

    std::unique_ptr<OrphanedCopies> copies_;
    DocumentTable& table_;
    QTreeWidget* list_;
};

// Shows the recovery window when copies were left by programs no longer running; null
// when there are none.
RecoveryWindow* OfferOrphanedCopies(DocumentTable& table, QWidget* parent);

} // namespace webtrel
