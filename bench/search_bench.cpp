// Find with no hit over a 100 MB page, beside `grep -ic` on the same bytes (started once per
// iteration from a file in the page cache, in the C.UTF-8 locale so that it folds Polish
// letters too). Needles: a near miss of a word on every line, Polish letters in another case,
// and a tag name that never occurs.
#include "core/search/text_search.h"
#include "page_fixture.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr size_t kSize = size_t(100) << 20;

const std::string& page() {
    static const std::string text = bench::Utf8Page(kSize);
    return text;
}

const char* const kNeedles[] = {"tekstu", "ŻÓŁW", "<textarea"};

void BM_FindText(benchmark::State& state) {
    const std::string_view needle = kNeedles[state.range(0)];
    const bool matchCase = state.range(1) != 0;
    for (auto _ : state)
        if (webtrel::FindText(page(), 0, needle, matchCase) != std::string_view::npos)
            state.SkipWithError("found");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(page().size()));
    state.SetLabel(std::string(needle) + (matchCase ? " case" : " any case"));
}

// The page as a file, removed at exit.
struct PageFile {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("webtrel-search-" + std::to_string(getpid()));
    PageFile() { std::ofstream(path, std::ios::binary) << page(); }
    ~PageFile() { std::filesystem::remove(path); }
};

const PageFile& pageFile() {
    static const PageFile file;
    return file;
}

void BM_GrepIc(benchmark::State& state) {
    const PageFile& file = pageFile();
    const std::string needle = kNeedles[state.range(0)];
    const std::string command = "LC_ALL=C.UTF-8 grep -ic -- '" + needle + "' " + file.path.string();
    for (auto _ : state) {
        FILE* grep = popen(command.c_str(), "r");
        char count[32] = {};
        if (!grep || !std::fgets(count, sizeof count, grep) || std::string(count) != "0\n")
            state.SkipWithError("grep did not answer 0");
        if (grep)
            pclose(grep);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(page().size()));
    state.SetLabel(needle);
}

} // namespace

// Wall-clock time for both, as grep's time is spent in another process.
BENCHMARK(BM_FindText)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrepIc)->DenseRange(0, 2)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    pageFile(); // the page and its file made before any timing
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
