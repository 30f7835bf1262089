// RGB to YUV 4:2:2: the forms' colour facts, which form converts which
// pixel (the spans, the aligned path, the last pixel of an odd row, the long
// row of the forms without steps), every export against a reference built
// from the forms in guarded images, and the argument checks.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "lumachroma/forward/yuv422_forms.h"
#include "support/guarded.h"
#include "support/layouts.h"
#include "support/refusal.h"
#include "support/shapes.h"
#include "support/sweep.h"
#include "vrqcc.h"

namespace {

using namespace vrqcc::test;
using namespace vrqcc::lc::fwd::yuv422;
using vrqcc::px::Granule;
using vrqcc::px::Px;
using vrqcc::px::S422;

using PairFn = Granule<S422> (*)(const Px<> (&)[2]);
template <class Form>
constexpr PairFn pairFn = &Form::template encode<S422>;

struct NamedPair {
    const char* name;
    PairFn fn;
};
const NamedPair kPairForms[] = {
    {"rounding Q16 pair", pairFn<RoundingQ16Pair>},        {"truncating Q16 pair", pairFn<TruncatingQ16Pair>},
    {"halved pair, rounding", pairFn<HalvedRoundingPair>}, {"halved pair, truncating", pairFn<HalvedTruncatingPair>},
    {"widened-sample pair", pairFn<WidenedSamplePair>},    {"Q14 rounded pair", pairFn<Q14RoundedPair>},
};

struct Yuv2 {
    int y0, y1, u, v;
};

Yuv2 uniformPair(PairFn f, int r, int g, int b) {
    const Px<> p[2] = {{r, g, b, 0}, {r, g, b, 0}};
    const Granule<S422> q = f(p);
    return {q.y[0], q.y[1], q.c1, q.c2};
}

// ---------------------------------------------------------------------------
// Colour facts
// ---------------------------------------------------------------------------

TEST(Yuv422Forms, ColourFactsOfUniformPairs) {
    struct Fact {
        const char* what;
        int r, g, b;
        std::array<Yuv2, 6> want;  // in the order of kPairForms
    };
    const Fact facts[] = {
        {"white",
         255,
         255,
         255,
         {{{255, 255, 128, 128},
           {255, 255, 128, 128},
           {255, 255, 128, 128},
           {254, 254, 128, 128},
           {255, 255, 128, 128},
           {255, 255, 128, 128}}}},
        {"black",
         0,
         0,
         0,
         {{{0, 0, 128, 128},
           {0, 0, 128, 128},
           {0, 0, 127, 127},
           {0, 0, 128, 128},
           {0, 0, 128, 128},
           {0, 0, 128, 128}}}},
        {"mid gray",
         128,
         128,
         128,
         {{{128, 128, 128, 128},
           {128, 128, 128, 128},
           {128, 128, 128, 128},
           {127, 127, 128, 128},
           {127, 127, 128, 128},
           {128, 128, 128, 127}}}},
        // V clamped from 284 in every form
        {"red",
         255,
         0,
         0,
         {{{76, 76, 90, 255},
           {76, 76, 90, 255},
           {76, 76, 90, 255},
           {76, 76, 90, 255},
           {76, 76, 90, 255},
           {76, 76, 90, 255}}}},
    };
    for (const Fact& f : facts)
        for (size_t i = 0; i < std::size(kPairForms); ++i) {
            SCOPED_TRACE(std::string(f.what) + ", " + kPairForms[i].name);
            const Yuv2 got = uniformPair(kPairForms[i].fn, f.r, f.g, f.b);
            EXPECT_EQ(got.y0, f.want[i].y0) << "Y0";
            EXPECT_EQ(got.y1, f.want[i].y1) << "Y1";
            EXPECT_EQ(got.u, f.want[i].u) << "U";
            EXPECT_EQ(got.v, f.want[i].v) << "V";
        }
}

TEST(Yuv422Forms, LastPixelFacts) {
    struct Fact {
        const char* what;
        LastPixelForm form;
        int r, g, b;
        int y, u, v;
    };
    const Fact facts[] = {
        {"Q15 difference, rounding", lastQ15Difference<true>, 0, 0, 255, 29, 239, 102},
        {"Q15 difference, truncating", lastQ15Difference<false>, 0, 0, 255, 29, 238, 101},
        {"rounding difference", lastRoundingDifference, 0, 0, 255, 29, 239, 102},
        {"rounding difference", lastRoundingDifference, 0, 255, 0, 150, 54, 0},
        {"Q15 difference, rounding", lastQ15Difference<true>, 255, 255, 255, 255, 128, 128},
        {"Q15 difference, truncating", lastQ15Difference<false>, 255, 255, 255, 255, 127, 127},
    };
    for (const Fact& f : facts) {
        const Granule<S422> g = f.form({f.r, f.g, f.b, 0});
        SCOPED_TRACE(std::string(f.what) + " of " + std::to_string(f.r) + "," + std::to_string(f.g) + "," +
                     std::to_string(f.b));
        EXPECT_EQ(g.y[0], f.y);
        EXPECT_EQ(g.c1, f.u);
        EXPECT_EQ(g.c2, f.v);
    }
}

// ---------------------------------------------------------------------------
// The exports
// ---------------------------------------------------------------------------

// Which form converts which pixels of an export.
struct Export {
    const char* name;
    PixelLayout src;
    SubLayout dst;
    PairFn vectorForm, scalarForm;
    LastPixelForm last;
    PairFn alignedVector = nullptr, alignedScalar = nullptr;  // when every pointer and step is a multiple of 16
    PairFn longRowVector = nullptr;                           // the forms without steps: their long row
};

void PrintTo(const Export& e, std::ostream* os) { *os << e.name; }

const Export kExports[] = {
    {"vrqiRGBToYUV422_8u_C3C2R", kC3, kPacked422, pairFn<HalvedRoundingPair>, pairFn<RoundingQ16Pair>,
     lastRoundingDifference},
    {"vrqiRGBToYUV422_8u_C3P3R", kC3, kPlanes422, pairFn<HalvedTruncatingPair>, pairFn<TruncatingQ16Pair>,
     lastQ15Difference<true>, pairFn<Q14RoundedPair>, pairFn<HalvedTruncatingPair>},
    {"vrqiRGBToYUV422_8u_P3R", kP3, kPlanes422, pairFn<WidenedSamplePair>, pairFn<TruncatingQ16Pair>,
     lastQ15Difference<false>},
    {"vrqiRGBToYUV422_8u_C3P3", kC3, kPlanes422, pairFn<HalvedTruncatingPair>, pairFn<TruncatingQ16Pair>,
     lastQ15Difference<true>, pairFn<Q14RoundedPair>, pairFn<HalvedTruncatingPair>, pairFn<HalvedTruncatingPair>},
    {"vrqiRGBToYUV422_8u_P3", kP3, kPlanes422, pairFn<WidenedSamplePair>, pairFn<TruncatingQ16Pair>,
     lastQ15Difference<false>, nullptr, nullptr, pairFn<WidenedSamplePair>},
};

const Export& exportNamed(const std::string& name) {
    for (const Export& e : kExports)
        if (name == e.name) return e;
    ADD_FAILURE() << "no export " << name;
    return kExports[0];
}

// The rule of the forms without steps: one row of w h pixels when w is even
// and w h (in 64 bits) is 256 to 2^31 - 1.
bool longRow(int w, int h) {
    const int64_t n = static_cast<int64_t>(w) * h;
    return w % 2 == 0 && n >= 256 && n <= INT32_MAX;
}

// The expected destination: each pair by the form of its place, an odd last
// pixel by the last-pixel form.
void reference(const Export& e, const PlaneBytes& src, PlaneBytes& dst, int w, int h, bool aligned) {
    const CallShape& shape = shapeOf(e.name);
    const auto sg = shape.srcGeoms(w, h), dg = shape.dstGeoms(w, h);
    const auto pixel = [&](int x, int y) {
        const auto p = readPixel(src, sg, e.src, x, y);
        return Px<>{p[0], p[1], p[2], 0};
    };
    const auto put = [&](int x, int y, const Granule<S422>& g, int n) {
        writeGranule(dst, dg, e.dst, y, x / 2, {{g.y[0], g.y[1]}, g.c1, g.c2}, n);
    };
    if (e.longRowVector && longRow(w, h)) {
        const int n = w * h, v = 16 * (n / 16);
        for (int i = 0; i < n; i += 2) {
            const Px<> p[2] = {pixel(i % w, i / w), pixel(i % w + 1, i / w)};
            put(i % w, i / w, (i < v ? e.longRowVector : pairFn<TruncatingQ16Pair>)(p), 2);
        }
        return;
    }
    const bool a = aligned && e.alignedVector;
    const int v = 16 * (w / 16);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x + 1 < w; x += 2) {
            const Px<> p[2] = {pixel(x, y), pixel(x + 1, y)};
            const PairFn f = x < v ? (a ? e.alignedVector : e.vectorForm) : (a ? e.alignedScalar : e.scalarForm);
            put(x, y, f(p), 2);
        }
        if (w % 2) put(w - 1, y, e.last(pixel(w - 1, y)), 1);
    }
}

