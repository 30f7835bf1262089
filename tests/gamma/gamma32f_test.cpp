// Gamma correction of 32f images: the curve's facts through every export,
// the value range, every export against a reference built from the forms in
// guarded images, and the argument checks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "gamma/gamma32f_forms.h"
#include "gamma/pow.h"
#include "support/refusal.h"
#include "support/shapes.h"
#include "support/sweep.h"
#include "vrqcc.h"

namespace {

using namespace vrqcc::test;
using namespace vrqcc::gamma;

struct Export {
    const char* name;
    Direction dir;
    Precision prec;
    enum Layout { C3, AC4, P3 } layout;
    bool inPlace;
};
void PrintTo(const Export& e, std::ostream* os) { *os << e.name; }

constexpr Direction F = Direction::Forward, I = Direction::Inverse;
constexpr Precision S = Precision::Single, D = Precision::Double;
const Export kExports[] = {
    {"vrqiGammaFwd_32f_C3R", F, S, Export::C3, false},   {"vrqiGammaFwd_32f_C3IR", F, S, Export::C3, true},
    {"vrqiGammaFwd_32f_AC4R", F, S, Export::AC4, false}, {"vrqiGammaFwd_32f_AC4IR", F, D, Export::AC4, true},
    {"vrqiGammaFwd_32f_P3R", F, S, Export::P3, false},   {"vrqiGammaFwd_32f_IP3R", F, S, Export::P3, true},
    {"vrqiGammaInv_32f_C3R", I, S, Export::C3, false},   {"vrqiGammaInv_32f_C3IR", I, S, Export::C3, true},
    {"vrqiGammaInv_32f_AC4R", I, D, Export::AC4, false}, {"vrqiGammaInv_32f_AC4IR", I, D, Export::AC4, true},
    {"vrqiGammaInv_32f_P3R", I, D, Export::P3, false},   {"vrqiGammaInv_32f_IP3R", I, D, Export::P3, true},
};

// One pixel (three samples, the same value) through an export, with the
// given range; the fourth sample of an AC4 pixel is set to 77.
std::array<float, 3> convertPixel(const Export& e, float s, float low, float high, StatusCode* status = nullptr) {
    const CallShape& shape = shapeOf(e.name);
    std::vector<std::vector<float>> src, dst;
    const int per = e.layout == Export::AC4 ? 4 : e.layout == Export::C3 ? 3 : 1;
    const int planes = e.layout == Export::P3 ? 3 : 1;
    for (int p = 0; p < planes; ++p) {
        std::vector<float> px(static_cast<size_t>(per), s);
        if (per == 4) px[3] = 77.0f;
        src.push_back(px);
        dst.push_back(std::vector<float>(static_cast<size_t>(per), -1.0f));
    }
    CallArgs a;
    if (e.inPlace) dst = src;  // the image is the destination
    for (auto& p : src)
        if (!e.inPlace) a.src.push_back(p.data());
    for (auto& p : dst) a.dst.push_back(p.data());
    a.srcSteps.assign(a.src.size(), 4 * per);
    a.dstSteps.assign(a.dst.size(), 4 * per);
    a.roi = {1, 1};
    a.extra = {low, high};
    const StatusCode st = shape.call(a);
    if (status) *status = st;
    if (per == 4) {
        EXPECT_EQ(dst[0][3], e.inPlace ? 77.0f : -1.0f) << "the fourth sample is not written";
    }
    if (planes == 3) return {dst[0][0], dst[1][0], dst[2][0]};
    return {dst[0][0], dst[0][1], dst[0][2]};
}

TEST(Gamma32fExports, CurveFacts) {
    struct Fact {
        Direction dir;
        float low, high, s, want;
    };
    const Fact facts[] = {
        {F, 0, 1, 0.5f, 0.705515f},     {F, 0, 1, 1.0f, 1.0f},          {F, 0, 1, 0.018f, 0.0812479f},
        {F, 10, 20, 15.0f, 17.05515f},  {F, 0, 1, -1.0f, -4.5f},        {F, 0, 1, 2.0f, 1.40228f},
        {I, 0, 1, 0.5f, 0.259589f},     {I, 0, 1, 1.0f, 1.0f},          {I, 10, 20, 15.0f, 12.59589f},
        {I, 0, 1, 0.0811f, 0.0180222f}, {I, 0, 1, 0.0812f, 0.0179894f}, {F, 0, 1, 0.0f, 0.0f},
    };
    for (const Export& e : kExports) {
        for (const Fact& f : facts) {
            if (f.dir != e.dir) continue;
            StatusCode st;
            const auto r = convertPixel(e, f.s, f.low, f.high, &st);
            ASSERT_EQ(st, Success) << e.name;
            for (float v : r)
                EXPECT_NEAR(v, f.want, 2e-6f * std::max(1.0f, std::fabs(f.want))) << e.name << " of " << f.s;
        }
    }
}

// A NaN end of the range passes the range check; every sample becomes NaN.
TEST(Gamma32fExports, NaNRangeGivesNaN) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Export& e : kExports) {
        for (const auto& range : {std::pair<float, float>{nan, 1.0f}, {0.0f, nan}}) {
            StatusCode st;
            const auto r = convertPixel(e, 0.5f, range.first, range.second, &st);
            EXPECT_EQ(st, Success) << e.name;
            for (float v : r) EXPECT_TRUE(std::isnan(v)) << e.name;
        }
    }
}

