// Each YCbCr 4:4:4 to RGB vector kernel against the scalar emulation of its
// form's lanes, over every (Y, Cb, Cr) triple.
#include <gtest/gtest.h>

#include "entry/conventions.h"

#if VRQCC_SIMD

#include <string>
#include <type_traits>
#include <vector>

#include "lumachroma/inverse/inverse_forms.h"
#include "lumachroma/inverse/ycbcr444_inverse_kernels.h"
#include "simd/dispatch.h"
#include "support/compare.h"
#include "support/guarded.h"

namespace {

using namespace vrqcc::lc;
using namespace vrqcc::lc::inv;
using vrqcc::px::Rows;
using vrqcc::test::allRgbTriples;
using vrqcc::test::samplesEqual;

constexpr uint8_t kFill = 0x6B;   // the destination before the call
constexpr uint8_t kAlpha = 0xD2;  // a C4 destination's alpha

// The kernel of (F, Src, Dst) over every triple, its count ending on each of
// its steps: 16 (n), 8 (n - 8) and, for the planar destination, 4 (n - 4,
// n - 12); the kernel of a scalar form takes whole steps of 16 only. Every
// pixel within the count takes form F's bytes (R, G, B in the destination's
// order, alpha in a C4 fourth byte, an AC4 fourth byte as it was); every
// byte past it stays as it was.
template <const Form& F, class Src, class Dst>
void checkAll() {
    const auto ycc = allRgbTriples();
    const int n = static_cast<int>(ycc.size() / 3);
    std::vector<uint8_t> planes[3], four;
    typename Src::Row s;
    if constexpr (std::is_same_v<Src, YccP3Src>) {
        for (int c = 0; c < 3; ++c) {
            planes[c].resize(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) planes[c][static_cast<size_t>(i)] = ycc[3 * static_cast<size_t>(i) + c];
        }
        s = {{planes[0].data(), planes[1].data(), planes[2].data()}};
    } else if constexpr (Src::kChannels == 4) {
        // The fourth byte of each pixel, which takes no part, varies.
        four.resize(4 * static_cast<size_t>(n));
        for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
            for (int c = 0; c < 3; ++c) four[4 * i + c] = ycc[3 * i + c];
            four[4 * i + 3] = static_cast<uint8_t>(i * 29 + 7);
        }
        s = {four.data()};
    } else {
        s = {ycc.data()};
    }
    constexpr bool kPlanarDst = std::is_same_v<Dst, RgbP3Dst>;
    constexpr int kChannels = kPlanarDst ? 1 : Dst::kChannels;
    std::vector<int> counts = {n, n - 16};
    if (F.lanes == Lanes::Vector16) counts.push_back(n - 8);
    if (kPlanarDst) counts.insert(counts.end(), {n - 4, n - 12});
    const auto kernel = VRQCC_DISPATCH(lc::inv::ycbcr444::kernel444<F, Src, Dst>);
    for (int count : counts) {
        SCOPED_TRACE("count " + std::to_string(count));
        std::vector<uint8_t> packed, out[3];
        Rows<Dst, 1> d;
        if constexpr (kPlanarDst) {
            for (auto& p : out) p.assign(static_cast<size_t>(n), kFill);
            d.r[0] = {{out[0].data(), out[1].data(), out[2].data()}};
        } else {
            packed.assign(static_cast<size_t>(kChannels) * n, kFill);
            d.r[0].p = packed.data();
            if constexpr (Dst::kFourth == vrqcc::px::Fourth::Alpha) d.r[0].alpha = {kAlpha};
        }
        kernel(s, d, count);
        // got and want as planes R, G, B (and the fourth byte).
        std::vector<uint8_t> got[4], want[4];
        for (int c = 0; c < 4; ++c) got[c].assign(static_cast<size_t>(n), kFill), want[c] = got[c];
        for (int i = 0; i < n; ++i) {
            const size_t k = static_cast<size_t>(i);
            if (i < count) {
                const Triple t = eval(F, ycc[3 * k], ycc[3 * k + 1], ycc[3 * k + 2]);
                want[0][k] = t.c0, want[1][k] = t.c1, want[2][k] = t.c2;
                if constexpr (kChannels == 4) {
                    if constexpr (Dst::kFourth == vrqcc::px::Fourth::Alpha) want[3][k] = kAlpha;
                }
            }
            for (int c = 0; c < 3; ++c) {
                if constexpr (kPlanarDst) {
                    got[c][k] = out[c][k];
                } else {
                    const int at = c == 0 ? Dst::Order::c0 : c == 1 ? Dst::Order::c1 : Dst::Order::c2;
                    got[c][k] = packed[kChannels * k + at];
                }
            }
            if constexpr (kChannels == 4) got[3][k] = packed[4 * k + 3];
        }
        for (int c = 0; c < 4; ++c)
            ASSERT_TRUE(
                samplesEqual<uint8_t>("channel " + std::to_string(c), got[c].data(), 0, want[c].data(), 0, n, 1, 1));
    }
}

TEST(Ycbcr444InverseKernels, RoundingQ12PackedToRgb) { checkAll<roundingQ12, YccC3Src, RgbC3Dst>(); }
TEST(Ycbcr444InverseKernels, RoundingQ12PlanesToRgb) { checkAll<roundingQ12, YccP3Src, RgbC3Dst>(); }
TEST(Ycbcr444InverseKernels, RoundingQ12PlanesToBgr) { checkAll<roundingQ12, YccP3Src, BgrC3Dst>(); }
TEST(Ycbcr444InverseKernels, Q13Bt601PlanesToRgba) { checkAll<q13Bt601, YccP3Src, RgbC4Dst>(); }
TEST(Ycbcr444InverseKernels, Q13Bt601PlanesToBgra) { checkAll<q13Bt601, YccP3Src, BgrC4Dst>(); }
TEST(Ycbcr444InverseKernels, Q13Csc709PlanesToBgr) { checkAll<q13Csc709, YccP3Src, BgrC3Dst>(); }
TEST(Ycbcr444InverseKernels, Q13Csc709SubtractedGPlanesToBgra) { checkAll<q13Csc709SubtractedG, YccP3Src, BgrC4Dst>(); }
TEST(Ycbcr444InverseKernels, TruncatingQ13PlanesToPlanes) { checkAll<truncatingQ13_9536, YccP3Src, RgbP3Dst>(); }
TEST(Ycbcr444InverseKernels, TruncatingQ16FourChannelsKeepTheFourthByte) {
    checkAll<truncatingQ16Bt601, YccAC4Src, RgbAC4Dst>();
}

}  // namespace

#endif  // VRQCC_SIMD
