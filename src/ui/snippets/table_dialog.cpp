#include "ui/snippets/table_dialog.h"

#include "ui/document/document.h"
#include "ui/document/workspace.h"
#include "ui/snippets/tool_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <optional>

namespace webtrel {
namespace {

// What a count box's text stands for: the number held to 0..max (`moved` when that
// changed it), or none for a text that is no whole number. Any number of digits is read,
// so "150" and "99999999999" both stand for the upper bound.
struct Count {
    int value = 0;
    bool moved = false;
};

std::optional<Count> readCountText(QStringView text) {
    text = text.trimmed();
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        text = text.mid(1);
    if (text.isEmpty() ||
        !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    while (text.size() > 1 && text.front() == u'0')
        text = text.mid(1);
    if (negative && text != u"0")
        return Count{0, true};
    if (text.size() > 3 || text.toInt() > snippets::kMaxTableCount)
        return Count{snippets::kMaxTableCount, true};
    return Count{text.toInt(), false};
}

// A plain spin box refuses the keystroke that would leave its range, so "150" could only
// become 15. This one takes any number as typed and sets it to the nearest bound when the
// typing ends (focus leaves, Enter); a text that is no number then becomes "0".
class CountBox : public QSpinBox {
public:
    explicit CountBox(QWidget* parent) : QSpinBox(parent) {
        setLocale(QLocale::c()); // digits as typed, whatever the user's locale writes
        setRange(0, snippets::kMaxTableCount);
    }

protected:
    QValidator::State validate(QString& input, int&) const override {
        const QStringView typed = QStringView(input).trimmed();
        if (typed.isEmpty() || typed == u"-" || typed == u"+")
            return QValidator::Intermediate;
        const std::optional<Count> count = readCountText(typed);
        if (!count)
            return QValidator::Invalid;
        return count->moved ? QValidator::Intermediate : QValidator::Acceptable;
    }
    void fixup(QString& input) const override {
        const std::optional<Count> count = readCountText(input);
        input = QString::number(count ? count->value : 0);
    }
    int valueFromText(const QString& text) const override {
        const std::optional<Count> count = readCountText(text);
        return count ? count->value : 0;
    }
};

QSpinBox* countBox(QWidget* parent, const char* name) {
    auto* box = new CountBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setValue(1);
    return box;
}

// A count still being typed counts as it stands, held to the range; one that is no number
// (an emptied box) reads as 0, and the box shows what was read.
int readCount(QSpinBox* box) {
    box->interpretText();
    return box->value();
}

QLabel* label(QWidget* parent, const char* name, const QString& caption) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    l->setTextFormat(Qt::PlainText);
    return l;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption, bool checked) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(checked);
    return box;
}

} // namespace

TTabela::TTabela(Workspace& workspace) : QDialog(workspace.window()), workspace_(workspace) {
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
    workspace_.replaceSelection(QString::fromStdString(snippets::tableText(values())));
    accept();
}

void TTabela::Button2Click() {
    reject();
}

} // namespace webtrel