Conversion conversion(const Export& e) {
    return conversionOf(shapeOf(e.name), [e](const PlaneBytes& s, PlaneBytes& d, int w, int h, const Placement& at) {
        reference(e, s, d, w, h, at.aligned16());
    });
}

class Yuv422Export : public ::testing::TestWithParam<Export> {};

// Every standard width (sweep.h) and every height 1..9 in guarded images,
// all step kinds (the forms without steps: tight rows, abutting the guard
// or 16-aligned): every pixel by the form of its place, nothing read past
// a row's pixels or written past its 2w packed bytes, w luma or ceil(w/2)
// chroma samples.
TEST_P(Yuv422Export, MatchesTheFormsInGuardedImages) {
    sweepConversion(conversion(GetParam()), standardWidths(), {1, 2, 3, 4, 5, 6, 7, 8, 9});
}

// Bad arguments: the status each returns, in each export's order of checks
// (the steps array of the R planar forms last), and nothing written.
TEST_P(Yuv422Export, RefusesBadArgumentsBeforeWriting) { checkRefusals(shapeOf(GetParam().name)); }

INSTANTIATE_TEST_SUITE_P(Exports, Yuv422Export, ::testing::ValuesIn(kExports),
                         [](const auto& info) { return std::string(info.param.name); });

