#include "ui/app/main_window.h"

#include "core/workspace/maker_info.h"
#include "ui/app/about_box.h"
#include "ui/app/forms.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/link_label.h"
#include "ui/widgets/prompts.h"
#include "ui/snippets/snippet_commands.h"
#include "ui/workspace/document_editor.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <span>

namespace webtrel {
namespace {

using Handler = void (TFormEdytor::*)();

enum RowFlag : unsigned { Separator = 1, Hidden = 2, Disabled = 4, NoHint = 8, AlsoOnWindow = 16 };
// Find, replace, go to and the options window are still to come: greyed rather than
// doing nothing when chosen.
constexpr unsigned Unavailable = Disabled;

// One row per control: object name, caption or hint, picture, shortcut, handler.
struct Row {
    const char* name;
    const char* text;
    const char* icon;
    const char* shortcut;
    Handler handler;
    unsigned flags;
};

constexpr Row kSep{nullptr, nullptr, nullptr, nullptr, nullptr, Separator};

const Row kToolBar1[] = {
    {"ToolButton1", "New File", "new", nullptr, &TFormEdytor::ToolButton1Click, 0},
    {"ToolButton64", "Drukuj", "print", nullptr, &TFormEdytor::DoNothing, Hidden | Disabled},
    {"ToolButton2", "Open File", "open", nullptr, &TFormEdytor::ToolButton2Click, 0},
    {"ToolButton39", "Save", "save", nullptr, &TFormEdytor::ToolButton39Click, NoHint},
    {"ToolButton3", "Save As..", "saveas", nullptr, &TFormEdytor::ToolButton3Click, 0},
    kSep,
    {"ToolButton4", "Undo", "undo", nullptr, &TFormEdytor::ToolButton4Click, 0},
    {"ToolButton5", "Redo", "redo", nullptr, &TFormEdytor::ToolButton5Click, 0},
    kSep,
    {"ToolButton6", "Cut", "cut", nullptr, &TFormEdytor::ToolButton6Click, 0},
    {"ToolButton7", "Copy", "copy", nullptr, &TFormEdytor::ToolButton7Click, 0},
    {"ToolButton8", "Paste", "paste", nullptr, &TFormEdytor::ToolButton8Click, 0},
    {"ToolButton9", "Select All", "selectall", nullptr, &TFormEdytor::ToolButton9Click, 0},
    {"ToolButton10", "Clear Selection", "clear", nullptr, &TFormEdytor::ToolButton10Click, 0},
    kSep,
    {"ToolButton11", "Find", "find", nullptr, &TFormEdytor::ToolButton11Click, Unavailable},
    {"ToolButton12", "Find and Replace", "replace", nullptr, &TFormEdytor::ToolButton12Click,
     Unavailable},
    {"ToolButton13", "Go to:", "goto", nullptr, &TFormEdytor::ToolButton13Click, Unavailable},
    {"ToolButton73", "Show Tag Inspector", "inspector", nullptr, &TFormEdytor::ToolButton73Click,
     0},
    kSep,
    {"ToolButton48", "Preview in Firefox", "browser:Ff", nullptr, &TFormEdytor::ToolButton48Click,
     0},
    {"ToolButton59", "Preview in IE", "browser:IE", nullptr, &TFormEdytor::ToolButton59Click, 0},
    {"ToolButton61", "Preview in Opera", "browser:Op", nullptr, &TFormEdytor::ToolButton61Click, 0},
    {"ToolButton62", "Preview in Netscape", "browser:Ns", nullptr, &TFormEdytor::ToolButton62Click,
     0},
    {"ToolButton82", "Preview in Chrome", "browser:Ch", nullptr, &TFormEdytor::DoNothing, NoHint},
    {"ToolButton84", "Preview in Safari", "browser:Sf", nullptr, &TFormEdytor::DoNothing, NoHint},
    {nullptr, nullptr, nullptr, nullptr, nullptr, Separator | Hidden},
    {"ToolButton65", "Pomoc do programu", "help:?", nullptr, &TFormEdytor::DoNothing, Hidden},
    {"ToolButton74", "Podstawowy kurs HTML", "help:K", nullptr, &TFormEdytor::DoNothing, Hidden},
    {"ToolButton75", "Opis języka HTML", "help:O", nullptr, &TFormEdytor::DoNothing, Hidden},
};

const Row kFileMenu[] = {
    {"fcbvn1", "New File", "new", "Ctrl+N", &TFormEdytor::ToolButton1Click, 0},
    {"NewGalvex1", "New Galvex", nullptr, nullptr, &TFormEdytor::NewGalvex1Click, 0},
    {"Otworz1", "Open File", "open", "Ctrl+O", &TFormEdytor::ToolButton2Click, 0},
    {"Zapisz1", "Save", "save", "Ctrl+S", &TFormEdytor::ToolButton39Click, 0},
    {"Zapiszjako1", "Save As..", "saveas", nullptr, &TFormEdytor::ToolButton3Click, 0},
    kSep,
    {"Exit1", "Exit", nullptr, nullptr, &TFormEdytor::Exit1Click, 0},
};

const Row kEditMenu[] = {
    {"Cofnij1", "Undo", "undo", "Ctrl+Z", &TFormEdytor::ToolButton4Click, 0},
    {"Ponow1", "Redo", "redo", "Ctrl+W", &TFormEdytor::ToolButton5Click, 0},
    kSep,
    {"Wytnij1", "Cut", "cut", "Ctrl+X", &TFormEdytor::ToolButton6Click, 0},
    {"Kopiuj1", "Copy", "copy", "Ctrl+C", &TFormEdytor::ToolButton7Click, 0},
    {"Wklej1", "Paste", "paste", "Ctrl+V", &TFormEdytor::ToolButton8Click, 0},
    {"Zaznaczwszystko1", "Select All", "selectall", "Ctrl+A", &TFormEdytor::ToolButton9Click, 0},
    {"Wyczysc1", "Clear Selection", "clear", "Ctrl+D", &TFormEdytor::ToolButton10Click, 0},
    kSep,
    {"Znajdz1", "Find", "find", "Ctrl+F", &TFormEdytor::ToolButton11Click, Unavailable},
    {"Zamien1", "Find and Repalce", "replace", "Ctrl+R", &TFormEdytor::ToolButton12Click,
     Unavailable},
    {"Idzdo1", "Go to:", "goto", "Ctrl+G", &TFormEdytor::ToolButton13Click, Unavailable},
};

const Row kViewMenu[] = {
    {"TagInspektor1", "Show Tag Inspector", "inspector", "Ctrl+I", &TFormEdytor::ToolButton73Click,
     0},
};

const Row kPreviewMenu[] = {
    {"Mozilla1", "Mozilla", "browser:Ff", nullptr, &TFormEdytor::ToolButton48Click, 0},
    {"InternetExplorer1", "Internet Explorer", "browser:IE", nullptr,
     &TFormEdytor::ToolButton59Click, 0},
    {"Opera1", "Opera", "browser:Op", nullptr, &TFormEdytor::ToolButton61Click, 0},
    {"Chrome1", "Chrome", "browser:Ch", nullptr, &TFormEdytor::ToolButton62Click, 0},
};

const Row kHelpMenu[] = {
    {"Pomocdoprogramu1", "Pomoc do programu", nullptr, nullptr, &TFormEdytor::DoNothing, 0},
    {"PodstawowykursHTML1", "Podstawowy kurs HTML", nullptr, nullptr, &TFormEdytor::DoNothing, 0},
    {"OpisjezykaHTML1", "Opis języka HTML", nullptr, nullptr, &TFormEdytor::DoNothing, 0},
};

const Row kPopupMenu[] = {
    {"Wytnij2", "Cut", "cut", "Ctrl+X", &TFormEdytor::ToolButton6Click, 0},
    {"Kopiuj2", "Copy", "copy", "Ctrl+C", &TFormEdytor::ToolButton7Click, 0},
    {"Wklej2", "Paste", "paste", "Ctrl+V", &TFormEdytor::ToolButton8Click, 0},
    {"Zaznaczwszystko2", "Select All", "selectall", "Ctrl+A", &TFormEdytor::ToolButton9Click, 0},
    {"Wyczysc2", "Clear Selection", "clear", "Ctrl+D", &TFormEdytor::ToolButton10Click, 0},
    {"Zawijajdugielinie1", "Warp lines", nullptr, "Ctrl+L", &TFormEdytor::Zawijajdugielinie1Click,
     AlsoOnWindow},
    kSep,
    {"Zapisz2", "Save", "save", "Ctrl+S", &TFormEdytor::ToolButton39Click, 0},
    {"Zapiszjako2", "Save As..", "saveas", nullptr, &TFormEdytor::ToolButton3Click, 0},
    {"PokaTagInspektor1", "Show Tag Inspector", "inspector", "Ctrl+I",
     &TFormEdytor::ToolButton73Click, 0},
    kSep,
    {"Zamknij1", "Close File", nullptr, nullptr, &TFormEdytor::Zamknij1Click, 0},
};

// Top-level items that act at once instead of opening a menu.
const Row kDirectItems[] = {
    {"O1", "Options", nullptr, nullptr, &TFormEdytor::O1Click, Unavailable},
    {"HomePage1", "Home Page", nullptr, nullptr, &TFormEdytor::HomePage1Click, 0},
    {"About1", "About", nullptr, nullptr, &TFormEdytor::About1Click, 0},
};

// Keeps a tool button's hint from showing: a button takes its action's text as the hint
// when the action has none.
class NoHintFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::ToolTip; }
};

