// YUV 4:2:2 to RGB without steps on images of more than 2^32 pixels, whose
// 32-bit pixel count wraps: over address ranges that repeat a small buffer
// (support/repeated_mapping.h), end to end.
//
// w = 2^30 + 128, h = 4: w h = 2^32 + 512, which a 32-bit product wraps to
// 512. An image of more than 2^31 - 1 pixels goes row by row, every pixel
// converted; one long row of the wrapped count would convert 512 pixels and
// leave the rest. w is a multiple of 16: every pixel takes the vector form.
//
// w = 2^30 + 2, h = 4: the 32-bit product wraps to 8, below 256, so row by
// row as well; each row's last two pixels take the truncating Q16 YUV form,
// which one long row would give to the image's last 8 pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "lumachroma/inverse/inverse_forms.h"
#include "support/guarded.h"
#include "support/repeated_mapping.h"
#include "vrqcc.h"

namespace {

namespace inv = vrqcc::lc::inv;
using vrqcc::lc::Triple;
using vrqcc::test::RepeatedMapping;
using vrqcc::test::Rng;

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

// R, G, B of luma y[i] with chroma u[i / 2], v[i / 2] through `form`.
void expectPixels(const inv::Form& form, const uint8_t* y, const uint8_t* u, const uint8_t* v, size_t pixels,
                  std::vector<uint8_t> (&rgb)[3]) {
    for (auto& p : rgb) p.resize(pixels);
    for (size_t i = 0; i < pixels; ++i) {
        const Triple t = inv::eval(form, y[i], u[i / 2], v[i / 2]);
        rgb[0][i] = t.c0, rgb[1][i] = t.c1, rgb[2][i] = t.c2;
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

// vrqiYUV422ToRGB_8u_P3 on w x 4 pixels. The chroma buffers repeat their
// first half, so that a pixel finds the same chroma in whichever window of
// its plane it lies. The destination buffers end as the last row's vector
// span leaves them, which covers them whole after the earlier rows' pixels;
// its scalar pair, when w is not a multiple of 16, is the image's last two
// pixels.
void checkLargeImage(int32_t w) {
    const int32_t h = 4;
    const bool lastPairScalar = w % 16 != 0;
    const size_t pixels = static_cast<size_t>(w) * h, chroma = pixels / 2;
    LargePlane src[3] = {LargePlane(pixels), LargePlane(chroma), LargePlane(chroma)};
    LargePlane dst[3] = {LargePlane(pixels), LargePlane(pixels), LargePlane(pixels)};
    for (int i = 0; i < 3; ++i) {
        Rng(31 + i).fill(src[i].buffer(), i == 0 ? kPeriod : kPeriod / 2);
        if (i > 0) std::memcpy(src[i].buffer() + kPeriod / 2, src[i].buffer(), kPeriod / 2);
        Rng(41 + i).fill(src[i].tail(), src[i].map.tailBytes());
        std::memset(dst[i].buffer(), kFill, kPeriod);
        std::memset(dst[i].tail(), kFill, dst[i].map.tailBytes());
    }
    const uint8_t* srcPlanes[3] = {src[0].map.data(), src[1].map.data(), src[2].map.data()};
    uint8_t* dstPlanes[3] = {dst[0].map.data(), dst[1].map.data(), dst[2].map.data()};
    ASSERT_EQ(vrqiYUV422ToRGB_8u_P3(srcPlanes, dstPlanes, {w, h}), Success);

    // The repeated buffers: every pixel by the vector form.
    std::vector<uint8_t> want[3], scalar[3];
    expectPixels(inv::halvedQ13Yuv, src[0].buffer(), src[1].buffer(), src[2].buffer(), kPeriod, want);
    EXPECT_TRUE(equal("R buffer", dst[0].buffer(), want[0], kPeriod));
    EXPECT_TRUE(equal("G buffer", dst[1].buffer(), want[1], kPeriod));
    EXPECT_TRUE(equal("B buffer", dst[2].buffer(), want[2], kPeriod));

    // The tails: the image's last pixels, exactly, and nothing after them.
    const size_t tail = src[0].tailBytes();
    expectPixels(inv::halvedQ13Yuv, src[0].tail(), src[1].tail(), src[2].tail(), tail, want);
    expectPixels(inv::truncatingQ16Yuv, src[0].tail(), src[1].tail(), src[2].tail(), tail, scalar);
    for (int c = 0; c < 3; ++c) {
        if (lastPairScalar) want[c][tail - 2] = scalar[c][tail - 2], want[c][tail - 1] = scalar[c][tail - 1];
        EXPECT_TRUE(equal("past 2^32", dst[c].tail(), want[c], tail)) << "plane " << c;
        EXPECT_TRUE(kept("tail", dst[c].tail(), tail, dst[c].map.tailBytes())) << "plane " << c;
    }
}

TEST(Yuv422InverseLargeImage, WrappingToAtLeast256GoesRowByRow) { checkLargeImage((1 << 30) + 128); }
TEST(Yuv422InverseLargeImage, WrappingBelow256GoesRowByRow) { checkLargeImage((1 << 30) + 2); }

}  // namespace
