// RGB to YCbCr 4:4:4: the forms' colour facts, the BT.601 encodings at every
// granule size, the columns each export's forms take, the untouched fourth
// byte, every export against a reference built from the forms in guarded
// images, and the argument checks.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "lumachroma/forward/ycbcr420_forms.h"
#include "lumachroma/forward/ycbcr444_forms.h"
#include "lumachroma/forward/ycbcr_forms.h"
#include "support/guarded.h"
#include "support/layouts.h"
#include "support/refusal.h"
#include "support/shapes.h"
#include "support/sweep.h"
#include "vrqcc.h"

namespace {

using namespace vrqcc::test;
using vrqcc::lc::Triple;
using vrqcc::lc::fwd::LinearChannel;
using vrqcc::lc::fwd::linearFn;
using vrqcc::lc::fwd::LinearForm;
namespace f444 = vrqcc::lc::fwd::ycbcr444;

using FormFn = Triple (*)(int, int, int);
constexpr FormFn kRounded = linearFn<f444::rounded>;
constexpr FormFn kHighHalves = linearFn<f444::highHalves>;
constexpr FormFn kQ16 = linearFn<f444::q16>;

// ---------------------------------------------------------------------------
// The forms
// ---------------------------------------------------------------------------

TEST(Ycbcr444Forms, ColourFacts) {
    struct Fact {
        const char* what;
        uint8_t r, g, b;
        std::array<Triple, 3> want;  // rounded Q14, Q16 high halves, Q16
    };
    const Fact facts[] = {
        {"white", 255, 255, 255, {{{235, 128, 128}, {235, 128, 128}, {235, 128, 128}}}},
        {"black", 0, 0, 0, {{{16, 128, 128}, {16, 128, 128}, {16, 128, 128}}}},
        {"mid gray", 128, 128, 128, {{{126, 128, 128}, {126, 128, 128}, {126, 128, 128}}}},
        {"red", 255, 0, 0, {{{82, 90, 239}, {82, 90, 240}, {82, 90, 240}}}},
        {"blue", 0, 0, 255, {{{41, 239, 109}, {41, 240, 110}, {41, 240, 110}}}},
        {"green", 0, 255, 0, {{{145, 53, 34}, {145, 54, 34}, {145, 54, 34}}}},
        // The teal the span tests use, worked by hand from the equations:
        // the high halves' floored products give Y and Cb one below Q16's.
        {"teal", 0, 85, 119, {{{71, 155, 88}, {70, 155, 88}, {71, 156, 88}}}},
    };
    const FormFn forms[3] = {kRounded, kHighHalves, kQ16};
    const char* names[3] = {"rounded Q14", "Q16 high halves", "Q16"};
    for (const Fact& f : facts)
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(std::string(f.what) + " in " + names[i]);
            const Triple t = forms[i](f.r, f.g, f.b);
            EXPECT_EQ(t.c0, f.want[i].c0) << "Y";
            EXPECT_EQ(t.c1, f.want[i].c1) << "Cb";
            EXPECT_EQ(t.c2, f.want[i].c2) << "Cr";
        }
}

// The encodings at every granule size: the builders give the 4:2:0 family's
// three forms term for term, one shift more per doubling of the summed
// pixels; and the sign rules of the two floored encodings differ by one
// exactly where a negative product is not whole.
bool sameChannel(const LinearChannel& a, const LinearChannel& b) {
    return a.kr == b.kr && a.kg == b.kg && a.kb == b.kb && a.product == b.product && a.termShift == b.termShift &&
           a.negative == b.negative && a.bias == b.bias && a.shift == b.shift && a.offset == b.offset && a.lo == b.lo &&
           a.hi == b.hi && a.pixels == b.pixels;
}
bool sameForm(const LinearForm& a, const LinearForm& b) {
    return sameChannel(a.y, b.y) && sameChannel(a.c1, b.c1) && sameChannel(a.c2, b.c2);
}

