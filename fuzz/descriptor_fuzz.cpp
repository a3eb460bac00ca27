// Attribute descriptors of any shape parse without failing.
#include "core/inspector/attribute_descriptor.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view descriptor(reinterpret_cast<const char*>(data), size);
    (void)webtrel::inspector::DescriptorName(descriptor);
    (void)webtrel::inspector::DescriptorOptions(descriptor);
    (void)webtrel::inspector::PickerOf(descriptor);
    return 0;
}
