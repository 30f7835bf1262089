// Each RGB to YUV 4:4:4 vector kernel against the scalar emulation of its
// lanes, and the forms against each other, over every RGB triple.
#include <gtest/gtest.h>

#include "entry/conventions.h"
#include "lumachroma/forward/linear444_kernels.h"
#include "lumachroma/forward/yuv444_forms.h"
#include "lumachroma/forward/yuv444_kernels.h"
#include "simd/dispatch.h"
#include "support/compare.h"
#include "support/guarded.h"

namespace {

using namespace vrqcc::lc;
using namespace vrqcc::lc::fwd::yuv444;
using vrqcc::test::allRgbTriples;
using vrqcc::test::samplesEqual;

// Over every triple (every kExhaustiveStride-th in sampled builds): the
// rounding difference holds U in 16..239 without a clamp, and every form lies
// within one of it.
TEST(Yuv444Forms, FormsStayWithinOneOfEachOther) {
    // roundingDifference is both the reference and the first entry; its comparison with itself is
    // trivially zero. The matrix forms go through linearFn to get the same (r, g, b) signature as
    // the others.
    const Form forms[] = {roundingDifference, truncatingDifference, vrqcc::lc::fwd::linearFn<directMatrix>,
                          vrqcc::lc::fwd::linearFn<truncatingHighHalves>, halved};
    // The triple is packed into i with red in the low byte, then green, then blue: i = 0x030201
    // gives r 1, g 2, b 3. Blue needs no mask because i stays below 2^24.
    for (uint32_t i = 0; i < (1u << 24); i += vrqcc::test::kExhaustiveStride) {
        const int r = i & 255, g = (i >> 8) & 255, b = i >> 16;
        const Triple a = roundingDifference(r, g, b);
        // Only U gets this narrower range; V runs the full byte, from 0 for pure green to 255 for
        // pure red. ASSERT stops at the first bad triple, where EXPECT could print millions of
        // failures.
        ASSERT_GE(a.c1, 16);
        ASSERT_LE(a.c1, 239);
        for (Form f : forms) {
            const Triple t = f(r, g, b);
            // The distance is measured from the reference a, channel by channel, so one pass over
            // the forms is enough for each triple.
            ASSERT_LE(std::abs(t.c0 - a.c0), 1) << r << "," << g << "," << b;
            ASSERT_LE(std::abs(t.c1 - a.c1), 1) << r << "," << g << "," << b;
            ASSERT_LE(std::abs(t.c2 - a.c2), 1) << r << "," << g << "," << b;
        }
    }
}

#if VRQCC_SIMD

using vrqcc::px::Rows;

// The expected planes Y, U, V of `form` over packed RGB pixels.
std::vector<std::vector<uint8_t>> expectedPlanes(const std::vector<uint8_t>& rgb, Triple (*form)(int, int, int)) {
    const size_t n = rgb.size() / 3;
    std::vector<std::vector<uint8_t>> out(3, std::vector<uint8_t>(n));
    for (size_t i = 0; i < n; ++i) {
        const Triple t = form(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
        // The int results are narrowed to bytes without a clamp, so a form passed here must
        // already return values in 0..255; 256 would wrap to 0 and give a wrong expectation.
        out[0][i] = t.c0, out[1][i] = t.c1, out[2][i] = t.c2;
    }
    return out;
}

::testing::AssertionResult planesEqual(const std::vector<std::vector<uint8_t>>& got,
                                       const std::vector<std::vector<uint8_t>>& want) {
    // The length comes from the expected planes, so each of the first three planes of got must
    // hold at least that many samples. A fourth plane in got is ignored, which lets the alpha test
    // pass its four planes.
    const int n = static_cast<int>(want[0].size());
    for (int c = 0; c < 3; ++c) {
        auto r = samplesEqual<uint8_t>("plane " + std::to_string(c), got[c].data(), n, want[c].data(), n, n, 1, 1);
        // Returns at the first plane that differs, so a failure in Y hides whether U and V match.
        if (!r) return r;
    }
    return ::testing::AssertionSuccess();
}

TEST(Yuv444Kernels, TruncatingHighHalvesPackedToPacked) {
    const auto rgb = allRgbTriples();
    const int n = static_cast<int>(rgb.size() / 3);
    std::vector<uint8_t> out(rgb.size());
    VRQCC_DISPATCH(lc::fwd::linear444<truncatingHighHalves, RgbC3Src, YccC3Dst>)
    (Rows<RgbC3Src, 1>{{{rgb.data()}}}, {out.data()}, n);
    // The packed output is split into planes so that it can be checked by the same comparison as
    // the planar kernels.
    std::vector<std::vector<uint8_t>> got(3, std::vector<uint8_t>(n));
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < 3; ++c) got[c][i] = out[3 * i + c];
    EXPECT_TRUE(planesEqual(got, expectedPlanes(rgb, vrqcc::lc::fwd::linearFn<truncatingHighHalves>)));
}

TEST(Yuv444Kernels, TruncatingHighHalvesPackedToPlanes) {
    const auto rgb = allRgbTriples();
    const int n = static_cast<int>(rgb.size() / 3);
    // n is a multiple of 16; n - 8 exercises the kernel's last eight-pixel block.
    for (int count : {n, n - 8}) {
        // The planes start at zero for each count, so samples the kernel leaves alone stay zero
        // and match the cleared tail of the expectation.
        std::vector<std::vector<uint8_t>> got(3, std::vector<uint8_t>(n, 0));
        VRQCC_DISPATCH(lc::fwd::linear444<truncatingHighHalves, RgbC3Src, YccP3Dst>)
        (Rows<RgbC3Src, 1>{{{rgb.data()}}}, {{got[0].data(), got[1].data(), got[2].data()}}, count);
        auto want = expectedPlanes(rgb, vrqcc::lc::fwd::linearFn<truncatingHighHalves>);
        // From count on the expectation is zero: for n - 8 a kernel that stores a full sixteen
        // pixels at the end puts converted samples in the last eight columns and fails. The
        // expected planes are rebuilt for each count because this changes them.
        for (auto& p : want) std::fill(p.begin() + count, p.end(), 0);
        EXPECT_TRUE(planesEqual(got, want)) << "count " << count;
    }
}

TEST(Yuv444Kernels, TruncatingHighHalvesPlanesToPlanes) {
    const auto rgb = allRgbTriples();
    const int n = static_cast<int>(rgb.size() / 3);
    // The source holds the same pixels in the same order as the packed buffer, only split by
    // channel, so the expectation can still be computed from rgb.
    std::vector<std::vector<uint8_t>> in(3, std::vector<uint8_t>(n)), got(3, std::vector<uint8_t>(n));
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < 3; ++c) in[c][i] = rgb[3 * i + c];
    VRQCC_DISPATCH(lc::fwd::linear444<truncatingHighHalves, RgbP3Src, YccP3Dst>)
    (Rows<RgbP3Src, 1>{{{{in[0].data(), in[1].data(), in[2].data()}}}}, {{got[0].data(), got[1].data(), got[2].data()}},
     n);
    EXPECT_TRUE(planesEqual(got, expectedPlanes(rgb, vrqcc::lc::fwd::linearFn<truncatingHighHalves>)));
}

