#include "ui/search/replace_dialog.h"

#include "ui/document/document.h"
#include "ui/document/workspace.h"
#include "ui/editor/editor_search.h"
#include "ui/search/search_dialog_parts.h"
#include "ui/widgets/prompts.h"

#include <QComboBox>
#include <QPushButton>

namespace webtrel {

TFormReplace::TFormReplace(Workspace& workspace)
    : QDialog(workspace.window()), workspace_(workspace) {
    setObjectName(QStringLiteral("FormReplace"));
    setWindowTitle(QStringLiteral("Find and Replace"));
    auto* layout = new SearchDialogLayout(this, QSize(313, 120));
    ComboBox1 = layout->addList(QStringLiteral("Text to Find:"), QStringLiteral("ComboBox1"));
    ComboBox2 = layout->addList(QStringLiteral("Replace with:"), QStringLiteral("ComboBox2"));
    Button1 = layout->addButton(QStringLiteral("replace"), QStringLiteral("Button1"));
    Button2 = layout->addButton(QStringLiteral("replace all"), QStringLiteral("Button2"));
    connect(Button1, &QPushButton::clicked, this, &TFormReplace::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFormReplace::Button2Click);
}

void TFormReplace::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ComboBox1->setFocus();
}

void TFormReplace::Button1Click() {
    Document* doc = workspace_.activeDocument();
    if (!doc)
        return;
    if (FindNext(*doc->editor(), ComboBox1->currentText().toStdString(), true)) {
        // The one way text is written into a document: one undo step, caret after it.
        workspace_.replaceSelection(ComboBox2->currentText());
        return;
    }
    Prompts::current().message(this, QStringLiteral("Webtrel"),
                               QStringLiteral("Nie znalazłem szukanego tekstu"),
                               QMessageBox::NoIcon);
}

void TFormReplace::Button2Click() {
    Document* doc = workspace_.activeDocument();
    if (!doc)
        return;
    // Forward from the caret only, never round the end; each replacement is its own undo
    // step, and the status bar is refreshed once at the end.
    ReplaceAllForward(*doc->editor(), ComboBox1->currentText().toStdString(),
                      ComboBox2->currentText().toStdString());
}

} // namespace webtrel
