// Each YUV 4:4:4 to RGB vector kernel against the scalar emulation of its
// form's lanes, over every (Y, U, V) triple.
#include <gtest/gtest.h>

#include "entry/conventions.h"

#if VRQCC_SIMD

#include <algorithm>
#include <vector>

#include "lumachroma/inverse/inverse_forms.h"
#include "lumachroma/inverse/yuv444_inverse_kernels.h"
#include "simd/dispatch.h"
#include "support/compare.h"
#include "support/guarded.h"

namespace {

using namespace vrqcc::lc;
using namespace vrqcc::lc::inv;
using vrqcc::px::Rows;
using vrqcc::test::allRgbTriples;
using vrqcc::test::samplesEqual;

// The expected pixels of `form` over packed Y, U, V triples, as packed
// pixels of `channels` bytes (the fourth byte `alpha`).
std::vector<uint8_t> expectedPacked(const std::vector<uint8_t>& yuv, const Form& form, int channels, uint8_t alpha) {
    // Each triple is converted on its own, so pixel i depends only on bytes 3i to 3i + 2. With 4
    // channels, pixel 2 reads bytes 6..8 and is written to bytes 8..11.
    const size_t n = yuv.size() / 3;
    std::vector<uint8_t> out(n * channels);
    for (size_t i = 0; i < n; ++i) {
        const Triple t = eval(form, yuv[3 * i], yuv[3 * i + 1], yuv[3 * i + 2]);
        uint8_t* q = &out[i * channels];
        q[0] = t.c0, q[1] = t.c1, q[2] = t.c2;
        if (channels == 4) q[3] = alpha;
    }
    return out;
}

// n is a multiple of 16; the first n - 8 pixels end with the kernels' step of 8.
TEST(Yuv444InverseKernels, PackedToPacked) {
    const auto yuv = allRgbTriples();
    const int n = static_cast<int>(yuv.size() / 3);
    // The form named here must be the one the kernel below is instantiated with, since the
    // comparison is byte for byte.
    const auto want = expectedPacked(yuv, truncatingQ13Yuv9339, 3, 0);
    for (int count : {n, n - 8}) {
        // A fresh zeroed buffer for each count, so that pixels written by the full run cannot hide
        // a write past the end in the shorter one.
        std::vector<uint8_t> got(yuv.size(), 0);
        VRQCC_DISPATCH(lc::inv::yuv444::kernel444<truncatingQ13Yuv9339, YccC3Src, RgbC3Dst>)
        ({yuv.data()}, Rows<RgbC3Dst, 1>{{{got.data()}}}, count);
        EXPECT_TRUE(samplesEqual<uint8_t>("RGB", got.data(), 0, want.data(), 0, count, 1, 3)) << "count " << count;
        // For n - 8 this covers the 24 bytes of the last 8 pixels; for n the range is empty and
        // the check holds trivially.
        EXPECT_TRUE(std::all_of(got.begin() + 3 * count, got.end(), [](uint8_t v) { return v == 0; }));
    }
}

TEST(Yuv444InverseKernels, PackedToFourChannels) {
    const auto yuv = allRgbTriples();
    const int n = static_cast<int>(yuv.size() / 3);
    // The buffer starts as zeros, so only 0xC3 shows that the fourth byte is really written; 0
    // shows that the value follows the argument.
    for (uint8_t alpha : {uint8_t{0}, uint8_t{0xC3}}) {
        const auto want = expectedPacked(yuv, roundingQ12Yuv, 4, alpha);
        for (int count : {n, n - 8}) {
            std::vector<uint8_t> got(4 * static_cast<size_t>(n), 0);
            // Alpha travels inside the destination row, next to its pointer, while the count is in
            // pixels.
            VRQCC_DISPATCH(lc::inv::yuv444::kernel444<roundingQ12Yuv, YccC3Src, RgbC4Dst>)
            ({yuv.data()}, Rows<RgbC4Dst, 1>{{{got.data(), {alpha}}}}, count);
            EXPECT_TRUE(samplesEqual<uint8_t>("RGBA", got.data(), 0, want.data(), 0, count, 1, 4))
                << "count " << count << " alpha " << +alpha;
            EXPECT_TRUE(std::all_of(got.begin() + 4 * count, got.end(), [](uint8_t v) { return v == 0; }));
        }
    }
}

TEST(Yuv444InverseKernels, PlanesToPacked) {
    const auto yuv = allRgbTriples();
    const int n = static_cast<int>(yuv.size() / 3);
    std::vector<uint8_t> planes[3];
    for (auto& p : planes) p.resize(static_cast<size_t>(n));
    // Splits triple i into element i of the three planes, so the expectation built from the packed
    // triples lines up with the planar result.
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < 3; ++c) planes[c][i] = yuv[3 * static_cast<size_t>(i) + c];
    const auto want = expectedPacked(yuv, halvedQ13Yuv, 3, 0);
    std::vector<uint8_t> got(yuv.size(), 0);
    // A single run over all n pixels, which fills the buffer exactly and leaves no tail to check.
    VRQCC_DISPATCH(lc::inv::yuv444::kernel444<halvedQ13Yuv, YccP3Src, RgbC3Dst>)
    ({{planes[0].data(), planes[1].data(), planes[2].data()}}, Rows<RgbC3Dst, 1>{{{got.data()}}}, n);
    EXPECT_TRUE(samplesEqual<uint8_t>("RGB", got.data(), 0, want.data(), 0, n, 1, 3));
}

}  // namespace

#endif  // VRQCC_SIMD
