/*
 * Lays out benchmark frames from the call-shape table and registers the benchmarks that run on
 * them. Static initialization registers each export at the default and supported processor levels,
 * plus one copy limit per export, while registerPeer adds the peer and alternating runs on
 * request. Registration only stores callbacks. Each callback later sets its processor level,
 * builds its own Frame from the two size arguments, loops, and reports pixels of the full frame.
 * The forced level is shared by the whole process, so a scope guard clears it before the next
 * benchmark starts.
 */
#include "bench_common.h"

#include <optional>

#include "entry/conventions.h"
#include "simd/dispatch.h"

namespace vrqcc::bench {

Frame::Frame(const test::CallShape& shape, int w, int h) : shape_(shape), w_(w), h_(h) {
    const auto make = [&](const std::vector<test::PlaneRule>& rules, std::vector<FramePlane>& out) {
        for (const test::PlaneRule& r : rules) {
            test::PlaneRule up = r;
            // The same rule rounded up: a plane that halves a width of 1919 holds 960 samples
            // here, against 959 when rounded down.
            up.round = test::Round::Ceil;
            FramePlane p{r.geom(w, h), up.geom(w, h), 0, 0, nullptr};
            p.step = p.geom.rowBytes();
            p.ceilStep = p.ceil.rowBytes();
            // One buffer serves both layouts, so it takes the larger byte count.
            const size_t bytes =
                std::max(static_cast<size_t>(p.step) * p.geom.height, static_cast<size_t>(p.ceilStep) * p.ceil.height);
            p.buf = std::make_unique<Buffer>(bytes);
            if (shape.content) {
                // Planes are numbered from 1, and the count starts again for the destinations
                // because each call fills its own vector.
                shape.content(p.p(), bytes, out.size() + 1);
            } else if (r.sample == test::Sample::F32) {
                // Float samples of seeded bytes are mostly NaN, infinite or
                // denormal values, which take the processor's slow assists
                // and say nothing of an image: float planes hold values in 0..1.
                uint32_t seed = 12345;
                float* f = reinterpret_cast<float*>(p.p());
                // The shift leaves 24 bits, which a float holds exactly, and the factor is 2^-24,
                // so the largest value is 16777215/16777216, just below 1.
                for (size_t i = 0; i < bytes / sizeof(float); ++i)
                    f[i] = static_cast<float>((seed = seed * 1664525u + 1013904223u) >> 8) * (1.0f / 16777216.0f);
            }
            out.push_back(std::move(p));
        }
    };
    make(shape.src, src_);
    make(shape.dst, dst_);
    // The step argument: bytes, or samples where the export counts them.
    const auto stepArg = [](const FramePlane& p) {
        // A tight row of 1920 four-byte samples has a step of 7680 bytes, passed as 1920 when the
        // rule counts samples.
        return p.geom.stepRule == test::StepRule::Samples ? p.step / p.geom.sampleBytes : p.step;
    };
    // The pointers stay valid because each Buffer sits on the heap behind its plane's unique_ptr.
    for (const FramePlane& p : src_) args_.src.push_back(p.p()), args_.srcSteps.push_back(stepArg(p));
    for (const FramePlane& p : dst_) args_.dst.push_back(p.p()), args_.dstSteps.push_back(stepArg(p));
    args_.roi = {w, h};
    args_.extra = shape.extra;
    args_.extraPointer = shape.extraPointer;
}

uint8_t* Frame::scratch(size_t n) {
    // Buffer allocates 64 bytes beyond its request for alignment, hence the n + 64. Growing
    // replaces the buffer, so earlier pointers from this method dangle and the old contents are
    // lost.
    if (!scratch_ || scratch_->bytes.size() < n + 64) scratch_ = std::make_unique<Buffer>(n);
    return scratch_->p;
}

size_t Frame::srcBytes() const {
    size_t n = 0;
    // Counts the export's own extent, leaving out the extra bytes held for rounded-up planes.
    for (const FramePlane& p : src_) n += static_cast<size_t>(p.step) * p.geom.height;
    return n;
}
size_t Frame::dstBytes() const {
    size_t n = 0;
    for (const FramePlane& p : dst_) n += static_cast<size_t>(p.step) * p.geom.height;
    return n;
}

namespace {

// The library's level for one run: its default, or one forced.
struct LevelRun {
    std::string suffix;  // "" or "@<level>"
    std::optional<simd::Level> level;
};
std::vector<LevelRun> levelRuns() {
    std::vector<LevelRun> runs = {{"", std::nullopt}};
    if (!vrqcc::kSimd) return runs;
    for (simd::Level l : {simd::Level::Sse41, simd::Level::Avx2, simd::Level::Avx512})
        if (simd::supports(simd::identifyProcessor(), l)) runs.push_back({std::string("@") + simd::levelName(l), l});
    return runs;
}
struct ForcedLevel {
    explicit ForcedLevel(const std::optional<simd::Level>& l) {
        if (l) simd::forceLevel(*l);
    }
    // Clears the level even when none was forced, and does not bring back an earlier one, so these
    // guards must not be nested.
    ~ForcedLevel() { simd::clearForcedLevel(); }
};

int argW(const benchmark::State& s) { return static_cast<int>(s.range(0)); }
int argH(const benchmark::State& s) { return static_cast<int>(s.range(1)); }

// The copy limit: one plain copy of the bytes a conversion reads into a
// buffer of the bytes it writes (the larger count moved once).
void copyLimit(benchmark::State& state, size_t srcBytes, size_t dstBytes) {
    const size_t n = std::max(srcBytes, dstBytes);
    Buffer src(n), dst(n);
    for (auto _ : state) {
        std::memcpy(dst.p, src.p, srcBytes);
        // With 100 bytes read and 300 written, the first copy moves 100 and this one 200 more from
        // the start of src, which is why both buffers hold n bytes.
        if (dstBytes > srcBytes) std::memcpy(dst.p + srcBytes, src.p, dstBytes - srcBytes);
        benchmark::ClobberMemory();
    }
    setPixels(state, argW(state), argH(state));
}

// Every export of the table and its copy limit.
const bool kExportsRegistered = [] {
    for (const test::CallShape& shape : test::exportShapes()) {
        const std::string name = shape.name;
        for (const LevelRun& run : levelRuns()) {
            // substr(4) drops the "vrqi" prefix. The callback runs long after this loop, so it
            // copies run, a element of a temporary vector, but refers to shape, which must outlive
            // registration.
            benchmark::RegisterBenchmark(("BM_" + name.substr(4) + run.suffix).c_str(), [&shape,
                                                                                         run](benchmark::State& state) {
                const ForcedLevel level(run.level);
                Frame f(shape, argW(state), argH(state));
                for (auto _ : state) f.run();
                setPixels(state, f.w(), f.h());
            })->Apply(frameSizes);
        }
        benchmark::RegisterBenchmark(("BM_Copy_" + name.substr(4)).c_str(), [&shape](benchmark::State& state) {
            const Frame f(shape, argW(state), argH(state));
            copyLimit(state, f.srcBytes(), f.dstBytes());
        })->Apply(frameSizes);
    }
    return true;
}();

}  // namespace

void registerPeer(const std::string& exportName, const std::string& peerName, Peer peer, std::vector<PeerLevel> levels,
                  LevelGuard guard) {
    const test::CallShape& shape = test::shapeOf(exportName);
    for (PeerLevel level : levels) {
        const std::string suffix = level == PeerLevel::Sse ? "_SSE" : "";
        // The guard is called when a benchmark runs, not here. Its result must be held in a named
        // variable, since releasing it is what restores the peer's default level.
        const auto set = [guard, level]() { return guard ? guard(level) : std::shared_ptr<void>(); };
        benchmark::RegisterBenchmark(("BM_" + peerName + suffix).c_str(), [&shape, peer, set](benchmark::State& state) {
            const auto keep = set();
            Frame f(shape, argW(state), argH(state));
            for (auto _ : state) peer(f);
            setPixels(state, f.w(), f.h());
        })->Apply(frameSizes);
        for (const LevelRun& run : levelRuns()) {
            benchmark::RegisterBenchmark(
                ("BM_Versus_" + exportName.substr(4) + run.suffix + "_" + peerName + suffix).c_str(),
                [&shape, peer, set, run](benchmark::State& state) {
                    const auto keep = set();
                    const ForcedLevel level(run.level);
                    Frame ours(shape, argW(state), argH(state));
                    Frame theirs(shape, argW(state), argH(state));
                    // Megapixels of one frame: 1920 x 1080 gives 2.0736.
                    versus(
                        state, ours.w() * static_cast<double>(ours.h()) * 1e-6, [&] { ours.run(); },
                        [&] { peer(theirs); });
                })
                ->Apply(frameSizes);
        }
    }
}

}  // namespace vrqcc::bench
