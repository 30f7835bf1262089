// YCbCr 4:2:0 to RGB and BGR: the colour facts of every export, the columns
// where the vector and scalar forms meet, every export against a reference
// built from the forms in guarded images, alpha, and the argument checks in
// each export's order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumachroma/inverse/inverse_forms.h"
#include "support/guarded.h"
#include "support/layouts.h"
#include "support/refusal.h"
#include "support/shapes.h"
#include "support/sweep.h"
#include "vrqcc.h"

namespace {

using namespace vrqcc::test;
namespace inv = vrqcc::lc::inv;
using vrqcc::lc::Triple;

constexpr uint8_t kAlpha = 0xA5;  // the alpha value of the call-shape table

// How one export lays out its images and which form converts which column.
struct Export {
    const char* name;
    SubLayout src;
    PixelLayout dst;
    const inv::Form* vectorForm;
    const inv::Form* scalarForm;  // null: the vector form on every pixel
};

void PrintTo(const Export& e, std::ostream* os) { *os << e.name; }

const Export kExports[] = {
    {"vrqiYCbCr420ToBGR_8u_P3C3R", kPlanes420, kC3Reversed, &inv::roundingQ12, &inv::q16Bt601},
    {"vrqiYCbCr420ToRGB_8u_P3C3R", kPlanes420, kC3, &inv::roundingQ12, &inv::q16Bt601},
    {"vrqiYCbCr420ToBGR_8u_P3C4R", kPlanes420, kC4Reversed, &inv::biasedQ12_4769, nullptr},
    {"vrqiYCrCb420ToRGB_8u_P3C4R", kPlanes420Swapped, kC4, &inv::q13Bt601, &inv::q16Bt601},
    {"vrqiYCbCr420ToBGR_709CSC_8u_P3C3R", kPlanes420, kC3Reversed, &inv::q13Csc709, &inv::q16Csc709},
    {"vrqiYCbCr420ToBGR_709HDTV_8u_P3C4R", kPlanes420, kC4Reversed, &inv::q13Hdtv709, &inv::q16Hdtv709},
    {"vrqiYCbCr420ToBGR_8u_P2C3R", kPairs420, kC3Reversed, &inv::biasedQ12_4769, nullptr},
    {"vrqiYCbCr420ToBGR_8u_P2C4R", kPairs420, kC4Reversed, &inv::biasedQ12_4769, nullptr},
    {"vrqiYCbCr420ToRGB_8u_P2C3R", kPairs420, kC3, &inv::biasedQ12_4769, nullptr},
    {"vrqiYCbCr420ToRGB_8u_P2C4R", kPairs420, kC4, &inv::biasedQ12_4769, nullptr},
    {"vrqiYCrCb420ToBGR_8u_P2C3R", kPairs420Swapped, kC3Reversed, &inv::biasedQ12_4768, nullptr},
    {"vrqiYCrCb420ToBGR_8u_P2C4R", kPairs420Swapped, kC4Reversed, &inv::biasedQ12_4768, nullptr},
    {"vrqiYCrCb420ToRGB_8u_P2C3R", kPairs420Swapped, kC3, &inv::biasedQ12_4768, nullptr},
    {"vrqiYCrCb420ToRGB_8u_P2C4R", kPairs420Swapped, kC4, &inv::biasedQ12_4768, nullptr},
};

const Export& exportNamed(const std::string& name) {
    for (const Export& e : kExports)
        if (name == e.name) return e;
    ADD_FAILURE() << "no export " << name;
    return kExports[0];
}

// The columns the vector form covers at width w, as a table: the five
// kernels with two spans 8 floor(w/8); the forms on every pixel all whole
// granules, 2 floor(w/2).
struct SpanCase {
    int width, twoSpansV, everyPixelV;
};
constexpr SpanCase kSpans[] = {
    {1, 0, 0},    {2, 0, 2},    {3, 0, 2},    {6, 0, 6},    {7, 0, 6},    {8, 8, 8},    {9, 8, 8},
    {10, 8, 10},  {14, 8, 14},  {15, 8, 14},  {16, 16, 16}, {17, 16, 16}, {22, 16, 22}, {23, 16, 22},
    {24, 24, 24}, {30, 24, 30}, {31, 24, 30}, {32, 32, 32}, {33, 32, 32}, {64, 64, 64}, {255, 248, 254},
};

int spanOf(const Export& e, int w) {
    for (const SpanCase& s : kSpans)
        if (s.width == w) return e.scalarForm ? s.twoSpansV : s.everyPixelV;
    return e.scalarForm ? 8 * (w / 8) : 2 * (w / 2);  // widths outside the table follow the same rule
}

const inv::Form& formAt(const Export& e, int x, int w) {
    return x < spanOf(e, w) || !e.scalarForm ? *e.vectorForm : *e.scalarForm;
}

const CallShape& shapeOf(const Export& e) { return vrqcc::test::shapeOf(e.name); }
bool fourChannels(const Export& e) { return e.dst.channels == 4; }

// The expected destination: every pixel of every whole granule by the form
// of its column from the granule's chroma; every other byte as it was.
void reference(const Export& e, const PlaneBytes& src, PlaneBytes& dst, int w, int h, uint8_t alpha) {
    const auto sg = shapeOf(e).srcGeoms(w, h), dg = shapeOf(e).dstGeoms(w, h);
    for (int i = 0; i < h / 2; ++i)
        for (int k = 0; k < w / 2; ++k) {
            const GranuleSamples g = readGranule(src, sg, e.src, i, k);
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const int y = 2 * i + dy, x = 2 * k + dx;
                    const Triple t = inv::eval(formAt(e, x, w), g.y[static_cast<size_t>(2 * dy + dx)], g.c1, g.c2);
                    writePixel(dst, dg, e.dst, x, y, {t.c0, t.c1, t.c2});
                    if (fourChannels(e)) writeFourth(dst, dg, e.dst, x, y, alpha);
                }
        }
}

