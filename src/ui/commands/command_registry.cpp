#include "ui/commands/command_registry.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace webtrel {
namespace {

// A tool button takes its action's text as its hint when the action has none; this keeps
// a hint from showing where the button must show none.
class NoHintFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::ToolTip; }
};

QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

CommandRegistry::CommandRegistry(QWidget* window, DocumentOf documentOf)
    : QObject(window), window_(window), documentOf_(std::move(documentOf)) {}

QAction* CommandRegistry::add(const QString& id, const QString& text, const QString& hint,
                              const QIcon& icon, const QKeySequence& shortcut, Handler handler) {
    auto* action = new QAction(icon, text, window_);
    action->setObjectName(id);
    action->setToolTip(hint.isEmpty() ? text : hint);
    action->setShortcut(shortcut);
    // Its shortcut works whether or not a menu holding it is shown.
    window_->addAction(action);
    // The document is asked for each time the command runs.
    if (handler)
        connect(
            action, &QAction::triggered, window_,
            [documentOf = documentOf_, handler = std::move(handler)] { handler(documentOf()); });
    all_ << action;
    byName_.insert(id, action);
    return action;
}

QAction* CommandRegistry::action(const QString& idOrName) const {
    return byName_.value(idOrName);
}

void CommandRegistry::place(QWidget* container, const QString& name, QAction* action,
                            unsigned flags) {
    container->addAction(action);
    byName_.insert(name, action);
    if (auto* bar = qobject_cast<QToolBar*>(container))
        if (QWidget* button = bar->widgetForAction(action)) {
            button->setObjectName(name);
            button->setAccessibleName(action->toolTip());
            if (flags & CommandPlace::NoHint)
                button->installEventFilter(new NoHintFilter(button));
        }
}

void CommandRegistry::fill(QWidget* container, std::span<const CommandPlace> places) {
    for (const CommandPlace& p : places) {
        if (!p.id) {
            auto* separator = new QAction(container);
            separator->setSeparator(true);
            separator->setVisible(!(p.flags & CommandPlace::Hidden));
            container->addAction(separator);
            continue;
        }
        QAction* a = action(utf8(p.id));
        if (!a) {
            // A slip in a table: the place stays empty and the tests read the list.
            unknownIds_ << utf8(p.id);
            continue;
        }
        place(container, utf8(p.name), a, p.flags);
        // A hidden tool button's command is shown nowhere else: the action itself hides.
        if (p.flags & CommandPlace::Hidden)
            a->setVisible(false);
    }
}

} // namespace webtrel
