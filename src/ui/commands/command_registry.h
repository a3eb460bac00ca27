#pragma once
#include <QHash>
#include <QIcon>
#include <QKeySequence>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <span>

class QAction;
class QMenu;
class QToolBar;
class QWidget;

namespace webtrel {

class Document;

// Where a command stands: a tool button or menu item named `name`, running command `id`.
// A row without an id is a separator.
struct CommandPlace {
    const char* name = nullptr;
    const char* id = nullptr;
    unsigned flags = 0;
    enum : unsigned {
        Hidden = 1, // kept in its place, not shown
        NoHint = 2, // a tool button that shows no hint
    };
};

// Every command of the program as one action: its text, hint, picture, shortcut, handler
// and whether it can run. Tool bars, menus and the pop-up menu only list command ids, so
// a command looks and behaves the same wherever it is chosen. The control names of every
// place a command stands in are aliases of its action.
class CommandRegistry : public QObject {
    Q_OBJECT
public:
    // Answers the document a command chosen now acts on; null when there is none.
    using DocumentOf = std::function<Document*()>;
    // Runs a command on the document it is handed (null when there is none: a command that
    // needs one then does nothing; one that acts on no document ignores it).
    using Handler = std::function<void(Document*)>;

    // The actions' shortcuts work anywhere in `window`.
    CommandRegistry(QWidget* window, DocumentOf documentOf);

    // `text` is the caption in menus; `hint` (or `text` when empty) the tool bar hint.
    QAction* add(const QString& id, const QString& text, const QString& hint, const QIcon& icon,
                 const QKeySequence& shortcut, Handler handler);
    // The document a command chosen now would be handed, for controls that run a command
    // without an action of their own (a list's choice).
    Document* document() const { return documentOf_(); }

    // By command id or by the name of any control it stands in; nullptr when none.
    QAction* action(const QString& idOrName) const;
    std::span<QAction* const> actions() const { return {all_.data(), size_t(all_.size())}; }

    // Puts the commands into a tool bar, menu or menu bar, in order.
    void fill(QWidget* container, std::span<const CommandPlace> places);
    // One place, for bars and menus built from other tables.
    void place(QWidget* container, const QString& name, QAction* action, unsigned flags = 0);
    // Ids that tables handed to `fill` named but no command has; their places were skipped.
    const QStringList& unknownIds() const { return unknownIds_; }

private:
    QWidget* window_;
    DocumentOf documentOf_;
    QList<QAction*> all_;
    QHash<QString, QAction*> byName_;
    QStringList unknownIds_;
};

} // namespace webtrel
