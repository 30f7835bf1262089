// RGB to PhotoYCC and back: every export against a reference built from the
// forms in guarded images, the facts of each span, the fourth sample, odd
// element steps, the caller's rounding mode, and the argument checks.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "entry/conventions.h"
#include "entry/fpcontrol.h"
#include "lumachroma/inverse/photoycc_forms.h"
#include "support/guarded.h"
#include "support/refusal.h"
#include "support/shapes.h"
#include "support/sse_control.h"
#include "support/sweep.h"
#include "vrqcc.h"

namespace {

using namespace vrqcc::test;
namespace ycc = vrqcc::lc::ycc;

// One pixel's first three samples to three samples, both as raw bytes of the
// export's sample type.
using PixelFn = void (*)(const uint8_t* in, uint8_t* out);

template <class T, auto Fn>
void applyForm(const uint8_t* in, uint8_t* out) {
    T s[3];
    std::memcpy(s, in, sizeof s);
    const auto r = Fn(s[0], s[1], s[2]);
    const T o[3] = {static_cast<T>(r.c0), static_cast<T>(r.c1), static_cast<T>(r.c2)};
    std::memcpy(out, o, sizeof o);
}

// How one export lays out its pixels and which form converts which column.
struct Export {
    const char* name;
    int channels;     // 3, or 4 with the fourth sample kept
    int sampleBytes;  // 1, 2 or 4
    int block;        // columns 0 .. block floor(w/block) - 1 take the vector form
    PixelFn vectorForm, scalarForm;
    int pixelBytes() const { return channels * sampleBytes; }
};

void PrintTo(const Export& e, std::ostream* os) { *os << e.name; }

const Export kExports[] = {
    {"vrqiRGBToYCC_8u_C3R", 3, 1, 8, applyForm<uint8_t, ycc::forwardVector8>, applyForm<uint8_t, ycc::forwardScalar8>},
    {"vrqiRGBToYCC_8u_AC4R", 4, 1, 4, applyForm<uint8_t, ycc::forwardVector8>, applyForm<uint8_t, ycc::forwardScalar8>},
    {"vrqiRGBToYCC_16u_C3R", 3, 2, 4, applyForm<uint16_t, ycc::forwardRounding16u>,
     applyForm<uint16_t, ycc::forwardTruncating16u>},
    {"vrqiRGBToYCC_16u_AC4R", 4, 2, 4, applyForm<uint16_t, ycc::forwardRounding16u>,
     applyForm<uint16_t, ycc::forwardTruncating16u>},
    {"vrqiRGBToYCC_16s_C3R", 3, 2, 4, applyForm<int16_t, ycc::forwardRounding16s>,
     applyForm<int16_t, ycc::forwardTruncating16s>},
    {"vrqiRGBToYCC_16s_AC4R", 4, 2, 4, applyForm<int16_t, ycc::forwardRounding16s>,
     applyForm<int16_t, ycc::forwardTruncating16s>},
    {"vrqiRGBToYCC_32f_C3R", 3, 4, 4, applyForm<float, ycc::forward32f>, applyForm<float, ycc::forward32f>},
    {"vrqiRGBToYCC_32f_AC4R", 4, 4, 4, applyForm<float, ycc::forward32f>, applyForm<float, ycc::forward32f>},
    {"vrqiYCCToRGB_8u_C3R", 3, 1, 8, applyForm<uint8_t, ycc::inverseVector8>, applyForm<uint8_t, ycc::inverseScalar8>},
    {"vrqiYCCToRGB_8u_AC4R", 4, 1, 4, applyForm<uint8_t, ycc::inverseVector8>, applyForm<uint8_t, ycc::inverseScalar8>},
    {"vrqiYCCToRGB_16u_C3R", 3, 2, 4, applyForm<uint16_t, ycc::inverseRounding16u>,
     applyForm<uint16_t, ycc::inverseTruncating16u>},
    {"vrqiYCCToRGB_16u_AC4R", 4, 2, 4, applyForm<uint16_t, ycc::inverseRounding16u>,
     applyForm<uint16_t, ycc::inverseTruncating16u>},
    {"vrqiYCCToRGB_16s_C3R", 3, 2, 4, applyForm<int16_t, ycc::inverse16s>, applyForm<int16_t, ycc::inverse16s>},
    {"vrqiYCCToRGB_16s_AC4R", 4, 2, 4, applyForm<int16_t, ycc::inverse16s>, applyForm<int16_t, ycc::inverse16s>},
    {"vrqiYCCToRGB_32f_C3R", 3, 4, 4, applyForm<float, ycc::inverse32f>, applyForm<float, ycc::inverse32f>},
    {"vrqiYCCToRGB_32f_AC4R", 4, 4, 4, applyForm<float, ycc::inverse32f>, applyForm<float, ycc::inverse32f>},
};

const Export& exportNamed(const std::string& name) {
    for (const Export& e : kExports)
        if (name == e.name) return e;
    ADD_FAILURE() << "no export " << name;
    return kExports[0];
}

// The expected destination over tight rows: each pixel by the form of its
// column's span; a fourth sample as it was.
void reference(const Export& e, const PlaneBytes& src, PlaneBytes& dst, int w, int h) {
    const int v = e.block * (w / e.block);
    const size_t pixel = static_cast<size_t>(e.pixelBytes());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t at = (static_cast<size_t>(y) * w + x) * pixel;
            (x < v ? e.vectorForm : e.scalarForm)(&src[0][at], &dst[0][at]);
        }
}

