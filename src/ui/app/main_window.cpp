/*
 * The main editor window: it lays out the tag inspector panel, the document tabs and a hidden
 * report strip, then turns the command table below into actions held by a CommandRegistry and
 * places them by id on three tool bar rows, the menu bar and the popup menu. Handlers are member
 * slots; those taking a Document* get the active document from the registry's callback when the
 * command runs. The constructor's order matters: the layout must exist before the DocumentTable
 * that uses PageControl1, and the table before buildCommands, whose Install calls dereference it.
 * Closing asks to save every modified document first.
 */
#include "ui/app/main_window.h"

#include "ui/app/forms.h"
#include "ui/app/markup_commands.h"
#include "ui/app/options_dialog.h"
#include "ui/check/check_commands.h"
#include "ui/colour/colour_preview.h"
#include "ui/colour/colour_tools.h"
#include "ui/commands/command_registry.h"
#include "ui/document/document.h"
#include "ui/preview/live_preview.h"
#include "ui/snippets/hyperlink_dialog.h"
#include "ui/snippets/snippet_commands.h"
#include "ui/snippets/table_dialog.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/link_label.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace webtrel {
namespace {

// A command's slot: one handed the document it acts on, or one that acts on none.
struct Handler {
    // At most one of the two slots is set; buildCommands tries onDocument first, and a row with
    // neither gets an empty handler.
    void (TFormEdytor::*onDocument)(Document*) = nullptr;
    void (TFormEdytor::*onNone)() = nullptr;

