// Shared pieces of the benchmarks: frame sizes, buffers and the Mpix/s counter.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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

// Alternating runs of an export (ours) and a peer (peer), each on buffers of
// its own: one call of each per iteration, reported as the median of the
// per-iteration ratios (peer time over export time: above 1, the export is
// faster) and the median rate of each, which a busy machine disturbs far less
// than two separate runs; and as the ratio of the two fastest calls and the
// rate of each ("best"), the least disturbed figures on a shared machine.
template <class Ours, class Peer>
void versus(benchmark::State& state, double megapixels, Ours ours, Peer peer) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> a, b, ratio;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ours();
        const auto t1 = Clock::now();
        peer();
        const auto t2 = Clock::now();
        a.push_back(std::chrono::duration<double>(t1 - t0).count());
        b.push_back(std::chrono::duration<double>(t2 - t1).count());
        ratio.push_back(b.back() / a.back());
    }
    const auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + static_cast<ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    const double bestOurs = *std::min_element(a.begin(), a.end());
    const double bestPeer = *std::min_element(b.begin(), b.end());
    state.counters["ratio"] = median(ratio);
    state.counters["ours Mpix/s"] = megapixels / median(a);
    state.counters["peer Mpix/s"] = megapixels / median(b);
    state.counters["best ratio"] = bestPeer / bestOurs;
    state.counters["ours best"] = megapixels / bestOurs;
    state.counters["peer best"] = megapixels / bestPeer;
}

}  // namespace vrqcc::bench