StatusCode callOn(const Export& e, Images& src, Images& dst, RoiSize roi, uint8_t alpha = kAlpha) {
    CallArgs a = argsFor(shapeOf(e), src, dst, roi);
    if (fourChannels(e)) a.extra = {static_cast<double>(alpha)};
    return shapeOf(e).call(a);
}

std::vector<PlaneGeom> dstGeom(const Export& e, int w, int h) { return shapeOf(e).dstGeoms(w, h); }

Triple pixelAt(const Export& e, Images& dst, int w, int h, int x, int y) {
    PlaneBytes p = {dst.planes[0].roi()};
    const auto v = readPixel(p, dstGeom(e, w, h), e.dst, x, y);
    return {static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]), static_cast<uint8_t>(v[2])};
}

// A source of one colour: every luma sample y, every granule cb, cr.
Images uniformSource(const Export& e, int w, int h, int y, int cb, int cr) {
    const auto sg = shapeOf(e).srcGeoms(w, h);
    Images src = makeImages(sg, StepKind::Tight, 1);
    PlaneBytes p;
    for (const auto& pl : src.planes) p.push_back(pl.roi());
    for (int i = 0; i < h / 2; ++i)
        for (int k = 0; k < w / 2; ++k) writeGranule(p, sg, e.src, i, k, {{y, y, y, y}, cb, cr});
    for (int yy = 0; yy < h; ++yy)  // an odd last row or column too
        for (int x = 0; x < w; ++x) p[0][static_cast<size_t>(yy) * w + x] = static_cast<uint8_t>(y);
    for (size_t i = 0; i < p.size(); ++i) src.planes[i].setRoi(p[i]);
    return src;
}

class Ycbcr420InverseExport : public ::testing::TestWithParam<Export> {};

// ---------------------------------------------------------------------------
// Colour facts
// ---------------------------------------------------------------------------

