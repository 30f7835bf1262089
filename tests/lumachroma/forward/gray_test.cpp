// RGB to gray and gray to RGB: the weights and colour facts of every sample
// type, the rows of the element-step exports, the 16-bit forms under the
// caller's rounding mode, the kernels against their forms, every export
// against a reference built from the forms in guarded images, and the
// argument checks.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "entry/fpcontrol.h"
#include "lumachroma/forward/gray_forms.h"
#include "lumachroma/forward/gray_kernels.h"
#include "simd/dispatch.h"
#include "support/guarded.h"
#include "support/refusal.h"
#include "support/shapes.h"
#include "support/sse_control.h"
#include "support/sweep.h"
#include "vrqcc.h"

namespace {

using namespace vrqcc::test;
namespace g = vrqcc::lc::fwd::gray;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

float fromBits(uint32_t bits) { return std::bit_cast<float>(bits); }
template <class T>
uint64_t bitsOf(T v) {
    uint64_t b = 0;
    std::memcpy(&b, &v, sizeof v);
    return b;
}

// A row of w copies of one pixel (three channels, or four with the fourth
// `fourth`), through the export `name` of the call-shape table with the
// given weights pointer; the w gray samples.
template <class T>
std::vector<T> grayRow(const std::string& name, int w, std::array<T, 3> rgb, const void* weights, T fourth = T{}) {
    const CallShape& shape = shapeOf(name);
    const int n = shape.src[0].channels;
    std::vector<T> src(static_cast<size_t>(n) * w), dst(static_cast<size_t>(w), T{});
    for (int x = 0; x < w; ++x) {
        for (int c = 0; c < 3; ++c) src[static_cast<size_t>(n * x + c)] = rgb[c];
        if (n == 4) src[static_cast<size_t>(4 * x + 3)] = fourth;
    }
    CallArgs a;
    a.src = {src.data()};
    a.srcSteps = {static_cast<int32_t>(sizeof(T)) * n * w};
    a.dst = {dst.data()};
    a.dstSteps = {static_cast<int32_t>(sizeof(T)) * w};
    a.roi = {w, 1};
    a.extraPointer = weights;
    EXPECT_EQ(shape.call(a), Success) << name;
    return dst;
}

// ---------------------------------------------------------------------------
// Q15 weights
// ---------------------------------------------------------------------------

TEST(GrayWeightsQ15, LowSixteenBitsOfTheRoundedWeight) {
    struct Case {
        float w;
        uint16_t q;
    };
    const Case cases[] = {
        {0.299f, 9798},
        {0.587f, 19235},
        {0.114f, 3736},
        {1.0f, 32768},
        {0.5f, 16384},
        {0.0f, 0},
        {65535.0f / 32768, 65535},
        {-0.1f, 62260},  // acts as 1.9
        {2.0f, 0},       // acts as 0
        {-1.0f, 32769},  // trunc(-32767.5)
        {-2.0f, 1},      // trunc(-65535.5)
        // beyond 32 bits: the low 16 bits of the exact integer
        {131072.5f, 16384},   // trunc(2^32 + 16384.5) = 2^32 + 16384
        {-131072.5f, 49153},  // trunc(-(2^32 + 16383.5)) = -(2^32 + 16383)
        {1e30f, 0},           // a multiple of 2^16
        {kNaN, 0},
        {kInf, 0},
        {-kInf, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(g::toQ15(c.w), c.q) << c.w;
    // The built-in weights sum to one more than 32768.
    const g::GrayWeightsQ15 q = g::toQ15(g::resolveWeights(static_cast<const GrayWeights*>(nullptr)));
    EXPECT_EQ(q.r + q.g + q.b, 32769);
}

// ---------------------------------------------------------------------------
// 8u facts
// ---------------------------------------------------------------------------

// Each fact in both forms: C3 rows of 4 (vector form only) and 3 (scalar
// form only), AC4 rows of 8 and 7, and rows of 39, whose first 36 (C3) or 32
// (AC4) columns take the vector form.
TEST(GrayFacts, EightBitFormsInBothSpans) {
    struct Fact {
        const char* what;
        std::array<uint8_t, 3> rgb;
        bool builtIn;
        GrayWeights weights;
        uint8_t vector, scalar;
    };
    const Fact facts[] = {
        {"black", {0, 0, 0}, true, {}, 0, 0},
        {"white", {255, 255, 255}, true, {}, 255, 255},
        {"red", {255, 0, 0}, true, {}, 76, 76},
        {"green", {0, 255, 0}, true, {}, 150, 150},
        {"blue", {0, 0, 255}, true, {}, 29, 29},
        {"0, 5, 119: the forms differ", {0, 5, 119}, true, {}, 16, 17},
        {"weights 1, 1, 1 on white: the limit of the true sum", {255, 255, 255}, false, {1, 1, 1}, 255, 255},
        {"weights 0.5, 0.5, 0 on 100", {100, 100, 100}, false, {0.5f, 0.5f, 0}, 100, 100},
        {"weight -0.1 acts as 1.9", {100, 0, 0}, false, {-0.1f, 0, 0}, 190, 190},
        {"weight 2 acts as 0", {200, 100, 100}, false, {2.0f, 0.5f, 0.5f}, 100, 100},
        {"a NaN weight is 0", {200, 100, 100}, false, {kNaN, 0.5f, 0.5f}, 100, 100},
        {"an infinite weight is 0", {200, 100, 100}, false, {-kInf, 0.5f, 0.5f}, 100, 100},
    };
    for (const Fact& f : facts) {
        SCOPED_TRACE(f.what);
        const void* w = f.builtIn ? nullptr : &f.weights;
        struct Row {
            const char* name;
            int width, vectorColumns;
        };
        const Row rows[] = {{"vrqiColorToGray_8u_C3C1R", 4, 4},   {"vrqiColorToGray_8u_C3C1R", 3, 0},
                            {"vrqiColorToGray_8u_C3C1R", 39, 36}, {"vrqiColorToGray_8u_AC4C1R", 8, 8},
                            {"vrqiColorToGray_8u_AC4C1R", 7, 0},  {"vrqiColorToGray_8u_AC4C1R", 39, 32}};
        for (const Row& r : rows) {
            const auto gray = grayRow<uint8_t>(r.name, r.width, f.rgb, w, 0x5A);
            for (int x = 0; x < r.width; ++x)
                ASSERT_EQ(+gray[x], x < r.vectorColumns ? f.vector : f.scalar)
                    << r.name << " width " << r.width << " column " << x;
        }
        if (f.builtIn) {
            EXPECT_EQ(grayRow<uint8_t>("vrqiRGBToGray_8u_C3C1R", 39, f.rgb, nullptr),
                      grayRow<uint8_t>("vrqiColorToGray_8u_C3C1R", 39, f.rgb, nullptr));
            EXPECT_EQ(grayRow<uint8_t>("vrqiRGBToGray_8u_AC4C1R", 39, f.rgb, nullptr),
                      grayRow<uint8_t>("vrqiColorToGray_8u_AC4C1R", 39, f.rgb, nullptr));
        }
    }
}

// ---------------------------------------------------------------------------
// 16-bit facts
// ---------------------------------------------------------------------------

// Every column of rows of 7 (4 vector, 3 scalar) and 39, C3 and AC4.
template <class T>
void expectEveryColumn(const char* type, std::array<T, 3> rgb, const GrayWeights* w, T want, const char* what) {
    for (const char* layout : {"C3C1R", "AC4C1R"})
        for (int width : {7, 39}) {
            const std::string name = std::string(w ? "vrqiColorToGray_" : "vrqiRGBToGray_") + type + "_" + layout;
            const auto gray = grayRow<T>(name, width, rgb, w, static_cast<T>(-1));
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(gray[x], want) << what << ": " << name << " width " << width << " column " << x;
        }
}

TEST(GrayFacts, SixteenBitLimits) {
    const GrayWeights above1{0.5f, 0.5f, 0.5f}, huge{1e9f, 1e9f, 1e9f}, nan{kNaN, kNaN, kNaN};
    const GrayWeights infinite{kInf, kInf, kInf}, negative{-kInf, 0.5f, 0.5f};
    expectEveryColumn<uint16_t>("16u", {65535, 65535, 65535}, nullptr, 65535, "white");
    expectEveryColumn<uint16_t>("16u", {0, 0, 0}, nullptr, 0, "black");
    expectEveryColumn<uint16_t>("16u", {60000, 60000, 60000}, &above1, 65535, "weights summing above 1");
    expectEveryColumn<uint16_t>("16u", {60000, 60000, 60000}, &huge, 65535, "weights of 1e9: a sum past 2^31");
    expectEveryColumn<uint16_t>("16u", {60000, 60000, 60000}, &nan, 0, "NaN weights");
    expectEveryColumn<uint16_t>("16u", {0, 0, 0}, &infinite, 0, "infinite weights on 0: NaN");
    expectEveryColumn<uint16_t>("16u", {60000, 0, 0}, &negative, 0, "a weight of -infinity");
    expectEveryColumn<int16_t>("16s", {-32768, -32768, -32768}, nullptr, -32768, "the lowest");
    expectEveryColumn<int16_t>("16s", {0, 0, 0}, nullptr, 0, "zero");
    expectEveryColumn<int16_t>("16s", {32767, 32767, 32767}, nullptr, 32767, "the highest");
    expectEveryColumn<int16_t>("16s", {30000, 30000, 30000}, &above1, 32767, "weights summing above 1");
    expectEveryColumn<int16_t>("16s", {30000, 30000, 30000}, &huge, 32767, "weights of 1e9: a sum past 2^31");
    expectEveryColumn<int16_t>("16s", {30000, 30000, 30000}, &nan, -32768, "NaN weights");
    expectEveryColumn<int16_t>("16s", {-32768, 0, 0}, &infinite, -32768, "infinite weights on -32768: NaN");
}

// ---------------------------------------------------------------------------
// Floating-point facts
// ---------------------------------------------------------------------------

// The 64f forms with null weights use the built-in floats widened, not the
// doubles nearest to the decimals.
TEST(GrayFacts, DoubleWeightsAreTheWidenedFloats) {
    const GrayWeights64f widened{0.29899999499320984, 0.5870000123977661, 0.11400000005960464};
    const GrayWeights64f decimal{0.299, 0.587, 0.114};
    const std::array<double, 3> pixels[] = {{1, 1, 1}, {100, 50, 25}, {0.25, -3, 1e10}};
    bool differs = false;
    for (const char* name : {"vrqiColorToGray_64f_C3C1R", "vrqiColorToGray_64f_AC4C1R"})
        for (const auto& p : pixels) {
            const auto null = grayRow<double>(name, 5, p, nullptr, kNaN);
            const auto want = grayRow<double>(name, 5, p, &widened, kNaN);
            const auto other = grayRow<double>(name, 5, p, &decimal, kNaN);
            for (int x = 0; x < 5; ++x) {
                EXPECT_EQ(bitsOf(null[x]), bitsOf(want[x])) << name << " column " << x;
                EXPECT_EQ(null[x], (p[0] * widened.wR + p[1] * widened.wG) + p[2] * widened.wB);
                differs = differs || null[x] != other[x];
            }
        }
    EXPECT_TRUE(differs) << "no input tells the widened floats from the decimals";
}

// Of two NaN operands a product or sum keeps the first, in both spans and at
// every level: R's NaN over G's, G's over B's.
TEST(GrayFacts, FloatSumsKeepTheFirstNaN) {
    const float r = fromBits(0x7FC0'1234u), gn = fromBits(0xFFC0'0042u);
    const float sr = fromBits(0x7F80'0777u);  // signalling: the result is it quieted
    struct Case {
        std::array<float, 3> rgb;
        uint32_t want;
    };
    const Case cases[] = {{{r, gn, 1.0f}, 0x7FC0'1234u}, {{2.0f, gn, r}, 0xFFC0'0042u}, {{sr, gn, r}, 0x7FC0'0777u}};
    for (const char* name : {"vrqiRGBToGray_32f_C3C1R", "vrqiRGBToGray_32f_AC4C1R"})
        for (int width : {4, 3, 9})
            for (const Case& c : cases) {
                const auto gray = grayRow<float>(name, width, c.rgb, nullptr);
                for (int x = 0; x < width; ++x) EXPECT_EQ(bitsOf(gray[x]), c.want) << name << " column " << x;
            }
    const double dn = std::bit_cast<double>(0x7FF8'0000'0000'ABCDull);
    const double dg = std::bit_cast<double>(0xFFF8'0000'0000'0011ull);
    for (const char* name : {"vrqiColorToGray_64f_C3C1R", "vrqiColorToGray_64f_AC4C1R"}) {
        EXPECT_EQ(bitsOf(grayRow<double>(name, 3, {dn, dg, 1.0}, nullptr)[1]), 0x7FF8'0000'0000'ABCDull);
        EXPECT_EQ(bitsOf(grayRow<double>(name, 3, {0.0, dg, dn}, nullptr)[2]), 0xFFF8'0000'0000'0011ull);
    }
}

// The fourth source element takes no part: every AC4 export gives the same
// gray for fourth elements of all-zero and all-one bits (a NaN for floats).
TEST(GrayFacts, FourthElementHasNoInfluence) {
    const auto same = [](const char* name, auto rgb, auto zeros, auto ones) {
        using T = decltype(zeros);
        const auto a = grayRow<T>(name, 13, rgb, nullptr, zeros), b = grayRow<T>(name, 13, rgb, nullptr, ones);
        for (int x = 0; x < 13; ++x) EXPECT_EQ(bitsOf(a[x]), bitsOf(b[x])) << name << " column " << x;
    };
    same("vrqiRGBToGray_8u_AC4C1R", std::array<uint8_t, 3>{10, 200, 30}, uint8_t{0}, uint8_t{0xFF});
    same("vrqiRGBToGray_16u_AC4C1R", std::array<uint16_t, 3>{1000, 50000, 3}, uint16_t{0}, uint16_t{0xFFFF});
    same("vrqiRGBToGray_16s_AC4C1R", std::array<int16_t, 3>{-1000, 5000, 3}, int16_t{0}, int16_t{-1});
    same("vrqiRGBToGray_32f_AC4C1R", std::array<float, 3>{0.25f, 0.5f, 2}, 0.0f, fromBits(~0u));
    same("vrqiColorToGray_64f_AC4C1R", std::array<double, 3>{0.25, 0.5, 2}, 0.0, std::bit_cast<double>(~0ull));
}

// ---------------------------------------------------------------------------
// Element steps
// ---------------------------------------------------------------------------

// Odd steps on the 16-bit and 32f gray exports: rows lie at the step rounded
// down to whole samples when positive and toward zero when negative (-7
// bytes of 16-bit samples is -3 samples, not -4), and nothing is written
// outside them.
template <class T>
void rowsAtWholeSamples(const char* name) {
    const CallShape& shape = shapeOf(name);
    constexpr int e = sizeof(T), h = 4;
    struct Case {
        int32_t srcStep, dstStep;
    };
    for (const Case c : {Case{27, 5}, Case{-27, -5}, Case{29, -7}, Case{-25, 3 * e + 1}}) {
        SCOPED_TRACE(std::string(name) + " steps " + std::to_string(c.srcStep) + ", " + std::to_string(c.dstStep));
        const ptrdiff_t ss = c.srcStep / e, ds = c.dstStep / e;  // in samples, toward zero
        // One pixel a row; row 0 placed so that every row, and every row of
        // a step one sample longer, lies inside the buffer.
        std::vector<T> src(96, T{}), dst(96, T{});
        const ptrdiff_t s0 = 16 + (ss < 0 ? -ss * (h - 1) : 0), d0 = 16 + (ds < 0 ? -ds * (h - 1) : 0);
        for (int y = 0; y < h; ++y)
            for (int ch = 0; ch < 3; ++ch) src[static_cast<size_t>(s0 + ss * y + ch)] = static_cast<T>(10 * y + 10);
        CallArgs a;
        a.src = {src.data() + s0};
        a.srcSteps = {c.srcStep};
        a.dst = {dst.data() + d0};
        a.dstSteps = {c.dstStep};
        a.roi = {1, h};
        const GrayWeights red{1, 0, 0};  // gray = R exactly
        a.extraPointer = &red;
        ASSERT_EQ(shape.call(a), Success);
        std::vector<T> want(96, T{});
        for (int y = 0; y < h; ++y) want[static_cast<size_t>(d0 + ds * y)] = static_cast<T>(10 * y + 10);
        for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(dst[i], want[i]) << "destination sample " << i;
    }
}

TEST(GrayElementSteps, RowsAtWholeSamplesTowardZero) {
    rowsAtWholeSamples<uint16_t>("vrqiColorToGray_16u_C3C1R");
    rowsAtWholeSamples<int16_t>("vrqiColorToGray_16s_C3C1R");
    rowsAtWholeSamples<float>("vrqiColorToGray_32f_C3C1R");
}

// ---------------------------------------------------------------------------
// The caller's rounding mode
// ---------------------------------------------------------------------------

// The expected 16u and 16s results of packed pixels under the current mode;
// not inlined, so that the arithmetic runs where it is called.
template <class T>
[[gnu::noinline]] void expected16(const std::vector<T>& src, int n, std::vector<T>& out, const g::Weights<float>& w) {
    for (size_t x = 0; x < out.size(); ++x) {
        const T* p = src.data() + n * x;
        if constexpr (std::is_same_v<T, uint16_t>) {
            out[x] = g::form16u(p[0], p[1], p[2], w);
        } else {
            out[x] = g::form16s(p[0], p[1], p[2], w);
        }
    }
}

class GrayRounding : public SseControlTest {};

// The 16-bit forms round by the caller's SSE rounding mode, in both spans.
// Weights 1/2, 1/4, 1/4 make sums with quarters: ties and non-ties.
TEST_F(GrayRounding, SixteenBitFormsFollowTheCallersMode) {
    struct Mode {
        const char* name;
        uint32_t bits;
        int quarter, half, threeQuarters, oneAndHalf, twoAndHalf;  // rne of 0.25, 0.5, 0.75, 1.5, 2.5
    };
    const Mode modes[] = {{"nearest", vrqcc::kSseRoundNearest, 0, 0, 1, 2, 2},
                          {"down", vrqcc::kSseRoundDown, 0, 0, 0, 1, 2},
                          {"up", vrqcc::kSseRoundUp, 1, 1, 1, 2, 3},
                          {"toward zero", vrqcc::kSseRoundTowardZero, 0, 0, 0, 1, 2}};
    // Weights 1/2, 1/4, 1/4 on offset samples giving 0.25, 0.5, 0.75, 1.5 and
    // 2.5, then on random ones; weights 3/4, -1/2, 1/4 on offset samples
    // giving -0.25, -0.5, -0.75, -1.25 and -1.5 (0 in every mode, which a
    // sum rounded down to -1 before the limit would miss), then random.
    struct Set {
        GrayWeights weights;
        std::array<std::array<int, 3>, 5> offsets;
        bool below;  // the five sums are negative
    };
    const Set sets[] = {{{0.5f, 0.25f, 0.25f}, {{{0, 1, 0}, {1, 0, 0}, {1, 1, 0}, {3, 0, 0}, {5, 0, 0}}}, false},
                        {{0.75f, -0.5f, 0.25f}, {{{1, 2, 0}, {0, 1, 0}, {1, 3, 0}, {0, 3, 1}, {0, 3, 0}}}, true}};
    constexpr int width = 39;  // 36 vector columns, 3 scalar
    for (const Set& set : sets)
        for (const char* layout : {"C3C1R", "AC4C1R"})
            for (const Mode& m : modes) {
                SCOPED_TRACE(std::string(layout) + ", rounding " + m.name + (set.below ? ", negative sums" : ""));
                const int facts[] = {m.quarter, m.half, m.threeQuarters, m.oneAndHalf, m.twoAndHalf};
                const g::Weights<float> w{set.weights.wR, set.weights.wG, set.weights.wB};
                Rng rng(17);
                const int n = layout[0] == 'C' ? 3 : 4;
                std::vector<uint16_t> u(static_cast<size_t>(n) * width);
                std::vector<int16_t> s(u.size());
                for (int x = 0; x < width; ++x)
                    for (int c = 0; c < n; ++c) {
                        const int v = x < 15 ? set.offsets[x % 5][c % 3] : rng.uniform(0, 65535);
                        u[static_cast<size_t>(n * x + c)] = static_cast<uint16_t>(v);
                        s[static_cast<size_t>(n * x + c)] = static_cast<int16_t>(v - 32768);
                    }
                std::vector<uint16_t> gotU(width), wantU(width);
                std::vector<int16_t> gotS(width), wantS(width);
                const GrayWeights* pw = &set.weights;
                const uint32_t saved = vrqcc::SetSseRoundingMode(m.bits);
                const StatusCode a = layout[0] == 'C'
                                         ? vrqiColorToGray_16u_C3C1R(u.data(), 0, gotU.data(), 0, {width, 1}, pw)
                                         : vrqiColorToGray_16u_AC4C1R(u.data(), 0, gotU.data(), 0, {width, 1}, pw);
                const StatusCode b = layout[0] == 'C'
                                         ? vrqiColorToGray_16s_C3C1R(s.data(), 0, gotS.data(), 0, {width, 1}, pw)
                                         : vrqiColorToGray_16s_AC4C1R(s.data(), 0, gotS.data(), 0, {width, 1}, pw);
                expected16(u, n, wantU, w);
                expected16(s, n, wantS, w);
                vrqcc::RestoreSseControl(saved);
                ASSERT_EQ(a, Success);
                ASSERT_EQ(b, Success);
                for (int x = 0; x < 15; ++x) {
                    const int want = set.below ? 0 : facts[x % 5];
                    EXPECT_EQ(gotU[x], want) << "16u column " << x;
                    EXPECT_EQ(gotS[x], want - 32768) << "16s column " << x;
                }
                for (int x = 0; x < width; ++x) {
                    EXPECT_EQ(gotU[x], wantU[x]) << "16u column " << x;
                    EXPECT_EQ(gotS[x], wantS[x]) << "16s column " << x;
                }
            }
}

// ---------------------------------------------------------------------------
// Kernels against their forms, at every level
// ---------------------------------------------------------------------------

#if VRQCC_SIMD

// Caller weight sets for the 16-bit and 32f kernels: the built-in, above 1,
// past 2^31, negative, NaN and infinite ones.
const g::Weights<float> kWeightSets[] = {{0.299f, 0.587f, 0.114f},   {0.5f, 0.75f, 0.5f}, {1e9f, 1e9f, 1e9f},
                                         {-0.25f, 0.75f, 0.8f},      {kNaN, 1.0f, 1.0f},  {kInf, -kInf, 0.0f},
                                         {1.0f / 3, 1.0f / 7, 1e-3f}};

// n pixels of seeded samples (for floats, any bits: NaNs, infinities and
// subnormals included) through the kernel and through the form.
template <class T, int N, class Form>
void kernelMatchesForm(Form form) {
    using vrqcc::lc::fwd::gray::ColourSrc;
    using vrqcc::lc::fwd::gray::GrayDst;
    constexpr int n = 4 * 131;  // steps of every width and the narrowest tails
    Rng rng(N * 1000 + sizeof(T));
    std::vector<T> src(static_cast<size_t>(N) * n);
    rng.fill(reinterpret_cast<uint8_t*>(src.data()), src.size() * sizeof(T));
    for (const auto& w : kWeightSets) {
        for (int count : {n, n - 4, 8, 4}) {
            std::vector<T> got(n, T{}), want(n, T{});
            VRQCC_DISPATCH(lc::fwd::gray::toGray<T, N>)
            (typename ColourSrc<T, N>::Row{src.data()}, typename GrayDst<T>::Row{{got.data()}}, count, w);
            for (int x = 0; x < count; ++x) {
                const T* p = src.data() + N * x;
                want[x] = form(p[0], p[1], p[2], w);
            }
            for (int x = 0; x < n; ++x)
                ASSERT_EQ(bitsOf(got[x]), bitsOf(want[x]))
                    << "pixel " << x << " of " << count << ", weights " << w.r << ", " << w.g << ", " << w.b;
        }
    }
}

TEST(GrayKernels, SixteenBitAndFloatKernelsMatchTheirForms) {
    const auto f16u = [](int r, int gr, int b, const g::Weights<float>& w) { return g::form16u(r, gr, b, w); };
    const auto f16s = [](int r, int gr, int b, const g::Weights<float>& w) { return g::form16s(r, gr, b, w); };
    const auto f32 = [](float r, float gr, float b, const g::Weights<float>& w) { return g::formFloat(r, gr, b, w); };
    kernelMatchesForm<uint16_t, 3>(f16u);
    kernelMatchesForm<uint16_t, 4>(f16u);
    kernelMatchesForm<int16_t, 3>(f16s);
    kernelMatchesForm<int16_t, 4>(f16s);
    kernelMatchesForm<float, 3>(f32);
    kernelMatchesForm<float, 4>(f32);
}

#endif  // VRQCC_SIMD

// ---------------------------------------------------------------------------
// Gray to RGB facts
// ---------------------------------------------------------------------------

// Widths 1..3 take the function's own loop, 4 the kernel: the same bytes.
TEST(GrayToRgbFacts, CopiesSamplesAndAlphaBitForBit) {
    for (int w = 1; w <= 4; ++w) {
        SCOPED_TRACE("width " + std::to_string(w));
        std::vector<uint8_t> g8(static_cast<size_t>(w), 7), o8(4 * static_cast<size_t>(w), 0);
        ASSERT_EQ(vrqiGrayToRGB_8u_C1C4R(g8.data(), w, o8.data(), 4 * w, {w, 1}, 255), Success);
        for (int x = 0; x < w; ++x)
            EXPECT_EQ((std::array<uint8_t, 4>{o8[4 * x], o8[4 * x + 1], o8[4 * x + 2], o8[4 * x + 3]}),
                      (std::array<uint8_t, 4>{7, 7, 7, 255}));

        // Gray outside 0..1, NaNs with payloads, a negative zero and a
        // subnormal; alpha a signalling NaN with a payload, or -0.
        const uint32_t grays[] = {0xC0600000u /* -3.5 */, 0x7149F2CAu /* 1e30 */, 0x7FA00001u, 0x80000000u,
                                  0x00000001u};
        for (uint32_t alphaBits : {0x7F800123u, 0x80000000u, 0xFFC00000u}) {
            std::vector<float> src(static_cast<size_t>(w)), c3(3 * static_cast<size_t>(w)),
                c4(4 * static_cast<size_t>(w));
            for (int x = 0; x < w; ++x) src[x] = fromBits(grays[(x + alphaBits) % 5]);
            const int32_t step = 4 * w;
            ASSERT_EQ(vrqiGrayToRGB_32f_C1C3R(src.data(), step, c3.data(), 3 * step, {w, 1}), Success);
            ASSERT_EQ(vrqiGrayToRGB_32f_C1C4R(src.data(), step, c4.data(), 4 * step, {w, 1}, fromBits(alphaBits)),
                      Success);
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 4; ++c) {
                    const uint64_t want = c < 3 ? bitsOf(src[x]) : alphaBits;
                    EXPECT_EQ(bitsOf(c4[4 * x + c]), want) << "C4 pixel " << x << " sample " << c;
                    if (c < 3) {
                        EXPECT_EQ(bitsOf(c3[3 * x + c]), want) << "C3 pixel " << x << " sample " << c;
                    }
                }
        }
    }
}

// ---------------------------------------------------------------------------
// Every export against the forms in guarded images
// ---------------------------------------------------------------------------

// Sample i of a tight plane.
template <class T>
T sampleAt(const std::vector<uint8_t>& plane, size_t i) {
    T v;
    std::memcpy(&v, plane.data() + i * sizeof(T), sizeof(T));
    return v;
}
template <class T>
void setSample(std::vector<uint8_t>& plane, size_t i, T v) {
    std::memcpy(plane.data() + i * sizeof(T), &v, sizeof(T));
}

// Pixel by pixel: form(x, R, G, B) of source pixels of N samples.
template <class T, int N, class Form>
void grayReference(const PlaneBytes& src, PlaneBytes& dst, int w, int h, Form form) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t p = static_cast<size_t>(y) * w + x;
            setSample(
                dst[0], p,
                form(x, sampleAt<T>(src[0], N * p), sampleAt<T>(src[0], N * p + 1), sampleAt<T>(src[0], N * p + 2)));
        }
}

// Each gray sample into samples 0..2 of N, alpha into sample 3.
template <class T, int N>
void expandReference(const PlaneBytes& src, PlaneBytes& dst, int w, int h, T alpha) {
    for (size_t p = 0; p < static_cast<size_t>(w) * h; ++p) {
        for (int c = 0; c < 3; ++c) setSample(dst[0], N * p + c, sampleAt<T>(src[0], p));
        if (N == 4) setSample(dst[0], N * p + 3, alpha);
    }
}

using Reference = std::function<void(const CallShape&, const PlaneBytes&, PlaneBytes&, int, int)>;

struct Export {
    const char* name;
    Reference reference;
};
void PrintTo(const Export& e, std::ostream* os) { *os << e.name; }

const GrayWeights* weightsOf(const CallShape& s) { return static_cast<const GrayWeights*>(s.extraPointer); }

template <int N>
Reference gray8u() {
    return [](const CallShape& s, const PlaneBytes& src, PlaneBytes& dst, int w, int h) {
        const g::GrayWeightsQ15 q = g::toQ15(g::resolveWeights(weightsOf(s)));
        const int v = N == 3 ? 4 * (w / 4) : 8 * (w / 8);
        grayReference<uint8_t, N>(src, dst, w, h, [&](int x, int r, int gr, int b) {
            return x < v ? g::vectorForm8u(r, gr, b, q) : g::scalarForm8u(r, gr, b, q);
        });
    };
}
template <class T, int N>
Reference gray16() {
    return [](const CallShape& s, const PlaneBytes& src, PlaneBytes& dst, int w, int h) {
        const g::Weights<float> wt = g::resolveWeights(weightsOf(s));
        grayReference<T, N>(src, dst, w, h, [&](int, int r, int gr, int b) {
            if constexpr (std::is_same_v<T, uint16_t>) {
                return g::form16u(r, gr, b, wt);
            } else {
                return g::form16s(r, gr, b, wt);
            }
        });
    };
}
template <int N>
Reference gray32f() {
    return [](const CallShape& s, const PlaneBytes& src, PlaneBytes& dst, int w, int h) {
        const g::Weights<float> wt = g::resolveWeights(weightsOf(s));
        grayReference<float, N>(src, dst, w, h,
                                [&](int, float r, float gr, float b) { return g::formFloat(r, gr, b, wt); });
    };
}
template <int N>
Reference gray64f() {
    return [](const CallShape& s, const PlaneBytes& src, PlaneBytes& dst, int w, int h) {
        const g::Weights<double> wt = g::resolveWeights(static_cast<const GrayWeights64f*>(s.extraPointer));
        grayReference<double, N>(src, dst, w, h,
                                 [&](int, double r, double gr, double b) { return g::formFloat(r, gr, b, wt); });
    };
}
template <class T, int N>
Reference expand() {
    return [](const CallShape& s, const PlaneBytes& src, PlaneBytes& dst, int w, int h) {
        expandReference<T, N>(src, dst, w, h, N == 4 ? static_cast<T>(s.extra.at(0)) : T{});
    };
}

const Export kExports[] = {
    {"vrqiRGBToGray_8u_C3C1R", gray8u<3>()},
    {"vrqiRGBToGray_8u_AC4C1R", gray8u<4>()},
    {"vrqiRGBToGray_16u_C3C1R", gray16<uint16_t, 3>()},
    {"vrqiRGBToGray_16u_AC4C1R", gray16<uint16_t, 4>()},
    {"vrqiRGBToGray_16s_C3C1R", gray16<int16_t, 3>()},
    {"vrqiRGBToGray_16s_AC4C1R", gray16<int16_t, 4>()},
    {"vrqiRGBToGray_32f_C3C1R", gray32f<3>()},
    {"vrqiRGBToGray_32f_AC4C1R", gray32f<4>()},
    {"vrqiColorToGray_8u_C3C1R", gray8u<3>()},
    {"vrqiColorToGray_8u_AC4C1R", gray8u<4>()},
    {"vrqiColorToGray_16u_C3C1R", gray16<uint16_t, 3>()},
    {"vrqiColorToGray_16u_AC4C1R", gray16<uint16_t, 4>()},
    {"vrqiColorToGray_16s_C3C1R", gray16<int16_t, 3>()},
    {"vrqiColorToGray_16s_AC4C1R", gray16<int16_t, 4>()},
    {"vrqiColorToGray_32f_C3C1R", gray32f<3>()},
    {"vrqiColorToGray_32f_AC4C1R", gray32f<4>()},
    {"vrqiColorToGray_64f_C3C1R", gray64f<3>()},
    {"vrqiColorToGray_64f_AC4C1R", gray64f<4>()},
    {"vrqiGrayToRGB_8u_C1C3R", expand<uint8_t, 3>()},
    {"vrqiGrayToRGB_8u_C1C4R", expand<uint8_t, 4>()},
    {"vrqiGrayToRGB_16u_C1C3R", expand<uint16_t, 3>()},
    {"vrqiGrayToRGB_16u_C1C4R", expand<uint16_t, 4>()},
    {"vrqiGrayToRGB_32f_C1C3R", expand<float, 3>()},
    {"vrqiGrayToRGB_32f_C1C4R", expand<float, 4>()},
};

class GraySweep : public ::testing::TestWithParam<Export> {};

// Widths 1..40 and on both sides of every level's steps, heights 1..9, every
// step kind (for the exports that address rows in whole samples, planes at
// whole-sample steps and the export given the step kinds' own odd steps, as
// the call-shape table says), guarded.
TEST_P(GraySweep, MatchesTheFormsInGuardedImages) {
    const Export& e = GetParam();
    const CallShape& shape = shapeOf(e.name);
    Conversion c = conversionOf(
        shape, [&shape, e](const PlaneBytes& s, PlaneBytes& d, int w, int h) { e.reference(shape, s, d, w, h); });
    sweepConversion(c, standardWidths(), {1, 2, 3, 4, 5, 6, 7, 8, 9});
}

TEST_P(GraySweep, RefusesBadArgumentsBeforeWriting) { checkRefusals(shapeOf(GetParam().name)); }

INSTANTIATE_TEST_SUITE_P(Exports, GraySweep, ::testing::ValuesIn(kExports),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