TEST(Ycbcr444Forms, EncodingsAtEveryGranuleSize) {
    namespace enc = vrqcc::lc::fwd::ycbcr;
    namespace f420 = vrqcc::lc::fwd::ycbcr420;
    EXPECT_TRUE(sameForm(enc::q16Scalar("", 4, 1025), f420::q16Form));
    EXPECT_TRUE(sameForm(enc::q15Truncating("", 4), f420::truncatingForm));
    EXPECT_TRUE(sameForm(enc::q14Rounded("", 4, 1056, 8194), f420::rounding1056));
    EXPECT_TRUE(sameForm(enc::q14Rounded("", 4, 1026, 8194), f420::rounding1026));

    struct Shifts {
        int pixels, scalarShift, roundedTerm, floorTerm;
    };
    for (const Shifts& s : {Shifts{1, 16, 8, 9}, Shifts{2, 17, 9, 10}, Shifts{4, 18, 10, 11}}) {
        SCOPED_TRACE(std::to_string(s.pixels) + " pixels");
        EXPECT_EQ(enc::q16Scalar("", s.pixels, 1028).c1.shift, s.scalarShift);
        EXPECT_EQ(enc::q16Scalar("", s.pixels, 1028).c2.bias, 1028 << (s.scalarShift - 3));  // 128.5
        EXPECT_EQ(enc::q14Rounded("", s.pixels, 1056, 8194).c1.termShift, s.roundedTerm);
        EXPECT_EQ(enc::q15Truncating("", s.pixels).c1.termShift, s.floorTerm);
        EXPECT_EQ(enc::q16HighHalves("", s.pixels).c2.termShift, s.floorTerm);
        EXPECT_EQ(enc::q16Scalar("", s.pixels, 1028).y.shift, 16);  // luma: one pixel at every size
    }

    // Cb of (R, 0, 0): floor(-9699 R / 512) added, or floor(9699 R / 512)
    // subtracted. 9699 * 1 / 512 is not whole; 9699 * 512 / 512 is.
    using vrqcc::lc::fwd::linearSum;
    const LinearChannel added = enc::q16HighHalves("", 1).c1;
    LinearChannel subtracted = added;
    subtracted.negative = vrqcc::lc::fwd::Negative::Subtract;
    EXPECT_EQ(linearSum(subtracted, 1, 0, 0) - linearSum(added, 1, 0, 0), 1);
    EXPECT_EQ(linearSum(subtracted, 0, 0, 0), linearSum(added, 0, 0, 0));
}

// ---------------------------------------------------------------------------
// The exports
// ---------------------------------------------------------------------------

// Which form converts which column of each export, and its layouts.
struct Export {
    const char* name;
    PixelLayout src, dst;
    int block;  // the vector span is block floor(w / block) columns
    FormFn vectorForm;
};

void PrintTo(const Export& e, std::ostream* os) { *os << e.name; }

const Export kExports[] = {
    {"vrqiRGBToYCbCr_8u_C3R", kC3, kC3, 16, kRounded},     {"vrqiRGBToYCbCr_8u_AC4R", kC4, kC4, 16, kRounded},
    {"vrqiRGBToYCbCr_8u_C3P3R", kC3, kP3, 8, kHighHalves}, {"vrqiRGBToYCbCr_8u_AC4P3R", kC4, kP3, 8, kHighHalves},
    {"vrqiRGBToYCbCr_8u_P3R", kP3, kP3, 8, kHighHalves},
};

// One row of w pixels of colour (r, g, b) through an export, on a
// destination of `fill` bytes; the destination's bytes and layout.
struct Converted {
    PlaneBytes dst;
    std::vector<PlaneGeom> geoms;
};
Converted convertUniformRow(const Export& e, int w, int r, int g, int b, uint8_t fill = 0) {
    const CallShape& shape = shapeOf(e.name);
    const auto sg = shape.srcGeoms(w, 1), dg = shape.dstGeoms(w, 1);
    Images src = makeImages(sg, StepKind::Tight, 1), dst = makeImages(dg, StepKind::Tight, 2);
    PlaneBytes sp;
    for (const auto& p : src.planes) sp.push_back(p.roi());
    for (int x = 0; x < w; ++x) writePixel(sp, sg, e.src, x, 0, {r, g, b});
    for (size_t i = 0; i < sp.size(); ++i) src.planes[i].setRoi(sp[i]);
    for (auto& p : dst.planes) p.fill(fill);
    EXPECT_EQ(shape.call(argsFor(shape, src, dst, {w, 1})), Success);
    Converted out{{}, dg};
    for (const auto& p : dst.planes) out.dst.push_back(p.roi());
    return out;
}

// A row of 16 red pixels through C3R is all vector span (Cr 239), a row of
// 15 all scalar span (Cr 240).
TEST(Ycbcr444Export, SixteenRedPixelsAgainstFifteen) {
    for (const auto& [w, cr] : {std::pair{16, 239}, std::pair{15, 240}}) {
        const Converted c = convertUniformRow(kExports[0], w, 255, 0, 0);
        for (int x = 0; x < w; ++x) {
            const auto p = readPixel(c.dst, c.geoms, kC3, x, 0);
            EXPECT_EQ(p[0], 82) << w << " wide, column " << x;
            EXPECT_EQ(p[1], 90) << w << " wide, column " << x;
            EXPECT_EQ(p[2], cr) << w << " wide, column " << x;
        }
    }
}

