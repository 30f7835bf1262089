// Many threads at once: every export of the call-shape table, the SSE
// rounding control and the random generator, each thread on buffers and
// states of its own, must give the bytes the same work gives on one thread.
// The library keeps no state between calls and the rounding mode belongs to
// the thread, so any difference is a shared write (or a race that the
// thread sanitizer build reports).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <latch>
#include <random>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "entry/fpcontrol.h"
#include "entry/random.h"
#include "support/guarded.h"
#include "support/plane_span.h"
#include "support/shapes.h"
#include "support/sse_control.h"

namespace {

using namespace vrqcc::test;

constexpr int kThreads = 8;
// Each thread runs the whole list this many times, starting at its own
// place in it, so that different work overlaps on each pass.
constexpr int kPasses = 3;

// ---------------------------------------------------------------------------
// Export calls
// ---------------------------------------------------------------------------

// Steps by kind: rows apart by exactly a row, by more, upward, or all on one.
enum class Steps { Tight, Padded, Negative, Zero };

int32_t stepOf(Steps kind, int rowBytes) {
    switch (kind) {
        case Steps::Tight:
            return rowBytes;
        case Steps::Padded:
            return rowBytes + 13;
        case Steps::Negative:
            return -(rowBytes + 5);
        case Steps::Zero:
            return 0;
    }
    return rowBytes;
}

struct ExportCall {
    size_t shape;
    int w, h;
    Steps srcSteps, dstSteps;
    uint64_t seed;
};

// A plane in a buffer of exactly the bytes it spans.
struct Plane {
    std::vector<uint8_t> bytes;
    PlaneSpan span;
    RowStep step{0, 0};  // between the rows, and the argument
    uint8_t* row0() { return bytes.data() + span.row0; }
};

std::vector<Plane> planesOf(const CallShape& shape, const std::vector<PlaneGeom>& geoms, Side side, Steps kind,
                            uint64_t seed) {
    std::vector<Plane> planes(geoms.size());
    for (size_t i = 0; i < geoms.size(); ++i) {
        Plane& p = planes[i];
        // An export that derives its steps from the width takes tight rows.
        const int32_t given = shape.derivedSteps ? geoms[i].rowBytes() : stepOf(kind, geoms[i].rowBytes());
        p.step = i > 0 && sharesOneStep(shape, side) ? planes[0].step : rowStep(geoms[i], given);
        p.span = planeSpan(geoms[i], p.step.bytes);
        p.bytes.resize(std::max<size_t>(p.span.bytes, 1));
        Rng(seed * 31 + i).fill(p.bytes.data(), p.bytes.size());
    }
    return planes;
}

// The status and every byte of every destination buffer.
struct Outcome {
    StatusCode status = 0;
    std::vector<uint8_t> bytes;
    bool operator==(const Outcome&) const = default;
};

Outcome run(const ExportCall& c) {
    const CallShape& shape = exportShapes()[c.shape];
    std::vector<Plane> src = planesOf(shape, shape.srcGeoms(c.w, c.h), Side::Src, c.srcSteps, c.seed);
    std::vector<Plane> dst = planesOf(shape, shape.dstGeoms(c.w, c.h), Side::Dst, c.dstSteps, c.seed + 7);
    CallArgs a;
    for (Plane& p : src) {
        a.src.push_back(p.row0());
        a.srcSteps.push_back(p.step.arg);
    }
    for (Plane& p : dst) {
        a.dst.push_back(p.row0());
        a.dstSteps.push_back(p.step.arg);
    }
    a.roi = {c.w, c.h};
    a.extra = shape.extra;
    a.extraPointer = shape.extraPointer;
    Outcome o;
    o.status = shape.call(a);
    for (const Plane& p : dst) o.bytes.insert(o.bytes.end(), p.bytes.begin(), p.bytes.end());
    return o;
}

std::string describe(const ExportCall& c) {
    const char* names[] = {"tight", "padded", "negative", "zero"};
    return std::string(exportShapes()[c.shape].name) + " " + std::to_string(c.w) + "x" + std::to_string(c.h) +
           ", source steps " + names[static_cast<int>(c.srcSteps)] + ", destination steps " +
           names[static_cast<int>(c.dstSteps)];
}

// ---------------------------------------------------------------------------
// Random fills under a rounding mode of the thread's own
// ---------------------------------------------------------------------------

struct RandomFill {
    uint32_t mode;  // one of the four rounding fields
    bool floats;    // UniformRandomFill32f, else 16s
    uint32_t seed;
};

// The values of a fill of 257 made as fills of 1, 2, ... values, the state's
// words after it, and whether the rounding control held: set by
// SetSseRoundingMode, unchanged through the fills, and put back whole by
// RestoreSseControl.
Outcome run(const RandomFill& f, std::string& controlError) {
    using namespace vrqcc;
    UniformRandomState state;
    if (f.floats)
        UniformRandomInit32f(&state, -3.5f, 1000.25f, f.seed);
    else
        UniformRandomInit16s(&state, -1000, 997, f.seed);
    constexpr int kValues = 257;
    std::vector<int16_t> v16(kValues);
    std::vector<float> v32(kValues);
    Outcome o;

    const uint32_t entry = readSseControl();
    const uint32_t previous = SetSseRoundingMode(f.mode);
    const uint32_t set = readSseControl();
    for (int done = 0, n = 1; done < kValues; done += n, ++n) {
        const int count = std::min(n, kValues - done);
        o.status |= f.floats ? UniformRandomFill32f(v32.data() + done, count, &state)
                             : UniformRandomFill16s(v16.data() + done, count, &state);
    }
    const uint32_t after = readSseControl();
    RestoreSseControl(previous);
    const uint32_t restored = readSseControl();
    if (previous != entry)
        controlError =
            "SetSseRoundingMode returned " + std::to_string(previous) + ", the register was " + std::to_string(entry);
    else if ((set & kSseRoundingMask) != f.mode || (after & kSseRoundingMask) != f.mode)
        controlError = "the rounding field did not hold " + std::to_string(f.mode);
    else if (restored != previous)
        controlError = "RestoreSseControl left " + std::to_string(restored) + ", not " + std::to_string(previous);

    const auto append = [&o](const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        o.bytes.insert(o.bytes.end(), b, b + n);
    };
    if (f.floats)
        append(v32.data(), v32.size() * sizeof(float));
    else
        append(v16.data(), v16.size() * sizeof(int16_t));
    for (uint32_t w : {state.x, state.a, state.b, state.c, state.borrow}) append(&w, sizeof w);
    return o;
}

std::string describe(const RandomFill& f) {
    return std::string(f.floats ? "32f" : "16s") + " random fill of seed " + std::to_string(f.seed) +
           " under rounding field " + std::to_string(f.mode);
}

// ---------------------------------------------------------------------------
// The work list
// ---------------------------------------------------------------------------

using Work = std::variant<ExportCall, RandomFill>;

std::vector<Work> workList() {
    std::vector<Work> work;
    std::vector<int> widths;
    for (int w = 1; w <= 40; ++w) widths.push_back(w);
    widths.push_back(64);
    const std::pair<Steps, Steps> steps[] = {
        {Steps::Tight, Steps::Tight}, {Steps::Padded, Steps::Negative}, {Steps::Negative, Steps::Zero}};
    uint64_t seed = 1;
    for (size_t s = 0; s < exportShapes().size(); ++s)
        for (int w : widths)
            for (int h : {1, 2, 5})
                for (const auto& [srcSteps, dstSteps] : steps)
                    work.push_back(ExportCall{s, w, h, srcSteps, dstSteps, seed++});
    const uint32_t modes[] = {vrqcc::kSseRoundNearest, vrqcc::kSseRoundDown, vrqcc::kSseRoundUp,
                              vrqcc::kSseRoundTowardZero};
    for (uint32_t seed32 = 0; seed32 < 64; ++seed32)
        for (uint32_t mode : modes)
            for (bool floats : {false, true}) work.push_back(RandomFill{mode, floats, seed32 * 2654435761u});
    // Mixed, so that a thread's rounding mode changes while others convert.
    std::shuffle(work.begin(), work.end(), std::mt19937(12345));
    return work;
}

Outcome runWork(const Work& w, std::string& controlError) {
    if (const auto* e = std::get_if<ExportCall>(&w)) return run(*e);
    return run(std::get<RandomFill>(w), controlError);
}

std::string describeWork(const Work& w) {
    return std::visit([](const auto& x) { return describe(x); }, w);
}

TEST(Threads, EveryThreadGetsTheBytesOfOneThread) {
    const std::vector<Work> work = workList();
    std::vector<Outcome> want;
    want.reserve(work.size());
    for (const Work& w : work) {
        std::string controlError;
        want.push_back(runWork(w, controlError));
        ASSERT_TRUE(controlError.empty()) << describeWork(w) << " on one thread: " << controlError;
    }

    struct Result {
        size_t mismatches = 0;
        std::string first;
        uint32_t controlAtEnd = 0;
    };
    std::vector<Result> results(kThreads);
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            Result& r = results[static_cast<size_t>(t)];
            start.arrive_and_wait();
            const size_t n = work.size(), from = n * static_cast<size_t>(t) / kThreads;
            for (int pass = 0; pass < kPasses; ++pass)
                for (size_t k = 0; k < n; ++k) {
                    const size_t i = (from + k) % n;
                    std::string controlError;
                    const Outcome got = runWork(work[i], controlError);
                    if (got == want[i] && controlError.empty()) continue;
                    if (r.mismatches++ == 0)
                        r.first = describeWork(work[i]) + ": " +
                                  (controlError.empty() ? got.status != want[i].status
                                                              ? "status " + std::to_string(got.status) + ", want " +
                                                                    std::to_string(want[i].status)
                                                              : std::string("bytes differ")
                                                        : controlError);
                }
            r.controlAtEnd = readSseControl();
        });
    for (std::thread& th : threads) th.join();

    const uint32_t control = readSseControl();
    for (int t = 0; t < kThreads; ++t) {
        const Result& r = results[static_cast<size_t>(t)];
        EXPECT_EQ(r.mismatches, 0u) << "thread " << t << ", first: " << r.first;
        EXPECT_EQ(r.controlAtEnd & ~kSseFlagBits, control & ~kSseFlagBits)
            << "thread " << t << " ended with a changed SSE control register";
    }
}