// Studio black, studio white and BT.601 red (Y 81, Cb 90, Cr 240) through
// each export, in R, G, B order, on a 10-pixel-wide image: the kernels with
// two spans convert columns 0..7 with the vector form and 8..9 with the
// scalar form, and both give these bytes.
TEST(Ycbcr420InverseFacts, BlackWhiteAndRedInBothSpans) {
    struct Fact {
        const char* name;
        Triple black, white, red;
    };
    const Fact facts[] = {
        {"vrqiYCbCr420ToBGR_8u_P3C3R", {0, 0, 0}, {255, 255, 255}, {254, 0, 0}},
        {"vrqiYCbCr420ToRGB_8u_P3C3R", {0, 0, 0}, {255, 255, 255}, {254, 0, 0}},
        {"vrqiYCbCr420ToBGR_8u_P3C4R", {0, 0, 0}, {255, 255, 255}, {254, 0, 0}},
        {"vrqiYCrCb420ToRGB_8u_P3C4R", {0, 0, 0}, {255, 255, 255}, {254, 0, 0}},
        {"vrqiYCbCr420ToBGR_709CSC_8u_P3C3R", {0, 0, 0}, {255, 255, 255}, {255, 24, 0}},
        {"vrqiYCbCr420ToBGR_709HDTV_8u_P3C4R", {16, 16, 16}, {235, 235, 235}, {253, 37, 12}},
        {"vrqiYCbCr420ToBGR_8u_P2C3R", {0, 0, 0}, {255, 255, 255}, {254, 0, 0}},
        {"vrqiYCbCr420ToBGR_8u_P2C4R", {0, 0, 0}, {255, 255, 255}, {254, 0, 0}},
        {"vrqiYCbCr420ToRGB_8u_P2C3R", {0, 0, 0}, {255, 255, 255}, {254, 0, 0}},
        {"vrqiYCbCr420ToRGB_8u_P2C4R", {0, 0, 0}, {255, 255, 255}, {254, 0, 0}},
        {"vrqiYCrCb420ToBGR_8u_P2C3R", {0, 0, 0}, {255, 254, 255}, {254, 0, 0}},
        {"vrqiYCrCb420ToBGR_8u_P2C4R", {0, 0, 0}, {255, 254, 255}, {254, 0, 0}},
        {"vrqiYCrCb420ToRGB_8u_P2C3R", {0, 0, 0}, {255, 254, 255}, {254, 0, 0}},
        {"vrqiYCrCb420ToRGB_8u_P2C4R", {0, 0, 0}, {255, 254, 255}, {254, 0, 0}},
    };
    struct Samples {
        const char* what;
        int y, cb, cr;
        Triple Fact::*want;
    };
    const Samples samples[] = {{"black", 16, 128, 128, &Fact::black},
                               {"white", 235, 128, 128, &Fact::white},
                               {"red", 81, 90, 240, &Fact::red}};
    for (const Fact& f : facts)
        for (const Samples& s : samples) {
            SCOPED_TRACE(std::string(f.name) + " " + s.what);
            const Export& e = exportNamed(f.name);
            const int w = 10, h = 2;
            Images src = uniformSource(e, w, h, s.y, s.cb, s.cr);
            Images dst = makeImages(dstGeom(e, w, h), StepKind::Tight, 2);
            ASSERT_EQ(callOn(e, src, dst, {w, h}), Success);
            const Triple want = f.*s.want;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const Triple got = pixelAt(e, dst, w, h, x, y);
                    EXPECT_EQ(got.c0, want.c0) << "R at " << x << "," << y;
                    EXPECT_EQ(got.c1, want.c1) << "G at " << x << "," << y;
                    EXPECT_EQ(got.c2, want.c2) << "B at " << x << "," << y;
                }
        }
}

