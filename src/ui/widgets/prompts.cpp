#include "ui/widgets/prompts.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QPushButton>

namespace webtrel {
namespace {

Prompts* installed = nullptr;

QFileDialog* makeDialog(QWidget* parent, const FileDialogRequest& r, QFileDialog::AcceptMode mode) {
    auto* dialog = new QFileDialog(parent, r.caption, r.directory, QtFilterFromPipes(r.filter));
    dialog->setAcceptMode(mode);
    if (!r.defaultSuffix.isEmpty())
        dialog->setDefaultSuffix(r.defaultSuffix);
    if (!r.fileName.isEmpty())
        dialog->selectFile(r.fileName);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    return dialog;
}

} // namespace

QString QtFilterFromPipes(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // A name that already shows its patterns ("plik htm (*.html)") gets them once.
        const QString shown = QStringLiteral("(%1)").arg(patterns);
        out << (parts[i].endsWith(shown) ? parts[i] : QStringLiteral("%1 %2").arg(parts[i], shown));
    }
    return out.join(QStringLiteral(";;"));
}

QStringList Prompts::openFileNames(QWidget* parent, const FileDialogRequest& request) {
    std::unique_ptr<QFileDialog> dialog(makeDialog(parent, request, QFileDialog::AcceptOpen));
    dialog->setFileMode(QFileDialog::ExistingFiles);
    return dialog->exec() == QDialog::Accepted ? dialog->selectedFiles() : QStringList();
}

QString Prompts::openFileName(QWidget* parent, const FileDialogRequest& request) {
    std::unique_ptr<QFileDialog> dialog(makeDialog(parent, request, QFileDialog::AcceptOpen));
    dialog->setFileMode(QFileDialog::ExistingFile);
    return dialog->exec() == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
}

QString Prompts::saveFileName(QWidget* parent, const FileDialogRequest& request) {
    std::unique_ptr<QFileDialog> dialog(makeDialog(parent, request, QFileDialog::AcceptSave));
    return dialog->exec() == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
}

QMessageBox::StandardButton Prompts::question(QWidget* parent, const QString& caption,
                                              const QString& text,
                                              QMessageBox::StandardButtons buttons) {
    QMessageBox box(QMessageBox::NoIcon, caption, text, buttons, parent);
    // File names and paths inside the text are shown as they are, never read as markup.
    box.setTextFormat(Qt::PlainText);
    // Left to itself, the box takes Escape and its close button for "No", which for a
    // question about unsaved text throws the text away. Both must leave things as they
    // are: without a Cancel of the question's own, they answer an unseen one.
    if (!(buttons & QMessageBox::Cancel)) {
        QPushButton* leave = box.addButton(QMessageBox::Cancel);
        leave->hide();
        box.setEscapeButton(leave);
    }
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void Prompts::error(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Webtrel"), text, QMessageBox::Ok,
                    parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void Prompts::message(QWidget* parent, const QString& caption, const QString& text,
                      QMessageBox::Icon icon) {
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QColor Prompts::color(QWidget* parent, const QColor& initial) {
    return QColorDialog::getColor(initial, parent);
}

Prompts& Prompts::current() {
    static Prompts real;
    return installed ? *installed : real;
}

void Prompts::install(Prompts* prompts) {
    installed = prompts;
}

} // namespace webtrel
