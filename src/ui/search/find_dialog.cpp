#include "ui/search/find_dialog.h"

#include "ui/document/document.h"
#include "ui/document/workspace.h"
#include "ui/editor/editor_search.h"
#include "ui/search/search_dialog_parts.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace webtrel {

TFormFind::TFormFind(Workspace& workspace) : QDialog(workspace.window()), workspace_(workspace) {
    setObjectName(QStringLiteral("FormFind"));
    setWindowTitle(QStringLiteral("Find"));
    auto* layout = new SearchDialogLayout(this, QSize(315, 96));
    ComboBox1 = layout->addList(QStringLiteral("Find text:"), QStringLiteral("ComboBox1"));
    Button1 = layout->addButton(QStringLiteral("find"), QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, &TFormFind::Button1Click);
    // Enter in the list searches (and keeps the text in the history). The list has the
    // focus and hands keys to its line on its own, so the key is taken at the list.
    ComboBox1->installEventFilter(this);
}

bool TFormFind::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ComboBox1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Button1Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormFind::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ComboBox1->setFocus();
}

void TFormFind::Button1Click() {
    const QString text = ComboBox1->currentText();
    // The list's own comparison ignores letter case.
    if (ComboBox1->findText(text, Qt::MatchFixedString) < 0) {
        ComboBox1->addItem(text);
        ComboBox1->setCurrentIndex(ComboBox1->count() - 1);
    }
    if (Document* doc = workspace_.activeDocument())
        FindNext(*doc->editor(), text.toStdString(), false);
}

} // namespace webtrel
