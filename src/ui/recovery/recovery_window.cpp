/*
 * Shows the copies left by programs that are no longer running in a list and lets the user recover
 * them, discard them or keep them. OfferOrphanedCopies builds an OrphanedCopies for the session's
 * root and hands it to the window, which owns it. Each row remembers its copy's index into
 * copies(). recoverChosen and discardChosen pass those indices on and then drop the rows they
 * handled. The window deletes itself on close, taking the OrphanedCopies with it, and it closes
 * itself once no row is left.
 */
#include "ui/recovery/recovery_window.h"

#include "ui/document/document_table.h"
#include "ui/widgets/prompts.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace webtrel {
namespace {

// Each row keeps its copy's index here, in column 0. Rows are removed as copies are handled, so a
// row's position soon stops matching the index.
constexpr int kCopyRole = Qt::UserRole;

// Adds a button of the given role to the box, with an object name for lookup and an accessible
// name for screen readers.
QPushButton* button(QDialogButtonBox* box, const QString& text, const char* name,
                    const QString& accessible, QDialogButtonBox::ButtonRole role) {
    auto* b = box->addButton(text, role);
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(accessible);
    return b;
}

} // namespace

RecoveryWindow::RecoveryWindow(std::unique_ptr<OrphanedCopies> copies, DocumentTable& table,
                               QWidget* parent)
    : QDialog(parent), copies_(std::move(copies)), table_(table) {
    setObjectName(QStringLiteral("RecoveryWindow"));
    setWindowTitle(QStringLiteral("Recover unsaved documents"));
    // Closing deletes the window and with it copies_, so whatever was not recovered or discarded
    // is unlocked and offered again at the next start, as "Later" promises.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        QStringLiteral("Webtrel ended without closing these documents. Their changes were "
                       "kept; choose the ones to open again:"),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("RecoveryList"));
    list_->setAccessibleName(QStringLiteral("Recovered documents"));
    list_->setHeaderLabels(
        {QStringLiteral("Document"), QStringLiteral("Copy taken"), QStringLiteral("Size")});
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setAllColumnsShowFocus(true);
    const QLocale locale;
    const auto& all = copies_->copies();
    for (size_t i = 0; i < all.size(); ++i) {
        // A fault wins over a path: a copy with a fault is listed as untitled even when its header
        // has a path. A sound copy without a path is listed by its caption.
        const OrphanedCopy& copy = all[i];
        // File names are shown as text, never as markup (a tree item never guesses).
        const QString name =
            !copy.fault.isEmpty() ? QStringLiteral("untitled (a copy with %1)").arg(copy.fault)
            : copy.header.path.empty()
                ? QStringLiteral("untitled (%1)").arg(QString::fromStdString(copy.header.caption))
                : QDir::toNativeSeparators(QString::fromStdString(copy.header.path));
        auto* item =
            new QTreeWidgetItem(list_, {name, locale.toString(copy.time, QLocale::ShortFormat),
                                        locale.formattedDataSize(qint64(copy.textBytes))});
        item->setData(0, kCopyRole, qulonglong(i));
        // Every row starts selected, so pressing Recover straight away recovers all copies.
        item->setSelected(true);
    }
    list_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    list_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    list_->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    list_->header()->setStretchLastSection(false);
    // Gives the first row the focus, and NoUpdate keeps every row selected. topLevelItem(0) would
    // be null for an empty list, but OfferOrphanedCopies makes no window when there are no copies.
    list_->setCurrentItem(list_->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
    layout->addWidget(list_);
    intro->setBuddy(list_);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* recover =
        button(buttons, QStringLiteral("&Recover"), "RecoverButton",
               QStringLiteral("Recover the chosen documents"), QDialogButtonBox::AcceptRole);
    button(buttons, QStringLiteral("&Discard"), "DiscardButton",
           QStringLiteral("Discard the chosen copies"), QDialogButtonBox::DestructiveRole);
    button(buttons, QStringLiteral("&Later"), "LaterButton",
           QStringLiteral("Keep the copies for the next start"), QDialogButtonBox::RejectRole);
    recover->setDefault(true);
    // Dispatches on the button's role. Accept recovers and Destructive discards; any other role,
    // Later included, only closes and leaves the copies on disk.
    connect(buttons, &QDialogButtonBox::clicked, this, [this, buttons](QAbstractButton* b) {
        switch (buttons->buttonRole(b)) {
        case QDialogButtonBox::AcceptRole:
            recoverChosen();
            break;
        case QDialogButtonBox::DestructiveRole:
            discardChosen();
            break;
        default:
            close();
        }
    });
    // Recover is enabled only while some row is selected. Discard stays enabled, and its slot
    // ignores an empty choice.
    connect(list_, &QTreeWidget::itemSelectionChanged, this,
            [this, recover] { recover->setEnabled(!list_->selectedItems().isEmpty()); });
    layout->addWidget(buttons);
    resize(640, 320);
}

