// The v210 colour kernels against the per-pixel arithmetic over every
// (Cb, Cr) pair, each pair's two pixels with Y values that run through the
// whole 10-bit range.
#include <gtest/gtest.h>

#include "entry/conventions.h"

#if VRQCC_SIMD

#include <vector>

#include "lumachroma/inverse/v210_forms.h"
#include "lumachroma/inverse/v210_kernels.h"
#include "simd/dispatch.h"
#include "support/compare.h"
#include "support/guarded.h"

namespace {

using namespace vrqcc::lc::v210;
using vrqcc::px::Rows;
using vrqcc::test::kExhaustiveStride;
using vrqcc::test::samplesEqual;

template <class Order>
void checkEveryChromaPair() {
    // Pair q takes Cb q % 1024 and Cr q / 1024 (every kExhaustiveStride-th
    // pair in a sampled build); three pairs a group.
    std::vector<uint32_t> pairs;
    for (uint32_t q = 0; q < (1u << 20); q += kExhaustiveStride) pairs.push_back(q);
    while (pairs.size() % 3) pairs.push_back(pairs.back());
    const int groups = static_cast<int>(pairs.size() / 3), n = kGroupPixels * groups;
    std::vector<uint32_t> words(static_cast<size_t>(kGroupWords) * groups, 0);
    const auto put = [&](int g, Field f, uint32_t v) { words[static_cast<size_t>(4 * g + f.word)] |= v << f.shift; };
    for (int g = 0; g < groups; ++g)
        for (int j = 0; j < 3; ++j) {
            const uint32_t q = pairs[static_cast<size_t>(3 * g + j)];
            put(g, V210WordGroup::kCb[j], q % 1024);
            put(g, V210WordGroup::kCr[j], q / 1024);
            for (int i = 2 * j; i < 2 * j + 2; ++i)
                put(g, V210WordGroup::kY[i], static_cast<uint32_t>(37 * (6 * g + i) + 11 * g) % 1024);
        }
    std::vector<uint16_t> want(3 * static_cast<size_t>(n));
    for (int x = 0; x < n; ++x) {
        const Samples s = samplesOf(&words[static_cast<size_t>(4 * (x / 6))], x % 6);
        const Rgb c = colourOf(s.y, s.cb, s.cr);
        uint16_t* q = &want[3 * static_cast<size_t>(x)];
        q[Order::c0] = hold10(c.r), q[Order::c1] = hold10(c.g), q[Order::c2] = hold10(c.b);
    }
    std::vector<uint16_t> got(want.size() + 8, 0x5A5A);
    VRQCC_DISPATCH(lc::v210::colourKernel<Order>)({words.data()}, Rows<Colour16, 1>{{{got.data()}}}, n);
    EXPECT_TRUE(samplesEqual<uint16_t>("RGB", got.data(), 0, want.data(), 0, n, 1, 3));
    for (size_t i = want.size(); i < got.size(); ++i) EXPECT_EQ(got[i], 0x5A5A) << "element " << i;
}

TEST(V210Kernels, RgbOverEveryChromaPair) { checkEveryChromaPair<vrqcc::px::InOrder>(); }
TEST(V210Kernels, BgrOverEveryChromaPair) { checkEveryChromaPair<vrqcc::px::Reversed>(); }

}  // namespace

#endif  // VRQCC_SIMD
