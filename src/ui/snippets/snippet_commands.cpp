#include "ui/snippets/snippet_commands.h"

#include "ui/commands/command_registry.h"
#include "ui/document/document.h"
#include "ui/document/workspace.h"
#include "ui/editor/document_editor.h"
#include "ui/snippets/media_insertion.h"
#include "ui/widgets/icons.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <vector>

namespace webtrel {
namespace {

using snippets::EntryKind;
using snippets::LayoutEntry;
using snippets::Placeholder;

QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// The wheel belongs to the control being typed in: scrolling over the tool bar on the way
// elsewhere must not write headings into the document.
class WheelOnlyWithFocus : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true consumes the wheel event, so an unfocused widget never sees it. A focused
    // widget, and every event other than the wheel, passes through unchanged.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Wheel)
            if (auto* widget = qobject_cast<QWidget*>(watched); widget && !widget->hasFocus())
                return true;
        return QObject::eventFilter(watched, event);
    }
};

// What one command does: writes its text into the document it is handed, or opens its
// window. `chosen` is the headings list's index for the headings command.
void run(Workspace& workspace, Document* doc, const ToolWindowOf& toolWindow,
         const snippets::Command& command, int chosen = -1) {
    using snippets::Dialog;
    // Dialog commands never reach the text path below. A null tool window is ignored by
    // ShowToolWindow, and InsertMedia returns on its own when there is no document.
    switch (command.dialog) {
    case Dialog::Table:
    case Dialog::Hyperlink:
        ShowToolWindow(toolWindow(command.dialog));
        return;
    case Dialog::Picture:
        InsertMedia(workspace, doc, snippets::MediaKind::Picture);
        return;
    case Dialog::Animation:
        InsertMedia(workspace, doc, snippets::MediaKind::Animation);
        return;
    case Dialog::Sound:
        InsertMedia(workspace, doc, snippets::MediaKind::Sound);
        return;
    case Dialog::None:
        break;
    }
    // Text commands need a document to write into.
    if (!doc)
        return;
    // Only Enclose commands read the selection. Every other mode passes an empty string, so the
    // snippet simply replaces whatever is selected.
    const std::string selection = command.mode == snippets::Mode::Enclose
                                      ? doc->editor()->selectedText().toStdString()
                                      : std::string();
    // When textToWrite yields nothing, the document is left untouched.
    if (const auto written = snippets::textToWrite(command, selection, chosen))
        doc->editor()->replaceSelection(QString::fromStdString(*written));
}

// The box's parent is the bar, and the wheel filter's parent is the box, so both are deleted along
// with the bar. The lambda holds `registry` and `workspace` by reference, so both must outlive the
// box.
QComboBox* headingsList(CommandRegistry& registry, Workspace& workspace,
                        const ToolWindowOf& toolWindow, QWidget* parent, const LayoutEntry& entry) {
    auto* box = new QComboBox(parent);
    box->setFocusPolicy(Qt::StrongFocus); // a wheel turn alone gives it no focus
    box->installEventFilter(new WheelOnlyWithFocus(box));
    box->setObjectName(text(entry.name));
    box->setToolTip(text(entry.command->hint));
    box->setAccessibleName(text(entry.command->hint));
    for (std::string_view choice : snippets::kHeadingChoices)
        box->addItem(text(choice));
    box->setCurrentIndex(0); // shown from the start, written only when chosen
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // `activated`, not an index change: choosing the entry already shown writes it too.
    QObject::connect(box, &QComboBox::activated, box,
                     [&registry, &workspace, toolWindow, command = entry.command](int index) {
                         // The document is asked for at the moment a heading is chosen, not when
                         // the box is built, so the choice lands in whichever document is active
                         // then.
                         run(workspace, registry.document(), toolWindow, *command, index);
                     });
    return box;
}

// Commands of other parts of the window that stand among the snippets: greyed until the
// window registers them.
struct ComingCommand {
    Placeholder place;
    const char* id;
    const char* hint;
    const char* picture;
};
constexpr ComingCommand kComing[] = {
    {Placeholder::CompressButton, "ToolButton80Click", "Compress File", "zip"},
    {Placeholder::ColourPicker, "ToolButton79MouseDown", "Color Picker", "pick"},
    {Placeholder::ColourPreview, "ToolButton69Click", "Prewiev Color", "full"},
};