QAction* makeAction(TFormEdytor* window, QObject* owner, const Row& row, bool isMenuItem) {
    auto* action = new QAction(QString::fromUtf8(row.text), owner);
    action->setObjectName(QString::fromUtf8(row.name));
    if (row.icon)
        action->setIcon(CommandIcon(QString::fromUtf8(row.icon)));
    if (isMenuItem) {
        if (row.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
    } else {
        action->setToolTip(row.flags & NoHint ? QString() : QString::fromUtf8(row.text));
    }
    action->setVisible(!(row.flags & Hidden));
    action->setEnabled(!(row.flags & Disabled));
    QObject::connect(action, &QAction::triggered, window, row.handler);
    return action;
}

void fillMenu(TFormEdytor* window, QMenu* menu, std::span<const Row> rows) {
    for (const Row& row : rows) {
        if (row.flags & Separator) {
            menu->addSeparator()->setVisible(!(row.flags & Hidden));
            continue;
        }
        QAction* action = makeAction(window, menu, row, true);
        menu->addAction(action);
        if (row.flags & AlsoOnWindow)
            window->addAction(action); // keeps its shortcut alive outside the menu
    }
}

} // namespace

void PageTabBar::mousePressEvent(QMouseEvent* event) {
    QTabBar::mousePressEvent(event);
    emit pressed();
}

