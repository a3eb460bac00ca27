/*
 * A frameless, always-on-top tool window for writing HTML start tags: the user picks an element,
 * fills attribute and event values in two grids, and inserts the built tag into the active
 * document. Core's element operations read and write the grids through the Grids adapter. Values
 * typed are also stored per element, in the TD catalogue for HTML 4 and in html5Values_ for HTML5,
 * so they survive switching elements. The writing_ flag, raised by a Writing guard around every
 * change the window makes itself, keeps the controls' change signals from running the user-edit
 * handlers. HeightKeeper sizes the window and lays it out while it is docked.
 */
#include "ui/inspector/inspector_window.h"

#include "core/colour/colour_text.h"
#include "core/inspector/attribute_descriptor.h"
#include "ui/document/document.h"
#include "ui/document/workspace.h"
#include "ui/editor/document_editor.h"
#include "ui/inspector/string_grid.h"
#include "ui/snippets/hyperlink_dialog.h"
#include "ui/widgets/picture_cache.h"
#include "ui/widgets/program_settings.h"
#include "ui/widgets/prompts.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>

#include <algorithm>
#include <functional>
#include <utility>

namespace webtrel {

using inspector::Grid;
using inspector::Profile;
using inspector::TD;

namespace {

// Rows core fills for an HTML 4 element; the grids are built with kGridRows rows, so any rows past
// these stay as the grid leaves them.
constexpr int kAttributeRows = static_cast<int>(inspector::kAttributeRows);
constexpr int kEventRows = static_cast<int>(inspector::kEventRows);
// The row count each grid is built with, and restored to whenever HTML 4 is shown again.
constexpr int kGridRows = 23;

QString qtText(const std::string& text) {
    return QString::fromStdString(text);
}

// The view's length is passed explicitly, so the bytes need no terminating zero.
QString qtText(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The settings key under which the chosen profile is kept; ChosenProfile reads it and setProfile
// writes it.
constexpr std::string_view kProfileKey = "profile";

QFont pixelFont(QFont font, int pixels) {
    font.setPixelSize(pixels);
    return font;
}

// The window's narrow sans-serif: event names such as "onmousedown" must fit the 80-pixel
// name column, which the wide default faces do not allow at this size.
QFont windowFont(const QFont& base) {
    QFont font = pixelFont(base, 11);
    // Families are tried in order, the base family last, so a system with none of the listed faces
    // still gets a usable font.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                      QStringLiteral("Helvetica"), base.family()});
    return font;
}

// Where no narrow face is installed (a plain system may have only DejaVu Sans), the names
// come out wider than their column and would be cut short: condense the font until every
// name fits the column's text room (the column less its grid line and text margins).
void fitNamesToColumn(StringGrid* grid, const QStringList& names) {
    // The text room: with a focus margin of 2, an 80-pixel column with a grid line gives 80 - 1 -
    // 2 * 3 = 73 pixels.
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    const int room = grid->columnWidth(0) - (grid->showGrid() ? 1 : 0) - 2 * margin;
    QFont font = grid->font();
    const auto fits = [&] {
        const QFontMetrics metrics(font);
        return std::all_of(names.begin(), names.end(), [&](const QString& name) {
            return metrics.horizontalAdvance(name) <= room;
        });
    };
    // Narrows in 5% steps and stops once the last stretch set fits. At worst it ends at 70,
    // whether or not that fits; the font is set on the grid in every case.
    for (int stretch = 95; stretch >= 70 && !fits(); stretch -= 5)
        font.setStretch(stretch);
    grid->setFont(font);
}

// The two strips at the foot of the window: a band in the program's blue and a row of
// tag brackets, so the window ends visibly rather than with blank space. Drawn once, then
// read back from the picture cache: the lettering alone loads a font at every start.
QPixmap decoration(bool band) {
    // Each strip is kept under its own key.
    const QString key = band ? QStringLiteral("inspector-band") : QStringLiteral("inspector-tags");
    PictureCache& cache = PictureCache::instance();
    if (const QImage kept = cache.find(key); !kept.isNull())
        return QPixmap::fromImage(kept);
    // 170 by 12 pixels, the size of the two labels laid out below.
    QPixmap picture(170, 12);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    if (band) {
        QLinearGradient gradient(0, 0, 170, 0);
        gradient.setColorAt(0, QColor(0x1F, 0x4E, 0x8C));
        gradient.setColorAt(1, QColor(0xC8, 0xD6, 0xEA));
        painter.fillRect(QRect(0, 3, 170, 6), gradient);
    } else {
        QFont font;
        font.setPixelSize(9);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(QColor(0x8A, 0x9B, 0xB8));
        painter.drawText(QRect(0, 0, 170, 12), Qt::AlignCenter,
                         QStringLiteral("<a> <b> <td> <img> <p> </>"));
    }
    painter.end();
    // Kept as an image, which the next lookup turns back into a pixmap.
    cache.insert(key, picture.toImage());
    return picture;
}

// The pickers lie over an 80-pixel cell, but their choices ("-//W3C//DTD HTML 4.0
// Transitional//EN", the event snippets) are longer: the drop-down list takes the width of
// its longest entry, so none is cut short.
class PickerBox : public QComboBox {
public:
    using QComboBox::QComboBox;

    void showPopup() override {
        QAbstractItemView* list = view();
        // The widest entry plus the frame on both sides, and a scroll bar's width when more
        // entries than fit are listed. As a minimum, this lets the popup grow past the box's own
        // width.
        int width = list->sizeHintForColumn(0) + 2 * list->frameWidth();
        if (count() > maxVisibleItems())
            width += list->verticalScrollBar()->sizeHint().width();
        list->setMinimumWidth(width);
        QComboBox::showPopup();
    }
};

QComboBox* newPicker(QWidget* parent, const char* name, int left, int width) {
    auto* picker = new PickerBox(parent);
    picker->setObjectName(QLatin1String(name));
    picker->setEditable(true);
    // No insertion into the list and no completer, so typing changes only the text that goes into
    // the cell.
    picker->setInsertPolicy(QComboBox::NoInsert);
    picker->setCompleter(nullptr);
    picker->setGeometry(left, 0, width, 21);
    // Hidden until a value cell is selected; layOverCell then moves it over that cell.
    picker->hide();
    return picker;
}

// Fixed window width, which the page control and the strips span.
constexpr int kWidth = 172;
// The height the window is drawn for; docked it takes the height of the room below its
// place, but never less than the least that shows the controls and a few grid rows.
constexpr int kDesignHeight = 580;
// Below this the controls and a few grid rows no longer fit; both setMinimumHeight and
// HeightKeeper::fit keep to it.
constexpr int kLeastHeight = 320;
// From the foot of the page control to the window's foot: check box, button, decorations.
constexpr int kFoot = kDesignHeight - 507;
// The profile box's row, between the page control and the check box.
constexpr int kProfileRow = 23;

// While the window is docked, keeps it as tall as the room below its place in the panel,
// following the panel as the main window is resized; `layOut` places the controls for the
// height the window has.
class HeightKeeper : public QObject {
public:
    HeightKeeper(QWidget* window, std::function<void()> layOut)
        : QObject(window), window_(window), layOut_(std::move(layOut)) {
        // Parented to the window, so it is deleted with it; the filter sees the window's own
        // events first.
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_) {
            switch (event->type()) {
            // Docking or undocking changes the parent: the filter moves from the old panel to the
            // new one, and a top-level window has no panel to follow.
            case QEvent::ParentChange:
                if (panel_)
                    panel_->removeEventFilter(this);
                panel_ = window_->isWindow() ? nullptr : window_->parentWidget();
                if (panel_)
                    panel_->installEventFilter(this);
                fit();
                break;
            // A move within the panel changes the room below the window.
            case QEvent::Move:
                fit();
                break;
            // Every resize, whether from fit or from elsewhere, places the controls again.
            case QEvent::Resize:
                layOut_();
                break;
            default:
                break;
            }
        } else if (watched == panel_ && event->type() == QEvent::Resize) {
            // The main window has resized the panel.
            fit();
        }
        // Events are only observed, never consumed.
        return false;
    }

private:
    void fit() {
        if (!panel_)
            return;
        const int margin = panel_->layout() ? panel_->layout()->contentsMargins().bottom() : 0;
        // The room is the panel's height less the window's top and the layout's bottom margin: a
        // 700-pixel panel, the window at y 60 and a margin of 4 give 636. A 300-pixel panel would
        // give 236, so 320 is used.
        window_->resize(window_->width(),
                        std::max(kLeastHeight, panel_->height() - window_->y() - margin));
        // A hidden window hears of its new size only when shown.
        layOut_();
    }

    QWidget* window_;
    std::function<void()> layOut_;
    // Guarded pointer: it is cleared if the panel is destroyed first, so fit stops using it.
    QPointer<QWidget> panel_;
};

// Names a control for screen readers; a combo box's edit line too, since on Linux the box's
// own accessible name is its text.
void nameControl(QWidget* control, const QString& name) {
    control->setAccessibleName(name);
    if (auto* box = qobject_cast<QComboBox*>(control); box && box->lineEdit())
        box->lineEdit()->setAccessibleName(name);
}

// Marks the window's own writes for the length of a scope.
class Writing {
public:
    // Restores the previous value rather than clearing the flag, so nested guards leave it raised
    // until the outermost one ends.
    explicit Writing(bool& flag) : flag_(flag), previous_(std::exchange(flag, true)) {}
    ~Writing() { flag_ = previous_; }
    Writing(const Writing&) = delete;
    Writing& operator=(const Writing&) = delete;

private:
    bool& flag_;
    bool previous_;
};

} // namespace

// The element operations' view of this window.
class TInspektor::Grids : public inspector::InspectorGrids {
public:
    explicit Grids(TInspektor& window) : window_(window) {}