    // Lets a row write nullptr for a command with no slot: both pointers stay null and the action
    // does nothing when triggered.
    constexpr Handler(std::nullptr_t) {}
    // Overloads chosen by the member pointer's type, so a row writes &TFormEdytor::X whichever of
    // the two signatures X has.
    constexpr Handler(void (TFormEdytor::*slot)(Document*)) : onDocument(slot) {}
    constexpr Handler(void (TFormEdytor::*slot)()) : onNone(slot) {}
};

// Bit flags, combined with |; buildCommands turns Disabled into setEnabled(false) and Checkable
// into setCheckable(true).
enum CommandFlag : unsigned { Disabled = 1, Checkable = 2 };

// One row per command: its id (the handler's name), caption, tool bar hint when it
// differs, picture, shortcut, handler. Find, replace, go to and the options window are
// still to come: greyed rather than doing nothing when chosen.
struct CommandRow {
    // The key the place lists and action() look the command up by; the window's constructor also
    // compares it with each action's objectName.
    const char* id;
    const char* text;
    // Null passes an empty hint to the registry.
    const char* hint;
    // A name handed to CommandIcon; null gives an empty icon.
    const char* icon;
    // Parsed with QKeySequence's portable text form, e.g. "Ctrl+Shift+I"; null gives no shortcut.
    const char* shortcut;
    Handler handler;
    unsigned flags;
};

// Rows are added to the registry in this order. A row with a null handler and no Disabled flag
// stays enabled yet does nothing.
const CommandRow kCommands[] = {
    {"ToolButton1Click", "New File", nullptr, "new", "Ctrl+N", &TFormEdytor::ToolButton1Click, 0},
    {"ToolButton64Click", "Drukuj", nullptr, "print", nullptr, nullptr, Disabled},
    {"ToolButton2Click", "Open File", nullptr, "open", "Ctrl+O", &TFormEdytor::ToolButton2Click, 0},
    {"ToolButton39Click", "Save", nullptr, "save", "Ctrl+S", &TFormEdytor::ToolButton39Click, 0},
    {"ToolButton3Click", "Save As..", nullptr, "saveas", nullptr, &TFormEdytor::ToolButton3Click,
     0},
    {"NewGalvex1Click", "New Galvex", nullptr, nullptr, nullptr, &TFormEdytor::NewGalvex1Click, 0},
    {"Exit1Click", "Exit", nullptr, nullptr, nullptr, &TFormEdytor::Exit1Click, 0},
    {"ToolButton4Click", "Undo", nullptr, "undo", "Ctrl+Z", &TFormEdytor::ToolButton4Click, 0},
    {"ToolButton5Click", "Redo", nullptr, "redo", "Ctrl+W", &TFormEdytor::ToolButton5Click, 0},
    {"ToolButton6Click", "Cut", nullptr, "cut", "Ctrl+X", &TFormEdytor::ToolButton6Click, 0},
    {"ToolButton7Click", "Copy", nullptr, "copy", "Ctrl+C", &TFormEdytor::ToolButton7Click, 0},
    {"ToolButton8Click", "Paste", nullptr, "paste", "Ctrl+V", &TFormEdytor::ToolButton8Click, 0},
    {"ToolButton9Click", "Select All", nullptr, "selectall", "Ctrl+A",
     &TFormEdytor::ToolButton9Click, 0},
    {"ToolButton10Click", "Clear Selection", nullptr, "clear", "Ctrl+D",
     &TFormEdytor::ToolButton10Click, 0},
    {"ToolButton11Click", "Find", nullptr, "find", "Ctrl+F", &TFormEdytor::ToolButton11Click, 0},
    {"ToolButton12Click", "Find and Repalce", "Find and Replace", "replace", "Ctrl+R",
     &TFormEdytor::ToolButton12Click, 0},
    {"ToolButton13Click", "Go to:", nullptr, "goto", "Ctrl+G", &TFormEdytor::ToolButton13Click, 0},
    {"ToolButton80Click", "Compress File", nullptr, "zip", nullptr, &TFormEdytor::ToolButton80Click,
     0},
    {"ToolButton73Click", "Show Tag Inspector", nullptr, "inspector", "Ctrl+I",
     &TFormEdytor::ToolButton73Click, 0},
    {"EditTagClick", "Edit Tag", nullptr, nullptr, "Ctrl+Shift+I", &TFormEdytor::EditTagClick, 0},
    {"ToolButton48Click", "Mozilla", "Preview in Firefox", "browser:Ff", nullptr,
     &TFormEdytor::ToolButton48Click, 0},
    {"ToolButton59Click", "Internet Explorer", "Preview in IE", "browser:IE", nullptr,
     &TFormEdytor::ToolButton59Click, 0},
    {"ToolButton61Click", "Opera", "Preview in Opera", "browser:Op", nullptr,
     &TFormEdytor::ToolButton61Click, 0},
    {"ToolButton62Click", "Chrome", "Preview in Netscape", "browser:Ch", nullptr,
     &TFormEdytor::ToolButton62Click, 0},
    // Two buttons without a command of their own: they do nothing when pressed.
    {"ToolButton82Click", "Preview in Chrome", nullptr, "browser:Ch", nullptr, nullptr, 0},
    {"ToolButton84Click", "Preview in Safari", nullptr, "browser:Sf", nullptr, nullptr, 0},
    {"Pomocdoprogramu1Click", "Pomoc do programu", nullptr, "help:?", nullptr, nullptr, 0},
    {"PodstawowykursHTML1Click", "Podstawowy kurs HTML", nullptr, "help:K", nullptr, nullptr, 0},
    {"OpisjezykaHTML1Click", "Opis języka HTML", nullptr, "help:O", nullptr, nullptr, 0},
    {"Zawijajdugielinie1Click", "Warp lines", nullptr, nullptr, "Ctrl+L",
     &TFormEdytor::Zawijajdugielinie1Click, Checkable},
    // Ctrl+W is Redo here, so the tab closes with the other usual key.
    {"Zamknij1Click", "Close File", nullptr, nullptr, "Ctrl+F4", &TFormEdytor::Zamknij1Click, 0},
    {"O1Click", "Options", nullptr, nullptr, nullptr, &TFormEdytor::O1Click, 0},
    {"HomePage1Click", "Home Page", nullptr, nullptr, nullptr, &TFormEdytor::HomePage1Click, 0},
    {"About1Click", "About", nullptr, nullptr, nullptr, &TFormEdytor::About1Click, 0},
    // Keyboard paths between the document tabs.
    {"NextDocumentClick", "Next Document", nullptr, nullptr, "Ctrl+PgDown",
     &TFormEdytor::NextDocumentClick, 0},
    {"PreviousDocumentClick", "Previous Document", nullptr, nullptr, "Ctrl+PgUp",
     &TFormEdytor::PreviousDocumentClick, 0},
};

// A default-built place; the lists put it between groups of commands.
constexpr CommandPlace kSep{};
constexpr unsigned kHidden = CommandPlace::Hidden, kNoHint = CommandPlace::NoHint;

// Ids not in kCommands, such as LivePreviewClick or CheckPageClick, come from the Install calls in
// buildCommands, which run before this list is filled.
const CommandPlace kToolBar1[] = {
    {"ToolButton1", "ToolButton1Click"},
    {"ToolButton64", "ToolButton64Click", kHidden},
    {"ToolButton2", "ToolButton2Click"},
    {"ToolButton39", "ToolButton39Click", kNoHint},
    {"ToolButton3", "ToolButton3Click"},
    kSep,
    {"ToolButton4", "ToolButton4Click"},
    {"ToolButton5", "ToolButton5Click"},
    kSep,
    {"ToolButton6", "ToolButton6Click"},
    {"ToolButton7", "ToolButton7Click"},
    {"ToolButton8", "ToolButton8Click"},
    {"ToolButton9", "ToolButton9Click"},
    {"ToolButton10", "ToolButton10Click"},
    kSep,
    {"ToolButton11", "ToolButton11Click"},
    {"ToolButton12", "ToolButton12Click"},
    {"ToolButton13", "ToolButton13Click"},
    {"ToolButton73", "ToolButton73Click"},
    {"LivePreviewButton", "LivePreviewClick"},
    {"CheckPageButton", "CheckPageClick"},
    {"TidyPageButton", "TidyPageClick"},
    kSep,
    {"ToolButton48", "ToolButton48Click"},
    {"ToolButton59", "ToolButton59Click"},
    {"ToolButton61", "ToolButton61Click"},
    {"ToolButton62", "ToolButton62Click"},
    {"ToolButton82", "ToolButton82Click", kNoHint},
    {"ToolButton84", "ToolButton84Click", kNoHint},
    {nullptr, nullptr, kHidden},
    {"ToolButton65", "Pomocdoprogramu1Click", kHidden},
    {"ToolButton74", "PodstawowykursHTML1Click", kHidden},
    {"ToolButton75", "OpisjezykaHTML1Click", kHidden},
};

// The same id in several lists names one command, so a menu item and its tool button run the same
// handler.
const CommandPlace kFileMenu[] = {
    {"fcbvn1", "ToolButton1Click"},
    {"NewGalvex1", "NewGalvex1Click"},
    {"Otworz1", "ToolButton2Click"},
    {"Zapisz1", "ToolButton39Click"},
    {"Zapiszjako1", "ToolButton3Click"},
    kSep,
    {"Exit1", "Exit1Click"},
};

// GoToMatchingTagClick and TagCompletionClick are not in kCommands; they come from the Install
// calls made before the menus are filled.
const CommandPlace kEditMenu[] = {
    {"Cofnij1", "ToolButton4Click"},
    {"Ponow1", "ToolButton5Click"},
    kSep,
    {"Wytnij1", "ToolButton6Click"},
    {"Kopiuj1", "ToolButton7Click"},
    {"Wklej1", "ToolButton8Click"},
    {"Zaznaczwszystko1", "ToolButton9Click"},
    {"Wyczysc1", "ToolButton10Click"},
    kSep,
    {"Znajdz1", "ToolButton11Click"},
    {"Zamien1", "ToolButton12Click"},
    {"Idzdo1", "ToolButton13Click"},
    kSep,
    {"GoToMatchingTag1", "GoToMatchingTagClick"},
    {"TagCompletion1", "TagCompletionClick"},
};

const CommandPlace kViewMenu[] = {
    {"TagInspektor1", "ToolButton73Click"},
    {"LivePreview1", "LivePreviewClick"},
    kSep,
    {"CheckPage1", "CheckPageClick"},
    {"TidyPage1", "TidyPageClick"},
    {"CheckWhileTyping1", "CheckWhileTypingClick"},
    kSep,
    {"NastepnyDokument1", "NextDocumentClick"},
    {"PoprzedniDokument1", "PreviousDocumentClick"},
};

// The order follows the handlers' browser indexes 0 to 3.
const CommandPlace kPreviewMenu[] = {
    {"Mozilla1", "ToolButton48Click"},
    {"InternetExplorer1", "ToolButton59Click"},
    {"Opera1", "ToolButton61Click"},
    {"Chrome1", "ToolButton62Click"},
};

// Filled, but its menu is hidden right after it is made.
const CommandPlace kHelpMenu[] = {
    {"Pomocdoprogramu1", "Pomocdoprogramu1Click"},
    {"PodstawowykursHTML1", "PodstawowykursHTML1Click"},
    {"OpisjezykaHTML1", "OpisjezykaHTML1Click"},
};

// Opened both from a document's context menu request and from a right click on the tab area.
const CommandPlace kPopupMenu[] = {
    {"Wytnij2", "ToolButton6Click"},
    {"Kopiuj2", "ToolButton7Click"},
    {"Wklej2", "ToolButton8Click"},
    {"Zaznaczwszystko2", "ToolButton9Click"},
    {"Wyczysc2", "ToolButton10Click"},
    {"Zawijajdugielinie1", "Zawijajdugielinie1Click"},
    kSep,
    {"Zapisz2", "ToolButton39Click"},
    {"Zapiszjako2", "ToolButton3Click"},
    {"PokaTagInspektor1", "ToolButton73Click"},
    {"EditTag1", "EditTagClick"},
    kSep,
    {"Zamknij1", "Zamknij1Click"},
};

// Top-level items that act at once instead of opening a menu.
const CommandPlace kDirectItems[] = {
    {"O1", "O1Click"},
    {"HomePage1", "HomePage1Click"},
    {"About1", "About1Click"},
};

// Alt and a letter opens a menu, as in other Linux programs: each shown entry of the bar
// gets the first letter of its caption that no entry before it has taken. The captions
// read as before; the letter is only underlined. R and D stay free for the bar that tells
// of a file changed on disk ("Reload", "Dismiss").
void giveMnemonics(QMenuBar* bar) {
    // Lower-case letters already used; both the check and the stored letters are lower case, so
    // "P" and "p" clash.
    QString taken = QStringLiteral("rd");
    for (QAction* entry : bar->actions()) {
        // Hidden entries take no letter, so a menu made visible later has no mnemonic; captions
        // that already carry & keep theirs.
        if (!entry->isVisible() || entry->isSeparator() || entry->text().contains(u'&'))
            continue;
        const QString caption = entry->text();
        // Example with the bar as built: File, Edit and View take f, e and v, the hidden HTML is
        // skipped, Java Script takes j, PHP takes p, and Preview, finding p, r, e and v taken,
        // becomes "Prev&iew".
        for (qsizetype i = 0; i < caption.size(); ++i) {
            // isLetter skips spaces and punctuation, so "Java Script" never gets its mnemonic on
            // the space.
            const QChar letter = caption[i].toLower();
            if (letter.isLetter() && !taken.contains(letter)) {
                taken += letter;
                // An entry whose letters are all taken keeps its caption with no mnemonic.
                entry->setText(caption.left(i) + u'&' + caption.mid(i));
                break;
            }
        }
    }
}

} // namespace