RecoveryWindow::~RecoveryWindow() = default;

// Returns the copy indices of the selected rows, from top to bottom.
std::vector<size_t> RecoveryWindow::chosen() const {
    std::vector<size_t> out;
    for (int row = 0; row < list_->topLevelItemCount(); ++row)
        if (QTreeWidgetItem* item = list_->topLevelItem(row); item->isSelected())
            out.push_back(size_t(item->data(0, kCopyRole).toULongLong()));
    return out;
}

// Walks the rows from the bottom, so taking one out does not shift rows still to be checked. For
// example, with rows for copies 0, 1 and 2 and done = {0, 2}, row 2 goes, then row 0, and copy 1's
// row stays. Emptying the list closes the window, which deletes it.
void RecoveryWindow::removeRows(const std::vector<size_t>& done) {
    for (int row = list_->topLevelItemCount() - 1; row >= 0; --row)
        if (std::find(done.begin(), done.end(),
                      size_t(list_->topLevelItem(row)->data(0, kCopyRole).toULongLong())) !=
            done.end())
            delete list_->takeTopLevelItem(row);
    if (list_->topLevelItemCount() == 0)
        close();
}

// A copy that fails stays in the list, to be tried again or discarded. An empty error means the
// user declined or stopped, so no message is shown.
void RecoveryWindow::recoverChosen() {
    std::vector<size_t> done;
    for (const size_t i : chosen()) {
        QString error;
        if (!copies_->recover(i, table_, this, error)) {
            if (!error.isEmpty())
                Prompts::current().error(this, error);
            continue; // kept, and still offered
        }
        done.push_back(i); // its document deletes the copy once it has one of its own
    }
    removeRows(done);
}

void RecoveryWindow::discardChosen() {
    const std::vector<size_t> picked = chosen();
    if (picked.empty())
        return;
    // Asks once for all chosen copies; any answer but Yes leaves them as they are.
    if (Prompts::current().question(
            this, QStringLiteral("Webtrel"),
            QStringLiteral("Discard the chosen copies? Their unsaved changes will be lost."),
            QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // Each deletion goes through the current session, so it waits behind the writes the session
    // has already queued.
    for (const size_t i : picked)
        copies_->discard(i, RecoverySession::current());
    removeRows(picked);
}

RecoveryWindow* OfferOrphanedCopies(DocumentTable& table, QWidget* parent) {
    RecoverySession* session = RecoverySession::current();
    // Without a session nothing is being kept, so the reason is shown here. It is shown only once,
    // because takeUnavailableReason empties it.
    if (!session) {
        if (const QString reason = RecoverySession::takeUnavailableReason(); !reason.isEmpty())
            Prompts::current().message(
                parent, QStringLiteral("Webtrel"),
                QStringLiteral("Unsaved changes are not being kept for recovery: %1.").arg(reason),
                QMessageBox::Warning);
        return nullptr;
    }
    // Scans the session's root, passing this program's own folder too. When nothing is found, the
    // OrphanedCopies is destroyed on return, before any window exists.
    auto copies = std::make_unique<OrphanedCopies>(session->root(), session->folder());
    if (copies->copies().empty())
        return nullptr;
    // The window is shown without blocking and deletes itself on close, so the returned pointer is
    // valid only until then.
    auto* window = new RecoveryWindow(std::move(copies), table, parent);
    window->show();
    return window;
}

} // namespace webtrel
