// RGB to YUV 4:2:2 and 4:2:0: each vector kernel against the scalar
// emulation of its lanes, over every RGB triple as an equal pair (or block),
// over seeded and extreme pairs and blocks; and the difference form on one
// pixel against the 4:4:4 forms it generalises.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "entry/conventions.h"
#include "lumachroma/forward/yuv420_forms.h"
#include "lumachroma/forward/yuv420_kernels.h"
#include "lumachroma/forward/yuv422_forms.h"
#include "lumachroma/forward/yuv422_kernels.h"
#include "simd/dispatch.h"
#include "support/guarded.h"

namespace {

using namespace vrqcc::lc;
using namespace vrqcc::lc::fwd::yuv420;
using vrqcc::px::Granule;
using vrqcc::px::Px;
using vrqcc::px::Rows;
using vrqcc::px::S420;
using vrqcc::px::S422;
using vrqcc::test::kExhaustiveStride;
using vrqcc::test::Rng;

// The difference form on one pixel, with the rounding terms of the rounding
// and the truncating difference, is each of them, on every triple.
TEST(Yuv422FormsExhaustive, DifferenceFormOnOnePixelIsThe444Forms) {
    for (uint32_t i = 0; i < (1u << 24); i += kExhaustiveStride) {
        const int r = i & 255, g = (i >> 8) & 255, b = i >> 16;
        const Px<> p[1] = {{r, g, b, 0}};
        const Granule<vrqcc::px::S444> a = Difference<1, 32768, 32768>::encode<vrqcc::px::S444>(p);
        const Granule<vrqcc::px::S444> t = Difference<1, 0, 32767>::encode<vrqcc::px::S444>(p);
        const Triple ra = fwd::yuv444::roundingDifference(r, g, b), ta = fwd::yuv444::truncatingDifference(r, g, b);
        ASSERT_TRUE(a.y[0] == ra.c0 && a.c1 == ra.c1 && a.c2 == ra.c2) << r << "," << g << "," << b;
        ASSERT_TRUE(t.y[0] == ta.c0 && t.c1 == ta.c1 && t.c2 == ta.c2) << r << "," << g << "," << b;
    }
}

#if VRQCC_SIMD

// The pixel pairs (or 2x2 blocks, pixel j of a block at j) the kernels are
// run on: every kExhaustiveStride-th triple as an equal pair (block), then
// seeded ones, then every pair (block) of pixels whose channels are 0, 1,
// 254 or 255; granule k computed on demand.
class TestGranules {
public:
    static constexpr uint32_t kTriples = ((1u << 24) + kExhaustiveStride - 1) / kExhaustiveStride;
    static constexpr uint32_t kSeeded = 1u << 18, kExtreme = 64 * 64;
    static constexpr uint32_t kCount = (kTriples + kSeeded + kExtreme + 7) / 8 * 8;  // whole 16-pixel steps

