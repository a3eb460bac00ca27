// Attribute descriptors of any shape: the name is the text before the first "=", and the
// options, each followed by "|", give back the option part up to its last "|".
#include "core/inspector/attribute_descriptor.h"
#include "fuzz_check.h"

#include <string>
#include <string_view>
#include <vector>

using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace webtrel::inspector;
    const std::string_view descriptor(reinterpret_cast<const char*>(data), size);
    const size_t equals = descriptor.find('=');
    const std::string name = DescriptorName(descriptor);
    check(name == (equals == std::string_view::npos ? "" : descriptor.substr(0, equals)),
          "the name");
    const std::vector<std::string> optionList = DescriptorOptions(descriptor);
    std::string joined;
    for (const std::string& option : optionList)
        joined += option + "|";
    const std::string_view options =
        equals == std::string_view::npos ? descriptor : descriptor.substr(equals + 1);
    check(joined == options.substr(0, options.rfind('|') + 1), "the options");
    (void)PickerOfValueList(optionList);
    return 0;
}
