#pragma once

namespace webtrel {

class CommandRegistry;

// "Go to Matching Tag" and "Complete Tags While Typing" (a check item kept in the settings
// file), and the profile's names for the completion lists.
void InstallMarkupCommands(CommandRegistry& commands);

} // namespace webtrel
