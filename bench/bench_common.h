// The shared bench layer: frames laid out from the call-shape table, one run
// of any export, its copy limit, and alternating runs beside a peer.
//
// Every export of the call-shape table (tests/support/shapes.h) is measured
// as BM_<export> and beside its copy limit BM_Copy_<export> (one plain copy
// of the bytes it reads into a buffer of the bytes it writes) without a line
// of its own; a family's bench file adds its peers (PEER_BENCH).
//
// Peer byte orders: libyuv names pixels by their order in a little-endian
// word, so its "RGB24" is B,G,R in memory, "RAW" is R,G,B, "ARGB" is B,G,R,A
// and "ABGR" is R,G,B,A; its I420 / NV12 / NV21 are the three-plane,
// Cb-first and Cr-first two-plane 4:2:0 layouts and I444 the three-plane
// 4:4:4 one, read as BT.601 studio-range YCbCr ("H420": BT.709 studio
// range; the F709 matrix: BT.709 without luma expansion). OpenCV names
// channels in memory order and takes 4:2:0 sources as one buffer of luma
// rows followed by the chroma rows.
//
// Levels: every export runs at the library's default level (BM_<export>)
// and at each processor level this machine has (BM_<export>@<level>), and
// so does each alternating run beside a peer. libyuv runs at its default
// (the best code for this processor) and limited to SSE-level code by
// masking its AVX flags (the "_SSE" runs); OpenCV runs single-threaded at
// its default (run the program with OPENCV_CPU_DISABLE=AVX2,FMA3,FP16,AVX
// for its SSE-level code).
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/shapes.h"

namespace vrqcc::bench {

// 1080p, an odd size (so that rows end in the scalar span) and 2160p.
inline void frameSizes(benchmark::internal::Benchmark* b) {
    b->Args({1920, 1080});
    b->Args({1919, 1079});
    b->Args({3840, 2160});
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
    state.counters["Mpix/s"] = benchmark::Counter(
        static_cast<double>(w * h) * 1e-6 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// One plane of a frame: tight rows of the export's extent. It holds enough
// bytes for the peers too, which convert a last partial granule and so take
// subsampled planes rounded up (cw x ch samples, a row of ceilStep bytes).
struct FramePlane {
    test::PlaneGeom geom, ceil;
    int32_t step, ceilStep;
    std::unique_ptr<Buffer> buf;
    uint8_t* p() const { return buf->p; }
};

// The images of one export at one size, and the call's arguments.
class Frame {
public:
    Frame(const test::CallShape& shape, int w, int h);
    const test::CallShape& shape() const { return shape_; }
    int w() const { return w_; }
    int h() const { return h_; }
    FramePlane& src(int i) { return src_[static_cast<size_t>(i)]; }
    FramePlane& dst(int i) { return dst_[static_cast<size_t>(i)]; }
    // A buffer of at least n bytes for a peer's own layout (kept per frame).
    uint8_t* scratch(size_t n);
    StatusCode run() const { return shape_.call(args_); }
    size_t srcBytes() const;
    size_t dstBytes() const;

private:
    const test::CallShape& shape_;
    int w_, h_;
    std::vector<FramePlane> src_, dst_;
    test::CallArgs args_;
    std::unique_ptr<Buffer> scratch_;
};

// A peer: a conversion of the same job on the export's frame.
using Peer = std::function<void(Frame&)>;

// Alternating runs of an export (ours) and a peer, each on buffers of its
// own: one call of each per iteration, reported as the median of the
// per-iteration ratios (peer time over export time: above 1, the export is
// faster) and the median rate of each, which a busy machine disturbs far less
// than two separate runs; and as the ratio of the two fastest calls and the
// rate of each ("best"), the least disturbed figures on a shared machine.
template <class Ours, class PeerCall>
void versus(benchmark::State& state, double megapixels, Ours ours, PeerCall peer) {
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

// A peer's processor level for its runs: libyuv's default or SSE level.
enum class PeerLevel { Default, Sse };
// Sets a peer's level for one run and restores its default after it.
using LevelGuard = std::function<std::shared_ptr<void>(PeerLevel)>;

// Registers BM_<peerName>[_SSE] (the peer alone on the export's frame) and
// BM_Versus_<export>_<peerName>[_SSE] (alternating with the export), at each
// level of `levels`; the level guard sets it.
void registerPeer(const std::string& exportName, const std::string& peerName, Peer peer,
                  std::vector<PeerLevel> levels = {PeerLevel::Default}, LevelGuard guard = nullptr);

// A static registration in a family's bench file.
struct PeerBench {
    PeerBench(const char* exportName, const char* peerName, Peer peer,
              std::vector<PeerLevel> levels = {PeerLevel::Default}, LevelGuard guard = nullptr) {
        registerPeer(exportName, peerName, std::move(peer), std::move(levels), std::move(guard));
    }
};

#define VRQCC_BENCH_CAT2(a, b) a##b
#define VRQCC_BENCH_CAT(a, b) VRQCC_BENCH_CAT2(a, b)
// PEER_BENCH("vrqi...", "peer label", [](Frame& f) { ... }[, levels, guard]);
#define PEER_BENCH(...) static const ::vrqcc::bench::PeerBench VRQCC_BENCH_CAT(peerBench_, __LINE__)(__VA_ARGS__)

}  // namespace vrqcc::bench