TFormEdytor::TFormEdytor(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("FormEdytor"));
    setWindowTitle(QStringLiteral("Webtrel"));
    resize(1030, 746);
    // Asked when a command runs; the table is made just below.
    commands_ = new CommandRegistry(this, [this] { return documents_->activeDocument(); });
    buildLayout();
    // Needs PageControl1, which buildLayout has just made.
    documents_ = new DocumentTable(this, PageControl1);
    // Must follow the table: InstallLivePreviewCommand and InstallCheckCommands take *documents_.
    buildCommands();
    buildStatusBar();
    // popup() takes screen coordinates, so the table's point is used as it comes, unlike the tab
    // area's request below, which is mapped to global.
    connect(documents_, &DocumentTable::contextMenuWanted, this,
            [this](const QPoint& at) { PopupMenu1->popup(at); });
    connect(PageControl1, &PageControl::tabPressed, this, &TFormEdytor::PageControl1MouseDown);
    // The editor's own undo, cut, copy, paste and select all do what those commands do;
    // every other key of a command is the command's alone.
    const QStringList sameInEditor = {"ToolButton4Click", "ToolButton6Click", "ToolButton7Click",
                                      "ToolButton8Click", "ToolButton9Click"};
    // Only the first chord of each shortcut is kept, as one int of key and modifiers: Ctrl+F from
    // Find is listed, Ctrl+Z from Undo is not.
    QList<int> keys;
    for (const QAction* a : actions())
        if (!sameInEditor.contains(a->objectName()))
            for (const QKeySequence& shortcut : a->shortcuts())
                if (!shortcut.isEmpty())
                    keys << shortcut[0].toCombined();
    // Reserved after buildCommands, so every shortcut from the table and from the Install calls is
    // counted.
    DocumentEditor::reserveKeys(keys);
    connect(PageControl1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(PageControl1->mapToGlobal(at)); });
}

