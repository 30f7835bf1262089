// Each YCbCr 4:2:0 to RGB vector kernel against the scalar emulation of its
// form's lanes, granule by granule: over every (Y, Cb, Cr) triple (each Cb,
// Cr pair with all 256 luma values, at every position of the granule in
// turn), over every granule of edge samples and over seeded random granules.
#include <gtest/gtest.h>

#include "entry/conventions.h"

#if VRQCC_SIMD

#include <string>
#include <vector>

#include "lumachroma/inverse/inverse_forms.h"
#include "lumachroma/inverse/ycbcr420_inverse_kernels.h"
#include "simd/dispatch.h"
#include "support/compare.h"
#include "support/guarded.h"

namespace {

using namespace vrqcc::lc;
using namespace vrqcc::lc::inv;
using vrqcc::test::bytesEqual;
using vrqcc::test::kExhaustiveStride;
using vrqcc::test::Rng;

// Granules laid out as one row pair: luma rows of 2 g bytes, chroma as Cb,
// Cr planes, as Cb, Cr pairs and as Cr, Cb pairs (g a multiple of 8).
struct Granules {
    std::vector<uint8_t> y0, y1, cb, cr, cbcr, crcb;
    void add(const uint8_t y[4], uint8_t b, uint8_t r) {
        y0.push_back(y[0]), y0.push_back(y[1]), y1.push_back(y[2]), y1.push_back(y[3]);
        cb.push_back(b), cr.push_back(r);
        cbcr.push_back(b), cbcr.push_back(r), crcb.push_back(r), crcb.push_back(b);
    }
    int columns() const { return static_cast<int>(y0.size()); }
};

// Every (Y, Cb, Cr), or every kExhaustiveStride-th Cb, Cr pair with all its
// luma values, in row pairs of 16384 granules: 64 granules a pair, granule j
// holding luma 4j..4j+3 rotated by the pair's index, so that every luma value
// meets every chroma pair and every position of the granule is used.
std::vector<Granules> everyTriple() {
    std::vector<Granules> rows;
    for (uint32_t p = 0; p < 65536; p += kExhaustiveStride) {
        if (rows.empty() || rows.back().columns() == 32768) rows.emplace_back();
        for (int j = 0; j < 64; ++j) {
            uint8_t y[4];
            for (int q = 0; q < 4; ++q) y[q] = static_cast<uint8_t>(4 * j + (q + p) % 4);
            rows.back().add(y, static_cast<uint8_t>(p & 255), static_cast<uint8_t>(p >> 8));
        }
    }
    return rows;
}

// Every granule of the samples 0, 1, 127, 128, 254, 255 (6^6), then seeded
// random granules, padded to a multiple of 8 granules.
Granules edgesAndRandom() {
    static constexpr uint8_t kEdge[6] = {0, 1, 127, 128, 254, 255};
    Granules g;
    for (int i = 0; i < 46656; ++i) {
        int r = i;
        uint8_t s[6];
        for (auto& v : s) v = kEdge[r % 6], r /= 6;
        g.add(s, s[4], s[5]);
    }
    Rng rng(420);
    while (g.columns() < 2 * 65536 || g.columns() % 16 != 0) {
        uint8_t s[6];
        for (auto& v : s) v = rng.byte();
        g.add(s, s[4], s[5]);
    }
    return g;
}

template <class Src>
typename Src::Row rowOf(const Granules& g) {
    if constexpr (std::is_same_v<Src, Planar420Src>) {
        return {{g.y0.data(), g.y1.data()}, g.cb.data(), g.cr.data()};
    } else if constexpr (std::is_same_v<Src, TwoPlane420Src>) {
        return {{g.y0.data(), g.y1.data()}, g.cbcr.data()};
    } else {
        return {{g.y0.data(), g.y1.data()}, g.crcb.data()};
    }
}

template <class Dst>
constexpr int kChannels = Dst::kChannels;

template <class Dst>
typename Dst::Row rowOf(std::vector<uint8_t>& row, uint8_t alpha) {
    if constexpr (Dst::kFourth == Fourth::Alpha) {
        return {row.data(), {alpha}};
    } else {
        (void)alpha;
        return {row.data()};
    }
}

// Runs the kernel over the first `count` columns and the form's emulation
// over the same granules, into destinations prefilled alike, so that any
// byte written past `count` shows as a mismatch.
template <const Form& F, class Src, class Dst>
void checkKernel(const Granules& g, int count, uint8_t alpha) {
    SCOPED_TRACE("count " + std::to_string(count) + " alpha " + std::to_string(alpha));
    const int n = g.columns(), c = kChannels<Dst>;
    std::vector<uint8_t> got[2], want[2];
    for (int r = 0; r < 2; ++r) got[r].assign(static_cast<size_t>(n) * c, 0x5A), want[r] = got[r];
    const typename Src::Row src = rowOf<Src>(g);
    VRQCC_DISPATCH(lc::inv::ycbcr420::kernel420<F, Src, Dst>)
    (src, vrqcc::px::Rows<Dst, 2>{{rowOf<Dst>(got[0], alpha), rowOf<Dst>(got[1], alpha)}}, count);
    vrqcc::px::decodeGranules<PerPixel<evalForm<F>>, vrqcc::px::S420>(
        src, vrqcc::px::Rows<Dst, 2>{{rowOf<Dst>(want[0], alpha), rowOf<Dst>(want[1], alpha)}}, 0, count / 2);
    EXPECT_TRUE(bytesEqual("row 0", got[0], want[0], n, 1, c));
    EXPECT_TRUE(bytesEqual("row 1", got[1], want[1], n, 1, c));
}

template <const Form& F, class Src, class Dst>
void checkAll() {
    const uint8_t alpha = kChannels<Dst> == 4 ? 0xC3 : 0;
    for (const Granules& g : everyTriple()) {
        checkKernel<F, Src, Dst>(g, g.columns(), alpha);
        if (::testing::Test::HasFailure()) return;
    }
    // Ending on a step of 8 columns, and on a step of 16.
    const Granules g = edgesAndRandom();
    for (int count : {g.columns(), g.columns() - 8}) checkKernel<F, Src, Dst>(g, count, alpha);
}

TEST(Ycbcr420InverseKernels, RoundingQ12PlanesToBgr) { checkAll<roundingQ12, Planar420Src, BgrC3Dst>(); }
TEST(Ycbcr420InverseKernels, RoundingQ12PlanesToRgb) { checkAll<roundingQ12, Planar420Src, RgbC3Dst>(); }
TEST(Ycbcr420InverseKernels, Biased4769PlanesToBgra) { checkAll<biasedQ12_4769, Planar420Src, BgrC4Dst>(); }
TEST(Ycbcr420InverseKernels, Q13Bt601PlanesToRgba) { checkAll<q13Bt601, Planar420Src, RgbC4Dst>(); }
TEST(Ycbcr420InverseKernels, Q13Csc709PlanesToBgr) { checkAll<q13Csc709, Planar420Src, BgrC3Dst>(); }
TEST(Ycbcr420InverseKernels, Q13Hdtv709PlanesToBgra) { checkAll<q13Hdtv709, Planar420Src, BgrC4Dst>(); }
TEST(Ycbcr420InverseKernels, Biased4769CbCrToBgr) { checkAll<biasedQ12_4769, TwoPlane420Src, BgrC3Dst>(); }
TEST(Ycbcr420InverseKernels, Biased4769CbCrToBgra) { checkAll<biasedQ12_4769, TwoPlane420Src, BgrC4Dst>(); }
TEST(Ycbcr420InverseKernels, Biased4769CbCrToRgb) { checkAll<biasedQ12_4769, TwoPlane420Src, RgbC3Dst>(); }
TEST(Ycbcr420InverseKernels, Biased4769CbCrToRgba) { checkAll<biasedQ12_4769, TwoPlane420Src, RgbC4Dst>(); }
TEST(Ycbcr420InverseKernels, Biased4768CrCbToBgr) { checkAll<biasedQ12_4768, TwoPlane420C2FirstSrc, BgrC3Dst>(); }
TEST(Ycbcr420InverseKernels, Biased4768CrCbToBgra) { checkAll<biasedQ12_4768, TwoPlane420C2FirstSrc, BgrC4Dst>(); }
TEST(Ycbcr420InverseKernels, Biased4768CrCbToRgb) { checkAll<biasedQ12_4768, TwoPlane420C2FirstSrc, RgbC3Dst>(); }
TEST(Ycbcr420InverseKernels, Biased4768CrCbToRgba) { checkAll<biasedQ12_4768, TwoPlane420C2FirstSrc, RgbC4Dst>(); }

}  // namespace

#endif  // VRQCC_SIMD
