/*
 * Runs the small Go to window. The typed line number is parsed by ParseLineNumber, and the active
 * document's caret is moved through editor_search. The button goes to the start of the line and
 * centres it; Enter, taken from the field by the event filter, goes to the line's end. The window
 * hides after a move, and text that cannot be parsed is refused while it is typed.
 */
#include "ui/search/go_to_dialog.h"

#include "core/search/go_to_line.h"
#include "ui/document/document.h"
#include "ui/document/workspace.h"
#include "ui/editor/editor_search.h"
#include "ui/search/search_dialog_parts.h"
#include "ui/widgets/prompts.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace webtrel {

TFormGo::TFormGo(Workspace& workspace) : QDialog(workspace.window()), workspace_(workspace) {
    setObjectName(QStringLiteral("FormGo"));
    setWindowTitle(QStringLiteral("Go to:"));
    auto* layout = new SearchDialogLayout(this, QSize(235, 56));
    Edit1 = layout->addField(QStringLiteral("Line number:"), QStringLiteral("Edit1"));
    Button1 = layout->addButton(QStringLiteral("ok"), QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, &TFormGo::Button1Click);
    connect(Edit1, &QLineEdit::textChanged, this, &TFormGo::Edit1Change);
    // Enter in the field is caught by eventFilter and sent to Edit1Enter instead of reaching the
    // dialog's default handling.
    Edit1->installEventFilter(this);
}

void TFormGo::Button1Click() {
    const std::optional<long long> line = ParseLineNumber(Edit1->text().toStdString());
    // A number that cannot be parsed keeps the window open with an error. With no active document
    // the window just hides.
    if (!line) {
        Prompts::current().error(
            this, QStringLiteral("'%1' is not a valid integer value").arg(Edit1->text()));
        return;
    }
    if (Document* doc = workspace_.activeDocument())
        GoToLineAndCenter(*doc->editor(), *line);
    hide();
}

void TFormGo::Edit1Change() {
    if (ParseLineNumber(Edit1->text().toStdString()))
        return;
    // Resets the field to 1. setText fires textChanged again, so this method runs once more on the
    // new text.
    Edit1->setText(QStringLiteral("1"));
    Prompts::current().message(this, QStringLiteral("uwaga !"),
                               QStringLiteral("Nieprawidłowy format numeru"),
                               QMessageBox::Information);
}

void TFormGo::Edit1Enter() {
    // Empty text is ignored and the window stays open. Text that cannot be parsed only hides the
    // window, without moving the caret.
    if (Edit1->text().isEmpty())
        return;
    const std::optional<long long> line = ParseLineNumber(Edit1->text().toStdString());
    if (Document* doc = workspace_.activeDocument(); doc && line)
        GoToLineEnd(*doc->editor(), *line);
    hide();
}

bool TFormGo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Edit1Enter();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace webtrel