    // The last value list offered for the current attribute row; StringGrid1SelectCell and
    // Button2Click read it to choose the picker.
    std::vector<std::string> valueList;

    std::string Cell(Grid grid, int column, int row) const override {
        return of(grid)->text(column, row).toStdString();
    }
    // Under writing_, the grid's itemChanged does not treat core's write as a user edit.
    void SetCell(Grid grid, int column, int row, const std::string& text) override {
        Writing writing(window_.writing_);
        of(grid)->setText(column, row, qtText(text));
    }
    // Kept as strings for PickerOfValueList and shown in ComboBox2. Refilling the box under
    // writing_ keeps editTextChanged from writing into the current cell.
    void SetValueList(const std::vector<std::string>& entries) override {
        valueList = entries;
        QStringList items;
        for (const std::string& entry : entries)
            items << qtText(entry);
        QComboBox* picker = window_.ComboBox2;
        Writing writing(window_.writing_);
        picker->clear();
        picker->addItems(items);
    }
    // Core asks through this whether an end tag is to be written too.
    bool CloseTag() const override { return window_.CheckBox1->isChecked(); }

private:
    StringGrid* of(Grid grid) const {
        // Attributes go to the Properties grid, anything else to the Events grid.
        return grid == Grid::Attributes ? window_.StringGrid1 : window_.StringGrid2;
    }
    TInspektor& window_;
};

// Escape, where no control of the window wants it, gives the keyboard back to the text.
void TInspektor::keyPressEvent(QKeyEvent* event) {
    // Only a bare Escape with an active document moves the focus; in every other case the key goes
    // on to QWidget.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (Document* doc = workspace_.activeDocument()) {
            doc->editor()->setFocus(Qt::ShortcutFocusReason);
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

// A top-level window owned by the main window, frameless and kept above it; DockIntoMainWindow
// reparents it into `panel`.
TInspektor::TInspektor(Workspace& workspace, QWidget* panel)
    : QWidget(workspace.window(), Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      workspace_(workspace), panel_(panel), grids_(std::make_unique<Grids>(*this)) {
    setObjectName(QStringLiteral("Inspektor"));
    setWindowTitle(QStringLiteral("Tag Inspector"));
    setFont(windowFont(font()));
    // The width is fixed; the height follows the dock through HeightKeeper.
    setFixedWidth(kWidth);
    setMinimumHeight(kLeastHeight);
    resize(kWidth, kDesignHeight);
    // Elements points into catalogue_, one entry per catalogue index.
    for (std::size_t i = 0; i < Elements.size(); ++i)
        Elements[i] = &catalogue_.At(i);
    // One set of stored values per HTML5 element, in ProfileElements order, looked up through
    // ProfileElementIndex.
    html5Values_.resize(inspector::ProfileElements(Profile::Html5).size());
    buildControls();

    {
        Writing writing(writing_);
        // Selecting the first element quietly means the grids are filled once, by the call below,
        // before the saved profile is applied. showProfile returns early when that profile is
        // already profile_.
        ComboBox1->setCurrentIndex(0);
    }
    ComboBox1Change();
    showProfile(ChosenProfile());
}

TInspektor::~TInspektor() = default;

void TInspektor::buildControls() {
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    // The typed text is the tag name as written: no completion may change its case.
    ComboBox1->setCompleter(nullptr);
    // A typed name that is no element stays out of the list.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setMaxVisibleItems(25);
    for (std::string_view name : inspector::kElementNames)
        ComboBox1->addItem(QString::fromUtf8(name.data(), qsizetype(name.size())));
    ComboBox1->setGeometry(2, 0, 159, 21);
    nameControl(ComboBox1, QStringLiteral("Element"));
    // Both picking from the list and typing a name refill the grids, unless the window set the
    // text itself.
    connect(ComboBox1, &QComboBox::editTextChanged, this, [this] {
        if (!writing_)
            ComboBox1Change();
    });

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Properties"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Events"));

    StringGrid1 = new StringGrid(kGridRows, 80, 18, TabSheet1);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    // The attribute grid gets a 9-pixel font; the event grid keeps the window's 11-pixel one.
    StringGrid1->setFont(pixelFont(font(), 9));
    StringGrid1->setFixedWidth(165);
    nameControl(StringGrid1, QStringLiteral("Properties"));
    ComboBox2 = newPicker(TabSheet1, "ComboBox2", 80, 84);
    nameControl(ComboBox2, QStringLiteral("Attribute value"));
    Button2 = new QPushButton(QStringLiteral("..."), TabSheet1);
    Button2->setObjectName(QStringLiteral("Button2"));
    QFont heavy = font();
    heavy.setFamilies({QStringLiteral("Futura XBlk BT"), heavy.family()});
    heavy.setWeight(QFont::Black);
    Button2->setFont(heavy);
    Button2->setGeometry(145, 23, 18, 18);
    // StringGrid1SelectCell moves it to the right end of the value cell; with NoFocus, a click
    // leaves the grid's current cell as it is.
    Button2->setFocusPolicy(Qt::NoFocus);
    nameControl(Button2, QStringLiteral("Choose value"));
    Button2->hide();

    StringGrid2 = new StringGrid(kGridRows, 80, 18, TabSheet2);
    StringGrid2->setObjectName(QStringLiteral("StringGrid2"));
    StringGrid2->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGrid2->setFixedWidth(165);
    nameControl(StringGrid2, QStringLiteral("Events"));
    QStringList attributeNames, eventNames;
    // Names from every catalogue element, so the fonts are fitted once for all rows any element
    // can show.
    for (const TD* element : Elements) {
        for (const std::string& descriptor : element->Attributes)
            attributeNames << qtText(inspector::DescriptorName(descriptor));
        for (const std::string& event : element->Events)
            eventNames << qtText(event);
    }
    // Each name once: most rows repeat across the elements.
    attributeNames.removeDuplicates();
    eventNames.removeDuplicates();
    fitNamesToColumn(StringGrid1, attributeNames);
    fitNamesToColumn(StringGrid2, eventNames);
    ComboBox3 = newPicker(TabSheet2, "ComboBox3", 80, 85);
    nameControl(ComboBox3, QStringLiteral("Event value"));
    // Fixed snippets offered on every event row, inserted exactly as written.
    ComboBox3->addItems({QStringLiteral("alert('komunikat ALERT');"),
                         QStringLiteral("confirm('komunikat CONFIRM');"),
                         QStringLiteral("prompt('komunikat PROMPT','domyślna wartość');")});

    ProfileBox = new QComboBox(this);
    ProfileBox->setObjectName(QStringLiteral("ProfileBox"));
    ProfileBox->addItems({QStringLiteral("HTML 4"), QStringLiteral("HTML5")});
    nameControl(ProfileBox, QStringLiteral("Element profile"));
    ProfileBox->setToolTip(QStringLiteral("Which elements the inspector lists"));
    // activated is emitted only for a user's choice, not for showProfile's setCurrentIndex, so
    // only that choice is saved.
    connect(ProfileBox, &QComboBox::activated, this,
            [this](int index) { setProfile(index == 1 ? Profile::Html5 : Profile::Html4); });

    CheckBox1 = new QCheckBox(QStringLiteral("Close Tag"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    Button1 = new QPushButton(QStringLiteral("Insert >>"), this);
    Button1->setObjectName(QStringLiteral("Button1"));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(decoration(true));
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(decoration(false));

    // The grids fill their pages; the page control takes the height the fixed rows above
    // and below it leave.
    for (auto [sheet, grid] :
         {std::pair{TabSheet1, StringGrid1}, std::pair{TabSheet2, StringGrid2}}) {
        // Each page's layout makes its grid fill the page when PageControl1 is resized.
        auto* fill = new QVBoxLayout(sheet);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(grid);
    }
    const auto layOut = [this] {
        // Places everything from the foot up. At the design height of 580, foot is 507: the page
        // control runs from 22 down to 484 (height 462), the profile box sits at 485, the check
        // box at 507, and the strips at 529 and 542.
        const int foot = height() - kFoot;
        PageControl1->setGeometry(0, 22, kWidth, foot - 22 - kProfileRow);
        ProfileBox->setGeometry(2, foot - kProfileRow + 1, 159, 21);
        CheckBox1->setGeometry(8, foot, 97, 20);
        Button1->setGeometry(104, foot + 1, 59, 20);
        Image1->setGeometry(1, foot + 22, 170, 12);
        Image2->setGeometry(1, foot + 35, 170, 12);
    };
    layOut();
    // HeightKeeper calls layOut on every later resize; the window, as its QObject parent, deletes
    // it.
    new HeightKeeper(this, layOut);

    // currentCellChanged passes the row before the column, while the handlers take the column
    // first.
    connect(StringGrid1, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { StringGrid1SelectCell(column, row); });
    connect(StringGrid2, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { StringGrid2SelectCell(column, row); });
    // User edits of a cell are stored; writes the window makes itself are skipped.
    connect(StringGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* cell) {
        if (!writing_)
            StringGrid1SetEditText(cell->column(), cell->row());
    });
    connect(StringGrid2, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* cell) {
        if (!writing_)
            StringGrid2SetEditText(cell->column(), cell->row());
    });
    connect(ComboBox2, &QComboBox::editTextChanged, this, [this] {
        if (!writing_)
            ComboBox2Change();
    });
    connect(ComboBox3, &QComboBox::editTextChanged, this, [this] {
        if (!writing_)
            ComboBox3Change();
    });
    // Enter in either grid inserts the tag, as Button1 does.
    connect(StringGrid1, &StringGrid::enterPressed, this, &TInspektor::Button1Click);
    connect(StringGrid2, &StringGrid::enterPressed, this, &TInspektor::Button1Click);
    // The pickers lie over a grid cell and stand for it, so Enter there inserts too.
    connect(ComboBox2->lineEdit(), &QLineEdit::returnPressed, this, &TInspektor::Button1Click);
    connect(ComboBox3->lineEdit(), &QLineEdit::returnPressed, this, &TInspektor::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TInspektor::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TInspektor::Button1Click);
}

TD* TInspektor::currentElement() const {
    // Only the HTML 4 profile has TD entries: HTML5 or an unknown name gives null.
    if (profile_ != Profile::Html4)
        return nullptr;
    const QByteArray name = ComboBox1->currentText().toUtf8();
    const auto index = inspector::ElementIndex(std::string_view(name.data(), name.size()));
    return index ? Elements[*index] : nullptr;
}

void TInspektor::ComboBox1Change() {
    // Every picker is hidden first, since it belonged to a row of the previous element.
    ComboBox2->hide();
    ComboBox3->hide();
    Button2->hide();
    // A change of element ends update mode, except while showingReadTag_ is set.
    if (!showingReadTag_)
        leaveUpdateMode();

    Writing writing(writing_);
    // No cell stays selected, so the next click on any cell selects it afresh and
    // brings its picker back.
    for (StringGrid* grid : {StringGrid1, StringGrid2}) {
        grid->setCurrentCell(-1, -1);
        grid->clearSelection();
    }

    if (profile_ == Profile::Html5) {
        showHtml5Element();
        return;
    }
    TD* element = currentElement();
    // An unknown name clears both columns of the attribute grid; the event grid is left as it was.
    if (!element) {
        for (int row = 0; row < kGridRows; ++row)
            for (int column = 0; column < 2; ++column)
                StringGrid1->setText(column, row, QString());
        return;
    }
    // FillNames writes through grids_. The values then come from the element's stored Values and
    // EventValues, so edits made before switching elements reappear.
    element->FillNames(*grids_);
    for (int row = 0; row < kAttributeRows; ++row)
        StringGrid1->setText(1, row, qtText(element->Values[static_cast<std::size_t>(row)]));
    for (int row = 0; row < kEventRows; ++row)
        StringGrid2->setText(1, row, qtText(element->EventValues[static_cast<std::size_t>(row)]));
}

void TInspektor::layOverCell(QWidget* picker, StringGrid* grid, int row, QWidget* sheet) {
    // The cell's rectangle in the page's coordinates, since the picker is a child of the page.
    const QRect cell = grid->cellRectIn(1, row, sheet);
    if (auto* box = qobject_cast<QComboBox*>(picker)) {
        Writing writing(writing_);
        // The box shows the cell's text before it appears; under writing_, this does not write
        // back to the cell.
        box->setEditText(grid->text(1, row));
    }
    // Qt's cell rectangle already holds the grid line, so the picker covers exactly it.
    picker->setGeometry(cell);
    picker->raise();
}

void TInspektor::StringGrid1SelectCell(int column, int row) {
    // row < 0 comes from setCurrentCell(-1, -1) in ComboBox1Change.
    if (writing_ || row < 0)
        return;
    ComboBox2->hide();
    Button2->hide();
    // SetCurrentValue writes into CurrentRow, so a dialog answering later lands in the row chosen
    // last.
    CurrentRow = row;
    if (profile_ == Profile::Html5) {
        // HTML5 value lists come from ProfileValues for the element and the attribute named in
        // column 0, and go through SetValueList as core's HTML 4 lists do.
        if (!currentHtml5())
            return;
        const QByteArray element = ComboBox1->currentText().toUtf8();
        const QByteArray attribute = StringGrid1->text(0, row).toUtf8();
        std::vector<std::string> choices;
        for (std::string_view choice : inspector::ProfileValues(
                 profile_, std::string_view(element.constData(), element.size()),
                 std::string_view(attribute.constData(), attribute.size())))
            choices.emplace_back(choice);
        grids_->SetValueList(choices);
    } else {
        TD* element = currentElement();
        if (!element)
            return;
        element->FillOptions(*grids_, row);
    }
    // A picker appears only over the value column, and only when there are values to offer.
    if (column != 1 || grids_->valueList.empty())
        return;

    layOverCell(ComboBox2, StringGrid1, row, TabSheet1);
    const QRect cell = StringGrid1->cellRectIn(1, row, TabSheet1);
    // Right-aligned inside the cell, one pixel below its top: for a cell whose right edge is 163
    // and an 18-pixel button, x is 146.
    Button2->move(cell.right() + 1 - Button2->width(), cell.top() + 1);
    // Hyperlink and colour lists are offered through Button2's dialogs; every other list shows the
    // drop-down.
    switch (inspector::PickerOfValueList(grids_->valueList)) {
    case inspector::ValuePicker::Hyperlink:
    case inspector::ValuePicker::Colour:
        Button2->show();
        Button2->raise();
        break;
    default:
        ComboBox2->show();
        break;
    }
}

void TInspektor::StringGrid2SelectCell(int column, int row) {
    if (writing_ || row < 0)
        return;
    ComboBox3->hide();
    eventRow_ = row;
    // Only rows that carry an event name, since the HTML 4 grid has blank rows past its last
    // event.
    if (column == 1 && !StringGrid2->text(0, row).isEmpty()) {
        layOverCell(ComboBox3, StringGrid2, row, TabSheet2);
        ComboBox3->show();
    }
}

void TInspektor::StringGrid1SetEditText(int column, int row) {
    // Only the value column is stored, since column 0 holds the names.
    if (column != 1 || row < 0 || row >= StringGrid1->rowCount())
        return;
    const QString text = StringGrid1->text(1, row);
    if (std::string* stored = storedValue(Grid::Attributes, row))
        *stored = text.toStdString();
    // Typing into a cell the picker covers must still show in the picker.
    if (row == CurrentRow && !ComboBox2->isHidden()) {
        Writing writing(writing_);
        ComboBox2->setEditText(text);
    }
}

void TInspektor::StringGrid2SetEditText(int column, int row) {
    if (column != 1 || row < 0 || row >= StringGrid2->rowCount())
        return;
    const QString text = StringGrid2->text(1, row);
    if (std::string* stored = storedValue(Grid::Events, row))
        *stored = text.toStdString();
    if (row == eventRow_ && !ComboBox3->isHidden()) {
        Writing writing(writing_);
        ComboBox3->setEditText(text);
    }
}

void TInspektor::ComboBox2Change() {
    SetCurrentValue(ComboBox2->currentText());
}

void TInspektor::ComboBox3Change() {
    std::string* stored = storedValue(Grid::Events, eventRow_);
    // Without a stored slot, HTML 4 still writes the grid for rows inside kEventRows (an unknown
    // element name); HTML5 and rows out of range change nothing.
    if (!stored && (profile_ == Profile::Html5 || eventRow_ < 0 || eventRow_ >= kEventRows))
        return;
    const QString text = ComboBox3->currentText();
    {
        Writing writing(writing_);
        StringGrid2->setText(1, eventRow_, text);
    }
    if (stored)
        *stored = text.toStdString();
}

void TInspektor::SetCurrentValue(const QString& text) {
    // CurrentRow is -1 until a cell has been chosen.
    if (CurrentRow < 0 || CurrentRow >= StringGrid1->rowCount())
        return;
    {
        Writing writing(writing_);
        StringGrid1->setText(1, CurrentRow, text);
    }
    if (std::string* stored = storedValue(Grid::Attributes, CurrentRow))
        *stored = text.toStdString();
}

void TInspektor::Button2Click() {
    switch (inspector::PickerOfValueList(grids_->valueList)) {
    case inspector::ValuePicker::Hyperlink:
        openHyperlinkForInspector();
        break;
    case inspector::ValuePicker::Colour: {
        // The colour dialog starts from the last colour chosen; an invalid colour leaves the cell
        // as it was.
        const QColor chosen = Prompts::current().color(this, lastColor_);
        if (!chosen.isValid())
            return;
        lastColor_ = chosen;
        // Written as hex text from the three channels, through the same path as a typed value, so
        // it is stored too.
        SetCurrentValue(qtText(colour::HexColorText(chosen.red(), chosen.green(), chosen.blue())));
        break;
    }
    default:
        break;
    }
}

void TInspektor::openHyperlinkForInspector() {
    THiperLink* dialog = hyperlinkDialog_;
    // Without a dialog, nothing opens.
    if (!dialog)
        return;
    // The dialog is not modal: its Ok lands in whatever row is current by then.
    connect(dialog, &THiperLink::addressChosen, this, &TInspektor::SetCurrentValue,
            Qt::UniqueConnection);
    dialog->ShowForInspector();
    // Shown at once, but only the confirmed address is remembered.
    if (CurrentRow >= 0 && CurrentRow < kAttributeRows) {
        // Under writing_, itemChanged does not reach StringGrid1SetEditText, which is why this
        // text is not stored.
        Writing writing(writing_);
        StringGrid1->setText(1, CurrentRow, dialog->ComboBox1->currentText());
    }
}

void TInspektor::Button1Click() {
    // With a tag read from the text, the button writes over that tag instead of inserting a new
    // one.
    if (target_) {
        updateTag();
        return;
    }
    if (profile_ == Profile::Html5) {
        if (!currentHtml5())
            return;
        const std::string name = ComboBox1->currentText().toStdString();
        // HTML5 tags are built from the grids' rows as shown, replacing the document's selection.
        workspace_.replaceSelection(qtText(inspector::WriteNewTag(
            name, gridRows(StringGrid1), gridRows(StringGrid2), CheckBox1->isChecked())));
        return;
    }
    // A name that is no element has no tag to write.
    const TD* element = currentElement();
    if (!element)
        return;
    const std::string name = ComboBox1->currentText().toStdString();
    workspace_.replaceSelection(qtText(element->BuildTag(*grids_, name)));
}

// The slot behind a grid row of the current element, or null when the row is negative, the element
// unknown or the row past its stored values.
std::string* TInspektor::storedValue(Grid grid, int row) {
    if (row < 0)
        return nullptr;
    const auto at = static_cast<std::size_t>(row);
    if (profile_ == Profile::Html5) {
        Html5Values* values = currentHtml5();
        if (!values)
            return nullptr;
        std::vector<std::string>& rows =
            grid == Grid::Attributes ? values->attributes : values->events;
        return at < rows.size() ? &rows[at] : nullptr;
    }
    TD* element = currentElement();
    if (!element)
        return nullptr;
    if (grid == Grid::Attributes)
        return at < element->Values.size() ? &element->Values[at] : nullptr;
    return at < element->EventValues.size() ? &element->EventValues[at] : nullptr;
}

TInspektor::Html5Values* TInspektor::currentHtml5() {
    if (profile_ != Profile::Html5)
        return nullptr;
    const QByteArray name = ComboBox1->currentText().toUtf8();
    const auto index =
        inspector::ProfileElementIndex(Profile::Html5, std::string_view(name.data(), name.size()));
    // at() checks the index against html5Values_, which the constructor sized from
    // ProfileElements.
    return index ? &html5Values_.at(*index) : nullptr;
}

void TInspektor::showHtml5Element() {
    Html5Values* values = currentHtml5();
    if (!values) {
        for (int row = 0; row < StringGrid1->rowCount(); ++row)
            for (int column = 0; column < 2; ++column)
                StringGrid1->setText(column, row, QString());
        return;
    }
    const QByteArray name = ComboBox1->currentText().toUtf8();
    const inspector::ProfileGridRows rows =
        inspector::ProfileRows(Profile::Html5, std::string_view(name.data(), name.size()));
    // The stored vectors take the element's row counts; resizing keeps values already typed in
    // their rows.
    values->attributes.resize(rows.attributes.size());
    values->events.resize(rows.events.size());
    const auto fill = [](StringGrid* grid, const std::vector<std::string_view>& names,
                         const std::vector<std::string>& texts) {
        // HTML5 grids get exactly one row per name; showProfile restores kGridRows for HTML 4.
        grid->resetRows(static_cast<int>(names.size()));
        for (std::size_t r = 0; r < names.size(); ++r) {
            const int row = static_cast<int>(r);
            grid->setText(0, row, qtText(names[r]));
            // Long names (aria-activedescendant) do not fit the column: the tip shows them.
            grid->item(row, 0)->setToolTip(qtText(names[r]));
            grid->setText(1, row, qtText(texts[r]));
        }
    };
    fill(StringGrid1, rows.attributes, values->attributes);
    fill(StringGrid2, rows.events, values->events);
}

std::vector<inspector::GridValue> TInspektor::gridRows(StringGrid* grid) const {
    // The HTML 4 event grid has rows past its last event; they are never read.
    const int rows =
        profile_ == Profile::Html4 && grid == StringGrid2 ? kEventRows : grid->rowCount();
    // Any other grid is read whole, names and values, empty values included.
    std::vector<inspector::GridValue> values;
    for (int row = 0; row < rows; ++row)
        values.push_back({grid->text(0, row).toStdString(), grid->text(1, row).toStdString()});
    return values;
}

Profile ChosenProfile() {
    // The saved key text is turned back into a profile by ProfileFromKey.
    const QByteArray kept = ProgramText(kProfileKey, QString()).toUtf8();
    return inspector::ProfileFromKey(std::string_view(kept.constData(), kept.size()));
}

void TInspektor::setProfile(Profile profile) {
    // Kept whoever chose it (Edit Tag too), so completion offers what the box lists.
    const QString key = qtText(inspector::ProfileKey(profile));
    // Written only when it differs, so repeating a choice leaves the settings alone.
    if (ProgramText(kProfileKey, QString()) != key)
        SetProgramText(kProfileKey, key);
    showProfile(profile);
}

void TInspektor::showProfile(Profile profile) {
    {
        Writing writing(writing_);
        // The box is set even when the profile is unchanged, so it agrees with a profile chosen
        // elsewhere; nothing else is redone in that case.
        ProfileBox->setCurrentIndex(profile == Profile::Html5 ? 1 : 0);
    }
    if (profile == profile_)
        return;
    leaveUpdateMode();
    // The name shown is kept across the switch: it stays selected if the new profile has an
    // element of that name, and otherwise the first element is chosen.
    const QByteArray kept = ComboBox1->currentText().toUtf8();
    profile_ = profile;
    {
        Writing writing(writing_);
        ComboBox1->clear();
        for (std::string_view name : inspector::ProfileElements(profile))
            ComboBox1->addItem(qtText(name));
        for (StringGrid* grid : {StringGrid1, StringGrid2}) {
            if (profile == Profile::Html4)
                grid->resetRows(kGridRows);
            grid->fitValueColumn(profile == Profile::Html5);
        }
        const auto index =
            inspector::ProfileElementIndex(profile, std::string_view(kept.data(), kept.size()));
        ComboBox1->setCurrentIndex(index ? static_cast<int>(*index) : 0);
    }
    // The grids are refilled once, after the quiet writes above.
    ComboBox1Change();
}

// Selects by index without the edit signal, then refills the grids once.
void TInspektor::showElement(int index) {
    {
        Writing writing(writing_);
        ComboBox1->setCurrentIndex(index);
    }
    ComboBox1Change();
}

void TInspektor::DockIntoMainWindow() {
    QWidget* panel = panel_;
    // Activating the panel's layout first gives its children the geometry read below.
    if (panel->layout())
        panel->layout()->activate();
    // Reparenting as a plain widget drops the window flags; HeightKeeper sees the parent change
    // and starts following the panel.
    if (parentWidget() != panel)
        setParent(panel, Qt::Widget);
    const QWidget* above = panel->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // Placed 20 pixels below the top of the first direct child findChild returns, or 20 from the
    // panel's top when there is none.
    move(0, (above ? above->geometry().top() : 0) + 20);
    // The panel takes the window's fixed width.
    panel->setFixedWidth(width());
    show();
    raise();
}

} // namespace webtrel
