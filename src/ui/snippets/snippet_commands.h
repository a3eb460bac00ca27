#pragma once
#include "core/snippets/snippet_catalogue.h"

class QAction;
class QToolBar;
class QWidget;

namespace webtrel {

class TFormEdytor;

// Fills the second tool bar and the HTML, Java Script and PHP menus.
void InstallSnippetCommands(TFormEdytor& window);

// What one command does: writes its text into the active document, or opens its window.
// `chosen` is the headings list's index for the headings command.
void RunSnippetCommand(TFormEdytor& window, const snippets::Command& command, int chosen = -1);

// Where a control owned by another part of the window (compressor button, colour tools)
// stands on the snippet tool bar. `bar->insertWidget(before, widget)` or
// `bar->insertAction(before, action)` puts it there; several controls inserted at one
// place keep the order in which they were inserted. Empty for a place the bar lacks.
struct SnippetToolbarPlace {
    QToolBar* bar = nullptr;
    QAction* before = nullptr;
};
SnippetToolbarPlace SnippetToolbarPlaceOf(const TFormEdytor& window, snippets::Placeholder which);

// Shows a tool window without blocking, or brings it to the front when it is open.
void ShowToolWindow(QWidget* window);

} // namespace webtrel
