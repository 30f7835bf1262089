// The 8-bit colour-to-gray kernels against the scalar emulation of their
// lanes (the 8-bit vector form) over every RGB triple, with the built-in
// weights and with caller weights whose sums stay below 32768, reach it, pass
// a 16-bit lane or wrap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumachroma/forward/gray_forms.h"
#include "lumachroma/forward/gray_kernels.h"
#include "simd/dispatch.h"
#include "support/compare.h"
#include "support/guarded.h"

namespace {

#if VRQCC_SIMD

namespace g = vrqcc::lc::fwd::gray;
using vrqcc::test::allRgbTriples;
using vrqcc::test::samplesEqual;

struct WeightSet {
    const char* what;
    GrayWeights w;
    bool builtIn;
};
const WeightSet kWeightSets[] = {
    {"built-in", {}, true},
    {"1, 1, 1: sums past 65535", {1, 1, 1}, false},
    {"-0.1, 0.5, 2: a wrapping negative weight and one of 0", {-0.1f, 0.5f, 2.0f}, false},
    {"the largest, 65535/32768 each", {65535.0f / 32768, 65535.0f / 32768, 65535.0f / 32768}, false},
    // Sums of Q15 weights on both sides of 32896, below which no sum passes
    // 32767 (the kernels add such sums in plain lanes).
    {"0.5, 0.25, 0.25", {0.5f, 0.25f, 0.25f}, false},
    {"32896 / 32768, 0, 0", {32896.0f / 32768, 0, 0}, false},
    {"32897 / 32768, 0, 0", {32897.0f / 32768, 0, 0}, false},
    {"0, 16448 / 32768, 16448 / 32768", {0, 16448.0f / 32768, 16448.0f / 32768}, false},
    {"0, 16448 / 32768, 16449 / 32768", {0, 16448.0f / 32768, 16449.0f / 32768}, false},
};

// Every triple, packed as three bytes (C3) or four with a fourth byte that
// varies (AC4), through the kernel over the whole row and over rows that end
// in each of its narrower steps.
template <int N>
void kernelOverEveryTriple() {
    const std::vector<uint8_t> rgb = allRgbTriples();  // a multiple of 16 pixels
    const int n = static_cast<int>(rgb.size() / 3);
    std::vector<uint8_t> src(static_cast<size_t>(N) * n);
    for (int i = 0; i < n; ++i) {
        for (int c = 0; c < 3; ++c) src[static_cast<size_t>(N * i + c)] = rgb[static_cast<size_t>(3 * i + c)];
        if (N == 4) src[static_cast<size_t>(4 * i + 3)] = static_cast<uint8_t>(i * 37);
    }
    for (const WeightSet& ws : kWeightSets) {
        SCOPED_TRACE(ws.what);
        const g::GrayWeightsQ15 q = g::toQ15(g::resolveWeights(ws.builtIn ? nullptr : &ws.w));
        std::vector<uint8_t> want(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            want[i] = g::vectorForm8u(src[static_cast<size_t>(N * i)], src[static_cast<size_t>(N * i + 1)],
                                      src[static_cast<size_t>(N * i + 2)], q);
        const std::vector<int> counts = N == 3 ? std::vector<int>{n, n - 4, n - 8, n - 12} : std::vector<int>{n, n - 8};
        for (int count : counts) {
            std::vector<uint8_t> got(static_cast<size_t>(n), 0);
            VRQCC_DISPATCH(lc::fwd::gray::toGray<uint8_t, N>)
            (typename g::ColourSrc<uint8_t, N>::Row{src.data()}, g::GrayDst<uint8_t>::Row{{got.data()}}, count, q);
            std::vector<uint8_t> expect = want;
            std::fill(expect.begin() + count, expect.end(), 0);
            ASSERT_TRUE(samplesEqual<uint8_t>("gray of " + std::to_string(count) + " pixels", got.data(), n,
                                              expect.data(), n, n, 1, 1));
        }
    }
}

TEST(GrayKernels, EightBitThreeChannelsOverEveryTriple) { kernelOverEveryTriple<3>(); }
TEST(GrayKernels, EightBitFourChannelsOverEveryTriple) { kernelOverEveryTriple<4>(); }

#endif  // VRQCC_SIMD

}  // namespace
