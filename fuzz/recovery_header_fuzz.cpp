// A recovery copy read from any bytes: a header that is trusted names only a plain absolute
// path and writes back to the same header, and one that is not keeps its text and nothing
// else.
#include "core/recovery/recovery_file.h"
#include "fuzz_check.h"

#include <string>
#include <string_view>

using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view copy(reinterpret_cast<const char*>(data), size);
    const auto info = webtrel::ParseRecoveryHeader(copy, copy.size());
    if (!info)
        return 0;
    check(info->textOffset <= copy.size() && info->textOffset + info->textBytes == copy.size(),
          "the text is the rest of the copy");
    const webtrel::RecoveryHeader& header = info->header;
    if (!info->fault.empty()) {
        check(header.path.empty() && header.caption.empty() && !header.file,
              "nothing of an untrusted header is kept");
        return 0;
    }
    check(header.path.empty() || webtrel::IsPlainAbsolutePath(header.path),
          "a trusted path is plain and absolute");
    const std::string text(copy.substr(info->textOffset));
    const std::string again = webtrel::RecoveryHeaderText(header, text.size()) + text;
    const auto reread = webtrel::ParseRecoveryHeader(again, again.size());
    check(reread && reread->fault.empty() && reread->header == header &&
              again.substr(reread->textOffset) == text,
          "a trusted header writes back to itself");
    return 0;
}
