#pragma once
// The maker's own addresses. Every text that shows them (home page command, about box,
// e-mail and image-map snippets) reads them here, so they are changed in one place.
#include <string_view>

namespace webtrel {

struct MakerInfo {
    std::string_view homePage = "https://www.example.com/";
    std::string_view homePageLabel = "www.example.com";
    std::string_view email = "webmaster@example.com";
    std::string_view owner = "Webtrel authors";
};

inline const MakerInfo& makerInfo() {
    static const MakerInfo info;
    return info;
}

} // namespace webtrel
