// Shared pieces of the benchmarks: frame sizes, buffers and the Mpix/s counter.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace vrqcc::bench {

// 1080p and an odd size, so that rows end in the scalar span.
inline void frameSizes(benchmark::internal::Benchmark* b) {
    b->Args({1920, 1080});
    b->Args({1919, 1079});
}

// A 64-byte aligned buffer of seeded bytes.
struct Buffer {
    explicit Buffer(size_t n) : bytes(n + 64) {
        uint32_t s = 12345;
        for (auto& c : bytes) c = static_cast<uint8_t>((s = s * 1664525u + 1013904223u) >> 24);
        auto a = reinterpret_cast<uintptr_t>(bytes.data());
        p = bytes.data() + ((64 - (a & 63)) & 63);
    }
    std::vector<uint8_t> bytes;
    uint8_t* p;
};

// Reports megapixels per second of full frames.
inline void setPixels(benchmark::State& state, int64_t w, int64_t h) {
    state.counters["Mpix/s"] = benchmark::Counter(static_cast<double>(w * h) * 1e-6 *
                                                      static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}

// The limit: one plain copy of the bytes a conversion reads into a buffer of
// the bytes it writes (the larger count moved once).
inline void copyLimit(benchmark::State& state, size_t srcBytes, size_t dstBytes) {
    const int64_t w = state.range(0), h = state.range(1);
    const size_t n = std::max(srcBytes, dstBytes);
    Buffer src(n), dst(n);
    for (auto _ : state) {
        std::memcpy(dst.p, src.p, srcBytes);
        if (dstBytes > srcBytes) std::memcpy(dst.p + srcBytes, src.p, dstBytes - srcBytes);
        benchmark::ClobberMemory();
    }
    setPixels(state, w, h);
}

}  // namespace vrqcc::bench