// An export that neither reads nor writes the fourth byte of its four-byte
// destination pixels leaves those bytes to the caller, who may hand them to
// another thread: while one thread converts into such a destination again and
// again, another keeps writing the fourth bytes. A kernel that loaded and
// stored them back would race (the thread sanitizer build reports it) and
// could put back a byte the other thread had just changed; here every build
// checks that the other thread's last values survive and that the colour
// bytes are those of a conversion alone.
TEST(Threads, TheFourthBytesOfAnAC4DestinationBelongToAnotherThread) {
    constexpr int kRounds = 64;
    int tested = 0;
    for (const CallShape& shape : exportShapes()) {
        if (shape.dst.size() != 1 || !shape.dst[0].untouchedFourth) continue;
        ++tested;
        SCOPED_TRACE(shape.name);
        const int w = 67, h = 3;  // both spans in every row
        const auto sg = shape.srcGeoms(w, h);
        const PlaneGeom dg = shape.dstGeoms(w, h)[0];
        std::vector<std::vector<uint8_t>> src(sg.size());
        CallArgs args;
        for (size_t i = 0; i < sg.size(); ++i) {
            src[i].resize(static_cast<size_t>(sg[i].rowBytes()) * sg[i].height);
            Rng(17 + i).fill(src[i].data(), src[i].size());
            args.src.push_back(src[i].data());
            args.srcSteps.push_back(sg[i].rowBytes());
        }
        const size_t dstBytes = static_cast<size_t>(dg.rowBytes()) * h;
        std::vector<uint8_t> alone(dstBytes, 0x3C), shared(dstBytes, 0x3C);
        args.dstSteps = {dg.rowBytes()};
        args.roi = {w, h};
        args.extra = shape.extra;
        args.dst = {alone.data()};
        ASSERT_EQ(shape.call(args), shape.statusFor(w, h));

        args.dst = {shared.data()};
        std::latch start(2);
        std::thread converter([&] {
            start.arrive_and_wait();
            for (int r = 0; r < kRounds; ++r) shape.call(args);
        });
        std::thread owner([&] {
            start.arrive_and_wait();
            for (int r = 0; r < kRounds; ++r)
                for (size_t at = 3; at < dstBytes; at += 4) shared[at] = static_cast<uint8_t>(r + at);
        });
        converter.join();
        owner.join();
        for (size_t at = 0; at < dstBytes; ++at) {
            const uint8_t want = at % 4 == 3 ? static_cast<uint8_t>(kRounds - 1 + at) : alone[at];
            ASSERT_EQ(shared[at], want) << "byte " << at << " (pixel " << at / 4 << ", byte " << at % 4 << ")";
        }
    }
    EXPECT_GT(tested, 0) << "no export in the table leaves a fourth byte to the caller";
}

}  // namespace
