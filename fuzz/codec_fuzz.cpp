// Any bytes: decoding never fails, and a decoded file written back in its own format
// decodes to the same text.
#include "core/transform/file_codec.h"
#include "core/transform/letter_converter.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const webtrel::DecodedFile decoded = webtrel::DecodeFile(bytes);
    if (!webtrel::IsValidUtf8(decoded.text))
        std::abort();
    const std::string written = webtrel::EncodeFile(decoded.text, decoded.format);
    const webtrel::DecodedFile again = webtrel::DecodeFile(written, decoded.format.encoding);
    if (again.text != decoded.text)
        std::abort();
    for (const bool back : {false, true})
        (void)webtrel::ConvertPolishLetters(bytes, back);
    return 0;
}