TEST(Yuv444Kernels, HalvedFourChannelsToFourPlanes) {
    const auto rgb = allRgbTriples();
    const int n = static_cast<int>(rgb.size() / 3);
    std::vector<uint8_t> rgba(4 * static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        for (int c = 0; c < 3; ++c) rgba[4 * i + c] = rgb[3 * i + c];
        // Alpha steps by 7 modulo 256 (pixel 36 has 255, pixel 37 has 6), so neighbouring pixels
        // always differ and an alpha lane stored in the wrong place shows.
        rgba[4 * i + 3] = static_cast<uint8_t>(i * 7 + 3);
    }
    // The fourth plane receives alpha; planesEqual looks at the first three only, so alpha has its
    // own check below.
    std::vector<std::vector<uint8_t>> got(4, std::vector<uint8_t>(n));
    VRQCC_DISPATCH(lc::fwd::yuv444::kernel444<halved, RgbaC4Src, YccaP4Dst>)
    (Rows<RgbaC4Src, 1>{{{rgba.data()}}}, {{got[0].data(), got[1].data(), got[2].data(), got[3].data()}}, n);
    EXPECT_TRUE(planesEqual(got, expectedPlanes(rgb, halved)));
    for (int i = 0; i < n; ++i) ASSERT_EQ(got[3][i], static_cast<uint8_t>(i * 7 + 3)) << "alpha of pixel " << i;
}

TEST(Yuv444Kernels, RoundingDifferenceFourChannelsKeepsAlpha) {
    const auto rgb = allRgbTriples();
    const int n = static_cast<int>(rgb.size() / 3);
    std::vector<uint8_t> rgba(4 * static_cast<size_t>(n)), out(rgba.size());
    for (int i = 0; i < n; ++i) {
        for (int c = 0; c < 3; ++c) rgba[4 * i + c] = rgb[3 * i + c];
        rgba[4 * i + 3] = static_cast<uint8_t>(i);
        // The destination's fourth byte is filled beforehand with a value that can never equal the
        // source's: i and 5i + 1 agree modulo 256 only if 4i + 1 is a multiple of 256, and it is
        // odd. A kernel that copies alpha is therefore caught at every pixel.
        out[4 * i + 3] = static_cast<uint8_t>(i * 5 + 1);
    }
    VRQCC_DISPATCH(lc::fwd::yuv444::kernel444<roundingDifference, RgbAC4Src, YccAC4Dst>)
    (Rows<RgbAC4Src, 1>{{{rgba.data()}}}, {out.data()}, n);
    std::vector<std::vector<uint8_t>> got(3, std::vector<uint8_t>(n));
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < 3; ++c) got[c][i] = out[4 * i + c];
    EXPECT_TRUE(planesEqual(got, expectedPlanes(rgb, roundingDifference)));
    // The expected byte is the one the destination held before the call: pixel 2 must still have
    // 11, not the source's 2.
    for (int i = 0; i < n; ++i) ASSERT_EQ(out[4 * i + 3], static_cast<uint8_t>(i * 5 + 1)) << "alpha of pixel " << i;
}

#endif  // VRQCC_SIMD

}  // namespace
