#pragma once

namespace webtrel {

class TFormEdytor;

// Fills the second tool bar and the HTML, Java Script and PHP menus.
void InstallSnippetCommands(TFormEdytor& window);

} // namespace webtrel
