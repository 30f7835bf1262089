// Tone mapping of 32f gray images to 8u: the Part's facts, both exports
// against a reference in guarded images, the overlapping loop, and the
// argument checks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "support/refusal.h"
#include "support/shapes.h"
#include "support/sweep.h"
#include "vrqcc.h"

namespace {

using namespace vrqcc::test;

using ToneMap = StatusCode (*)(const float*, int32_t, uint8_t*, int32_t, RoiSize);
const float kNaN = std::numeric_limits<float>::quiet_NaN();

struct Result {
    StatusCode status;
    std::vector<uint8_t> bytes;
};
Result run(ToneMap f, const std::vector<float>& src, int w, int h, int32_t srcStep = 0, int32_t dstStep = 0) {
    Result r{Success, std::vector<uint8_t>(static_cast<size_t>(w) * h, 0xEE)};
    r.status = f(src.data(), srcStep ? srcStep : 4 * w, r.bytes.data(), dstStep ? dstStep : w, {w, h});
    return r;
}

TEST(ToneMapExports, Facts) {
    const std::vector<float> twos(40, 2.0f), zeros(40, 0.0f);
    // Scale 127.5 and 63.75: 255 and 127.5 truncated.
    EXPECT_EQ(run(vrqiToneMapLinear_32f8u_C1R, twos, 8, 5).bytes, std::vector<uint8_t>(40, 255));
    EXPECT_EQ(run(vrqiToneMapMean_32f8u_C1R, twos, 8, 5).bytes, std::vector<uint8_t>(40, 127));
    for (ToneMap f : {vrqiToneMapLinear_32f8u_C1R, vrqiToneMapMean_32f8u_C1R}) {
        const Result z = run(f, zeros, 20, 2);
        EXPECT_EQ(z.status, Success);
        EXPECT_EQ(z.bytes, std::vector<uint8_t>(40, 0));
        // NaN samples give 0; so does a NaN statistic.
        const Result n = run(f, {kNaN, 1.0f, kNaN, 1.0f}, 4, 1);
        EXPECT_EQ(n.status, Success);
        EXPECT_EQ(n.bytes[0], 0);
        EXPECT_EQ(n.bytes[2], 0);
    }
    // A negative statistic: the warning, nothing written; the mean's even
    // with a positive sample.
    const Result neg = run(vrqiToneMapLinear_32f8u_C1R, {-1.0f, -2.0f, -0.5f}, 3, 1);
    EXPECT_EQ(neg.status, NegativeStatistic);
    EXPECT_EQ(neg.bytes, std::vector<uint8_t>(3, 0xEE));
    const Result negMean = run(vrqiToneMapMean_32f8u_C1R, {3.0f, -10.0f, 1.0f}, 3, 1);
    EXPECT_EQ(negMean.status, NegativeStatistic);
    EXPECT_EQ(negMean.bytes, std::vector<uint8_t>(3, 0xEE));
    // A positive maximum with negative samples: those give 0.
    EXPECT_EQ(run(vrqiToneMapLinear_32f8u_C1R, {-3.0f, 4.0f, 2.0f, -0.1f}, 4, 1).bytes,
              (std::vector<uint8_t>{0, 255, 127, 0}));
    // Mean 1: 1.5 gives 191 (191.25 truncated), 3 gives 255; 0.5 and 0 give 63 and 0.
    EXPECT_EQ(run(vrqiToneMapMean_32f8u_C1R, {1.5f, 3.0f, 0.5f, 0.0f, 0.0f}, 5, 1).bytes,
              (std::vector<uint8_t>{191, 255, 63, 0, 0}));
    // A statistic above the smallest normal value whose 255 / statistic
    // overflows: an infinite scale, every pixel 0.
    for (ToneMap f : {vrqiToneMapLinear_32f8u_C1R, vrqiToneMapMean_32f8u_C1R}) {
        const Result t = run(f, {1e-37f, 5e-38f}, 2, 1);
        EXPECT_EQ(t.status, Success);
        EXPECT_EQ(t.bytes, std::vector<uint8_t>(2, 0));
        // At the smallest normal value: the fill.
        const Result m = run(f, {1.1754944e-38f, 0.0f}, 2, 1);
        EXPECT_EQ(m.status, Success);
        EXPECT_EQ(m.bytes, std::vector<uint8_t>(2, 0));
    }
    // One pixel: 255 or 254 as 255 / max rounds; the mean mapping 127.
    for (float v : {0.3f, 1.0f, 7.1f, 1e-30f, 3e38f}) {
        const uint8_t b = run(vrqiToneMapLinear_32f8u_C1R, {v}, 1, 1).bytes[0];
        EXPECT_TRUE(b == 255 || b == 254) << v;
        EXPECT_EQ(b, static_cast<uint8_t>(std::trunc(v * (255.0f / v)))) << v;
        EXPECT_EQ(run(vrqiToneMapMean_32f8u_C1R, {v}, 1, 1).bytes[0], 127) << v;
    }
}

// Steps are not checked: a zero source step reads row 0 for every row, a
// negative one reads upward.
TEST(ToneMapExports, AnyStepIsUsedUnchanged) {
    const std::vector<float> rows = {1.0f, 2.0f, 4.0f, 8.0f};  // two rows of two
    std::vector<uint8_t> d(4, 0xEE);
    ASSERT_EQ(vrqiToneMapLinear_32f8u_C1R(rows.data(), 0, d.data(), 2, {2, 2}), Success);
    EXPECT_EQ(d, (std::vector<uint8_t>{127, 255, 127, 255}));
    ASSERT_EQ(vrqiToneMapLinear_32f8u_C1R(rows.data() + 2, -8, d.data(), 2, {2, 2}), Success);
    EXPECT_EQ(d, (std::vector<uint8_t>{127, 255, 31, 63}));
}

// A destination that overlaps the source takes the two-pixel loop: each
// pair is read before it is written, and the results are those of an
// untouched copy of the source.
TEST(ToneMapExports, OverlappingDestination) {
    for (int w : {1, 2, 3, 16, 33, 64, 100}) {
        std::vector<float> values(static_cast<size_t>(w));
        for (int i = 0; i < w; ++i) values[static_cast<size_t>(i)] = static_cast<float>((i * 37) % 101) / 7.0f;
        const Result want = run(vrqiToneMapLinear_32f8u_C1R, values, w, 1);
        std::vector<uint8_t> buf(4 * static_cast<size_t>(w) + 64);
        std::memcpy(buf.data() + 16, values.data(), 4 * values.size());
        uint8_t* dst = buf.data() + 12;  // ends inside the source
        ASSERT_EQ(vrqiToneMapLinear_32f8u_C1R(reinterpret_cast<const float*>(buf.data() + 16), 4 * w, dst, w, {w, 1}),
                  Success);
        EXPECT_EQ(std::vector<uint8_t>(dst, dst + w), want.bytes) << w;
    }
}

// Multiples of 1/64 from 0 to 2, the first one not 0: every way of summing
// them is exact, so the mean, and with it the scale, is the same whatever
// the order of the sums.
void dyadicSamples(uint8_t* bytes, size_t n, uint64_t seed) {
    uint64_t s = seed * 0x9E3779B97F4A7C15ull + 3;
    for (size_t i = 0; i + 4 <= n; i += 4) {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        const float v = static_cast<float>((s >> 40) % 127 + (i == 0 ? 1 : 0)) / 64.0f;
        std::memcpy(bytes + i, &v, 4);
    }
}

uint8_t convert(float s, float scale) {
    const float p = s * scale;
    if (!(p >= -2147483648.0f && p < 2147483648.0f)) return 0;
    const auto t = static_cast<int64_t>(p);
    return static_cast<uint8_t>(t < 0 ? 0 : t > 255 ? 255 : t);
}

void reference(bool mean, const PlaneBytes& src, PlaneBytes& dst) {
    std::vector<float> v(src[0].size() / 4);
    std::memcpy(v.data(), src[0].data(), src[0].size());
    float max = -std::numeric_limits<float>::max();
    double sum = 0;
    for (float x : v) max = std::max(max, x), sum += x;
    const float scale = mean ? static_cast<float>(255.0 / (2 * (sum / static_cast<double>(v.size())))) : 255.0f / max;
    for (size_t i = 0; i < v.size(); ++i) dst[0][i] = convert(v[i], scale);
}

class ToneMapSweep : public ::testing::TestWithParam<const char*> {};

TEST_P(ToneMapSweep, MatchesTheReferenceInGuardedImages) {
    const bool mean = std::string(GetParam()).find("Mean") != std::string::npos;
    Conversion c = conversionOf(shapeOf(GetParam()),
                                [mean](const PlaneBytes& s, PlaneBytes& d, int, int) { reference(mean, s, d); });
    c.content = dyadicSamples;
    sweepConversion(c, standardWidths(), {1, 2, 3, 4, 5, 6, 7, 8, 9});
}

TEST_P(ToneMapSweep, RefusesBadArgumentsBeforeWriting) { checkRefusals(shapeOf(GetParam())); }

INSTANTIATE_TEST_SUITE_P(Exports, ToneMapSweep,
                         ::testing::Values("vrqiToneMapLinear_32f8u_C1R", "vrqiToneMapMean_32f8u_C1R"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
