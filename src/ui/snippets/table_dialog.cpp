#include "ui/snippets/table_dialog.h"

#include "ui/app/main_window.h"
#include "ui/snippets/tool_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

namespace webtrel {
namespace {

QSpinBox* countBox(QWidget* parent, const char* name) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(0, snippets::kMaxTableCount);
    box->setValue(1);
    return box;
}

// A count still being typed counts as it stands, held to the box's range; a box left
// empty reads as 0 and shows it.
int readCount(QSpinBox* box) {
    if (box->cleanText().trimmed().isEmpty())
        box->setValue(0);
    box->interpretText();
    return box->value();
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption, bool checked) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(checked);
    return box;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

TTabela::TTabela(TFormEdytor* owner) : QDialog(owner), owner_(owner) {
    SetUpToolDialog(this, QStringLiteral("Tabela"), QStringLiteral("Nowa tabela"), QSize(291, 144));
    const snippets::TableValues defaults;

    Label3 = label(this, "Label3", QStringLiteral("Nazwa tabeli:"));
    Place(Label3, 16, 0);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Place(Edit1, 16, 16, 121, 21);
    Label1 = label(this, "Label1", QStringLiteral("Kolumny"));
    Place(Label1, 16, 40);
    CSpinEdit2 = countBox(this, "CSpinEdit2");
    Place(CSpinEdit2, 16, 56, 65, 22);
    Label2 = label(this, "Label2", QStringLiteral("Wiersze"));
    Place(Label2, 16, 80);
    CSpinEdit1 = countBox(this, "CSpinEdit1");
    Place(CSpinEdit1, 16, 96, 65, 22);
    Label3->setBuddy(Edit1);
    Label1->setBuddy(CSpinEdit2);
    Label2->setBuddy(CSpinEdit1);

    CheckBox1 = checkBox(this, "CheckBox1", QStringLiteral("Nagłówek "), defaults.header);
    Place(CheckBox1, 160, 16, 97, 17);
    CheckBox3 = checkBox(this, "CheckBox3", QStringLiteral("Stopka "), defaults.footer);
    Place(CheckBox3, 160, 32, 97, 17);
    CheckBox4 = checkBox(this, "CheckBox4", QStringLiteral("Krawędź"), defaults.border);
    Place(CheckBox4, 160, 48, 97, 17);
    CheckBox2 = checkBox(this, "CheckBox2", QStringLiteral("Podpis"), defaults.caption);
    Place(CheckBox2, 160, 64, 97, 17);
    CheckBox5 =
        checkBox(this, "CheckBox5", QStringLiteral("wstaw wart. domyślne"), defaults.numberedCells);
    // When the check box's text needs more room than its place, the buttons beside it
    // and the window's right edge move over by the difference.
    const int numberedWidth = std::max(129, CheckBox5->sizeHint().width());
    const int shift = std::max(0, 16 + numberedWidth + 6 - 152);
    Place(CheckBox5, 16, 120, numberedWidth, 17);
    if (shift > 0)
        setFixedSize(291 + shift, 144);

    Button2 = new QPushButton(QStringLiteral("anuluj"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Place(Button2, 152 + shift, 110, 59, 25);
    Button1 = new QPushButton(QStringLiteral("ok"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Place(Button1, 224 + shift, 110, 59, 25);

    QWidget* order[] = {CSpinEdit1, CSpinEdit2, CheckBox1, CheckBox3, CheckBox2,
                        CheckBox4,  Edit1,      Button1,   Button2,   CheckBox5};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(Button1, &QPushButton::clicked, this, &TTabela::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TTabela::Button2Click);
}

snippets::TableValues TTabela::values() const {
    snippets::TableValues v;
    v.name = Edit1->text().toStdString();
    v.columns = readCount(CSpinEdit2);
    v.rows = readCount(CSpinEdit1);
    v.header = CheckBox1->isChecked();
    v.footer = CheckBox3->isChecked();
    v.border = CheckBox4->isChecked();
    v.caption = CheckBox2->isChecked();
    v.numberedCells = CheckBox5->isChecked();
    return v;
}

void TTabela::Button1Click() {
    owner_->ReplaceSelection(QString::fromStdString(snippets::tableText(values())));
    accept();
}

void TTabela::Button2Click() {
    reject();
}

} // namespace webtrel