// A w x h image of one colour through an export, on tight planes (16-aligned
// or not); the luma and chroma planes that come out.
struct Planes422 {
    std::vector<uint8_t> y, u, v;  // tight: w, ceil(w/2), ceil(w/2) a row
};
Planes422 convertUniform(const Export& e, int w, int h, int r, int g, int b, StepKind kind) {
    const CallShape& shape = shapeOf(e.name);
    const auto sg = shape.srcGeoms(w, h), dg = shape.dstGeoms(w, h);
    Images src = makeImages(sg, kind, 1), dst = makeImages(dg, kind, 2);
    PlaneBytes sp;
    for (const auto& p : src.planes) sp.push_back(p.roi());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) writePixel(sp, sg, e.src, x, y, {r, g, b});
    for (size_t i = 0; i < sp.size(); ++i) src.planes[i].setRoi(sp[i]);
    EXPECT_EQ(shape.call(argsFor(shape, src, dst, {w, h})), Success);
    Planes422 out;
    PlaneBytes dp;
    for (const auto& p : dst.planes) dp.push_back(p.roi());
    for (int y = 0; y < h; ++y)
        for (int k = 0; k < (w + 1) / 2; ++k) {
            const GranuleSamples s = readGranule(dp, dg, e.dst, y, k, 2 * k + 1 < w ? 2 : 1);
            out.y.push_back(static_cast<uint8_t>(s.y[0]));
            if (2 * k + 1 < w) out.y.push_back(static_cast<uint8_t>(s.y[1]));
            out.u.push_back(static_cast<uint8_t>(s.c1));
            out.v.push_back(static_cast<uint8_t>(s.c2));
        }
    return out;
}

