#include "core/settings/settings.h"

// Only the byte-string reader, compiled here rather than taken from the shared library, so
// the core stays one static library and the fuzzers see inside the parser.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <optional>
#include <vector>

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

constexpr std::string_view kSignature = "\xEF\xBB\xBF";

// The parser reads past one UTF-8 signature at the very start, and a save of old wrote none,
// so every signature there is passed; the writer finds the first line after them too.
size_t AfterSignatures(std::string_view text) {
    size_t start = 0;
    while (text.substr(start).starts_with(kSignature))
        start += kSignature.size();
    return start;
}

// Section lines the parser mishandles are dropped before parsing. A "[" line never closed
// with "]" is skipped, yet its text becomes the name of the section the next keys go to: a
// name across two lines. "[]", naming no section, sent its comments to a new place at each
// save, so an unchanged file was written again.
bool UnusableSectionLine(std::string_view line) {
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] != '[')
        return false;
    const size_t close = line.find(']', first);
    return close == std::string_view::npos || line.find_first_not_of(" \t", first + 1) == close;
}

bool LoadIni(CSimpleIniA& ini, std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    size_t start = AfterSignatures(text);
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        if (!UnusableSectionLine(line))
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

constexpr size_t kKeyCount = 10;

// The ten keys in the order a new section lists them.
// clang-format off
constexpr std::array<const char*, kKeyCount> kKeys{
    "hex", "rgb", "no", "nr", "firefox", "ie", "opera", "netscape", "chrome", "safari"};
// clang-format on

std::array<std::string, kKeyCount> KeyValues(const Options& options) {
    std::array<std::string, kKeyCount> values;
    for (int i = 0; i < 3; ++i)
        values[i] = options.copy == kCopyChoices[i] ? "1" : "0";
    values[3] = std::to_string(options.startMode);
    for (size_t i = 0; i < kBrowserKeys.size(); ++i)
        values[4 + i] = options.browsers[i];
    return values;
}

// Names compare as the parser compares them: ASCII letters in either case.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The file's most common line break, so added lines look like their neighbours.
std::string_view LineBreak(std::string_view text) {
    size_t lf = 0, crlf = 0, cr = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++lf;
        } else if (text[i] == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++crlf;
                ++i;
            } else {
                ++cr;
            }
        }
    }
    if (crlf > lf && crlf >= cr)
        return "\r\n";
    if (cr > lf && cr > crlf)
        return "\r";
    return "\n";
}

// What the writer changes, found by reading the lines as ReadOptions reads them.
struct Patch {
    struct Value {
        size_t begin, end; // the bytes the new value replaces
        size_t key;
    };
    std::vector<Value> values;
    std::vector<bool> present;
    bool hasSection = false;
    size_t insertAt = 0; // missing keys (or a new section) go here
};

Patch FindPatch(std::string_view text, std::string_view section,
                const std::vector<std::string_view>& keys) {
    Patch patch;
    patch.present.assign(keys.size(), false);
    const size_t firstLine = AfterSignatures(text);
    // The parser stops at the first NUL byte of the lines it keeps: nothing after it is read.
    size_t seenEnd = text.size();
    size_t anchor = text.size();
    bool inSection = false;
    for (size_t start = firstLine; start < text.size();) {
        size_t end = start;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r')
            ++end;
        size_t next = end;
        if (next < text.size())
            next += text.substr(next).starts_with("\r\n") ? 2 : 1;
        const std::string_view line = text.substr(start, end - start);
        if (UnusableSectionLine(line)) {
            start = next;
            continue;
        }
        const size_t nul = line.find('\0');
        const std::string_view seen = line.substr(0, nul);
        const size_t first = seen.find_first_not_of(" \t");
        if (first == std::string_view::npos || seen[first] == ';' || seen[first] == '#') {
            // blank or a comment
        } else if (seen[first] == '[') {
            // A "[" line the reader keeps has its "]" on the line, unless a NUL comes first.
            const size_t close = seen.find(']', first);
            if (close != std::string_view::npos) {
                inSection = SameName(Trimmed(seen.substr(first + 1, close - first - 1)), section);
                if (inSection) {
                    patch.hasSection = true;
                    anchor = next;
                }
            }
        } else if (const size_t equals = seen.find('=', first);
                   inSection && equals != std::string_view::npos && equals != first) {
            anchor = next;
            const std::string_view key = Trimmed(seen.substr(first, equals - first));
            for (size_t k = 0; k < keys.size(); ++k) {
                if (SameName(key, keys[k])) {
                    patch.present[k] = true;
                    patch.values.push_back({start + equals + 1, start + seen.size(), k});
                }
            }
        }
        if (nul != std::string_view::npos) {
            seenEnd = start + nul;
            break;
        }
        start = next;
    }
    patch.insertAt = std::min(patch.hasSection ? anchor : text.size(), seenEnd);
    return patch;
}

} // namespace

