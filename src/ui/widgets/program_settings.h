#pragma once
// The program's own options, kept in a section of their own ("webtrel") of the settings
// file beside the options dialog's, which stay as they are.
#include <QString>

#include <string_view>

namespace webtrel {

// Where the settings file is.
QString SettingsFilePath();

// Read from the file once, on first use; set ones are written to it at once.
bool ProgramFlag(std::string_view key, bool fallback);
void SetProgramFlag(std::string_view key, bool value);
QString ProgramText(std::string_view key, const QString& fallback);
void SetProgramText(std::string_view key, const QString& value);

} // namespace webtrel