// The lambda captures the catalogue's command by reference, so the catalogue entry must live as
// long as the registry's action. A command's caption is its first menu item's caption when it has
// one, and its hint otherwise.
void registerCommands(CommandRegistry& registry, Workspace& workspace,
                      const ToolWindowOf& toolWindow) {
    for (const snippets::Command& command : snippets::commands()) {
        if (command.mode == snippets::Mode::Choose)
            continue; // the headings list is a list, not a button
        const QString caption = command.menuItems.empty() ? text(command.hint)
                                                          : text(command.menuItems.front().caption);
        registry.add(text(command.handler), caption, text(command.hint),
                     command.iconText.empty() ? QIcon() : LabelIcon(text(command.iconText)), {},
                     [&workspace, toolWindow, &command](Document* doc) {
                         run(workspace, doc, toolWindow, command);
                     });
    }
    for (const ComingCommand& coming : kComing)
        if (!registry.action(QString::fromLatin1(coming.id)))
            registry
                .add(QString::fromLatin1(coming.id), QString::fromUtf8(coming.hint), {},
                     LabelIcon(QString::fromLatin1(coming.picture)), {}, {})
                ->setEnabled(false);
}

// The walk starts on row1, and after a RowBreak every later entry goes to row2. When placeControls
// returns true, the place is filled and nothing else goes there.
void fillToolbar(CommandRegistry& registry, Workspace& workspace, const ToolWindowOf& toolWindow,
                 const SnippetPlaces& places) {
    QToolBar* bar = places.row1;
    for (const LayoutEntry& entry : snippets::toolbarLayout()) {
        switch (entry.kind) {
        case EntryKind::Command:
            registry.place(bar, text(entry.name), registry.action(text(entry.command->handler)));
            break;
        case EntryKind::Separator:
            bar->addSeparator();
            break;
        case EntryKind::RowBreak:
            bar = places.row2;
            break;
        case EntryKind::Placeholder:
            if (places.placeControls && places.placeControls(entry.placeholder, bar))
                break;
            if (entry.placeholder == Placeholder::HeadingsList)
                bar->addWidget(headingsList(registry, workspace, toolWindow, bar, entry));
            for (const ComingCommand& coming : kComing)
                if (coming.place == entry.placeholder)
                    registry.place(bar, text(entry.name),
                                   registry.action(QString::fromLatin1(coming.id)));
            break;
        default:
            break;
        }
    }
    // Both rows are set to icon only after they are filled.
    for (QToolBar* row : {places.row1, places.row2})
        row->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

// `open` is a stack of menus whose bottom is the root. SubmenuBegin pushes, and SubmenuEnd pops
// but never removes the root, so an unmatched end keeps adding to the root. A ColumnBreak marks
// only the next command. For the layout [A, ColumnBreak, Separator, B], B gets menuBreak.
void fillMenu(CommandRegistry& registry, QMenu* menu, std::span<const LayoutEntry> layout) {
    std::vector<QMenu*> open{menu};
    bool newColumn = false;
    for (const LayoutEntry& entry : layout) {
        QMenu* current = open.back();
        switch (entry.kind) {
        case EntryKind::Command: {
            QAction* action = registry.action(text(entry.command->handler));
            if (newColumn) // kept as a mark: menus here lay out their own columns
                action->setProperty("menuBreak", true);
            newColumn = false;
            registry.place(current, text(entry.name), action);
            break;
        }
        case EntryKind::Separator:
            current->addSeparator();
            break;
        case EntryKind::ColumnBreak:
            newColumn = true;
            break;
        case EntryKind::SubmenuBegin: {
            QMenu* sub = current->addMenu(text(entry.caption));
            sub->setObjectName(text(entry.name));
            sub->menuAction()->setObjectName(text(entry.name));
            open.push_back(sub);
            break;
        }
        case EntryKind::SubmenuEnd:
            if (open.size() > 1)
                open.pop_back();
            break;
        default:
            break;
        }
    }
}

} // namespace

// The order matters: registering first lets the later placing find every action.
void InstallSnippetCommands(CommandRegistry& registry, Workspace& workspace,
                            const SnippetPlaces& places, ToolWindowOf toolWindow) {
    registerCommands(registry, workspace, toolWindow);
    fillToolbar(registry, workspace, toolWindow, places);
    fillMenu(registry, places.html, snippets::htmlMenuLayout());
    fillMenu(registry, places.javaScript, snippets::javaScriptMenuLayout());
    fillMenu(registry, places.php, snippets::phpMenuLayout());
}

// The three calls run in order: show opens a hidden window, raise lifts an open one above its
// siblings, and activateWindow gives it the keyboard.
void ShowToolWindow(QWidget* tool) {
    if (!tool)
        return;
    tool->show();
    tool->raise();
    tool->activateWindow();
}

} // namespace webtrel