// One colour whose green the two forms of an export give differently (or,
// for the forms on every pixel, that a 32-bit scalar form would round
// otherwise): per column of a uniform image, which form converted it. The
// odd last column, where there is one, keeps its contents.
TEST_P(Ycbcr420InverseExport, VectorAndScalarFormsMeetAtTheSpanBoundary) {
    const Export& e = GetParam();
    struct Colour {
        const inv::Form* vectorForm;
        int y, cb, cr;
        int vectorG, scalarG;
    };
    const Colour colours[] = {
        {&inv::roundingQ12, 16, 16, 24, 129, 128},  // rounding Q12 against Q16 BT.601
        {&inv::q13Bt601, 40, 20, 65, 122, 121},     // Q13 BT.601 against Q16 BT.601
        {&inv::q13Csc709, 0, 0, 117, 14, 15},       // Q13 709CSC against Q16 709CSC
        {&inv::q13Hdtv709, 0, 0, 93, 40, 39},       // Q13 709HDTV against Q16 709HDTV
        {&inv::biasedQ12_4769, 37, 128, 128, 25, 25}, {&inv::biasedQ12_4768, 44, 128, 128, 32, 32},
    };
    const Colour* col = nullptr;
    for (const Colour& c : colours)
        if (c.vectorForm == e.vectorForm) col = &c;
    ASSERT_NE(col, nullptr);
    for (const SpanCase& s : kSpans) {
        const int w = s.width, h = 3, v = e.scalarForm ? s.twoSpansV : s.everyPixelV;
        SCOPED_TRACE(std::string(e.name) + " width " + std::to_string(w));
        Images src = uniformSource(e, w, h, col->y, col->cb, col->cr);
        Images dst = makeImages(dstGeom(e, w, h), StepKind::Tight, 2);
        const std::vector<uint8_t> before = dst.planes[0].roi();
        ASSERT_EQ(callOn(e, src, dst, {w, h}), OddSizeWarning);
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) {
                const int channels = e.dst.channels;
                const uint8_t* q = dst.planes[0].row(y) + channels * x;
                if (x >= 2 * (w / 2) || y == 2) {
                    const uint8_t* old = &before[(static_cast<size_t>(y) * w + x) * channels];
                    for (int c = 0; c < channels; ++c) ASSERT_EQ(q[c], old[c]) << "outside the granules at " << x;
                } else {
                    ASSERT_EQ(q[1], x < v ? col->vectorG : col->scalarG) << "G at column " << x << " row " << y;
                }
            }
    }
}

// Y 16, Cb 16, Cr 24 in every granule of a 10-pixel-wide image: the block
// at columns 0, 1 (vector span) and the one at 8, 9 (scalar span) take the
// same samples and differ in G.
TEST(Ycbcr420InverseFacts, SameSamplesDifferAcrossTheSpans) {
    const Export& e = exportNamed("vrqiYCbCr420ToBGR_8u_P3C3R");
    Images src = uniformSource(e, 10, 2, 16, 16, 24);
    Images dst = makeImages(dstGeom(e, 10, 2), StepKind::Tight, 2);
    ASSERT_EQ(callOn(e, src, dst, {10, 2}), Success);
    EXPECT_EQ(dst.planes[0].row(1)[3 * 0 + 1], 129);
    EXPECT_EQ(dst.planes[0].row(1)[3 * 8 + 1], 128);
    // Byte-swapped chroma planes: Y 0, Cb 0, Cr 0 gives G 136 through the
    // Cb-first pairs and 135 through the Cr-first pairs.
    for (const auto& [name, g] : {std::pair{"vrqiYCbCr420ToBGR_8u_P2C3R", 136}, {"vrqiYCrCb420ToBGR_8u_P2C3R", 135}}) {
        const Export& p2 = exportNamed(name);
        Images s = uniformSource(p2, 4, 2, 0, 0, 0);
        Images d = makeImages(dstGeom(p2, 4, 2), StepKind::Tight, 2);
        ASSERT_EQ(callOn(p2, s, d, {4, 2}), Success);
        EXPECT_EQ(d.planes[0].row(0)[1], g) << name;
    }
}

// ---------------------------------------------------------------------------
// The exports in guarded images
// ---------------------------------------------------------------------------

