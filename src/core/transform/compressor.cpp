#include "core/transform/compressor.h"

#include "core/workspace/status_text.h"

namespace webtrel {

std::string CompressHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool comment = false;
    for (size_t p = 0; p < text.size(); ++p) {
        const std::string_view rest = text.substr(p);
        if (rest.starts_with("<!--"))
            comment = true;
        if (rest.starts_with("-->")) {
            comment = false;
            p += 2;
            continue;
        }
        const char c = text[p];
        if (!comment && !rest.starts_with("  ") && c != '\n' && c != '\t' && c != '\r')
            out += c;
    }
    return out;
}

uint64_t Utf16Length(std::string_view utf8) {
    uint64_t n = 0;
    for (const char c : utf8)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

std::vector<std::string> CompressionReport(std::string_view fileName, uint64_t sizeBefore,
                                           uint64_t sizeAfter, char decimalSeparator) {
    return {"File: " + std::string(fileName),
            "File size before compression: " + FileSizeText(sizeBefore, decimalSeparator) +
                " KB",
            "", "File size: " + FileSizeText(sizeAfter, decimalSeparator) + " KB"};
}

} // namespace webtrel