PageControl::PageControl(QWidget* parent) : QTabWidget(parent) {
    auto* bar = new PageTabBar(this);
    setTabBar(bar);
    connect(bar, &PageTabBar::pressed, this, &PageControl::tabPressed);
}

void PageControl::setCaption(int page, const QString& caption) {
    setTabText(page, QString(caption).replace(QLatin1Char('&'), QLatin1String("&&")));
}

QString PageControl::caption(int page) const {
    return tabText(page).replace(QLatin1String("&&"), QLatin1String("&"));
}

TFormEdytor::TFormEdytor(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("FormEdytor"));
    setWindowTitle(QStringLiteral("Webtrel"));
    resize(1030, 746);
    Documents.emplace_back(); // slot 0 is never used
    buildLayout();
    buildCommands();
    buildStatusBar();
    InstallSnippetCommands(*this);
}

TFormEdytor::~TFormEdytor() = default;

void TFormEdytor::buildLayout() {
    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    Panel1 = new QWidget(central);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedWidth(209);
    auto* panelLayout = new QVBoxLayout(Panel1);
    panelLayout->setContentsMargins(4, 4, 4, 4);
    auto* hide = new LinkLabel(QStringLiteral("<< Hide Tag Inspector"), Panel1);
    connect(hide, &LinkLabel::clicked, this, &TFormEdytor::Label3Click);
    Label3 = hide;
    Label3->setObjectName(QStringLiteral("Label3"));
    panelLayout->addWidget(Label3);
    panelLayout->addStretch(1);
    row->addWidget(Panel1);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    PageControl1 = new PageControl(central);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->tabBar()->setMouseTracking(true); // hot-tracked tabs
    PageControl1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(PageControl1, &PageControl::tabPressed, this, &TFormEdytor::PageControl1MouseDown);
    column->addWidget(PageControl1, 1);

    PanelStatus = new QWidget(central);
    PanelStatus->setObjectName(QStringLiteral("PanelStatus"));
    PanelStatus->setFixedHeight(75);
    auto* reportRow = new QHBoxLayout(PanelStatus);
    reportRow->setContentsMargins(0, 0, 0, 0);
    RichEdit1 = new QTextEdit(PanelStatus);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setReadOnly(true);
    Button1 = new QPushButton(QStringLiteral("X"), PanelStatus);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setToolTip(QStringLiteral("Close report"));
    Button1->setFixedWidth(24);
    connect(Button1, &QPushButton::clicked, this, [this] {
        PanelStatus->hide();
        FitWebBrowser();
    });
    reportRow->addWidget(RichEdit1, 1);
    reportRow->addWidget(Button1, 0, Qt::AlignTop);
    PanelStatus->hide();
    column->addWidget(PanelStatus);
    row->addLayout(column, 1);
    setCentralWidget(central);
}

