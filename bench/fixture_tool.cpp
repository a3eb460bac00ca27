// For the scripts beside it:
//   fixture_tool page <megabytes> <file>   writes the UTF-8 page of the benchmarks
//   fixture_tool compress <in> <out>       compresses a file as the "Compress File" command does
// The file to compress is mapped and the result written out in pieces, as a program that
// compresses files would do, so that no large buffer is allocated and touched page by page.
#include "core/transform/compressor.h"
#include "page_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool writeFile(const char* path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out.flush());
}

} // namespace

int main(int argc, char** argv) {
    const std::string_view command = argc == 4 ? argv[1] : "";
    if (command == "page") {
        const size_t megabytes = std::strtoull(argv[2], nullptr, 10);
        return writeFile(argv[3], bench::Utf8Page(megabytes << 20)) ? 0 : 1;
    }
    if (command == "compress") {
        const int in = open(argv[2], O_RDONLY);
        struct stat info {};
        if (in < 0 || fstat(in, &info) != 0)
            return 1;
        const auto size = static_cast<size_t>(info.st_size);
        void* map =
            size ? mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, in, 0) : nullptr;
        if (size && map == MAP_FAILED)
            return 1;
        FILE* out = std::fopen(argv[3], "wb");
        if (!out)
            return 1;
        bool ok = true;
        webtrel::CompressHtmlInPieces(std::string_view(static_cast<const char*>(map), size),
                                      size_t(1) << 20, [&](std::string_view piece) {
                                          ok = ok && std::fwrite(piece.data(), 1, piece.size(),
                                                                 out) == piece.size();
                                      });
        return ok && std::fclose(out) == 0 ? 0 : 1;
    }
    std::fprintf(stderr, "usage: fixture_tool page <megabytes> <file> | compress <in> <out>\n");
    return 2;
}
