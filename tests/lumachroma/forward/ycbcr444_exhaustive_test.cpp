// RGB to YCbCr 4:4:4 over every RGB triple: the forms' ranges and agreement,
// and each vector kernel against the scalar emulation of its form's lanes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <type_traits>
#include <vector>

#include "entry/conventions.h"
#include "lumachroma/forward/linear444_kernels.h"
#include "lumachroma/forward/ycbcr444_forms.h"
#include "simd/dispatch.h"
#include "support/compare.h"
#include "support/guarded.h"

namespace {

using namespace vrqcc::lc;
using namespace vrqcc::lc::fwd;
using vrqcc::test::allRgbTriples;
using vrqcc::test::samplesEqual;

// Every form keeps Y in 16..235 and Cb, Cr in 16..240, so its clamps never
// act, and the vector forms lie within one of the Q16 form.
TEST(Ycbcr444Forms, RangesAndAgreementOverEveryTriple) {
    for (uint32_t i = 0; i < (1u << 24); i += vrqcc::test::kExhaustiveStride) {
        const int r = i & 255, g = (i >> 8) & 255, b = i >> 16;
        const Triple s = evalLinear(ycbcr444::q16, r, g, b);
        for (const LinearForm* f : {&ycbcr444::rounded, &ycbcr444::highHalves, &ycbcr444::q16}) {
            const Triple t = evalLinear(*f, r, g, b);
            ASSERT_TRUE(t.c0 >= 16 && t.c0 <= 235 && t.c1 >= 16 && t.c1 <= 240 && t.c2 >= 16 && t.c2 <= 240)
                << f->name << " of " << r << "," << g << "," << b;
            ASSERT_LE(std::abs(t.c0 - s.c0), 1) << f->name << " of " << r << "," << g << "," << b;
            ASSERT_LE(std::abs(t.c1 - s.c1), 1) << f->name << " of " << r << "," << g << "," << b;
            ASSERT_LE(std::abs(t.c2 - s.c2), 1) << f->name << " of " << r << "," << g << "," << b;
        }
    }
}

#if VRQCC_SIMD

using vrqcc::px::Rows;

// Every triple as the source layout: packed three or four bytes (the fourth
// a byte of its own, which must take no part), or three planes.
struct Source {
    std::vector<uint8_t> packed;
    std::vector<uint8_t> planes[3];
    int n = 0;
};
Source sourceOf(int channels) {
    const auto rgb = allRgbTriples();
    Source s;
    s.n = static_cast<int>(rgb.size() / 3);
    if (channels == 1) {
        for (auto& p : s.planes) p.resize(static_cast<size_t>(s.n));
        for (int i = 0; i < s.n; ++i)
            for (int c = 0; c < 3; ++c) s.planes[c][i] = rgb[3 * static_cast<size_t>(i) + c];
        return s;
    }
    s.packed.resize(static_cast<size_t>(channels) * s.n);
    for (int i = 0; i < s.n; ++i) {
        for (int c = 0; c < 3; ++c)
            s.packed[channels * static_cast<size_t>(i) + c] = rgb[3 * static_cast<size_t>(i) + c];
        if (channels == 4) s.packed[4 * static_cast<size_t>(i) + 3] = static_cast<uint8_t>(i * 13 + 5);
    }
    return s;
}

// The expected Y, Cb, Cr planes of form f over every triple.
std::vector<std::vector<uint8_t>> expected(const LinearForm& f) {
    const auto rgb = allRgbTriples();
    const size_t n = rgb.size() / 3;
    std::vector<std::vector<uint8_t>> out(3, std::vector<uint8_t>(n));
    for (size_t i = 0; i < n; ++i) {
        const Triple t = evalLinear(f, rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
        out[0][i] = t.c0, out[1][i] = t.c1, out[2][i] = t.c2;
    }
    return out;
}

// The kernel of (F, Src, Dst) over every triple, ending with its 16-pixel
// steps (n) and with its last step of 8 (n - 8); every destination byte past
// the count, and every fourth byte of a packed four-byte destination, as it
// was.
template <const LinearForm& F, class Src, class Dst>
void checkAll(int srcChannels, int dstChannels) {
    const Source s = sourceOf(srcChannels);
    const int n = s.n;
    Rows<Src, 1> rows;
    if constexpr (std::is_same_v<Src, RgbP3Src>) {
        rows.r[0] = {{s.planes[0].data(), s.planes[1].data(), s.planes[2].data()}};
    } else {
        rows.r[0] = {s.packed.data()};
    }
    const auto want = expected(F);
    const auto kernel = VRQCC_DISPATCH(lc::fwd::linear444<F, Src, Dst>);
    for (int count : {n, n - 8}) {
        SCOPED_TRACE("count " + std::to_string(count));
        constexpr uint8_t kFill = 0xC6;
        std::vector<uint8_t> packed, planes[3];
        typename Dst::Row d;
        if constexpr (std::is_same_v<Dst, YccP3Dst>) {
            for (auto& p : planes) p.assign(static_cast<size_t>(n), kFill);
            d = {{planes[0].data(), planes[1].data(), planes[2].data()}};
        } else {
            packed.assign(static_cast<size_t>(dstChannels) * n, kFill);
            d = {packed.data()};
        }
        kernel(rows, d, count);
        for (int c = 0; c < 3; ++c) {
            std::vector<uint8_t> got(static_cast<size_t>(n)), w = want[c];
            for (size_t i = 0; i < got.size(); ++i)
                got[i] = dstChannels == 1 ? planes[c][i] : packed[static_cast<size_t>(dstChannels) * i + c];
            std::fill(w.begin() + count, w.end(), kFill);
            ASSERT_TRUE(samplesEqual<uint8_t>("channel " + std::to_string(c), got.data(), 0, w.data(), 0, n, 1, 1));
        }
        if (dstChannels == 4) {
            for (int i = 0; i < n; ++i) ASSERT_EQ(packed[4 * static_cast<size_t>(i) + 3], kFill) << "pixel " << i;
        }
    }
}

TEST(Ycbcr444Kernels, RoundedPackedToPacked) { checkAll<ycbcr444::rounded, RgbC3Src, YccC3Dst>(3, 3); }
TEST(Ycbcr444Kernels, RoundedFourChannelsKeepTheFourthByte) { checkAll<ycbcr444::rounded, RgbAC4Src, YccAC4Dst>(4, 4); }
TEST(Ycbcr444Kernels, HighHalvesPackedToPlanes) { checkAll<ycbcr444::highHalves, RgbC3Src, YccP3Dst>(3, 1); }
TEST(Ycbcr444Kernels, HighHalvesFourChannelsToPlanes) { checkAll<ycbcr444::highHalves, RgbAC4Src, YccP3Dst>(4, 1); }
TEST(Ycbcr444Kernels, HighHalvesPlanesToPlanes) { checkAll<ycbcr444::highHalves, RgbP3Src, YccP3Dst>(1, 1); }

#endif  // VRQCC_SIMD

}  // namespace
