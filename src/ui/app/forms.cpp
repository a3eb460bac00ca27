#include "ui/app/forms.h"

#include "ui/app/about_box.h"
#include "ui/app/main_window.h"
#include "ui/inspector/inspector_window.h"
#include "ui/snippets/hyperlink_dialog.h"
#include "ui/snippets/table_dialog.h"
#include "ui/snippets/template_dialog.h"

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
    f.Inspektor = new TInspektor(f.FormEdytor);
    f.Form2 = new TForm2(f.FormEdytor);
    f.Szablon = new TSzablon(f.FormEdytor);
    f.Tabela = new TTabela(f.FormEdytor);
    f.HiperLink = new THiperLink(f.FormEdytor);
}

void DestroyForms() {
    Forms& f = forms();
    delete f.FormEdytor; // owns the others
    f = Forms{};
}

} // namespace webtrel