class PhotoYccSweep : public ::testing::TestWithParam<Export> {};

// Widths 1..40 and across the wider levels' steps, heights 1..9; every step
// kind, the odd byte steps of the 16-bit and float exports included (rows at
// the step rounded toward zero to whole samples).
TEST_P(PhotoYccSweep, MatchesTheFormsInGuardedImages) {
    const Export& e = GetParam();
    sweepConversion(conversionOf(shapeOf(e.name),
                                 [e](const PlaneBytes& s, PlaneBytes& d, int w, int h) { reference(e, s, d, w, h); }),
                    standardWidths(), {1, 2, 3, 4, 5, 6, 7, 8, 9});
}

TEST_P(PhotoYccSweep, RefusesBadArgumentsBeforeWriting) { checkRefusals(shapeOf(GetParam().name)); }

INSTANTIATE_TEST_SUITE_P(Exports, PhotoYccSweep, ::testing::ValuesIn(kExports),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// One row through an export
// ---------------------------------------------------------------------------

// A pixel's three samples, whatever the sample type.
using Samples3 = std::array<double, 3>;

void putSample(uint8_t* p, int bytes, bool isSigned, bool isFloat, double v) {
    if (isFloat) {
        const float f = static_cast<float>(v);
        std::memcpy(p, &f, 4);
    } else if (bytes == 2) {
        const uint16_t u = isSigned ? static_cast<uint16_t>(static_cast<int16_t>(v)) : static_cast<uint16_t>(v);
        std::memcpy(p, &u, 2);
    } else {
        *p = static_cast<uint8_t>(v);
    }
}
double getSample(const uint8_t* p, int bytes, bool isSigned, bool isFloat) {
    if (isFloat) {
        float f;
        std::memcpy(&f, p, 4);
        return f;
    }
    if (bytes == 2) {
        uint16_t u;
        std::memcpy(&u, p, 2);
        return isSigned ? static_cast<int16_t>(u) : u;
    }
    return *p;
}
bool isSigned(const Export& e) { return std::string(e.name).find("_16s_") != std::string::npos; }
bool isFloat(const Export& e) { return e.sampleBytes == 4; }

// Row pixels x = 0..w-1 of the given samples (pixel x from in[x % in.size()])
// through the export; the results of each column.
std::vector<Samples3> convertRow(const Export& e, int w, const std::vector<Samples3>& in) {
    const CallShape& shape = shapeOf(e.name);
    Images src = makeImages(shape.srcGeoms(w, 1), StepKind::Tight, 1);
    Images dst = makeImages(shape.dstGeoms(w, 1), StepKind::Tight, 2);
    std::vector<uint8_t> row = src.planes[0].roi();
    for (int x = 0; x < w; ++x)
        for (int c = 0; c < 3; ++c)
            putSample(&row[static_cast<size_t>(x * e.pixelBytes() + c * e.sampleBytes)], e.sampleBytes, isSigned(e),
                      isFloat(e), in[static_cast<size_t>(x) % in.size()][static_cast<size_t>(c)]);
    src.planes[0].setRoi(row);
    EXPECT_EQ(shape.call(argsFor(shape, src, dst, {w, 1})), Success);
    const std::vector<uint8_t> out = dst.planes[0].roi();
    std::vector<Samples3> got(static_cast<size_t>(w));
    for (int x = 0; x < w; ++x)
        for (int c = 0; c < 3; ++c)
            got[static_cast<size_t>(x)][static_cast<size_t>(c)] =
                getSample(&out[static_cast<size_t>(x * e.pixelBytes() + c * e.sampleBytes)], e.sampleBytes, isSigned(e),
                          isFloat(e));
    return got;
}

std::string text(const Samples3& s) {
    return std::to_string(s[0]) + ", " + std::to_string(s[1]) + ", " + std::to_string(s[2]);
}

// The results each span gives for one pixel. A row of `block` pixels is all
// vector span, one of block - 1 all scalar span, and one of 2 block - 1 both.
struct SpanFact {
    const char* name;
    Samples3 in, vectorSpan, scalarSpan;
};

void expectSpanFact(const SpanFact& f) {
    const Export& e = exportNamed(f.name);
    for (int w : {e.block, e.block - 1, 2 * e.block - 1}) {
        SCOPED_TRACE(std::string(f.name) + " width " + std::to_string(w) + " of " + text(f.in));
        const auto row = convertRow(e, w, {f.in});
        const int v = e.block * (w / e.block);
        for (int x = 0; x < w; ++x)
            EXPECT_EQ(text(row[static_cast<size_t>(x)]), text(x < v ? f.vectorSpan : f.scalarSpan)) << "column " << x;
    }
}

TEST(PhotoYccExport, ForwardFactsInEachSpan) {
    const SpanFact facts[] = {
        // white, black, red, blue: both 8-bit forms alike
        {"vrqiRGBToYCC_8u_C3R", {255, 255, 255}, {181, 156, 137}, {181, 156, 137}},
        {"vrqiRGBToYCC_8u_C3R", {0, 0, 0}, {0, 156, 137}, {0, 156, 137}},
        {"vrqiRGBToYCC_8u_C3R", {255, 0, 0}, {54, 122, 232}, {54, 122, 232}},
        {"vrqiRGBToYCC_8u_C3R", {0, 0, 255}, {20, 254, 121}, {20, 254, 121}},
        {"vrqiRGBToYCC_8u_AC4R", {255, 255, 255}, {181, 156, 137}, {181, 156, 137}},
        {"vrqiRGBToYCC_8u_AC4R", {0, 0, 0}, {0, 156, 137}, {0, 156, 137}},
        {"vrqiRGBToYCC_8u_AC4R", {255, 0, 0}, {54, 122, 232}, {54, 122, 232}},
        {"vrqiRGBToYCC_8u_AC4R", {0, 0, 255}, {20, 254, 121}, {20, 254, 121}},
        // where the two 8-bit forms differ
        {"vrqiRGBToYCC_8u_C3R", {0, 0, 168}, {13, 221, 126}, {13, 220, 126}},
        {"vrqiRGBToYCC_8u_C3R", {0, 10, 35}, {7, 166, 131}, {6, 166, 131}},
        {"vrqiRGBToYCC_8u_AC4R", {0, 0, 168}, {13, 221, 126}, {13, 220, 126}},
        {"vrqiRGBToYCC_8u_AC4R", {0, 10, 35}, {7, 166, 131}, {6, 166, 131}},
        // 16u white in both forms; c2 of (0, 13107, 0): 31116.5 less a little
        // rounds to 31116, and the truncating form's 35209.5 - 4092.49 gives 31117
        {"vrqiRGBToYCC_16u_C3R", {65535, 65535, 65535}, {46744, 40092, 35209}, {46744, 40092, 35209}},
        {"vrqiRGBToYCC_16u_AC4R", {65535, 65535, 65535}, {46744, 40092, 35209}, {46744, 40092, 35209}},
        {"vrqiRGBToYCC_16u_C3R", {0, 13107, 0}, {5488, 36731, 31116}, {5488, 36731, 31117}},
        {"vrqiRGBToYCC_16u_AC4R", {0, 13107, 0}, {5488, 36731, 31116}, {5488, 36731, 31117}},
        // 16s black and white
        {"vrqiRGBToYCC_16s_C3R", {-32768, -32768, -32768}, {-32768, 7324, 2441}, {-32768, 7324, 2441}},
        {"vrqiRGBToYCC_16s_C3R", {32767, 32767, 32767}, {13976, 7324, 2441}, {13976, 7324, 2441}},
        {"vrqiRGBToYCC_16s_AC4R", {-32768, -32768, -32768}, {-32768, 7324, 2441}, {-32768, 7324, 2441}},
        {"vrqiRGBToYCC_16s_AC4R", {32767, 32767, 32767}, {13976, 7324, 2441}, {13976, 7324, 2441}},
    };
    for (const SpanFact& f : facts) expectSpanFact(f);
}

TEST(PhotoYccExport, InverseFactsInEachSpan) {
    const SpanFact facts[] = {
        {"vrqiYCCToRGB_8u_C3R", {0, 156, 137}, {0, 0, 0}, {0, 0, 0}},
        {"vrqiYCCToRGB_8u_C3R", {255, 156, 137}, {255, 255, 255}, {255, 255, 255}},
        {"vrqiYCCToRGB_8u_C3R", {181, 156, 137}, {245, 245, 245}, {245, 245, 245}},
        {"vrqiYCCToRGB_8u_AC4R", {0, 156, 137}, {0, 0, 0}, {0, 0, 0}},
        {"vrqiYCCToRGB_8u_AC4R", {255, 156, 137}, {255, 255, 255}, {255, 255, 255}},
        {"vrqiYCCToRGB_8u_AC4R", {181, 156, 137}, {245, 245, 245}, {245, 245, 245}},
        // G where the two 8-bit forms differ
        {"vrqiYCCToRGB_8u_C3R", {0, 5, 56}, {0, 139, 0}, {0, 140, 0}},
        {"vrqiYCCToRGB_8u_C3R", {0, 20, 7}, {0, 179, 0}, {0, 178, 0}},
        {"vrqiYCCToRGB_8u_AC4R", {0, 5, 56}, {0, 139, 0}, {0, 140, 0}},
        {"vrqiYCCToRGB_8u_AC4R", {0, 20, 7}, {0, 179, 0}, {0, 178, 0}},
        // 16u: G by each form; the image of white gives a neutral gray
        {"vrqiYCCToRGB_16u_C3R", {30002, 40113, 35234}, {40800, 40722, 40801}, {40800, 40723, 40801}},
        {"vrqiYCCToRGB_16u_AC4R", {30002, 40113, 35234}, {40800, 40722, 40801}, {40800, 40723, 40801}},
        {"vrqiYCCToRGB_16u_C3R", {46744, 40092, 35209}, {63497, 63497, 63497}, {63497, 63497, 63497}},
        {"vrqiYCCToRGB_16u_AC4R", {46744, 40092, 35209}, {63497, 63497, 63497}, {63497, 63497, 63497}},
        // 16s: one form
        {"vrqiYCCToRGB_16s_C3R", {13976, 7324, 2441}, {30729, 30729, 30729}, {30729, 30729, 30729}},
        {"vrqiYCCToRGB_16s_C3R", {-32768, 7324, 2441}, {-32768, -32768, -32768}, {-32768, -32768, -32768}},
        {"vrqiYCCToRGB_16s_AC4R", {13976, 7324, 2441}, {30729, 30729, 30729}, {30729, 30729, 30729}},
        {"vrqiYCCToRGB_16s_AC4R", {-32768, 7324, 2441}, {-32768, -32768, -32768}, {-32768, -32768, -32768}},
    };
    for (const SpanFact& f : facts) expectSpanFact(f);
}

// The float inverse never leaves 0..1: large, infinite and NaN inputs in
// every combination, through both exports and against the form; a NaN (NaN
// or infinite inputs, or finite ones whose terms overflow) gives 0.
TEST(PhotoYccExport, FloatInverseStaysWithinZeroToOne) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    const double values[] = {0.0, 0.5, 1.0, -0.25, 3e38, -3e38, inf, -inf, nan, 1e-40};
    std::vector<Samples3> in;
    for (double a : values)
        for (double b : values)
            for (double c : values) in.push_back({a, b, c});
    for (const char* name : {"vrqiYCCToRGB_32f_C3R", "vrqiYCCToRGB_32f_AC4R"}) {
        SCOPED_TRACE(name);
        const auto out = convertRow(exportNamed(name), static_cast<int>(in.size()), in);
        for (size_t i = 0; i < in.size(); ++i)
            for (double v : out[i]) EXPECT_TRUE(v >= 0.0 && v <= 1.0) << text(in[i]) << " gave " << text(out[i]);
        // y = c1 = 3e38: L and C1 overflow, and G = inf - inf.
        const auto big = convertRow(exportNamed(name), 5, {{3e38, 3e38, 0.5}});
        for (const Samples3& p : big) EXPECT_EQ(text(p), text({1, 0, 1}));
        const auto nans = convertRow(exportNamed(name), 5, {{nan, nan, nan}});
        for (const Samples3& p : nans) EXPECT_EQ(text(p), text({0, 0, 0}));
    }
}

