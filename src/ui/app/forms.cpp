#include "ui/app/forms.h"

#include "ui/app/about_box.h"
#include "ui/app/main_window.h"
#include "ui/app/options_dialog.h"
#include "ui/app/pane_keys.h"
#include "ui/colour/colour_preview.h"
#include "ui/document/document.h"
#include "ui/editor/document_editor.h"
#include "ui/inspector/inspector_window.h"
#include "ui/preview/browser_host.h"
#include "ui/recovery/recovery.h"
#include "ui/search/find_dialog.h"
#include "ui/search/go_to_dialog.h"
#include "ui/search/replace_dialog.h"
#include "ui/snippets/hyperlink_dialog.h"
#include "ui/snippets/table_dialog.h"
#include "ui/snippets/template_dialog.h"
#include "ui/widgets/first_paint.h"

#include <QAction>
#include <QComboBox>
#include <QDir>

namespace webtrel {
namespace {

Forms all;
// Set while windows are being made: a window asking for the set then gets it as it is.
bool making = false;

// The windows the first picture does not show, in their order.
void makeTheRest() {
    Forms& f = all;
    making = true;
    Workspace& workspace = f.FormEdytor->workspace();
    f.Form2 = new TForm2(f.FormEdytor);
    f.FormGo = new TFormGo(workspace);
    f.FormFind = new TFormFind(workspace);
    f.FormReplace = new TFormReplace(workspace);
    f.Opcje = new TOpcje(workspace); // reads the settings file
    f.Szablon = new TSzablon(workspace);
    f.Tabela = new TTabela(workspace);
    f.HiperLink = new THiperLink(workspace);
    f.Inspektor->setHyperlinkDialog(f.HiperLink);
    f.Form3 = new TForm3(f.FormEdytor);
    making = false;
}

} // namespace

Forms& forms() {
    if (all.FormEdytor && !all.Form3 && !making)
        makeTheRest();
    return all;
}

TFormEdytor* CreateForms() {
    Forms& f = all;
    making = true;
    f.FormEdytor = new TFormEdytor;
    f.FormEdytor->setStartupFolder(QDir::currentPath());
    // Ends with the window, after its documents: a clean exit leaves no copies.
    auto* recovery = new RecoverySession(DefaultRecoveryFolder(), f.FormEdytor);
    DocumentTable& documents = f.FormEdytor->documents();
    QObject::connect(&documents, &DocumentTable::documentAdded, recovery, &RecoverySession::watch);
    QObject::connect(&documents, &DocumentTable::documentAdded, &documents, &AttachPreviewBrowser);
    Workspace& workspace = f.FormEdytor->workspace();
    f.Inspektor = new TInspektor(workspace, f.FormEdytor->Panel1);
    QObject::connect(f.FormEdytor, &TFormEdytor::showInspectorRequested, f.Inspektor,
                     &TInspektor::DockIntoMainWindow);
    QObject::connect(f.FormEdytor, &TFormEdytor::editTagRequested, f.Inspektor,
                     &TInspektor::EditTag);
    // Asked for by the user (not by the start-up), the inspector also takes the keyboard,
    // its only way in from the text, where Tab is a character.
    QObject::connect(
        f.FormEdytor->action(QStringLiteral("ToolButton73")), &QAction::triggered, f.Inspektor,
        [inspector = f.Inspektor] { inspector->ComboBox1->setFocus(Qt::ShortcutFocusReason); });
    TFormEdytor* window = f.FormEdytor;
    new PaneKeys(
        window, {window->ToolBar1, window->ToolBar2, window->ToolBar2Row2},
        [window]() -> QWidget* {
            Document* doc = window->documents().activeDocument();
            return doc ? doc->editor() : nullptr;
        },
        [inspector = f.Inspektor]() -> QWidget* {
            return inspector->isVisible() ? inspector->ComboBox1 : nullptr;
        });
    making = false;
    // Made right after the window's first picture, or as soon as anything asks for them.
    AfterFirstPaint(f.FormEdytor, [] { forms(); });
    return f.FormEdytor;
}

void DestroyForms() {
    // Closed before its first picture: the windows still end as they always do (the
    // options write the settings file).
    forms();
    delete all.FormEdytor; // owns the others
    all = Forms{};
}

} // namespace webtrel