// Mid gray, which every pair form converts to Y 127 or 128 and V 127 or 128,
// on a 16-pixel-wide image (all of it the vector span) and a 17-pixel-wide
// one (its last pixel alone): the Q14 rounded pair on the aligned path
// (every pointer and step a multiple of 16, which the 32-wide image of the
// form without steps also meets), the halved pair otherwise.
TEST(Yuv422Export, SixteenWideGrayAlignedAndUnaligned) {
    struct Fact {
        const char* name;
        int w;
        StepKind kind;
        int y, v;          // of the vector span
        int lastY, lastV;  // of an odd last pixel (-1: none; a packed half group holds no V)
    };
    const Fact facts[] = {
        {"vrqiRGBToYUV422_8u_C3P3R", 16, StepKind::Aligned, 128, 127, -1, -1},
        {"vrqiRGBToYUV422_8u_C3P3R", 16, StepKind::Unaligned, 127, 128, -1, -1},
        {"vrqiRGBToYUV422_8u_C3P3R", 16, StepKind::Tight, 127, 128, -1, -1},
        {"vrqiRGBToYUV422_8u_C3P3R", 17, StepKind::Aligned, 128, 127, 128, 128},
        {"vrqiRGBToYUV422_8u_C3P3R", 17, StepKind::Unaligned, 127, 128, 128, 128},
        {"vrqiRGBToYUV422_8u_P3R", 17, StepKind::Aligned, 127, 128, 128, 127},
        {"vrqiRGBToYUV422_8u_C3C2R", 17, StepKind::Aligned, 128, 128, 128, -1},
        // 32 x 1: rows of 96, 32 and 16 bytes, aligned when the planes are
        {"vrqiRGBToYUV422_8u_C3P3", 32, StepKind::TightAligned, 128, 127, -1, -1},
        {"vrqiRGBToYUV422_8u_C3P3", 16, StepKind::TightAligned, 127, 128, -1, -1},
    };
    for (const Fact& f : facts) {
        SCOPED_TRACE(std::string(f.name) + " width " + std::to_string(f.w) + " " + stepKindName(f.kind));
        const Planes422 p = convertUniform(exportNamed(f.name), f.w, 1, 128, 128, 128, f.kind);
        for (int x = 0; x < 16; ++x) EXPECT_EQ(p.y[x], f.y) << "Y at " << x;
        for (int k = 0; k < 8; ++k) EXPECT_EQ(p.v[k], f.v) << "V of pair " << k;
        if (f.lastY >= 0) {
            EXPECT_EQ(p.y[16], f.lastY) << "Y of the last pixel";
        }
        if (f.lastV >= 0) {
            EXPECT_EQ(p.v[8], f.lastV) << "V of the last pixel";
        }
    }
}

// An odd last pixel of the packed destination takes two bytes, its Y and U;
// a row of one pixel writes two bytes a row and nothing after them.
TEST(Yuv422Export, PackedLastPixelTakesYAndU) {
    const CallShape& shape = shapeOf("vrqiRGBToYUV422_8u_C3C2R");
    for (const int w : {1, 3, 17}) {
        SCOPED_TRACE("width " + std::to_string(w));
        const int h = 3;
        Images src = makeImages(shape.srcGeoms(w, h), StepKind::Padded, 3);
        Images dst = makeImages(shape.dstGeoms(w, h), StepKind::Padded, 4);
        for (int y = 0; y < h; ++y) {
            uint8_t* s = src.planes[0].row(y) + 3 * (w - 1);
            s[0] = 0, s[1] = 0, s[2] = 255;  // blue: Y 29, U 239
        }
        ASSERT_EQ(shape.call(argsFor(shape, src, dst, {w, h})), Success);
        for (int y = 0; y < h; ++y) {
            EXPECT_EQ(dst.planes[0].row(y)[2 * w - 2], 29);
            EXPECT_EQ(dst.planes[0].row(y)[2 * w - 1], 239);
        }
        EXPECT_TRUE(dst.planes[0].sentinelsIntact());
    }
}

// ---------------------------------------------------------------------------
// The long row of the forms without steps
// ---------------------------------------------------------------------------

// Gray images of even widths at heights on both sides of w h = 256: row by
// row every row's columns 16 floor(w/16) .. w - 1 take the truncating Q16
// pair (Y 128), while the long row gives the vector form (Y 127) to pixels
// 0 .. 16 floor(N/16) - 1 of the image, whatever their row, and the
// truncating Q16 pair to the rest.
TEST(Yuv422Export, LongRowOnBothSidesOf256Pixels) {
    struct Case {
        int w, h;
        bool longRow;
    };
    const Case cases[] = {
        {16, 16, true},  {16, 8, false}, {18, 8, false},  {18, 14, false}, {18, 15, true},
        {2, 127, false}, {2, 128, true}, {254, 1, false}, {254, 2, true},  {30, 8, false},
        {30, 9, true},   {256, 1, true}, {20, 13, true},  {20, 12, false},
    };
    for (const char* name : {"vrqiRGBToYUV422_8u_C3P3", "vrqiRGBToYUV422_8u_P3"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(c.w) + "x" + std::to_string(c.h));
            ASSERT_EQ(longRow(c.w, c.h), c.longRow);
            const Planes422 p = convertUniform(exportNamed(name), c.w, c.h, 128, 128, 128, StepKind::Tight);
            const int n = c.w * c.h;
            for (int i = 0; i < n; ++i) {
                const bool vector = c.longRow ? i < 16 * (n / 16) : i % c.w < 16 * (c.w / 16);
                ASSERT_EQ(p.y[i], vector ? 127 : 128) << "Y of pixel " << i % c.w << " of row " << i / c.w;
            }
            // The rows agree with the reference of the sweep, steps and all.
            sweepConversion(conversion(exportNamed(name)), {c.w}, {c.h});
        }
}

}  // namespace
