/*
 * Builds the common frame of the find, replace and go-to windows. The layout installs itself on
 * the dialog and fixes the dialog's size and position. Its add methods put a caption and a field
 * in the next grid row, or a button in one right-aligned row below all the fields. Each label is
 * its field's buddy, and accessible names are the captions without their colon, so "Find text:"
 * becomes "Find text".
 */
#include "ui/search/search_dialog_parts.h"

#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace webtrel {
namespace {

QLabel* label(QDialog* dialog, const QString& text, QWidget* buddy) {
    auto* l = new QLabel(text, dialog);
    l->setBuddy(buddy);
    return l;
}

} // namespace

SearchDialogLayout::SearchDialogLayout(QDialog* dialog, QSize size) : QGridLayout(dialog) {
    dialog->setModal(false);
    dialog->setFixedSize(size);
    // Centres the dialog on the primary screen's free area. move sets the top-left corner, so half
    // the size is subtracted: a 96-pixel-high dialog starts 48 pixels above the centre.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        dialog->move(screen->availableGeometry().center() -
                     QPoint(size.width(), size.height()) / 2);
    // Column 1, which holds the fields, takes all spare width; the labels keep only their own.
    setColumnStretch(1, 1);
}

QComboBox* SearchDialogLayout::addList(const QString& caption, const QString& name) {
    auto* dialog = static_cast<QDialog*>(parentWidget());
    auto* box = new QComboBox(dialog);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert); // the dialog decides what the list keeps
    box->setAccessibleName(QString(caption).remove(QLatin1Char(':')));
    addWidget(label(dialog, caption, box), rows_, 0);
    addWidget(box, rows_++, 1);
    return box;
}

QLineEdit* SearchDialogLayout::addField(const QString& caption, const QString& name) {
    auto* dialog = static_cast<QDialog*>(parentWidget());
    auto* field = new QLineEdit(dialog);
    field->setObjectName(name);
    field->setAccessibleName(QString(caption).remove(QLatin1Char(':')));
    addWidget(label(dialog, caption, field), rows_, 0);
    addWidget(field, rows_++, 1);
    return field;
}

QPushButton* SearchDialogLayout::addButton(const QString& caption, const QString& name) {
    auto* dialog = static_cast<QDialog*>(parentWidget());
    auto* button = new QPushButton(caption, dialog);
    button->setObjectName(name);
    button->setAutoDefault(false); // Enter belongs to the fields
    // The first button creates the row at grid row 99, spanning both columns, so it sits under the
    // field rows. Its leading stretch pushes the buttons to the right.
    if (buttons_++ == 0) {
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        row->setObjectName(QStringLiteral("buttons"));
        addLayout(row, 99, 0, 1, 2);
    }
    // The row is found again by its object name for each new button, so buttons appear in the
    // order they are added.
    for (int i = 0; i < count(); ++i)
        if (QLayout* row = itemAt(i)->layout();
            row && row->objectName() == QLatin1String("buttons"))
            row->addWidget(button);
    return button;
}

} // namespace webtrel
