// Any settings file is read without failing; what was read, written back into the same file,
// reads back the same; the writer drops lines it cannot read, and from its own output on
// it changes nothing, so an unchanged file is not written again.
#include "core/settings/settings.h"
#include "fuzz_check.h"

#include <string>
#include <string_view>

using fuzz::check;
using namespace webtrel::settings;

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
    const std::string again = WriteOptions(written, read);
    check(WriteOptions(again, read) == again, "the writer's output is settled");
    return 0;
}
