#pragma once
#include "core/snippets/snippet_catalogue.h"

#include <functional>

class QMenu;
class QToolBar;
class QWidget;

namespace webtrel {

class CommandRegistry;
class Workspace;

// The bars and menus the snippet commands stand in.
struct SnippetPlaces {
    QToolBar* row1 = nullptr;
    QToolBar* row2 = nullptr;
    QMenu* html = nullptr;
    QMenu* javaScript = nullptr;
    QMenu* php = nullptr;
    // Puts another part's controls into a placeholder's place on a bar; false leaves the
    // place to the greyed command that stands for it.
    std::function<bool(snippets::Placeholder, QToolBar*)> placeControls;
};

// The window a dialog command opens (asked when the command runs: the dialogs are made
// after the commands).
using ToolWindowOf = std::function<QWidget*(snippets::Dialog)>;

// Adds every snippet command to the registry and puts them on the second tool bar and in
// the HTML, Java Script and PHP menus.
void InstallSnippetCommands(CommandRegistry& registry, Workspace& workspace,
                            const SnippetPlaces& places, ToolWindowOf toolWindow);

// Shows a tool window without blocking, or brings it to the front when it is open.
void ShowToolWindow(QWidget* window);

} // namespace webtrel