void TFormEdytor::buildCommands() {
    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setIconSize(QSize(22, 22));
    for (const Row& row : kToolBar1) {
        if (row.flags & Separator) {
            ToolBar1->addSeparator()->setVisible(!(row.flags & Hidden));
            continue;
        }
        QAction* action = makeAction(this, ToolBar1, row, false);
        ToolBar1->addAction(action);
        if (auto* button = ToolBar1->widgetForAction(action)) {
            button->setObjectName(action->objectName());
            if (row.flags & NoHint)
                button->installEventFilter(new NoHintFilter(button));
        }
    }
    addToolBarBreak();
    ToolBar2 = addToolBar(QStringLiteral("ToolBar2"));
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    addToolBarBreak();
    ToolBar2Row2 = addToolBar(QStringLiteral("ToolBar2 (2)"));
    ToolBar2Row2->setObjectName(QStringLiteral("ToolBar2Row2"));
    for (QToolBar* bar : {ToolBar2, ToolBar2Row2}) {
        bar->setMovable(false);
        bar->setIconSize(QSize(24, 24));
    }

    QMenuBar* bar = menuBar();
    auto addMenu = [&](const char* name, const char* caption, std::span<const Row> rows) {
        QMenu* menu = bar->addMenu(QString::fromUtf8(caption));
        menu->setObjectName(QString::fromUtf8(name));
        fillMenu(this, menu, rows);
        return menu;
    };
    addMenu("File1", "File", kFileMenu);
    addMenu("Edit1", "Edit", kEditMenu);
    QMenu* view = addMenu("View1", "View", kViewMenu);
    HtmlMenu = addMenu("HTML1", "HTML", {});
    HtmlMenu->menuAction()->setVisible(false);
    JavaScriptMenu = addMenu("JavaScript1", "Java Script", {});
    PhpMenu = addMenu("PHP1", "PHP", {});
    PreviewMenu = addMenu("Preview1", "Preview", kPreviewMenu);
    addMenu("Pomoc1", "Pomoc", kHelpMenu)->menuAction()->setVisible(false);
    for (const Row& row : kDirectItems)
        bar->addAction(makeAction(this, bar, row, true));

    // The stored encoding of the active document; decides how "Save" writes it.
    view->addSeparator();
    EncodingMenu = view->addMenu(QStringLiteral("Encoding"));
    EncodingMenu->setObjectName(QStringLiteral("EncodingMenu"));
    auto* group = new QActionGroup(EncodingMenu);
    const std::pair<const char*, Encoding> encodings[] = {
        {"Windows-1250 (Polish letters as ISO-8859-2)", Encoding::Legacy},
        {"UTF-8", Encoding::Utf8},
    };
    for (const auto& [caption, encoding] : encodings) {
        QAction* a = EncodingMenu->addAction(QString::fromUtf8(caption));
        a->setObjectName(encoding == Encoding::Utf8 ? QStringLiteral("EncodingUtf8")
                                                    : QStringLiteral("EncodingLegacy"));
        a->setCheckable(true);
        group->addAction(a);
        connect(a, &QAction::triggered, this, [this, e = encoding] { SetActiveEncoding(e); });
    }
    connect(EncodingMenu, &QMenu::aboutToShow, this, [this] {
        const EDYTOR* doc = activeRecord();
        for (QAction* a : EncodingMenu->actions()) {
            a->setEnabled(doc != nullptr);
            a->setChecked(doc && (a->objectName() == QLatin1String("EncodingUtf8")) ==
                                     (doc->format.encoding == Encoding::Utf8));
        }
    });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    fillMenu(this, PopupMenu1, kPopupMenu);
    action(QStringLiteral("Zawijajdugielinie1"))->setCheckable(true);
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TFormEdytor::PopupMenu1Popup);
    connect(PageControl1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(PageControl1->mapToGlobal(at)); });
}