TFormEdytor::~TFormEdytor() = default;

void TFormEdytor::buildLayout() {
    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // The inspector made in CreateForms is given this panel as its parent.
    Panel1 = new QWidget(central);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // Fixed so the document tabs take every width change.
    Panel1->setFixedWidth(209);
    auto* panelLayout = new QVBoxLayout(Panel1);
    panelLayout->setContentsMargins(4, 4, 4, 4);
    auto* hide = new LinkLabel(QStringLiteral("<< Hide Tag Inspector"), Panel1);
    connect(hide, &LinkLabel::clicked, this, &TFormEdytor::Label3Click);
    Label3 = hide;
    Label3->setObjectName(QStringLiteral("Label3"));
    panelLayout->addWidget(Label3);
    // Keeps the hide link at the top; the inspector docks below it.
    panelLayout->addStretch(1);
    row->addWidget(Panel1);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Stretch 1 in its column gives the tabs all height the fixed 75-pixel report strip leaves.
    PageControl1 = new PageControl(central);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setAccessibleName(QStringLiteral("Documents"));
    PageControl1->tabBar()->setMouseTracking(true); // hot-tracked tabs
    PageControl1->setContextMenuPolicy(Qt::CustomContextMenu);
    column->addWidget(PageControl1, 1);

    PanelStatus = new QWidget(central);
    PanelStatus->setObjectName(QStringLiteral("PanelStatus"));
    PanelStatus->setFixedHeight(75);
    auto* reportRow = new QHBoxLayout(PanelStatus);
    reportRow->setContentsMargins(0, 0, 0, 0);
    // Holds index 0 of the row until reportBox swaps it for the text box, keeping Button1 on the
    // right.
    reportRow->addStretch(1); // the report box, made with the first report
    Button1 = new QPushButton(QStringLiteral("X"), PanelStatus);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setToolTip(QStringLiteral("Close report"));
    Button1->setAccessibleName(QStringLiteral("Close report"));
    Button1->setFixedWidth(24);
    // Hiding keeps the text; the next report replaces it and shows the strip again.
    connect(Button1, &QPushButton::clicked, PanelStatus, &QWidget::hide);
    reportRow->addWidget(Button1, 0, Qt::AlignTop);
    PanelStatus->hide();
    column->addWidget(PanelStatus);
    row->addLayout(column, 1);
    setCentralWidget(central);
}

