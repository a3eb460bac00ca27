// The compressor and the UTF-16 count of its report on 100 MB pages. Whole: the result in one
// new string, whose first touch of every page is part of the cost; in pieces: the scan itself,
// writing into one reused 64 KB buffer. Beside another minifier: bench/compressor_vs_minify.sh.
#include "core/transform/compressor.h"
#include "page_fixture.h"

#include <benchmark/benchmark.h>

namespace {

constexpr size_t kSize = size_t(100) << 20;

const std::string& page(int kind) {
    static const std::string plain = bench::Utf8Page(kSize);
    static const std::string indented = bench::IndentedPage(kSize);
    return kind == 0 ? plain : indented;
}

void BM_CompressHtml(benchmark::State& state) {
    const std::string& text = page(int(state.range(0)));
    size_t size = 0;
    for (auto _ : state) {
        const std::string out = webtrel::CompressHtml(text);
        size = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.counters["kept%"] = 100.0 * double(size) / double(text.size());
    state.SetLabel(state.range(0) == 0 ? "page" : "indented page with comments");
}

void BM_CompressHtmlInPieces(benchmark::State& state) {
    const std::string& text = page(int(state.range(0)));
    size_t size = 0;
    for (auto _ : state) {
        size = 0;
        webtrel::CompressHtmlInPieces(text, size_t(64) << 10, [&](std::string_view piece) {
            benchmark::DoNotOptimize(piece.data());
            size += piece.size();
        });
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.counters["kept%"] = 100.0 * double(size) / double(text.size());
    state.SetLabel(state.range(0) == 0 ? "page" : "indented page with comments");
}

void BM_Utf16Length(benchmark::State& state) {
    const std::string& text = page(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(webtrel::Utf16Length(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

} // namespace

BENCHMARK(BM_CompressHtml)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompressHtmlInPieces)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf16Length)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    page(0); // made before any timing
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