    static Px<> pixel(uint32_t k, int j) {
        if (k >= kTriples + kSeeded + kExtreme) k = kTriples + kSeeded + kExtreme - 1;  // the padding repeats the last
        if (k < kTriples) {
            const uint32_t i = k * kExhaustiveStride;
            return {static_cast<int>(i & 255), static_cast<int>((i >> 8) & 255), static_cast<int>(i >> 16), 0};
        }
        if (k < kTriples + kSeeded) {
            Rng rng(uint64_t{k} * 4 + static_cast<uint64_t>(j));
            return {rng.byte(), rng.byte(), rng.byte(), 0};
        }
        constexpr int kExtremes[4] = {0, 1, 254, 255};
        const uint32_t e = k - kTriples - kSeeded, a = e & 63, b = e >> 6;
        const uint32_t q = j == 0 || j == 3 ? a : b;  // a block: a b / b a
        return {kExtremes[q & 3], kExtremes[(q >> 2) & 3], kExtremes[q >> 4], 0};
    }
};

// Granules k0 .. k0 + count - 1 as rows of R, G, B bytes, of B, G, R and a
// fourth byte that takes no part, and of planes; a block's two rows apart.
struct RgbRows {
    std::vector<uint8_t> rgb[2], bgra[2], planes[2][3];
    RgbRows(uint32_t k0, uint32_t count, int pixels) {
        const size_t n = 2 * static_cast<size_t>(count);
        for (int j = 0; j < 2; ++j) {
            rgb[j].resize(3 * n);
            bgra[j].resize(4 * n);
            for (auto& p : planes[j]) p.resize(n);
        }
        for (uint32_t k = 0; k < count; ++k)
            for (int j = 0; j < pixels / 2; ++j)
                for (int i = 0; i < 2; ++i) {
                    const Px<> p = TestGranules::pixel(k0 + k, 2 * j + i);
                    const size_t x = 2 * static_cast<size_t>(k) + static_cast<size_t>(i);
                    const int c[3] = {p.c0, p.c1, p.c2};
                    for (int ch = 0; ch < 3; ++ch) {
                        rgb[j][3 * x + ch] = static_cast<uint8_t>(c[ch]);
                        bgra[j][4 * x + 2 - ch] = static_cast<uint8_t>(c[ch]);
                        planes[j][ch][x] = static_cast<uint8_t>(c[ch]);
                    }
                    bgra[j][4 * x + 3] = static_cast<uint8_t>(x * 37);
                }
    }
};

// Luma rows, chroma planes and a packed row, zeroed.
struct YuvOut {
    std::vector<uint8_t> y[2], u, v, packed;
    explicit YuvOut(uint32_t count)
        : y{std::vector<uint8_t>(2 * count), std::vector<uint8_t>(2 * count)}, u(count), v(count), packed(4 * count) {}
};

// The kernel's bytes for granules k0 .. k0 + count - 1 against the form.
template <class Form, int Pixels>
::testing::AssertionResult matchesEmulation(uint32_t k0, uint32_t count, const YuvOut& got, bool packed) {
    using S = std::conditional_t<Pixels == 2, S422, S420>;
    for (uint32_t k = 0; k < count; ++k) {
        Px<> p[Pixels];
        for (int i = 0; i < Pixels; ++i) p[i] = TestGranules::pixel(k0 + k, i);
        const Granule<S> want = Form::template encode<S>(p);
        uint8_t y[4], u, v;
        if (packed) {
            const uint8_t* q = got.packed.data() + 4 * static_cast<size_t>(k);
            y[0] = q[0], u = q[1], y[1] = q[2], v = q[3];
        } else {
            for (int i = 0; i < Pixels; ++i) y[i] = got.y[i / 2][2 * static_cast<size_t>(k) + i % 2];
            u = got.u[k], v = got.v[k];
        }
        for (int i = 0; i < Pixels; ++i)
            if (y[i] != want.y[i])
                return ::testing::AssertionFailure() << "Y of pixel " << i << " of granule " << k0 + k << ": got "
                                                     << +y[i] << ", want " << +want.y[i];
        if (u != want.c1 || v != want.c2)
            return ::testing::AssertionFailure() << "U, V of granule " << k0 + k << ": got " << +u << "," << +v
                                                 << ", want " << +want.c1 << "," << +want.c2;
    }
    return ::testing::AssertionSuccess();
}

constexpr uint32_t kChunk = 1u << 16;  // granules a kernel call

// A 4:2:2 kernel, chunk by chunk, each chunk one row of whole 16-pixel steps.
template <class Form, class Src, class Dst>
void checkPairKernel() {
    for (uint32_t k0 = 0; k0 < TestGranules::kCount; k0 += kChunk) {
        const uint32_t count = std::min(kChunk, TestGranules::kCount - k0);
        const RgbRows in(k0, count, 2);
        YuvOut out(count);
        Rows<Src, 1> src;
        if constexpr (std::is_same_v<Src, RgbC3Src>) {
            src.r[0] = {in.rgb[0].data()};
        } else {
            src.r[0] = {{in.planes[0][0].data(), in.planes[0][1].data(), in.planes[0][2].data()}};
        }
        typename Dst::Row dst;
        constexpr bool packed = std::is_same_v<Dst, Packed422Dst>;
        if constexpr (packed) {
            dst = {out.packed.data()};
        } else {
            dst = {{out.y[0].data()}, out.u.data(), out.v.data()};
        }
        VRQCC_DISPATCH(lc::fwd::yuv422::kernel422<Form, Src, Dst>)(src, dst, static_cast<int>(2 * count));
        ASSERT_TRUE((matchesEmulation<Form, 2>(k0, count, out, packed)));
    }
}

TEST(Yuv422KernelsExhaustive, HalvedRoundingPairToPacked) {
    checkPairKernel<HalvedRoundingPair, RgbC3Src, Packed422Dst>();
}
TEST(Yuv422KernelsExhaustive, Q14RoundedPairToPlanes) { checkPairKernel<Q14RoundedPair, RgbC3Src, Planar422Dst>(); }
TEST(Yuv422KernelsExhaustive, HalvedTruncatingPairToPlanes) {
    checkPairKernel<HalvedTruncatingPair, RgbC3Src, Planar422Dst>();
}
TEST(Yuv422KernelsExhaustive, WidenedSamplePairFromPlanes) {
    checkPairKernel<WidenedSamplePair, RgbP3Src, Planar422Dst>();
}

// A 4:2:0 kernel, chunk by chunk, each chunk one row pair. With a span that
// may end in a step of 8 (three-byte sources) it runs over all but the last
// 8 columns, then over the last 16, so that the step of 8 runs in every
// chunk; nothing past the span is written.
template <class Form, class Src>
void checkBlockKernel(bool stepOf8) {
    for (uint32_t k0 = 0; k0 < TestGranules::kCount; k0 += kChunk) {
        const uint32_t count = std::min(kChunk, TestGranules::kCount - k0);
        const int n = static_cast<int>(2 * count);
        const RgbRows in(k0, count, 4);
        YuvOut out(count);
        const auto run = [&](int x0, int columns) {
            Rows<Src, 2> src;
            for (int j = 0; j < 2; ++j) {
                if constexpr (std::is_same_v<Src, RgbP3Src>) {
                    src.r[j] = {
                        {in.planes[j][0].data() + x0, in.planes[j][1].data() + x0, in.planes[j][2].data() + x0}};
                } else {
                    src.r[j] = {std::is_same_v<Src, RgbC3Src> ? in.rgb[j].data() + 3 * x0 : in.bgra[j].data() + 4 * x0};
                }
            }
            const Planar420Dst::Row dst{
                {out.y[0].data() + x0, out.y[1].data() + x0}, out.u.data() + x0 / 2, out.v.data() + x0 / 2};
            VRQCC_DISPATCH(lc::fwd::yuv420::kernel420<Form, Src, Planar420Dst>)(src, dst, columns);
        };
        if (stepOf8) {
            run(0, n - 8);
            for (int x = n - 8; x < n; ++x) ASSERT_TRUE(out.y[0][x] == 0 && out.y[1][x] == 0) << "written at " << x;
            run(n - 16, 16);
        } else {
            run(0, n);
        }
        ASSERT_TRUE((matchesEmulation<Form, 4>(k0, count, out, false)));
    }
}

TEST(Yuv420KernelsExhaustive, Q14RoundedBlock) { checkBlockKernel<Q14RoundedBlock, RgbC3Src>(true); }
TEST(Yuv420KernelsExhaustive, FourChannelBlock) { checkBlockKernel<FourChannelBlock, BgrAC4Src>(false); }
TEST(Yuv420KernelsExhaustive, TruncatingQ16BlockFromPlanes) { checkBlockKernel<TruncatingQ16Block, RgbP3Src>(false); }

#endif  // VRQCC_SIMD

}  // namespace
