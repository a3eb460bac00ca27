#include "ui/snippets/snippet_commands.h"

#include "ui/app/forms.h"
#include "ui/widgets/icons.h"
#include "ui/app/main_window.h"
#include "ui/snippets/hyperlink_dialog.h"
#include "ui/snippets/media_insertion.h"
#include "ui/snippets/table_dialog.h"
#include "ui/workspace/document_editor.h"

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

QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// The invisible action that marks a placeholder's spot on the tool bar.
QString placeName(std::string_view controlName) {
    return text(controlName) + QStringLiteral("Place");
}

QAction* commandAction(TFormEdytor& window, QObject* owner, const snippets::Command& command,
                       const QString& name, const QString& caption) {
    auto* action = new QAction(caption, owner);
    action->setObjectName(name);
    QObject::connect(action, &QAction::triggered, &window,
                     [&window, &command] { RunSnippetCommand(window, command); });
    return action;
}

// The wheel belongs to the control being typed in: scrolling over the tool bar on the way
// elsewhere must not write headings into the document.
class WheelOnlyWithFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Wheel)
            if (auto* widget = qobject_cast<QWidget*>(watched); widget && !widget->hasFocus())
                return true;
        return QObject::eventFilter(watched, event);
    }
};

QComboBox* headingsList(TFormEdytor& window, QWidget* parent, const LayoutEntry& entry) {
    auto* box = new QComboBox(parent);
    box->setFocusPolicy(Qt::StrongFocus); // a wheel turn alone gives it no focus
    box->installEventFilter(new WheelOnlyWithFocus(box));
    box->setObjectName(text(entry.name));
    box->setToolTip(text(entry.command->hint));
    for (std::string_view choice : snippets::kHeadingChoices)
        box->addItem(text(choice));
    box->setCurrentIndex(0); // shown from the start, written only when chosen
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // `activated`, not an index change: choosing the entry already shown writes it too.
    QObject::connect(box, &QComboBox::activated, &window,
                     [&window, command = entry.command](int index) {
                         RunSnippetCommand(window, *command, index);
                     });
    return box;
}

void fillToolbar(TFormEdytor& window) {
    QToolBar* bar = window.ToolBar2;
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const LayoutEntry& entry : snippets::toolbarLayout()) {
        switch (entry.kind) {
        case EntryKind::Command: {
            const snippets::Command& command = *entry.command;
            const QString hint = text(command.hint);
            QAction* action = commandAction(window, bar, command, text(entry.name), hint);
            action->setIcon(LabelIcon(text(command.iconText)));
            action->setToolTip(hint);
            bar->addAction(action);
            if (QWidget* button = bar->widgetForAction(action))
                button->setObjectName(action->objectName());
            break;
        }
        case EntryKind::Separator:
            bar->addSeparator();
            break;
        case EntryKind::RowBreak:
            bar = window.ToolBar2Row2;
            bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
            break;
        case EntryKind::Placeholder:
            if (entry.placeholder == snippets::Placeholder::HeadingsList) {
                bar->addWidget(headingsList(window, bar, entry));
            } else {
                QAction* place = bar->addAction(QString());
                place->setObjectName(placeName(entry.name));
                place->setVisible(false);
            }
            break;
        default:
            break;
        }
    }
}

void fillMenu(TFormEdytor& window, QMenu* menu, std::span<const LayoutEntry> layout) {
    std::vector<QMenu*> open{menu};
    bool newColumn = false;
    for (const LayoutEntry& entry : layout) {
        QMenu* current = open.back();
        switch (entry.kind) {
        case EntryKind::Command: {
            QAction* action = commandAction(window, current, *entry.command, text(entry.name),
                                            text(entry.caption));
            if (newColumn) // kept as a mark: menus here lay out their own columns
                action->setProperty("menuBreak", true);
            newColumn = false;
            current->addAction(action);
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

void InstallSnippetCommands(TFormEdytor& window) {
    fillToolbar(window);
    fillMenu(window, window.HtmlMenu, snippets::htmlMenuLayout());
    fillMenu(window, window.JavaScriptMenu, snippets::javaScriptMenuLayout());
    fillMenu(window, window.PhpMenu, snippets::phpMenuLayout());
}

void ShowToolWindow(QWidget* tool) {
    if (!tool)
        return;
    tool->show();
    tool->raise();
    tool->activateWindow();
}

void RunSnippetCommand(TFormEdytor& window, const snippets::Command& command, int chosen) {
    using snippets::Dialog;
    switch (command.dialog) {
    case Dialog::Table:
        ShowToolWindow(forms().Tabela);
        return;
    case Dialog::Hyperlink:
        ShowToolWindow(forms().HiperLink);
        return;
    case Dialog::Picture:
        InsertMedia(window, snippets::MediaKind::Picture);
        return;
    case Dialog::Animation:
        InsertMedia(window, snippets::MediaKind::Animation);
        return;
    case Dialog::Sound:
        InsertMedia(window, snippets::MediaKind::Sound);
        return;
    case Dialog::None:
        break;
    }
    DocumentEditor* editor = window.activeEditor();
    if (!editor)
        return;
    const std::string selection = command.mode == snippets::Mode::Enclose
                                      ? editor->selectedText().toStdString()
                                      : std::string();
    if (const auto written = snippets::textToWrite(command, selection, chosen))
        window.ReplaceSelection(QString::fromStdString(*written));
}

SnippetToolbarPlace SnippetToolbarPlaceOf(const TFormEdytor& window, snippets::Placeholder which) {
    for (const LayoutEntry& entry : snippets::toolbarLayout()) {
        if (entry.kind != EntryKind::Placeholder || entry.placeholder != which)
            continue;
        for (QToolBar* bar : {window.ToolBar2, window.ToolBar2Row2}) {
            if (!bar)
                continue;
            const QString name = entry.placeholder == snippets::Placeholder::HeadingsList
                                     ? text(entry.name)
                                     : placeName(entry.name);
            for (QAction* action : bar->actions()) {
                const bool matches = action->objectName() == name ||
                                     (bar->widgetForAction(action) &&
                                      bar->widgetForAction(action)->objectName() == name);
                if (matches)
                    return {bar, action};
            }
        }
    }
    return {};
}

} // namespace webtrel
