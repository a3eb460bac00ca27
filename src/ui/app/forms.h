#pragma once
class QWidget;

namespace webtrel {

class TFormEdytor;
class TInspektor;
class TForm2;
class TTabela;
class THiperLink;

// The program's windows: each made once at start, in this order, and kept to the end. The
// main window and the tag inspector come first; the others right after the first picture
// of the main window, or when forms() is first asked after CreateForms().
struct Forms {
    TFormEdytor* FormEdytor = nullptr;
    TInspektor* Inspektor = nullptr;
    TForm2* Form2 = nullptr;
    QWidget* FormGo = nullptr;
    QWidget* FormFind = nullptr;
    QWidget* FormReplace = nullptr;
    QWidget* Opcje = nullptr;
    QWidget* Szablon = nullptr;
    TTabela* Tabela = nullptr;
    THiperLink* HiperLink = nullptr;
    QWidget* Form3 = nullptr;
};

Forms& forms();

// Creates the windows in order and captures the start-up folder right after the main
// window exists.
TFormEdytor* CreateForms();
void DestroyForms();

} // namespace webtrel