// The float forms on ordinary values: the forward image of white and black,
// and the way back.
TEST(PhotoYccExport, FloatFacts) {
    const auto white = convertRow(exportNamed("vrqiRGBToYCC_32f_C3R"), 5, {{1, 1, 1}});
    for (const Samples3& p : white) {
        EXPECT_NEAR(p[0], 0.7132668, 1e-6);
        EXPECT_NEAR(p[1], 0.6117647, 1e-6);
        EXPECT_NEAR(p[2], 0.5372549, 1e-6);
    }
    const auto back = convertRow(exportNamed("vrqiYCCToRGB_32f_C3R"), 5, {{0.7132668, 0.6117647, 0.5372549}});
    for (const Samples3& p : back)
        for (double v : p) EXPECT_NEAR(v, 0.96890, 1e-4);  // 1.3584 x 0.7132668
    const auto black = convertRow(exportNamed("vrqiYCCToRGB_32f_C3R"), 5, {{0, 0.6117647, 0.5372549}});
    for (const Samples3& p : black)
        for (double v : p) EXPECT_NEAR(v, 0.0, 1e-6);
}

// ---------------------------------------------------------------------------
// The fourth sample
// ---------------------------------------------------------------------------

// An AC4 destination's fourth sample keeps its contents in both spans, and
// the source's fourth sample changes nothing.
TEST(PhotoYccExport, FourthSampleKeptAndIgnored) {
    for (const Export& e : kExports) {
        if (e.channels != 4) continue;
        SCOPED_TRACE(e.name);
        const CallShape& shape = shapeOf(e.name);
        const int w = 4 * e.block + 3, h = 2;
        Images src = makeImages(shape.srcGeoms(w, h), StepKind::Padded, 11);
        Images other = makeImages(shape.srcGeoms(w, h), StepKind::Padded, 11);
        // The same image but for every fourth sample.
        std::vector<uint8_t> bytes = src.planes[0].roi();
        for (size_t i = 3 * static_cast<size_t>(e.sampleBytes); i < bytes.size(); i += e.pixelBytes())
            for (int b = 0; b < e.sampleBytes; ++b) bytes[i + static_cast<size_t>(b)] ^= 0x5A;
        other.planes[0].setRoi(bytes);
        Images d1 = makeImages(shape.dstGeoms(w, h), StepKind::Padded, 12);
        Images d2 = makeImages(shape.dstGeoms(w, h), StepKind::Padded, 12);
        const std::vector<uint8_t> before = d1.planes[0].roi();
        ASSERT_EQ(shape.call(argsFor(shape, src, d1, {w, h})), Success);
        ASSERT_EQ(shape.call(argsFor(shape, other, d2, {w, h})), Success);
        const std::vector<uint8_t> a = d1.planes[0].roi(), b = d2.planes[0].roi();
        EXPECT_TRUE(a == b) << "the source's fourth sample changed the result";
        for (size_t i = 3 * static_cast<size_t>(e.sampleBytes); i < a.size(); i += e.pixelBytes())
            for (int k = 0; k < e.sampleBytes; ++k)
                ASSERT_EQ(a[i + static_cast<size_t>(k)], before[i + static_cast<size_t>(k)]) << "byte " << i + k;
    }
}

