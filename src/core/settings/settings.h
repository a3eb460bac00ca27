#pragma once
// The options the program keeps between runs, in the section "options" of "dorkum.INI".
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace webtrel::settings {

inline constexpr char kFileName[] = "dorkum.INI";
inline constexpr char kSection[] = "options";

// Which colour text the colour fields copy to the clipboard. `None` is a file that
// unchecked all three choices: nothing is copied then either.
enum class CopyChoice { None, Hex, Rgb, DontCopy };

// Firefox, Internet Explorer, Opera, Netscape, Chrome, Safari: the keys in this order.
inline constexpr std::array<const char*, 6> kBrowserKeys{"firefox",  "ie",     "opera",
                                                         "netscape", "chrome", "safari"};

struct Options {
    CopyChoice copy = CopyChoice::Hex;
    int startMode = 0; // "nr": the index of an item of a list nobody sees; -1 for none
    std::array<std::string, 6> browsers;
    bool operator==(const Options&) const = default;
};

// The usual place of a browser of each family on this platform; Chrome and Safari empty.
std::array<std::string, 6> DefaultBrowserPaths();

// The options in `iniText`, each missing or unreadable one left as in `defaults`. The three
// copy keys are read in the order "hex", "rgb", "no" as three exclusive buttons: a 1 checks
// that choice, a 0 only unchecks it.
Options ReadOptions(std::string_view iniText, const Options& defaults);

// `iniText` with the ten keys of `options` set in the section "options" (booleans "1"/"0",
// the number in decimal, texts on one line): each of their lines there gets the new value,
// missing keys are added after the section's last key (a new section at the end when there
// is none), and every other byte stays as it was.
std::string WriteOptions(std::string_view iniText, const Options& options);

// The program's own options beyond those ten keys live in a section of their own.
inline constexpr char kProgramSection[] = "webtrel";

// The value of `key` in `section` as the options are read; nullopt when it is not there.
std::optional<std::string> ReadKey(std::string_view iniText, std::string_view section,
                                   std::string_view key);
// `iniText` with the keys set in `section`, patched in place as WriteOptions does.
std::string WriteKeys(std::string_view iniText, std::string_view section,
                      const std::vector<std::pair<std::string_view, std::string>>& keyValues);

} // namespace webtrel::settings
