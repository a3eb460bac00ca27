// check_page <file>: checks a page as "Check Page" does and prints the count of rows, for
// check_vs_tidy.sh to time beside the tidy program.
#include "core/check/page_check.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: check_page <file>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    // Read at once, as the editor hands its text over: the check is what is timed.
    std::string text(static_cast<size_t>(in.seekg(0, std::ios::end).tellg()), '\0');
    in.seekg(0).read(text.data(), static_cast<std::streamsize>(text.size()));
    const webtrel::check::Result result = webtrel::check::CheckPage(text);
    std::printf("%zu rows, checked as %s\n", result.rows.size(), result.checkedAs.c_str());
    return 0;
}