// ---------------------------------------------------------------------------
// Element steps
// ---------------------------------------------------------------------------

// An image of h rows whose caller's step is `step` bytes, in one guarded
// buffer holding exactly the bytes that step spans: guarded after its end for
// a positive step, before its start for a negative one. Row 0 is at `row0`.
struct CallerImage {
    CallerImage(int rowBytes, int h, int32_t step)
        : span(static_cast<int>((h - 1) * static_cast<int64_t>(std::abs(step))) + rowBytes),
          plane(PlaneShape{span, 1, span, step < 0 ? GuardSide::Before : GuardSide::After, -1}) {
        plane.fillRandom(static_cast<uint64_t>(step) * 7 + 3);
        row0 = plane.data() + (step < 0 ? span - rowBytes : 0);
    }
    int span;
    GuardedPlane plane;
    uint8_t* row0;
};

// Odd positive and negative byte steps: a 16-bit or float export addresses
// row y at y times the step rounded toward zero to whole samples, reads and
// writes only those rows, and nothing outside the bytes the caller's step
// spans (a negative step rounded the other way would put the last row before
// the buffer's start, into its guard page).
TEST(PhotoYccExport, OddStepsAddressWholeElementsTowardZero) {
    for (const Export& e : kExports) {
        if (e.sampleBytes == 1) continue;
        const CallShape& shape = shapeOf(e.name);
        const int w = 2 * e.block + 1, h = 5, rowBytes = w * e.pixelBytes();
        for (int32_t step : {rowBytes + 1, rowBytes + 3, -(rowBytes + 1), -(rowBytes + 3)}) {
            SCOPED_TRACE(std::string(e.name) + " step " + std::to_string(step));
            const ptrdiff_t pitch = (step < 0 ? -1 : 1) * (std::abs(step) / e.sampleBytes * e.sampleBytes);
            CallerImage src(rowBytes, h, step), dst(rowBytes, h, step);
            const std::vector<uint8_t> srcBefore = src.plane.roi();
            std::vector<uint8_t> want = dst.plane.roi();
            for (int y = 0; y < h; ++y) {
                const uint8_t* s = src.row0 + y * pitch;
                const auto d = want.begin() + (dst.row0 - dst.plane.data()) + y * pitch;
                const PlaneBytes sp{{s, s + rowBytes}};
                PlaneBytes dp{{d, d + rowBytes}};
                reference(e, sp, dp, w, 1);
                std::copy(dp[0].begin(), dp[0].end(), d);
            }
            CallArgs a;
            a.src = {src.row0};
            a.srcSteps = {step};
            a.dst = {dst.row0};
            a.dstSteps = {step};
            a.roi = {w, h};
            ASSERT_EQ(shape.call(a), Success);
            EXPECT_TRUE(dst.plane.roi() == want) << "rows written elsewhere than at the step rounded toward zero";
            EXPECT_TRUE(src.plane.roi() == srcBefore);
            EXPECT_TRUE(dst.plane.sentinelsIntact());
        }
    }
}