QAction* TFormEdytor::action(const QString& objectName) const {
    return findChild<QAction*>(objectName);
}

void TFormEdytor::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        ToolButton73Click();
        ToolButton73Click();
    }
}

void TFormEdytor::closeEvent(QCloseEvent* event) {
    // Closing must not throw away work: ask for every modified document.
    for (auto& doc : Documents) {
        if (doc && !maybeSave(*doc, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

void TFormEdytor::Exit1Click() {
    close();
}

void TFormEdytor::About1Click() {
    forms().Form2->show();
    forms().Form2->raise();
}

void TFormEdytor::O1Click() {
    // The options window arrives with the settings file.
}

void TFormEdytor::HomePage1Click() {
    Prompts::current().openUrl(
        QUrl(QString::fromUtf8(makerInfo().homePage.data(), int(makerInfo().homePage.size()))));
}

void TFormEdytor::NewGalvex1Click() {
    // Silent when the gallery program is not there, as it has always been.
    const QString program = QDir(startupFolder_).filePath(QStringLiteral("Galvex/Galvex"));
    Prompts::current().startProgram(program, {});
}

void TFormEdytor::DoNothing() {}

void TFormEdytor::ToolButton1Click() {
    if (QWidget* dialog = forms().Szablon) {
        dialog->show();
        dialog->raise();
    }
}

void TFormEdytor::ToolButton11Click() {}
void TFormEdytor::ToolButton12Click() {}
void TFormEdytor::ToolButton13Click() {}

void TFormEdytor::ToolButton73Click() {
    Panel1->show();
    emit showInspectorRequested();
    FitWebBrowser();
}

void TFormEdytor::Label3Click() {
    Panel1->hide();
    FitWebBrowser();
}

} // namespace webtrel
