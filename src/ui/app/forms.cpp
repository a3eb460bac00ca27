#include "ui/app/forms.h"

#include "ui/app/about_box.h"
#include "ui/app/main_window.h"
#include "ui/colour/colour_preview.h"
#include "ui/inspector/inspector_window.h"
#include "ui/snippets/hyperlink_dialog.h"
#include "ui/snippets/table_dialog.h"
#include "ui/snippets/template_dialog.h"
#include "ui/workspace/find_dialog.h"
#include "ui/workspace/go_to_dialog.h"
#include "ui/workspace/options_dialog.h"
#include "ui/workspace/recovery.h"
#include "ui/workspace/replace_dialog.h"

#include <QDir>

namespace webtrel {

Forms& forms() {
    static Forms all;
    return all;
}

void CreateForms() {
    Forms& f = forms();
    f.FormEdytor = new TFormEdytor;
    f.FormEdytor->setStartupFolder(QDir::currentPath());
    // Ends with the window, after its documents: a clean exit leaves no copies.
    new RecoverySession(DefaultRecoveryFolder(), f.FormEdytor);
    Workspace& workspace = f.FormEdytor->workspace();
    f.Inspektor = new TInspektor(workspace, f.FormEdytor->Panel1);
    QObject::connect(f.FormEdytor, &TFormEdytor::showInspectorRequested, f.Inspektor,
                     &TInspektor::DockIntoMainWindow);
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
}

void DestroyForms() {
    Forms& f = forms();
    delete f.FormEdytor; // owns the others
    f = Forms{};
}

} // namespace webtrel
