// Each RGB to YCbCr 4:2:0 vector kernel against the scalar emulation of its
// lanes: luma over every RGB triple, chroma over the granules those rows
// make, over seeded random granules and over every granule of extreme
// samples (each sample 0 or 255, so every channel sum 0, 255, .., 1020);
// and the forms' luma against each other over every triple.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/conventions.h"
#include "lumachroma/forward/ycbcr420_forms.h"
#include "lumachroma/forward/ycbcr420_kernels.h"
#include "simd/dispatch.h"
#include "support/compare.h"
#include "support/guarded.h"

namespace {

using namespace vrqcc::lc;
using namespace vrqcc::lc::fwd::ycbcr420;
using vrqcc::test::allRgbTriples;
using vrqcc::test::bytesEqual;
using vrqcc::test::Rng;

// Luma over every RGB triple (every kExhaustiveStride-th in sampled builds):
// the Q16 form lies in 16..235 without a clamp and every form within one of
// it.
TEST(Ycbcr420Forms, LumaOfEveryTripleStaysInRangeAndWithinOne) {
    using vrqcc::lc::fwd::linearValue;
    const vrqcc::lc::fwd::LinearForm* forms[] = {&q16Form, &truncatingForm, &rounding1056, &rounding1026};
    for (uint32_t i = 0; i < (1u << 24); i += vrqcc::test::kExhaustiveStride) {
        const int r = i & 255, g = (i >> 8) & 255, b = i >> 16;
        const int s = linearValue(q16Form.y, r, g, b);
        ASSERT_GE(s, 16);
        ASSERT_LE(s, 235);
        for (const auto* f : forms) ASSERT_LE(std::abs(linearValue(f->y, r, g, b) - s), 1) << r << "," << g << "," << b;
    }
}

#if VRQCC_SIMD

// Two source rows of n pixels (n a multiple of 16) in a layout of N bytes
// with R, G, B at offsets ri, 1, bi.
struct RowBytes {
    int n = 0;
    std::vector<uint8_t> top, bottom;
};

// Row pairs built from packed R, G, B triples: pixel j of the top row is
// triple 2j, of the bottom row triple 2j+1, so the granules mix neighbours.
RowBytes fromTriples(const std::vector<uint8_t>& rgb, int N, int ri, int bi, Rng& rng) {
    RowBytes rows;
    rows.n = static_cast<int>(rgb.size() / 6) / 16 * 16;
    for (auto* row : {&rows.top, &rows.bottom}) row->resize(static_cast<size_t>(rows.n) * N);
    for (int j = 0; j < rows.n; ++j)
        for (int t = 0; t < 2; ++t) {
            const uint8_t* q = &rgb[3 * (2 * static_cast<size_t>(j) + t)];
            uint8_t* p = &(t ? rows.bottom : rows.top)[static_cast<size_t>(j) * N];
            p[ri] = q[0], p[1] = q[1], p[bi] = q[2];
            if (N == 4) p[3] = rng.byte();
        }
    return rows;
}

// Every granule of samples 0 and 255 (4096: one bit per sample), then seeded
// random granules.
std::vector<uint8_t> extremeAndRandomTriples() {
    std::vector<uint8_t> rgb;
    for (int bits = 0; bits < 4096; ++bits) {
        // Granule g occupies triples 4g..4g+3 of fromTriples' order: top-left,
        // bottom-left, top-right, bottom-right.
        for (int px = 0; px < 4; ++px)
            for (int c = 0; c < 3; ++c) rgb.push_back((bits >> (3 * px + c)) & 1 ? 255 : 0);
    }
    Rng rng(2024);
    for (int i = 0; i < 3 * 4 * 65536; ++i) rgb.push_back(rng.byte());
    return rgb;
}

// The destination of one row pair as tight planes: Y rows 0 and 1, and
// either Cb, Cr or interleaved Cb, Cr.
struct Out {
    explicit Out(int n, bool twoPlane, uint8_t fill)
        : y0(n, fill), y1(n, fill), c0(twoPlane ? n : n / 2, fill), c1(twoPlane ? 0 : n / 2, fill) {}
    std::vector<uint8_t> y0, y1, c0, c1;
};

template <class Dst>
typename Dst::Row rowOf(Out& o) {
    if constexpr (std::is_same_v<Dst, TwoPlane420Dst>) {
        return {{o.y0.data(), o.y1.data()}, o.c0.data()};
    } else {
        return {{o.y0.data(), o.y1.data()}, o.c0.data(), o.c1.data()};
    }
}

::testing::AssertionResult outEqual(const Out& got, const Out& want) {
    const int n = static_cast<int>(got.y0.size());
    for (auto r :
         {bytesEqual("luma row 0", got.y0, want.y0, n, 1, 1), bytesEqual("luma row 1", got.y1, want.y1, n, 1, 1),
          bytesEqual("chroma (first)", got.c0, want.c0, static_cast<int>(got.c0.size()), 1, 1),
          bytesEqual("chroma (second)", got.c1, want.c1, static_cast<int>(got.c1.size()), 1, 1)})
        if (!r) return r;
    return ::testing::AssertionSuccess();
}

// Runs the kernel over the first `count` columns and the form's emulation
// over the same columns, both into destinations prefilled alike, so that
// any byte written past `count` shows as a mismatch.
template <const vrqcc::lc::fwd::LinearForm& Form, class Src, class Dst>
void checkKernel(const RowBytes& rows, int count) {
    SCOPED_TRACE("count " + std::to_string(count));
    const bool twoPlane = std::is_same_v<Dst, TwoPlane420Dst>;
    Out got(rows.n, twoPlane, 0x5A), want(rows.n, twoPlane, 0x5A);
    const vrqcc::px::Rows<Src, 2> src{{{rows.top.data()}, {rows.bottom.data()}}};
    VRQCC_DISPATCH(lc::fwd::ycbcr420::kernel420<Form, Src, Dst>)(src, rowOf<Dst>(got), count);
    vrqcc::px::encodeGranules<vrqcc::lc::fwd::Linear<Form>, vrqcc::px::S420>(src, rowOf<Dst>(want), 0, count / 2);
    EXPECT_TRUE(outEqual(got, want));
}

template <const vrqcc::lc::fwd::LinearForm& Form, class Src, class Dst>
void checkAll(int N, int ri, int bi) {
    Rng rng(7);
    // The whole rows in 16-pixel steps, then ending on a step of 8 and, for
    // the truncating form, on a step of 4 and on steps of 8 and 4.
    const std::vector<int> lastSteps =
        &Form == &truncatingForm ? std::vector<int>{16, 8, 4, 12} : std::vector<int>{16, 8};
    for (const auto& rgb : {allRgbTriples(), extremeAndRandomTriples()}) {
        const RowBytes rows = fromTriples(rgb, N, ri, bi, rng);
        for (int tail : lastSteps) {
            checkKernel<Form, Src, Dst>(rows, rows.n - 16 + tail);
            if (::testing::Test::HasFailure()) return;
        }
    }
}

TEST(Ycbcr420Kernels, RoundingBgrToPlanes) { checkAll<rounding1056, BgrC3Src, Planar420Dst>(3, 2, 0); }
TEST(Ycbcr420Kernels, RoundingRgbToPlanes) { checkAll<rounding1026, RgbC3Src, Planar420Dst>(3, 0, 2); }
TEST(Ycbcr420Kernels, TruncatingBgraToPlanes) { checkAll<truncatingForm, BgrAC4Src, Planar420Dst>(4, 2, 0); }
TEST(Ycbcr420Kernels, TruncatingRgbaToPlanes) { checkAll<truncatingForm, RgbAC4Src, Planar420Dst>(4, 0, 2); }
TEST(Ycbcr420Kernels, RoundingBgrToTwoPlanes) { checkAll<rounding1026, BgrC3Src, TwoPlane420Dst>(3, 2, 0); }
TEST(Ycbcr420Kernels, RoundingBgraToTwoPlanes) { checkAll<rounding1026, BgrAC4Src, TwoPlane420Dst>(4, 2, 0); }
TEST(Ycbcr420Kernels, RoundingRgbToTwoPlanes) { checkAll<rounding1026, RgbC3Src, TwoPlane420Dst>(3, 0, 2); }
TEST(Ycbcr420Kernels, RoundingRgbxToTwoPlanes) { checkAll<rounding1026, RgbAC4Src, TwoPlane420Dst>(4, 0, 2); }

#endif  // VRQCC_SIMD

}  // namespace
