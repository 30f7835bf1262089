// RGB to YUV 4:2:2 without steps on images of more than 2^32 pixels, whose
// 32-bit pixel count wraps: over address ranges that repeat a small buffer
// (support/repeated_mapping.h), end to end.
//
// w = 2^30 + 128, h = 4: w h = 2^32 + 512, which a 32-bit product wraps to
// 512. An image of more than 2^31 - 1 pixels goes row by row, every pixel
// converted; one long row of the wrapped count would convert 512 pixels and
// leave the rest. w is a multiple of 16: every pixel takes the vector form.
//
// w = 2^30 + 2, h = 4: the 32-bit product wraps to 8, below 256, so row by
// row as well; each row's last two pixels take the truncating Q16 pair,
// which one long row would give to the image's last 8 pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "lumachroma/forward/yuv422_forms.h"
#include "support/guarded.h"
#include "support/repeated_mapping.h"
#include "vrqcc.h"

namespace {

using namespace vrqcc::lc::fwd::yuv422;
using vrqcc::px::Granule;
using vrqcc::px::Px;
using vrqcc::px::S422;
using vrqcc::test::RepeatedMapping;
using vrqcc::test::Rng;

using PairFn = Granule<S422> (*)(const Px<> (&)[2]);

constexpr size_t kPeriod = size_t{2} << 20;
constexpr size_t kPage = 4096;
constexpr uint8_t kFill = 0xEE;

// A plane of `bytes` bytes: every kPeriod-byte window of its first
// floor(bytes / kPeriod) kPeriod bytes shows one buffer, its last
// bytes % kPeriod bytes lie in a tail of their own.
struct LargePlane {
    size_t bytes;
    RepeatedMapping map;
    explicit LargePlane(size_t n)
        : bytes(n), map(n / kPeriod * kPeriod, kPeriod, (n % kPeriod + kPage) / kPage * kPage) {}
    size_t tailBytes() const { return bytes % kPeriod; }
    uint8_t* buffer() { return map.buffer(); }
    uint8_t* tail() { return map.tail(); }
};

// The pairs of one plane region (the repeated buffer or the tail) of the
// three source planes through `form`, into the destination's luma and chroma.
void expectPairs(PairFn form, const uint8_t* const rgb[3], size_t pixels, std::vector<uint8_t>& y,
                 std::vector<uint8_t>& u, std::vector<uint8_t>& v) {
    y.resize(pixels);
    u.resize(pixels / 2);
    v.resize(pixels / 2);
    for (size_t i = 0; i < pixels; i += 2) {
        const Px<> p[2] = {{rgb[0][i], rgb[1][i], rgb[2][i], 0}, {rgb[0][i + 1], rgb[1][i + 1], rgb[2][i + 1], 0}};
        const Granule<S422> g = form(p);
        y[i] = g.y[0], y[i + 1] = g.y[1], u[i / 2] = g.c1, v[i / 2] = g.c2;
    }
}

::testing::AssertionResult equal(const char* what, const uint8_t* got, const std::vector<uint8_t>& want, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (got[i] != want[i])
            return ::testing::AssertionFailure()
                   << what << " byte " << i << ": got " << +got[i] << ", want " << +want[i];
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult kept(const char* what, const uint8_t* p, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i)
        if (p[i] != kFill)
            return ::testing::AssertionFailure() << what << " byte " << i << " past the image was written";
    return ::testing::AssertionSuccess();
}

// vrqiRGBToYUV422_8u_P3 on w x 4 pixels. The repeated buffers end as the
// last row's vector span leaves them, which covers them whole after the
// earlier rows' pixels; its scalar pair, when w is not a multiple of 16, is
// the image's last two pixels.
void checkLargeImage(int32_t w) {
    const bool lastPairScalar = w % 16 != 0;
    const int32_t h = 4;
    const size_t pixels = static_cast<size_t>(w) * h, chroma = pixels / 2;
    LargePlane src[3] = {LargePlane(pixels), LargePlane(pixels), LargePlane(pixels)};
    LargePlane dst[3] = {LargePlane(pixels), LargePlane(chroma), LargePlane(chroma)};
    for (int i = 0; i < 3; ++i) {
        Rng(11 + i).fill(src[i].buffer(), kPeriod);
        Rng(21 + i).fill(src[i].tail(), src[i].map.tailBytes());
        std::memset(dst[i].buffer(), kFill, kPeriod);
        std::memset(dst[i].tail(), kFill, dst[i].map.tailBytes());
    }
    const uint8_t* srcPlanes[3] = {src[0].map.data(), src[1].map.data(), src[2].map.data()};
    uint8_t* dstPlanes[3] = {dst[0].map.data(), dst[1].map.data(), dst[2].map.data()};
    ASSERT_EQ(vrqiRGBToYUV422_8u_P3(srcPlanes, dstPlanes, {w, h}), Success);

    // The repeated buffers: every pair by the vector form.
    const PairFn vectorForm = &WidenedSamplePair::encode<S422>, scalarForm = &TruncatingQ16Pair::encode<S422>;
    const uint8_t* buffers[3] = {src[0].buffer(), src[1].buffer(), src[2].buffer()};
    std::vector<uint8_t> y, u, v, sy, su, sv;
    expectPairs(vectorForm, buffers, kPeriod, y, u, v);
    // A chroma buffer of kPeriod bytes holds two periods of the source's pairs.
    u.insert(u.end(), u.begin(), u.end());
    v.insert(v.end(), v.begin(), v.end());
    EXPECT_TRUE(equal("Y buffer", dst[0].buffer(), y, kPeriod));
    EXPECT_TRUE(equal("U buffer", dst[1].buffer(), u, kPeriod));
    EXPECT_TRUE(equal("V buffer", dst[2].buffer(), v, kPeriod));

    // The tails: the image's last pixels, exactly, and nothing after them.
    const size_t tail = src[0].tailBytes();
    const uint8_t* tails[3] = {src[0].tail(), src[1].tail(), src[2].tail()};
    expectPairs(vectorForm, tails, tail, y, u, v);
    expectPairs(scalarForm, tails, tail, sy, su, sv);
    if (lastPairScalar) {
        y[tail - 2] = sy[tail - 2], y[tail - 1] = sy[tail - 1];
        u[tail / 2 - 1] = su[tail / 2 - 1], v[tail / 2 - 1] = sv[tail / 2 - 1];
    }
    EXPECT_TRUE(equal("Y past 2^32", dst[0].tail(), y, tail));
    EXPECT_TRUE(equal("U past 2^31", dst[1].tail(), u, tail / 2));
    EXPECT_TRUE(equal("V past 2^31", dst[2].tail(), v, tail / 2));
    EXPECT_TRUE(kept("Y", dst[0].tail(), tail, dst[0].map.tailBytes()));
    EXPECT_TRUE(kept("U", dst[1].tail(), tail / 2, dst[1].map.tailBytes()));
    EXPECT_TRUE(kept("V", dst[2].tail(), tail / 2, dst[2].map.tailBytes()));
}

TEST(Yuv422LargeImage, WrappingToAtLeast256GoesRowByRow) { checkLargeImage((1 << 30) + 128); }
TEST(Yuv422LargeImage, WrappingBelow256GoesRowByRow) { checkLargeImage((1 << 30) + 2); }

}  // namespace