// ---------------------------------------------------------------------------
// The caller's rounding mode
// ---------------------------------------------------------------------------

constexpr uint32_t kModes[] = {vrqcc::kSseRoundNearest, vrqcc::kSseRoundDown, vrqcc::kSseRoundUp,
                               vrqcc::kSseRoundTowardZero};
const char* modeName(uint32_t m) {
    return m == vrqcc::kSseRoundNearest ? "nearest"
           : m == vrqcc::kSseRoundDown  ? "down"
           : m == vrqcc::kSseRoundUp    ? "up"
                                        : "toward zero";
}

class PhotoYccRounding : public SseControlTest {
protected:
    void setMode(uint32_t mode) { loadSseControl((entry() & ~vrqcc::kSseRoundingMask) | mode); }
    void restore() { loadSseControl(entry()); }
};

// The reference under the mode in force; out of line, so that none of its
// arithmetic is moved across the change of mode.
[[gnu::noinline]] void referenceInMode(const Export& e, const PlaneBytes& src, PlaneBytes& dst, int w, int h) {
    reference(e, src, dst, w, h);
}

// Every single-precision export, in each mode, against its forms in the same
// mode: the rounding forms convert in the caller's mode, and the truncating
// ones compute in it.
TEST_F(PhotoYccRounding, FollowsTheCallersMode) {
    for (const Export& e : kExports) {
        if (e.sampleBytes == 1) continue;
        const CallShape& shape = shapeOf(e.name);
        const int w = 8 * e.block + 3, h = 3;
        for (uint32_t mode : kModes) {
            SCOPED_TRACE(std::string(e.name) + " rounding " + modeName(mode));
            Images src = makeImages(shape.srcGeoms(w, h), StepKind::Tight, 21);
            Images dst = makeImages(shape.dstGeoms(w, h), StepKind::Tight, 22);
            PlaneBytes s{src.planes[0].roi()}, want{dst.planes[0].roi()};
            setMode(mode);
            referenceInMode(e, s, want, w, h);
            const StatusCode st = shape.call(argsFor(shape, src, dst, {w, h}));
            restore();
            ASSERT_EQ(st, Success);
            EXPECT_TRUE(dst.planes[0].roi() == want[0]);
        }
    }
}

