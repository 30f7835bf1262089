// RGB to YUV 4:4:4: the forms' colour facts, every export against a reference
// built from the forms, and the argument checks.
#include <gtest/gtest.h>

#include <array>

#include "lumachroma/forward/yuv444_forms.h"
#include "support/guarded.h"
#include "support/layouts.h"
#include "support/refusal.h"
#include "support/shapes.h"
#include "support/sweep.h"
#include "vrqcc.h"

namespace {

using namespace vrqcc::test;
namespace yuv = vrqcc::lc::fwd::yuv444;
using vrqcc::lc::Triple;

using FormFn = Triple (*)(int, int, int);
struct NamedForm {
    const char* name;
    FormFn fn;
};
constexpr NamedForm kForms[5] = {{"rounding difference", yuv::roundingDifference},
                                 {"truncating difference", yuv::truncatingDifference},
                                 {"direct matrix", vrqcc::lc::fwd::linearFn<yuv::directMatrix>},
                                 {"truncating high halves", vrqcc::lc::fwd::linearFn<yuv::truncatingHighHalves>},
                                 {"halved", yuv::halved}};

TEST(Yuv444Forms, ColourFacts) {
    struct Fact {
        uint8_t r, g, b;
        std::array<Triple, 5> want;  // in the order of kForms
    };
    const Fact facts[] = {
        {255, 255, 255, {{{255, 128, 128}, {255, 128, 128}, {254, 128, 128}, {254, 127, 127}, {255, 128, 128}}}},
        {0, 0, 0, {{{0, 128, 128}, {0, 128, 128}, {0, 128, 128}, {0, 128, 128}, {0, 127, 127}}}},
        {255, 0, 0, {{{76, 90, 255}, {76, 90, 255}, {76, 90, 255}, {76, 90, 255}, {76, 90, 255}}}},
        {0, 255, 0, {{{150, 54, 0}, {149, 54, 0}, {149, 54, 0}, {149, 54, 0}, {150, 54, 0}}}},
        {0, 0, 255, {{{29, 239, 102}, {29, 239, 102}, {29, 239, 102}, {29, 239, 102}, {29, 238, 102}}}},
        {128, 128, 128, {{{128, 128, 128}, {128, 128, 128}, {127, 128, 128}, {127, 127, 128}, {128, 128, 128}}}},
    };
    for (const Fact& f : facts)
        for (int i = 0; i < 5; ++i) {
            const Triple t = kForms[i].fn(f.r, f.g, f.b);
            SCOPED_TRACE(std::string(kForms[i].name) + " of " + std::to_string(f.r) + "," + std::to_string(f.g) + "," +
                         std::to_string(f.b));
            EXPECT_EQ(t.c0, f.want[i].c0) << "Y";
            EXPECT_EQ(t.c1, f.want[i].c1) << "U";
            EXPECT_EQ(t.c2, f.want[i].c2) << "V";
        }
}

// A white row: 16 columns take the vector form (Y 254), 15 the scalar (Y 255).
TEST(Yuv444Export, WhiteRowTakesTheFormOfItsSpan) {
    std::vector<uint8_t> src(3 * 16, 255), dst(3 * 16, 0);
    ASSERT_EQ(vrqiRGBToYUV_8u_C3R(src.data(), 48, dst.data(), 48, {16, 1}), Success);
    for (int x = 0; x < 16; ++x) EXPECT_EQ(dst[3 * x], 254) << x;
    ASSERT_EQ(vrqiRGBToYUV_8u_C3R(src.data(), 45, dst.data(), 45, {15, 1}), Success);
    for (int x = 0; x < 15; ++x) EXPECT_EQ(dst[3 * x], 255) << x;
}

// Which form converts which column of each export, and its layouts.
struct Export {
    const char* name;
    PixelLayout src, dst;
    int block;  // vector span block; 0 for none
    FormFn vectorForm, scalarForm;
};

void PrintTo(const Export& e, std::ostream* os) { *os << e.name; }

const Export kExports[] = {
    {"vrqiRGBToYUV_8u_C3R", kC3, kC3, 16, vrqcc::lc::fwd::linearFn<yuv::truncatingHighHalves>,
     yuv::truncatingDifference},
    // the rounding difference on every pixel
    {"vrqiRGBToYUV_8u_AC4R", kC4, kC4, 0, nullptr, yuv::roundingDifference},
    {"vrqiRGBToYUV_8u_C3P3R", kC3, kP3, 8, vrqcc::lc::fwd::linearFn<yuv::truncatingHighHalves>,
     yuv::truncatingDifference},
    {"vrqiRGBToYUV_8u_P3R", kP3, kP3, 16, vrqcc::lc::fwd::linearFn<yuv::truncatingHighHalves>,
     vrqcc::lc::fwd::linearFn<yuv::directMatrix>},
    {"vrqiRGBToYUV_8u_AC4P4R", kC4, kP4, 8, yuv::halved, yuv::roundingDifference},
};

// The expected destination: each pixel by the form of its column; a fourth
// destination byte keeps its contents, a fourth plane takes the source's
// fourth byte.
void reference(const Export& e, const PlaneBytes& src, PlaneBytes& dst, int w, int h) {
    const auto& shape = shapeOf(e.name);
    const int v = e.block ? e.block * (w / e.block) : 0;
    const bool alphaPlane = e.dst.planar && e.dst.channels == 4;
    perPixelReference(src, shape.srcGeoms(w, h), e.src, dst, shape.dstGeoms(w, h), e.dst, w, h,
                      [&](int x, const std::array<int, 4>& p) {
                          const Triple t = (x < v ? e.vectorForm : e.scalarForm)(p[0], p[1], p[2]);
                          return std::array<int, 3>{t.c0, t.c1, t.c2};
                      },
                      {alphaPlane ? FourthOut::Kind::FromSource : FourthOut::Kind::Kept});
}

class Yuv444Sweep : public ::testing::TestWithParam<Export> {};

TEST_P(Yuv444Sweep, MatchesTheFormsInGuardedImages) {
    const Export& e = GetParam();
    sweepConversion(conversionOf(shapeOf(e.name),
                                 [e](const PlaneBytes& s, PlaneBytes& d, int w, int h) { reference(e, s, d, w, h); }),
                    standardWidths(), {1, 2, 3});
}

// Bad arguments, in each export's order of checks (the planar forms test
// their plane pointers after the size): the status each returns, and neither
// image touched.
TEST_P(Yuv444Sweep, RefusesBadArgumentsBeforeWriting) { checkRefusals(shapeOf(GetParam().name)); }

INSTANTIATE_TEST_SUITE_P(Exports, Yuv444Sweep, ::testing::ValuesIn(kExports),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
