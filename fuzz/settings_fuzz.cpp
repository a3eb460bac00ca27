// Any settings file is read without failing; what was read, written back into the same file,
// reads back the same; the writer changes nothing in its own output, so an unchanged file is
// not written again; and it only patches: no line of the input is lost or changed but the
// values of the ten keys, and it adds at most a section line and the ten keys.
#include "core/settings/settings.h"
#include "fuzz_check.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

using fuzz::check;
using namespace webtrel::settings;

namespace {

// Lines as the reader meets them: the UTF-8 signatures at the start are passed, and a NUL
// byte ends what it reads; the writer may put the keys after the one or before the other, so
// each starts a line of its own here.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (text.substr(start).starts_with("\xEF\xBB\xBF"))
        start += 3;
    if (start > 0)
        lines.push_back(text.substr(0, start));
    while (start < text.size()) {
        size_t end =
            text.find_first_of(std::string_view("\r\n\0", 3), start + (text[start] == '\0'));
        if (end == std::string_view::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end;
        if (start < text.size() && text[start] != '\0')
            start += text.substr(start).starts_with("\r\n") ? 2 : 1;
    }
    return lines;
}

// "key=" of a line of one of the ten keys (in any section), or nothing.
std::string_view TenKeyPrefix(std::string_view line) {
    static constexpr std::string_view keys[] = {"hex", "rgb",   "no",       "nr",     "firefox",
                                                "ie",  "opera", "netscape", "chrome", "safari"};
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return {};
    std::string_view key = line.substr(0, equals);
    key.remove_prefix(std::min(key.find_first_not_of(" \t"), key.size()));
    key.remove_suffix(key.size() - std::min(key.find_last_not_of(" \t") + 1, key.size()));
    for (std::string_view name : keys) {
        if (key.size() != name.size())
            continue;
        bool same = true;
        for (size_t i = 0; i < key.size(); ++i)
            same = same && (key[i] | 0x20) == name[i];
        if (same)
            return line.substr(0, equals + 1);
    }
    return {};
}

// Every input line is in the output, in order, the same or (a key of the ten) with the
// same text up to its "=", and the output has at most eleven lines more.
bool OnlyPatched(std::string_view input, std::string_view output) {
    const std::vector<std::string_view> before = Lines(input), after = Lines(output);
    if (after.size() > before.size() + 11)
        return false;
    size_t j = 0;
    for (std::string_view line : before) {
        const std::string_view prefix = TenKeyPrefix(line);
        while (j < after.size() && after[j] != line &&
               (prefix.empty() || TenKeyPrefix(after[j]) != prefix))
            ++j;
        if (j == after.size())
            return false;
        ++j;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    Options defaults;
    defaults.browsers = DefaultBrowserPaths();
    const Options read = ReadOptions(file, defaults);
    const std::string written = WriteOptions(file, read);
    Options other;
    other.copy = CopyChoice::DontCopy;
    other.startMode = 42;
    check(ReadOptions(written, other) == read, "written options read back");
    check(WriteOptions(written, read) == written, "the writer's output is settled");
    check(OnlyPatched(file, written), "the writer only patches the ten keys");
    Options changed = read;
    changed.copy = read.copy == CopyChoice::Rgb ? CopyChoice::None : CopyChoice::Rgb;
    changed.startMode = read.startMode ^ 1;
    changed.browsers[2] += "/x";
    const std::string rewritten = WriteOptions(written, changed);
    check(ReadOptions(rewritten, defaults) == changed, "changed options read back");
    check(OnlyPatched(written, rewritten), "a change only patches the ten keys");
    return 0;
}