// Every standard width (sweep.h) and every height 1..9, all step kinds:
// only the whole granules are written, by the form of their columns.
TEST_P(Ycbcr420InverseExport, MatchesTheFormsInGuardedImages) {
    const Export& e = GetParam();
    const std::vector<int> widths = standardWidths();
    sweepConversion(conversionOf(shapeOf(e), [e](const PlaneBytes& s, PlaneBytes& d, int w,
                                                 int h) { reference(e, s, d, w, h, kAlpha); }),
                    widths, {1, 2, 3, 4, 5, 6, 7, 8, 9});
}

// A four-byte destination takes the alpha argument in every written pixel,
// also where the colour bytes saturate; a 3x3 image writes exactly the 2x2
// granule at rows 0, 1 and columns 0, 1.
TEST_P(Ycbcr420InverseExport, AlphaAndTheSmallestGranule) {
    const Export& e = GetParam();
    for (int alpha : {0, 1, 254, 255}) {
        SCOPED_TRACE(std::string(e.name) + " alpha " + std::to_string(alpha));
        const int w = 19, h = 4;
        Images src = makeImages(shapeOf(e).srcGeoms(w, h), StepKind::Padded, 3);
        for (int y = 0; y < h; ++y)  // luma 0 and 255 in turn: the colour bytes saturate often
            for (int x = 0; x < w; ++x) src.planes[0].row(y)[x] = (x + y) % 2 ? 255 : 0;
        Images dst = makeImages(dstGeom(e, w, h), StepKind::Padded, 4);
        const std::vector<uint8_t> before = dst.planes[0].roi();
        ASSERT_EQ(callOn(e, src, dst, {w, h}, static_cast<uint8_t>(alpha)), OddSizeWarning);
        PlaneBytes want = {before};
        PlaneBytes tight;
        for (auto& p : src.planes) tight.push_back(p.roi());
        reference(e, tight, want, w, h, static_cast<uint8_t>(alpha));
        EXPECT_TRUE(dst.planes[0].roi() == want[0]);
        if (fourChannels(e)) {
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w - 1; ++x) ASSERT_EQ(dst.planes[0].row(y)[4 * x + 3], alpha) << x << "," << y;
        }
    }
    const auto sg = shapeOf(e).srcGeoms(3, 3);
    Images src = makeImages(sg, StepKind::Tight, 5);
    Images dst = makeImages(dstGeom(e, 3, 3), StepKind::Tight, 6);
    const std::vector<uint8_t> before = dst.planes[0].roi();
    ASSERT_EQ(callOn(e, src, dst, {3, 3}), OddSizeWarning);
    PlaneBytes tight;
    for (auto& p : src.planes) tight.push_back(p.roi());
    const GranuleSamples g = readGranule(tight, sg, e.src, 0, 0);
    const std::vector<uint8_t> after = dst.planes[0].roi();
    const int channels = e.dst.channels;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            const size_t at = (static_cast<size_t>(y) * 3 + x) * channels;
            if (x < 2 && y < 2) {
                const Triple want = inv::eval(formAt(e, x, 3), src.planes[0].row(y)[x], g.c1, g.c2);
                const Triple got = pixelAt(e, dst, 3, 3, x, y);
                EXPECT_TRUE(got.c0 == want.c0 && got.c1 == want.c1 && got.c2 == want.c2) << x << "," << y;
            } else {
                for (int c = 0; c < channels; ++c) EXPECT_EQ(after[at + c], before[at + c]) << x << "," << y;
            }
        }
}

// ---------------------------------------------------------------------------
// Argument checks
// ---------------------------------------------------------------------------

// Bad arguments: the status each returns, in each export's order of checks,
// and nothing written.
TEST_P(Ycbcr420InverseExport, RefusesBadArgumentsBeforeWriting) { checkRefusals(shapeOf(GetParam())); }

INSTANTIATE_TEST_SUITE_P(Exports, Ycbcr420InverseExport, ::testing::ValuesIn(kExports),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