// Facts that the mode moves: c1 of (1, 0, 0) is 40091.87 (rne: 40092, or
// 40091 rounding down or toward zero) in the 16u rounding form and 40092.37
// in the truncating one; R of the PhotoYCC (1, 40092, 35209) is 1.3584.
TEST_F(PhotoYccRounding, ModeFacts) {
    struct Fact {
        const char* name;
        Samples3 in;
        int channel;
        int vectorSpan[4], scalarSpan[4];  // nearest, down, up, toward zero
    };
    const Fact facts[] = {
        {"vrqiRGBToYCC_16u_C3R", {1, 0, 0}, 1, {40092, 40091, 40092, 40091}, {40092, 40092, 40092, 40092}},
        {"vrqiRGBToYCC_16s_AC4R", {-32767, -32768, -32768}, 1, {7324, 7323, 7324, 7323}, {7324, 7324, 7324, 7324}},
        {"vrqiYCCToRGB_16u_C3R", {1, 40092, 35209}, 0, {1, 1, 2, 1}, {1, 1, 1, 1}},
    };
    for (const Fact& f : facts) {
        const Export& e = exportNamed(f.name);
        for (int m = 0; m < 4; ++m) {
            SCOPED_TRACE(std::string(f.name) + " rounding " + modeName(kModes[m]));
            setMode(kModes[m]);
            const auto row = convertRow(e, e.block + 1, {f.in});
            restore();
            EXPECT_EQ(row[0][static_cast<size_t>(f.channel)], f.vectorSpan[m]);
            EXPECT_EQ(row[static_cast<size_t>(e.block)][static_cast<size_t>(f.channel)], f.scalarSpan[m]);
        }
    }
}

}  // namespace
