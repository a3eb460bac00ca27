#include "ui/snippets/snippet_commands.h"

namespace webtrel {

void InstallSnippetCommands(TFormEdytor&) {}

} // namespace webtrel