// The columns of each span take their form's bytes: red separates the
// rounded Q14 form from Q16 (Cr 239 against 240), teal the high halves
// (Y 70 against 71, Cb 155 against 156). Widths 1 and 7 are all scalar span.
TEST(Ycbcr444Export, EachColumnTakesTheFormOfItsSpan) {
    for (const Export& e : kExports) {
        const bool rounded = e.vectorForm == kRounded;
        const std::array<int, 3> rgb = rounded ? std::array{255, 0, 0} : std::array{0, 85, 119};
        const Triple v = e.vectorForm(rgb[0], rgb[1], rgb[2]), s = kQ16(rgb[0], rgb[1], rgb[2]);
        ASSERT_TRUE(rounded ? v.c2 == 239 && s.c2 == 240 : v.c0 == 70 && s.c0 == 71 && v.c1 == 155 && s.c1 == 156);
        for (int w : {1, 7, e.block, e.block + 7, 2 * e.block + 1, 4 * e.block + 3}) {
            SCOPED_TRACE(std::string(e.name) + " width " + std::to_string(w));
            const int boundary = e.block * (w / e.block);
            const Converted c = convertUniformRow(e, w, rgb[0], rgb[1], rgb[2]);
            for (int x = 0; x < w; ++x) {
                const Triple want = x < boundary ? v : s;
                const auto p = readPixel(c.dst, c.geoms, e.dst, x, 0);
                EXPECT_EQ(p[0], want.c0) << "Y, column " << x;
                EXPECT_EQ(p[1], want.c1) << "Cb, column " << x;
                EXPECT_EQ(p[2], want.c2) << "Cr, column " << x;
            }
        }
    }
}

// AC4R writes bytes 0..2 of each destination pixel and leaves byte 3 as it
// was, in the vector span as in the scalar span.
TEST(Ycbcr444Export, FourthDestinationByteUntouched) {
    const int w = 16 * 4 + 7;
    for (uint8_t fill : {uint8_t{0x00}, uint8_t{0x5A}, uint8_t{0xFF}}) {
        const Converted c = convertUniformRow(kExports[1], w, 30, 200, 90, fill);
        for (int x = 0; x < w; ++x) EXPECT_EQ(c.dst[0][4 * static_cast<size_t>(x) + 3], fill) << "column " << x;
    }
}

// The expected destination: each pixel by the form of its column; a fourth
// destination byte as it was.
void reference(const Export& e, const PlaneBytes& src, PlaneBytes& dst, int w, int h) {
    const CallShape& shape = shapeOf(e.name);
    const int v = e.block * (w / e.block);
    perPixelReference(src, shape.srcGeoms(w, h), e.src, dst, shape.dstGeoms(w, h), e.dst, w, h,
                      [&](int x, const std::array<int, 4>& p) {
                          const Triple t = (x < v ? e.vectorForm : kQ16)(p[0], p[1], p[2]);
                          return std::array<int, 3>{t.c0, t.c1, t.c2};
                      });
}

class Ycbcr444Sweep : public ::testing::TestWithParam<Export> {};

TEST_P(Ycbcr444Sweep, MatchesTheFormsInGuardedImages) {
    const Export& e = GetParam();
    sweepConversion(conversionOf(shapeOf(e.name),
                                 [e](const PlaneBytes& s, PlaneBytes& d, int w, int h) { reference(e, s, d, w, h); }),
                    standardWidths(), {1, 2, 3});
}

// Bad arguments in each export's order of checks: the status each returns,
// and neither image touched.
TEST_P(Ycbcr444Sweep, RefusesBadArgumentsBeforeWriting) { checkRefusals(shapeOf(GetParam().name)); }

INSTANTIATE_TEST_SUITE_P(Exports, Ycbcr444Sweep, ::testing::ValuesIn(kExports),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the plane pointers are tested: with the pointers in C3P3R and
// AC4P3R (a null plane and a zero width give NullPointer), after the size in
// P3R (BadSize).
TEST(Ycbcr444Export, NullPlaneWithZeroWidth) {
    uint8_t px[16] = {};
    uint8_t* planes[3] = {px, nullptr, px};
    const uint8_t* srcPlanes[3] = {px, px, px};
    EXPECT_EQ(vrqiRGBToYCbCr_8u_C3P3R(px, 3, planes, 1, {0, 1}), NullPointer);
    EXPECT_EQ(vrqiRGBToYCbCr_8u_AC4P3R(px, 4, planes, 1, {0, 1}), NullPointer);
    EXPECT_EQ(vrqiRGBToYCbCr_8u_P3R(srcPlanes, 1, planes, 1, {0, 1}), BadSize);
    EXPECT_EQ(vrqiRGBToYCbCr_8u_P3R(srcPlanes, 1, planes, 1, {1, 1}), NullPointer);
}

}  // namespace
