// YUV 4:2:2 and 4:2:0 to RGB: each vector kernel of these conversions
// against the scalar emulation of its form, over every (Y, U, V).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "entry/conventions.h"
#include "lumachroma/inverse/inverse_forms.h"
#include "lumachroma/inverse/ycbcr420_inverse_kernels.h"
#include "lumachroma/inverse/yuv422_inverse_kernels.h"
#include "simd/dispatch.h"
#include "support/guarded.h"

namespace {

using namespace vrqcc::lc;
using namespace vrqcc::lc::inv;
using vrqcc::px::Rows;
using vrqcc::test::kExhaustiveStride;

#if VRQCC_SIMD

// One chunk a value of U: a row of 65536 pixels, V = x / 256 and Y = x % 256
// at column x (pairs never straddle two values of V), and the chroma (U, V)
// of its 32768 pairs. The kernel runs over all but the last 4 columns (its
// steps of 16, 8 and 4), then over the last 16, and must write nothing past
// what it is given.
constexpr int kRow = 65536;

struct Chunk {
    std::vector<uint8_t> y, yReversed, u, v, packed;
    explicit Chunk(int uValue) : y(kRow), yReversed(kRow), u(kRow / 2), v(kRow / 2), packed(2 * kRow) {
        for (int x = 0; x < kRow; ++x) {
            y[x] = static_cast<uint8_t>(x);
            yReversed[x] = static_cast<uint8_t>(255 - x);
        }
        for (int k = 0; k < kRow / 2; ++k) {
            u[k] = static_cast<uint8_t>(uValue);
            v[k] = static_cast<uint8_t>(2 * k / 256);
            packed[4 * k] = y[2 * k], packed[4 * k + 1] = u[k], packed[4 * k + 2] = y[2 * k + 1],
                       packed[4 * k + 3] = v[k];
        }
    }
};

// A destination row, filled with 0xEE, and its R, G, B (and fourth) bytes
// read per pixel.
constexpr uint8_t kFill = 0xEE;
template <class Dst>
struct Out {
    std::vector<uint8_t> bytes, planes[3];
    Out()
        : bytes(4 * static_cast<size_t>(kRow), kFill),
          planes{std::vector<uint8_t>(kRow, kFill), std::vector<uint8_t>(kRow, kFill),
                 std::vector<uint8_t>(kRow, kFill)} {}
    typename Dst::Row row(int x0) {
        if constexpr (std::is_same_v<Dst, RgbP3Dst>) {
            return {{planes[0].data() + x0, planes[1].data() + x0, planes[2].data() + x0}};
        } else if constexpr (std::is_same_v<Dst, RgbC4Dst>) {
            return {bytes.data() + 4 * x0, {0}};
        } else {
            return {bytes.data() + 3 * x0};
        }
    }
    // R, G, B of pixel x.
    Triple rgb(int x) const {
        if constexpr (std::is_same_v<Dst, RgbP3Dst>) {
            return {planes[0][x], planes[1][x], planes[2][x]};
        } else {
            constexpr int n = std::is_same_v<Dst, RgbC4Dst> ? 4 : 3;
            constexpr bool bgr = std::is_same_v<Dst, BgrC3Dst>;
            const uint8_t* q = bytes.data() + n * static_cast<size_t>(x);
            return bgr ? Triple{q[2], q[1], q[0]} : Triple{q[0], q[1], q[2]};
        }
    }
    int fourth(int x) const {
        if constexpr (std::is_same_v<Dst, RgbC4Dst>) return bytes[4 * static_cast<size_t>(x) + 3];
        return 0;
    }
    // Whether pixel x (its fourth byte included) still holds the fill.
    bool untouched(int x) const {
        const Triple t = rgb(x);
        const bool fourthKept = !std::is_same_v<Dst, RgbC4Dst> || fourth(x) == kFill;
        return t.c0 == kFill && t.c1 == kFill && t.c2 == kFill && fourthKept;
    }
};

template <class Dst>
::testing::AssertionResult matches(const Form& f, const Out<Dst>& out, const std::vector<uint8_t>& y, const Chunk& c,
                                   int uValue) {
    for (int x = 0; x < kRow; ++x) {
        const Triple want = eval(f, y[x], c.u[x / 2], c.v[x / 2]), got = out.rgb(x);
        if (got.c0 != want.c0 || got.c1 != want.c1 || got.c2 != want.c2 || out.fourth(x) != 0)
            return ::testing::AssertionFailure()
                   << f.name << ": Y " << +y[x] << " U " << uValue << " V " << +c.v[x / 2] << ": got " << +got.c0 << ","
                   << +got.c1 << "," << +got.c2 << ", want " << +want.c0 << "," << +want.c1 << "," << +want.c2;
    }
    return ::testing::AssertionSuccess();
}

// A pair kernel over every (Y, U, V).
template <const Form& F, class Src, class Dst>
void checkPairKernel() {
    const auto kernel = VRQCC_DISPATCH(lc::inv::yuv422::kernel422<F, Src, Dst>);
    for (int uValue = 0; uValue < 256; uValue += static_cast<int>(kExhaustiveStride > 1 ? 37 : 1)) {
        const Chunk c(uValue);
        Out<Dst> out;
        const auto run = [&](int x0, int n) {
            Rows<Dst, 1> dst;
            dst.r[0] = out.row(x0);
            if constexpr (std::is_same_v<Src, Packed422Src>) {
                kernel({c.packed.data() + 2 * x0}, dst, n);
            } else {
                kernel({{c.y.data() + x0}, c.u.data() + x0 / 2, c.v.data() + x0 / 2}, dst, n);
            }
        };
        run(0, kRow - 4);
        for (int x = kRow - 4; x < kRow; ++x) ASSERT_TRUE(out.untouched(x)) << "written at column " << x;
        run(kRow - 16, 16);
        ASSERT_TRUE(matches(F, out, c.y, c, uValue));
    }
}

TEST(Yuv422InverseKernelsExhaustive, HalvedQ13FromPacked) { checkPairKernel<halvedQ13Yuv, Packed422Src, RgbC3Dst>(); }
TEST(Yuv422InverseKernelsExhaustive, HalvedQ13PlanesToPlanes) {
    checkPairKernel<halvedQ13Yuv, Planar422Src, RgbP3Dst>();
}
TEST(Yuv422InverseKernelsExhaustive, HalvedQ13PlanesToPacked) {
    checkPairKernel<halvedQ13Yuv, Planar422Src, RgbC3Dst>();
}
TEST(Yuv422InverseKernelsExhaustive, RoundingQ13PlanesToFourBytes) {
    checkPairKernel<roundingQ13Yuv, Planar422Src, RgbC4Dst>();
}

// The 4:2:0 row-pair kernel of each YUV form over every (Y, U, V): the top
// row as above, the bottom row with Y reversed, both from the one chroma row.
template <const Form& F, class Dst>
void checkRowPairKernel() {
    const auto kernel = VRQCC_DISPATCH(lc::inv::ycbcr420::kernel420<F, Planar420Src, Dst>);
    for (int uValue = 0; uValue < 256; uValue += static_cast<int>(kExhaustiveStride > 1 ? 37 : 1)) {
        const Chunk c(uValue);
        Out<Dst> top, bottom;
        const auto run = [&](int x0, int n) {
            Rows<Dst, 2> dst;
            dst.r[0] = top.row(x0);
            dst.r[1] = bottom.row(x0);
            kernel({{c.y.data() + x0, c.yReversed.data() + x0}, c.u.data() + x0 / 2, c.v.data() + x0 / 2}, dst, n);
        };
        run(0, kRow - 4);
        for (int x = kRow - 4; x < kRow; ++x) ASSERT_TRUE(top.untouched(x) && bottom.untouched(x)) << x;
        run(kRow - 16, 16);
        ASSERT_TRUE(matches(F, top, c.y, c, uValue));
        ASSERT_TRUE(matches(F, bottom, c.yReversed, c, uValue));
    }
}

TEST(Yuv420InverseKernelsExhaustive, HalvedQ13) { checkRowPairKernel<halvedQ13Yuv, RgbC3Dst>(); }
TEST(Yuv420InverseKernelsExhaustive, RoundingQ13FourBytes) { checkRowPairKernel<roundingQ13Yuv, RgbC4Dst>(); }
TEST(Yuv420InverseKernelsExhaustive, HalvedQ13With9339ToBgr) { checkRowPairKernel<halvedQ13Yuv9339, BgrC3Dst>(); }
// The truncating Q16 YUV form, a 32-bit scalar form, which its kernel computes exactly.
TEST(Yuv420InverseKernelsExhaustive, TruncatingQ16ToPlanes) { checkRowPairKernel<truncatingQ16Yuv, RgbP3Dst>(); }

#endif  // VRQCC_SIMD

}  // namespace