// What the forms give one sample, as the export's organisation computes it:
// the C3 and planar forms take d from SubtractConst32f and add low with
// AddConst32f, which copy for a zero low; the AC4 forms subtract and add per
// pixel.
template <Direction Dir, Precision P>
float sampleForm(float s, float low, float high, bool rowPrimitives) {
    using C = Curve<Dir, P>;
    const GammaRange g = gammaRange(low, high);
    const bool copies = rowPrimitives && low == 0.0f;
    const float d = copies ? s : s - low;
    const float in = C::powerInput(d, g);
    float p;
    PowConst32f(&in, C::exponent(), &p, 1);
    const float r = C::relative(d, p, g);
    return copies ? r : r + low;
}

float formOf(const Export& e, float s, float low, float high) {
    const bool rows = e.layout != Export::AC4;
    if (e.dir == F) return e.prec == S ? sampleForm<F, S>(s, low, high, rows) : sampleForm<F, D>(s, low, high, rows);
    return e.prec == S ? sampleForm<I, S>(s, low, high, rows) : sampleForm<I, D>(s, low, high, rows);
}

void reference(const Export& e, float low, float high, const PlaneBytes& src, PlaneBytes& dst) {
    const PlaneBytes in = e.inPlace ? dst : src;
    for (size_t p = 0; p < dst.size(); ++p)
        for (size_t i = 0; i + 4 <= dst[p].size(); i += 4) {
            if (e.layout == Export::AC4 && (i / 4) % 4 == 3) continue;
            float s;
            std::memcpy(&s, &in[p][i], 4);
            const float v = formOf(e, s, low, high);
            std::memcpy(&dst[p][i], &v, 4);
        }
}

// Samples about the range [-0.25, 1.75], with every kind of unusual value
// among them: zeros of both signs, denormals, huge values, infinities, NaNs.
void mixedSamples(uint8_t* bytes, size_t n, uint64_t seed) {
    const uint32_t specials[] = {0x00000000u, 0x80000000u, 0x00000001u, 0x807FFFFFu, 0x7F7FFFFFu, 0xFF7FFFFFu,
                                 0x7F800000u, 0xFF800000u, 0x7FC00000u, 0x7FA00001u, 0xFFC00123u, 0x3F800000u};
    uint64_t s = seed * 0x9E3779B97F4A7C15ull + 7;
    for (size_t i = 0; i + 4 <= n; i += 4) {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        float v = -0.35f + 2.2f * static_cast<float>(s >> 40) / static_cast<float>(1 << 24);
        if ((s >> 20) % 12 == 0) std::memcpy(&v, &specials[(s >> 8) % std::size(specials)], 4);
        std::memcpy(bytes + i, &v, 4);
    }
}

class Gamma32fSweep : public ::testing::TestWithParam<Export> {};

// Heights 1 to 9 and every width of the standard set: rows ending inside a
// 384-sample (128-pixel) block, exactly at one, and beyond.
TEST_P(Gamma32fSweep, MatchesTheFormsInGuardedImages) {
    const Export e = GetParam();
    const CallShape& shape = shapeOf(e.name);
    sweepConversion(
        conversionOf(shape, [e](const PlaneBytes& s, PlaneBytes& d, int, int) { reference(e, 0, 1, s, d); }),
        standardWidths(), {1, 2, 3, 4, 5, 6, 7, 8, 9}, positiveStepKinds());
}

// Another range, low not zero, with unusual samples among the ordinary.
TEST_P(Gamma32fSweep, MatchesTheFormsWithUnusualSamples) {
    const Export e = GetParam();
    static std::vector<CallShape> shifted;  // the shapes outlive the conversions
    shifted.push_back(shapeOf(e.name));
    shifted.back().extra = {-0.25, 1.75};
    Conversion c = conversionOf(
        shifted.back(), [e](const PlaneBytes& s, PlaneBytes& d, int, int) { reference(e, -0.25f, 1.75f, s, d); });
    c.content = mixedSamples;
    sweepConversion(c, {1, 2, 3, 5, 127, 128, 129, 130, 255, 383}, {1, 2, 3}, positiveStepKinds());
}

TEST_P(Gamma32fSweep, RefusesBadArgumentsBeforeWriting) { checkRefusals(shapeOf(GetParam().name)); }

INSTANTIATE_TEST_SUITE_P(Exports, Gamma32fSweep, ::testing::ValuesIn(kExports),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