// A patch, as a profile writer edits a file in place: only the values of the given keys in
// the section change and the missing keys are added, so other programs' sections,
// comments, duplicates, blank lines and line breaks stay byte for byte.
std::string WriteKeys(std::string_view iniText, std::string_view section,
                      const std::vector<std::pair<std::string_view, std::string>>& keyValues) {
    std::vector<std::string_view> keys;
    std::vector<std::string> values;
    for (const auto& [key, value] : keyValues) {
        keys.push_back(key);
        // Cut at a NUL byte too: the parser stops reading the whole file there.
        values.push_back(OneLine(value).c_str());
    }
    const Patch patch = FindPatch(iniText, section, keys);
    std::string written;
    written.reserve(iniText.size() + 256);
    size_t copied = 0;
    for (const Patch::Value& value : patch.values) {
        // The spaces after "=" are kept unless the value brings its own, so that writing
        // the same value again gives the same line.
        size_t begin = value.begin;
        const std::string& text = values[value.key];
        if (text.empty() || (text.front() != ' ' && text.front() != '\t'))
            while (begin < value.end && (iniText[begin] == ' ' || iniText[begin] == '\t'))
                ++begin;
        written.append(iniText.substr(copied, begin - copied));
        written += text;
        copied = value.end;
    }
    written.append(iniText.substr(copied, patch.insertAt - copied));
    std::string added;
    const std::string_view lineBreak = LineBreak(iniText);
    if (!patch.hasSection)
        (added += '[').append(section).append("]").append(lineBreak);
    for (size_t k = 0; k < keys.size(); ++k)
        if (!patch.present[k])
            added.append(keys[k]).append("=").append(values[k]).append(lineBreak);
    const size_t at = patch.insertAt;
    // A lone CR before an LF would make one line break of the two, and a blank line goes.
    if (!added.empty() && added.back() == '\r' && at < iniText.size() && iniText[at] == '\n')
        added += '\n';
    if (!added.empty() && at > AfterSignatures(iniText) && iniText[at - 1] != '\n' &&
        iniText[at - 1] != '\r')
        written.append(lineBreak);
    written += added;
    written.append(iniText.substr(at));
    return written;
}

std::string WriteOptions(std::string_view iniText, const Options& options) {
    const std::array<std::string, kKeyCount> values = KeyValues(options);
    std::vector<std::pair<std::string_view, std::string>> keyValues;
    for (size_t k = 0; k < kKeyCount; ++k)
        keyValues.emplace_back(kKeys[k], values[k]);
    return WriteKeys(iniText, kSection, keyValues);
}

std::optional<std::string> ReadKey(std::string_view iniText, std::string_view section,
                                   std::string_view key) {
    CSimpleIniA ini;
    if (!LoadIni(ini, iniText))
        return std::nullopt;
    const char* value = ini.GetValue(std::string(section).c_str(), std::string(key).c_str());
    if (!value)
        return std::nullopt;
    return std::string(value);
}

} // namespace webtrel::settings
