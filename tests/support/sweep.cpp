/*
 * Runs image conversions over many sizes and row layouts and compares their output with a
 * reference. A sweep picks a size and a pair of step kinds; the case check then builds random
 * source and destination images, computes the expected planes from snapshots, makes the call, and
 * compares status, pixels and the bytes around them. An adapter turns a CallShape into such a
 * Conversion, so the same check serves any export described that way. Seeds are derived from a
 * running case number, which makes a run repeatable.
 */
#include "support/sweep.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "support/compare.h"
#include "support/plane_span.h"

namespace vrqcc::test {

// Returns the layout in memory together with the step argument to pass. They are kept apart
// because the two can differ under the plane's step rule. The alignment offset is rounded up to
// whole samples: an offset of 1 becomes 2 for 2-byte samples and 4 for 4-byte ones.
PlacedPlane placePlane(const PlaneGeom& g, StepKind kind) {
    PlaneShape s = planeShape(g.rowBytes(), g.height, kind);
    const int e = g.sampleBytes;
    // Row 0 of an unaligned plane one sample, not one byte, past a boundary,
    // so that the samples stay aligned.
    if (g.stepRule != StepRule::Bytes && s.align > 0) s.align = (s.align + e - 1) / e * e;
    // The shape takes the step in bytes that the rule yields, so the rows lie where the call will
    // look for them.
    const RowStep step = rowStep(g, s.step);
    s.step = step.bytes;
    return {s, step.arg};
}

Images makeImages(const std::vector<PlaneGeom>& geoms, StepKind kind, uint64_t seed) {
    Images im;
    im.planes.reserve(geoms.size());
    for (size_t i = 0; i < geoms.size(); ++i) {
        const PlacedPlane placed = placePlane(geoms[i], kind);
        im.planes.emplace_back(placed.shape);
        // Planes of one image get different contents: seed 1 gives 31, 32, 33.
        im.planes.back().fillRandom(seed * 31 + i);
        im.steps.push_back(placed.step);
    }
    // Pointers are collected only after the last plane has been added, so that no later insertion
    // can move what they point to.
    for (auto& p : im.planes) im.ptrs.push_back(p.data());
    return im;
}

namespace {

PlaneBytes snapshot(const Images& im) {
    PlaneBytes out;
    for (const auto& p : im.planes) out.push_back(p.roi());
    return out;
}

::testing::AssertionResult planeEqual(const std::string& what, const std::vector<uint8_t>& got,
                                      const std::vector<uint8_t>& want, const PlaneGeom& g) {
    // Samples are compared as unsigned integers of their own width, so floats are judged by bit
    // pattern: 0.0 and -0.0 differ. The row size serves as the step because snapshots hold the
    // rows tight.
    switch (g.sampleBytes) {
        case 2:
            return samplesEqual<uint16_t>(what, got.data(), g.rowBytes(), want.data(), g.rowBytes(), g.width, g.height,
                                          g.channels);
        case 4:
            return samplesEqual<uint32_t>(what, got.data(), g.rowBytes(), want.data(), g.rowBytes(), g.width, g.height,
                                          g.channels);
        case 8:
            return samplesEqual<uint64_t>(what, got.data(), g.rowBytes(), want.data(), g.rowBytes(), g.width, g.height,
                                          g.channels);
        default:
            return samplesEqual<uint8_t>(what, got.data(), g.rowBytes(), want.data(), g.rowBytes(), g.width, g.height,
                                         g.channels);
    }
}

}  // namespace

// Also used for sizes the call must refuse: the planes are compared whatever the expected status,
// so the reference has to leave its output alone there.
void checkConversion(const Conversion& c, int w, int h, StepKind srcKind, StepKind dstKind, uint64_t seed) {
    std::ostringstream ctx;
    ctx << c.name << " " << w << "x" << h << " src " << stepKindName(srcKind) << " dst " << stepKindName(dstKind);
    SCOPED_TRACE(ctx.str());
    const auto sg = c.srcGeometry(w, h);
    const auto dg = c.dstGeometry(w, h);
    Images src = makeImages(sg, srcKind, seed);
    Images dst = makeImages(dg, dstKind, seed + 1000003);
    if (c.content) {
        uint64_t planeSeed = seed * 7919;
        for (Images* im : {&src, &dst})
            for (auto& p : im->planes) {
                // Only the ROI bytes are replaced; the destination is filled too, since a
                // conversion may read it.
                std::vector<uint8_t> bytes = p.roi();
                c.content(bytes.data(), bytes.size(), ++planeSeed);
                p.setRoi(bytes);
            }
    }
    const PlaneBytes srcBefore = snapshot(src);
    // The expected planes start as the destination's present bytes, so whatever the reference
    // leaves untouched must also survive the call.
    PlaneBytes want = snapshot(dst);
    if (c.placedReference) {
        Placement at;
        for (size_t i = 0; i < src.ptrs.size(); ++i) at.src.push_back(src.ptrs[i]);
        for (size_t i = 0; i < dst.ptrs.size(); ++i) at.dst.push_back(dst.ptrs[i]);
        at.srcSteps = src.steps;
        at.dstSteps = dst.steps;
        c.placedReference(srcBefore, want, w, h, at);
    } else {
        c.reference(srcBefore, want, w, h);
    }

    const StatusCode st = c.call(src, dst, RoiSize{w, h});
    // A wrong status returns from this function at once, and the planes are not compared.
    ASSERT_EQ(st, c.status(w, h));

    const PlaneBytes got = snapshot(dst);
    for (size_t i = 0; i < dg.size(); ++i) {
        EXPECT_TRUE(planeEqual("destination plane " + std::to_string(i), got[i], want[i], dg[i]));
        EXPECT_TRUE(dst.planes[i].sentinelsIntact()) << "destination plane " << i;
    }
    const PlaneBytes srcAfter = snapshot(src);
    for (size_t i = 0; i < sg.size(); ++i) {
        EXPECT_TRUE(srcAfter[i] == srcBefore[i]) << "source plane " << i << " was written";
        EXPECT_TRUE(src.planes[i].sentinelsIntact()) << "source plane " << i;
    }
}

void sweepConversion(const Conversion& c, const std::vector<int>& widths, const std::vector<int>& heights) {
    sweepConversion(c, widths, heights, c.stepKinds);
}

// The sign is read from a small 4 x 2 sample shape; kinds with a zero or negative step are left
// out.
std::vector<StepKind> positiveStepKinds() {
    std::vector<StepKind> k;
    for (StepKind s : kAllStepKinds)
        if (planeShape(4, 2, s).step > 0) k.push_back(s);
    return k;
}

void sweepConversion(const Conversion& c, const std::vector<int>& widths, const std::vector<int>& heights,
                     const std::vector<StepKind>& kindList) {
    const size_t kinds = kindList.size();
    uint64_t seed = 1;
    size_t size = 0;
    for (int w : widths)
        for (int h : heights) {
            ++size;
            size_t pair = 0;
            // Each source kind meets itself and the next kind, wrapping round, so n kinds give 2n
            // pairs rather than n * n. With four kinds in a sampled build, size 1 runs pairs 2 and
            // 5: kinds (1, 1) and (2, 3).
            for (size_t k = 0; k < kinds; ++k)
                for (size_t d : {k, (k + 1) % kinds}) {
                    // Sampled builds (exhaustive runs off) take every third
                    // pair of step kinds, a different third at each size.
                    if (!VRQCC_EXHAUSTIVE && (pair++ + size) % 3 != 0) continue;
                    checkConversion(c, w, h, kindList[k], kindList[d], seed++);
                    // HasFailure covers the whole running test, so a failure recorded before the
                    // sweep also ends it after one case.
                    if (::testing::Test::HasFailure()) return;  // the first failing case says enough
                }
        }
}

// Ascending, so that a sweep stopping at its first failure reports the narrowest failing width.
// The last, 255, is 15 blocks of 16 and the longest remainder, 15.
std::vector<int> standardWidths() {
    std::vector<int> w;
    for (int i = 1; i <= 40; ++i) w.push_back(i);
    // On both sides of the wider levels' steps: 32, 48 and 64 pixels (two,
    // three and four blocks of 16), and 96 and 128 (a 512-bit step of 64
    // pixels followed by narrower ones, or two of them).
    for (int i : {47, 48, 49, 63, 64, 65, 95, 96, 97, 127, 128, 129, 255}) w.push_back(i);
    return w;
}

std::function<std::vector<PlaneGeom>(int, int)> fullPlanes(int planes, int channels) {
    return [planes, channels](int w, int h) {
        return std::vector<PlaneGeom>(static_cast<size_t>(planes), PlaneGeom{w, h, channels, 1});
    };
}

// The record points into both images, which must outlive it.
CallArgs argsFor(const CallShape& shape, Images& src, Images& dst, RoiSize roi) {
    CallArgs a;
    for (size_t i = 0; i < src.ptrs.size(); ++i) a.src.push_back(src.ptrs[i]);
    a.srcSteps = src.steps;
    for (size_t i = 0; i < dst.ptrs.size(); ++i) a.dst.push_back(dst.ptrs[i]);
    a.dstSteps = dst.steps;
    a.roi = roi;
    a.extra = shape.extra;
    a.extraPointer = shape.extraPointer;
    return a;
}

// The lambdas hold the shape by reference, so it must outlive the returned Conversion; a temporary
// would dangle.
Conversion conversionOf(const CallShape& shape,
                        std::function<void(const PlaneBytes& src, PlaneBytes& dst, int w, int h)> reference) {
    Conversion c;
    c.name = shape.name;
    c.srcGeometry = [&shape](int w, int h) { return shape.srcGeoms(w, h); };
    c.dstGeometry = [&shape](int w, int h) { return shape.dstGeoms(w, h); };
    c.call = [&shape](Images& s, Images& d, RoiSize r) { return shape.call(argsFor(shape, s, d, r)); };
    c.reference = std::move(reference);
    c.status = [&shape](int w, int h) { return shape.statusFor(w, h); };
    c.content = shape.content;
    if (shape.derivedSteps) c.stepKinds.assign(std::begin(kTightStepKinds), std::end(kTightStepKinds));
    return c;
}

Conversion conversionOf(
    const CallShape& shape,
    std::function<void(const PlaneBytes& src, PlaneBytes& dst, int w, int h, const Placement& at)> placedReference) {
    // The spelled-out function type selects the other overload, where a bare {} would fit both.
    // The empty reference is not called, as the check tries placedReference first.
    Conversion c = conversionOf(shape, std::function<void(const PlaneBytes&, PlaneBytes&, int, int)>{});
    c.placedReference = std::move(placedReference);
    return c;
}

// With both address and step multiples of 16, every row starts on a 16-byte boundary. Empty lists
// count as aligned.
bool Placement::aligned16() const {
    const auto ptr = [](const uint8_t* p) { return reinterpret_cast<uintptr_t>(p) % 16 == 0; };
    const auto step = [](int32_t s) { return s % 16 == 0; };  // zero and negative multiples too
    return std::all_of(src.begin(), src.end(), ptr) && std::all_of(dst.begin(), dst.end(), ptr) &&
           std::all_of(srcSteps.begin(), srcSteps.end(), step) && std::all_of(dstSteps.begin(), dstSteps.end(), step);
}

}  // namespace vrqcc::test