// Made on the first report only; later calls return the same box.
QTextEdit* TFormEdytor::reportBox() {
    if (RichEdit1)
        return RichEdit1;
    RichEdit1 = new QTextEdit(PanelStatus);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setAccessibleName(QStringLiteral("Report"));
    RichEdit1->setReadOnly(true);
    // The report names files: shown as written, never read as markup.
    RichEdit1->setAcceptRichText(false);
    auto* reportRow = static_cast<QHBoxLayout*>(PanelStatus->layout());
    // takeAt(0) relies on the stretch from buildLayout still being first; delete frees the removed
    // layout item.
    delete reportRow->takeAt(0); // the stretch that kept its place
    // Stretch 1 lets the box fill the row left of the close button.
    reportRow->insertWidget(0, RichEdit1, 1);
    return RichEdit1;
}

void TFormEdytor::buildCommands() {
    for (const CommandRow& row : kCommands) {
        CommandRegistry::Handler handler;
        // The lambdas capture the member pointer by value, since the row's Handler is gone once
        // the loop ends.
        if (const auto slot = row.handler.onDocument)
            handler = [this, slot](Document* doc) { (this->*slot)(doc); };
        else if (const auto slot = row.handler.onNone)
            handler = [this, slot](Document*) { (this->*slot)(); };
        QAction* a = commands_->add(QString::fromLatin1(row.id), QString::fromUtf8(row.text),
                                    row.hint ? QString::fromUtf8(row.hint) : QString(),
                                    row.icon ? CommandIcon(QString::fromLatin1(row.icon)) : QIcon(),
                                    row.shortcut ? QKeySequence(QString::fromLatin1(row.shortcut))
                                                 : QKeySequence(),
                                    std::move(handler));
        a->setEnabled(!(row.flags & Disabled));
        a->setCheckable(row.flags & Checkable);
    }

    // Each addToolBarBreak starts a new row, so ToolBar1, ToolBar2 and ToolBar2Row2 sit on three
    // rows.
    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setIconSize(QSize(22, 22));
    // These three Install calls add commands that kToolBar1 and the menus name, so they must run
    // before any fill.
    InstallLivePreviewCommand(*commands_, *documents_);
    InstallCheckCommands(*commands_, *documents_, *this, [this](const QStringList& lines) {
        // The report names a file: plain text, never read as markup.
        reportBox()->setPlainText(lines.join(QLatin1Char('\n')));
        PanelStatus->show();
    });
    InstallMarkupCommands(*commands_);
    commands_->fill(ToolBar1, kToolBar1);
    addToolBarBreak();
    ToolBar2 = addToolBar(QStringLiteral("ToolBar2"));
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    addToolBarBreak();
    ToolBar2Row2 = addToolBar(QStringLiteral("ToolBar2 (2)"));
    ToolBar2Row2->setObjectName(QStringLiteral("ToolBar2Row2"));
    // Both rows start empty; InstallSnippetCommands fills them further down.
    for (QToolBar* bar : {ToolBar2, ToolBar2Row2}) {
        bar->setMovable(false);
        bar->setIconSize(QSize(24, 24));
    }

    QMenuBar* bar = menuBar();
    auto addMenu = [&](const char* name, const char* caption, std::span<const CommandPlace> rows) {
        QMenu* menu = bar->addMenu(QString::fromUtf8(caption));
        menu->setObjectName(QString::fromUtf8(name));
        commands_->fill(menu, rows);
        return menu;
    };
    addMenu("File1", "File", kFileMenu);
    addMenu("Edit1", "Edit", kEditMenu);
    QMenu* view = addMenu("View1", "View", kViewMenu);
    // Made empty; the snippet commands fill the HTML, Java Script and PHP menus.
    HtmlMenu = addMenu("HTML1", "HTML", {});
    // Hidden before giveMnemonics runs, so it takes no letter.
    HtmlMenu->menuAction()->setVisible(false);
    JavaScriptMenu = addMenu("JavaScript1", "Java Script", {});
    PhpMenu = addMenu("PHP1", "PHP", {});
    PreviewMenu = addMenu("Preview1", "Preview", kPreviewMenu);
    addMenu("Pomoc1", "Pomoc", kHelpMenu)->menuAction()->setVisible(false);
    // These entries sit on the bar itself and act on click.
    commands_->fill(bar, kDirectItems);
    // Runs after every bar entry exists and its visibility is set; the Encoding submenu lives
    // inside View and is not touched.
    giveMnemonics(bar);
    buildEncodingMenu(view);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    commands_->fill(PopupMenu1, kPopupMenu);
    // Each opening sets the wrap check from the active document, as several documents may differ.
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TFormEdytor::PopupMenu1Popup);

    // The colour tools read the options and show the preview window, both made later.
    auto* colour = new ColourTools(
        *commands_, this,
        [] {
            // forms() makes the remaining windows on first call; if the options window still is
            // not there, copying falls back to hex.
            auto* options = qobject_cast<TOpcje*>(forms().Opcje);
            return options ? options->copyChoice() : settings::CopyChoice::Hex;
        },
        [] { return static_cast<TForm3*>(forms().Form3); });
    InstallSnippetCommands(*commands_, workspace(),
                           SnippetPlaces{ToolBar2, ToolBar2Row2, HtmlMenu, JavaScriptMenu, PhpMenu,
                                         [colour](snippets::Placeholder place, QToolBar* bar) {
                                             return colour->place(place, bar);
                                         }},
                           [](snippets::Dialog dialog) -> QWidget* {
                               // Only Table picks the table window; every other dialog value gets
                               // the hyperlink window.
                               return dialog == snippets::Dialog::Table
                                          ? static_cast<QWidget*>(forms().Tabela)
                                          : static_cast<QWidget*>(forms().HiperLink);
                           });
}

