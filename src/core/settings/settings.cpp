#include "core/settings/settings.h"

// Only the byte-string reader, compiled here rather than taken from the shared library, so
// the core stays one static library and the fuzzers see inside the parser.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <charconv>
#include <climits>
#include <optional>
#include <utility>

namespace webtrel::settings {
namespace {

constexpr const char* kCopyKeys[] = {"hex", "rgb", "no"};
constexpr CopyChoice kCopyChoices[] = {CopyChoice::Hex, CopyChoice::Rgb, CopyChoice::DontCopy};

// A whole decimal number, or one with "$" or "0x" before hexadecimal digits, as the
// settings files of the program's first platform were read.
std::optional<int> ParseInteger(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.starts_with('$')) {
        text.remove_prefix(1);
        base = 16;
    } else if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        base = 16;
    }
    if (text.empty() || text.front() == '-' || text.front() == '+')
        return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    value = negative ? -value : value;
    if (value < INT_MIN || value > INT_MAX)
        return std::nullopt;
    return int(value);
}

// Keys are written on one line: a line break inside a path would start a key of its own.
std::string OneLine(const std::string& text) {
    std::string line;
    for (char c : text)
        if (c != '\r' && c != '\n')
            line += c;
    return line;
}

// Section lines the parser mishandles are dropped before parsing, as the writer drops
// every line it cannot read. A "[" line never closed with "]" is skipped, yet its text
// becomes the name of the section the next keys go to: a name across two lines, and every
// save writes the file a line longer. "[]", naming no section, sends its comments to a new
// place at each of the next saves, so an unchanged file is written again.
bool LoadIni(CSimpleIniA& ini, std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    size_t start = 0;
    // The parser reads past one UTF-8 signature at the very start and a save writes none, so
    // every signature there goes: the first line is then read as the next load reads it.
    while (text.substr(start).starts_with("\xEF\xBB\xBF"))
        start += 3;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        const size_t first = line.find_first_not_of(" \t");
        bool unusable = false;
        if (first != std::string_view::npos && line[first] == '[') {
            const size_t close = line.find(']', first);
            unusable = close == std::string_view::npos ||
                       line.find_first_not_of(" \t", first + 1) == close;
        }
        if (!unusable)
            kept += line;
        if (end < text.size())
            kept += text[end];
        start = end + 1;
    }
    return ini.LoadData(kept.data(), kept.size()) >= 0;
}

} // namespace

std::array<std::string, 6> DefaultBrowserPaths() {
#ifdef _WIN32
    return {"C:\\Program Files\\Mozilla Firefox\\firefox.exe",
            "C:\\Program Files\\Internet Explorer\\Iexplore.exe",
            "C:\\Program Files\\Opera\\opera.exe",
            "C:\\Program Files\\Netscape\\Communicator\\Program\\netscape.exe",
            "",
            ""};
#else
    return {"/usr/bin/firefox",
            "/usr/bin/microsoft-edge",
            "/usr/bin/opera",
            "/usr/bin/seamonkey",
            "",
            ""};
#endif
}

Options ReadOptions(std::string_view iniText, const Options& defaults) {
    CSimpleIniA ini;
    Options options = defaults;
    if (!LoadIni(ini, iniText))
        return options;
    auto integer = [&](const char* key, int fallback) {
        const char* value = ini.GetValue(kSection, key);
        return value ? ParseInteger(value).value_or(fallback) : fallback;
    };
    for (int i = 0; i < 3; ++i) {
        const bool checked = options.copy == kCopyChoices[i];
        if (integer(kCopyKeys[i], checked) != 0)
            options.copy = kCopyChoices[i];
        else if (checked)
            options.copy = CopyChoice::None;
    }
    options.startMode = integer("nr", options.startMode);
    for (size_t i = 0; i < kBrowserKeys.size(); ++i)
        if (const char* value = ini.GetValue(kSection, kBrowserKeys[i]))
            options.browsers[i] = value;
    return options;
}

namespace {

std::string WriteOnce(std::string_view iniText, const Options& options) {
    CSimpleIniA ini;
    ini.SetSpaces(false);
    if (!LoadIni(ini, iniText))
        ini.Reset();
    for (int i = 0; i < 3; ++i)
        ini.SetValue(kSection, kCopyKeys[i], options.copy == kCopyChoices[i] ? "1" : "0");
    ini.SetValue(kSection, "nr", std::to_string(options.startMode).c_str());
    for (size_t i = 0; i < kBrowserKeys.size(); ++i)
        ini.SetValue(kSection, kBrowserKeys[i], OneLine(options.browsers[i]).c_str());
    std::string text;
    ini.Save(text);
    return text;
}

} // namespace

// Written until the text stops changing: the parser keeps some odd lines in a form that
// reads differently at the next load, and a file that came out different from the last
// save would be written again at every exit.
std::string WriteOptions(std::string_view iniText, const Options& options) {
    std::string written = WriteOnce(iniText, options);
    for (int i = 0; i < 4; ++i) {
        std::string again = WriteOnce(written, options);
        if (again == written)
            break;
        written = std::move(again);
    }
    return written;
}

} // namespace webtrel::settings
