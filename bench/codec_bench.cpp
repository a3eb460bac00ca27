// The file codec against glibc iconv on the same Windows-1250 / UTF-8 buffers.
#include "core/transform/file_codec.h"
#include "page_fixture.h"

#include <benchmark/benchmark.h>
#include <iconv.h>

#include <string>

namespace {

// Sizes the output at the input times `factor` plus 16 bytes, so 1,000 input bytes with factor 3
// get a 3,016-byte buffer; after the conversion `dstLeft` is what went unused, and the string is
// cut to the bytes actually written (3,016 - 1,016 unused = 2,000 kept).
std::string viaIconv(iconv_t cd, const std::string& in, size_t factor) {
    std::string out(in.size() * factor + 16, '\0');
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    // Passing only nulls returns the descriptor to its initial state, so every call starts alike
    // however the previous one ended.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.resize(out.size() - dstLeft);
    return out;
}

const std::string& legacy() {
    // Built on the first call and kept for the run: an 8 MiB (8,388,608-byte) Windows-1250 page
    // shared by all the benchmarks.
    static const std::string page = bench::LegacyPage(8 << 20);
    return page;
}

const std::string& utf8() {
    // The UTF-8 buffer is the legacy page decoded once by the codec itself, so both encoders read
    // the same text.
    static const std::string text = webtrel::Cp1250ToUtf8(legacy());
    return text;
}

void BM_DecodeCodec(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(webtrel::Cp1250ToUtf8(legacy()));
    // Throughput is counted in input bytes, so decode and encode figures for the same page differ
    // by the UTF-8 growth.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(legacy().size()));
}

void BM_DecodeIconv(benchmark::State& state) {
    iconv_t cd = iconv_open("UTF-8", "CP1250");
    for (auto _ : state)
        benchmark::DoNotOptimize(viaIconv(cd, legacy(), 3));
    iconv_close(cd);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(legacy().size()));
}

void BM_EncodeCodec(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(webtrel::Utf8ToCp1250(utf8()));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(utf8().size()));
}

void BM_EncodeIconv(benchmark::State& state) {
    iconv_t cd = iconv_open("CP1250", "UTF-8");
    for (auto _ : state)
        benchmark::DoNotOptimize(viaIconv(cd, utf8(), 1));
    iconv_close(cd);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(utf8().size()));
}

// Whole file paths: letters, line breaks and the code page together.
void BM_DecodeFile(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(webtrel::DecodeFile(legacy()));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(legacy().size()));
}

void BM_EncodeFile(benchmark::State& state) {
    // Decoded once before the loop, so only the encoding is timed; the default format is what gets
    // written.
    const std::string text = webtrel::DecodeFile(legacy()).text;
    for (auto _ : state)
        benchmark::DoNotOptimize(webtrel::EncodeFile(text, webtrel::FileFormat{}));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

} // namespace

// Each benchmark reports in milliseconds, so decode, encode and the whole-file paths can be
// compared side by side.
BENCHMARK(BM_DecodeCodec)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeIconv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeCodec)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeIconv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeFile)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