// The stored encoding of the active document; decides how "Save" writes it.
void TFormEdytor::buildEncodingMenu(QMenu* view) {
    view->addSeparator();
    EncodingMenu = view->addMenu(QStringLiteral("Encoding"));
    EncodingMenu->setObjectName(QStringLiteral("EncodingMenu"));
    // The group makes the two items exclusive: checking one unchecks the other.
    auto* group = new QActionGroup(EncodingMenu);
    const std::tuple<const char*, const char*, Encoding> encodings[] = {
        {"EncodingLegacy", "Windows-1250 (Polish letters as ISO-8859-2)", Encoding::Legacy},
        {"EncodingUtf8", "UTF-8", Encoding::Utf8},
    };
    for (const auto& [id, caption, encoding] : encodings) {
        QAction* a = commands_->add(QString::fromLatin1(id), QString::fromUtf8(caption), {}, {}, {},
                                    [e = encoding](Document* doc) {
                                        if (doc)
                                            doc->setEncoding(e);
                                    });
        a->setCheckable(true);
        group->addAction(a);
        EncodingMenu->addAction(a);
    }
    // Read again at each opening instead of following document switches.
    connect(EncodingMenu, &QMenu::aboutToShow, this, [this] {
        const Document* doc = documents_->activeDocument();
        for (QAction* a : EncodingMenu->actions()) {
            a->setEnabled(doc != nullptr);
            // Example: a UTF-8 document checks only EncodingUtf8; any other stored encoding checks
            // EncodingLegacy, and with no document both are disabled and unchecked.
            a->setChecked(doc && (a->objectName() == QLatin1String("EncodingUtf8")) ==
                                     (doc->format().encoding == Encoding::Utf8));
        }
    });
}

// Ids are the kCommands and Install ids, e.g. "Zawijajdugielinie1Click"; found by the registry.
QAction* TFormEdytor::action(const QString& name) const {
    return commands_->action(name);
}

void TFormEdytor::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Later show events skip the docking.
    if (!shownOnce_) {
        shownOnce_ = true;
        // Docked once the window's layout has settled, then again at its final place.
        ToolButton73Click();
        ToolButton73Click();
    }
}

void TFormEdytor::closeEvent(QCloseEvent* event) {
    // Closing must not throw away work: ask for every modified document.
    if (documents_->maybeSaveAll())
        event->accept();
    else
        event->ignore();
}

} // namespace webtrel
