// RGB and BGR to YCbCr 4:2:0: the forms' colour facts, the columns where the
// vector and scalar forms meet, every export against a reference built from
// the forms in guarded images, and the argument checks.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "lumachroma/forward/ycbcr420_forms.h"
#include "support/guarded.h"
#include "support/layouts.h"
#include "support/refusal.h"
#include "support/shapes.h"
#include "support/sweep.h"
#include "vrqcc.h"

namespace {

using namespace vrqcc::test;
namespace fwd = vrqcc::lc::fwd::ycbcr420;

// A granule form as three plain functions.
struct FormFns {
    const char* name;
    uint8_t (*luma)(int, int, int);
    uint8_t (*cb)(int, int, int);
    uint8_t (*cr)(int, int, int);
};
template <const vrqcc::lc::fwd::LinearForm& F>
constexpr FormFns fnsOf(const char* name) {
    using vrqcc::lc::fwd::linearValue;
    return {name, [](int r, int g, int b) { return static_cast<uint8_t>(linearValue(F.y, r, g, b)); },
            [](int r, int g, int b) { return static_cast<uint8_t>(linearValue(F.c1, r, g, b)); },
            [](int r, int g, int b) { return static_cast<uint8_t>(linearValue(F.c2, r, g, b)); }};
}
constexpr FormFns kScalar = fnsOf<fwd::q16Form>("Q16");
constexpr FormFns kTrunc = fnsOf<fwd::truncatingForm>("truncating");
constexpr FormFns kRound1056 = fnsOf<fwd::rounding1056>("rounding 1056");
constexpr FormFns kRound1026 = fnsOf<fwd::rounding1026>("rounding 1026");
constexpr FormFns kForms[4] = {kScalar, kTrunc, kRound1056, kRound1026};

struct Ycc {
    int y, cb, cr;
};

// One uniform granule of (r, g, b) through a form.
Ycc uniform(const FormFns& f, int r, int g, int b) {
    return {f.luma(r, g, b), f.cb(4 * r, 4 * g, 4 * b), f.cr(4 * r, 4 * g, 4 * b)};
}

// ---------------------------------------------------------------------------
// Colour facts
// ---------------------------------------------------------------------------

TEST(Ycbcr420Forms, ColourFacts) {
    struct Fact {
        const char* what;
        uint8_t r, g, b;
        std::array<Ycc, 4> want;  // scalar, truncating, rounding 1056, rounding 1026
    };
    const Fact facts[] = {
        {"black", 0, 0, 0, {{{16, 128, 128}, {16, 128, 128}, {16, 128, 128}, {16, 128, 128}}}},
        {"white", 255, 255, 255, {{{235, 128, 128}, {235, 128, 128}, {235, 128, 128}, {235, 128, 128}}}},
        {"gray", 128, 128, 128, {{{126, 128, 128}, {126, 128, 128}, {126, 128, 128}, {126, 128, 128}}}},
        {"red", 255, 0, 0, {{{82, 90, 240}, {82, 90, 240}, {82, 90, 239}, {81, 90, 239}}}},
        {"green", 0, 255, 0, {{{145, 53, 34}, {145, 53, 34}, {145, 53, 34}, {144, 53, 34}}}},
        {"blue", 0, 0, 255, {{{41, 240, 110}, {41, 240, 110}, {41, 239, 109}, {41, 239, 109}}}},
        // The two colours the span tests below rely on, worked by hand from
        // the equations: truncating and scalar differ in Y (violet: 6784 / 128
        // is exactly 53, 3473389 / 65536 just below 53) and in Cr (mauve).
        {"violet", 28, 14, 227, {{{52, 219, 119}, {53, 219, 119}, {53, 219, 119}, {52, 219, 119}}}},
        {"mauve", 119, 59, 136, {{{90, 153, 148}, {90, 153, 149}, {90, 152, 148}, {89, 152, 148}}}},
    };
    for (const Fact& f : facts)
        for (int i = 0; i < 4; ++i) {
            const Ycc got = uniform(kForms[i], f.r, f.g, f.b);
            EXPECT_EQ(got.y, f.want[i].y) << f.what << ", Y, " << kForms[i].name;
            EXPECT_EQ(got.cb, f.want[i].cb) << f.what << ", Cb, " << kForms[i].name;
            EXPECT_EQ(got.cr, f.want[i].cr) << f.what << ", Cr, " << kForms[i].name;
        }
}

// Chroma is linear in the channel sums, so its extremes lie at the corners of
// the cube of sums 0..1020: there the scalar form stays in 16..240. Every
// form stays within one of it over the corners and seeded random sums.
TEST(Ycbcr420Forms, ChromaStaysInRangeAndWithinOne) {
    std::vector<std::array<int, 3>> sums;
    for (int i = 0; i < 8; ++i) sums.push_back({(i & 1) * 1020, (i >> 1 & 1) * 1020, (i >> 2 & 1) * 1020});
    Rng rng(420);
    for (int i = 0; i < 1 << 20; ++i)
        sums.push_back({rng.uniform(0, 1020), rng.uniform(0, 1020), rng.uniform(0, 1020)});
    for (const auto& s : sums) {
        const int cb = kScalar.cb(s[0], s[1], s[2]), cr = kScalar.cr(s[0], s[1], s[2]);
        ASSERT_GE(cb, 16);
        ASSERT_LE(cb, 240);
        ASSERT_GE(cr, 16);
        ASSERT_LE(cr, 240);
        for (const FormFns& f : kForms) {
            ASSERT_LE(std::abs(f.cb(s[0], s[1], s[2]) - cb), 1) << f.name << " " << s[0] << "," << s[1] << "," << s[2];
            ASSERT_LE(std::abs(f.cr(s[0], s[1], s[2]) - cr), 1) << f.name << " " << s[0] << "," << s[1] << "," << s[2];
        }
    }
}

// ---------------------------------------------------------------------------
// The exports
// ---------------------------------------------------------------------------

// How one export lays out its images and which form converts which column.
struct Export {
    const char* name;
    PixelLayout src;
    SubLayout dst;
    const FormFns* vectorForm;
};

void PrintTo(const Export& e, std::ostream* os) { *os << e.name; }

const Export kExports[] = {
    {"vrqiBGRToYCbCr420_8u_C3P3R", kC3Reversed, kPlanes420, &kRound1056},
    {"vrqiBGRToYCrCb420_8u_C3P3R", kC3Reversed, kPlanes420Swapped, &kRound1056},
    {"vrqiBGRToYCbCr420_8u_AC4P3R", kC4Reversed, kPlanes420, &kTrunc},
    {"vrqiBGRToYCrCb420_8u_AC4P3R", kC4Reversed, kPlanes420Swapped, &kTrunc},
    {"vrqiRGBToYCrCb420_8u_AC4P3R", kC4, kPlanes420Swapped, &kTrunc},
    {"vrqiRGBToYCbCr420_8u_C3P3R", kC3, kPlanes420, &kRound1026},
    {"vrqiBGRToYCbCr420_8u_C3P2R", kC3Reversed, kPairs420, &kRound1026},
    {"vrqiBGRToYCbCr420_8u_AC4P2R", kC4Reversed, kPairs420, &kRound1026},
    {"vrqiRGBToYCbCr420_8u_C3P2R", kC3, kPairs420, &kRound1026},
    {"vrqiRGBToYCbCr420_8u_C4P2R", kC4, kPairs420, &kRound1026},
};

bool truncating(const Export& e) { return e.vectorForm == &kTrunc; }

// The vector span V of width w, as a table of boundaries: the rounding form
// covers 8 floor(w/8) columns (16-pixel steps, then one of 8); the truncating
// form 4 floor(w/4) (then one more of 4).
struct SpanCase {
    int width, roundingV, truncatingV;
};
constexpr SpanCase kSpans[] = {
    {2, 0, 0},    {3, 0, 0},    {4, 0, 4},    {5, 0, 4},    {6, 0, 4},    {7, 0, 4},    {8, 8, 8},
    {9, 8, 8},    {10, 8, 8},   {12, 8, 12},  {14, 8, 12},  {15, 8, 12},  {16, 16, 16}, {20, 16, 20},
    {23, 16, 20}, {24, 24, 24}, {28, 24, 28}, {30, 24, 28}, {31, 24, 28}, {32, 32, 32}, {255, 248, 252},
};

int spanOf(const Export& e, int w) {
    for (const SpanCase& s : kSpans)
        if (s.width == w) return truncating(e) ? s.truncatingV : s.roundingV;
    return truncating(e) ? 4 * (w / 4) : 8 * (w / 8);  // widths outside the table follow the same rule
}

// The expected destination: every whole granule by the form of its column,
// every other byte as it was.
void reference(const Export& e, const PlaneBytes& src, PlaneBytes& dst, int w, int h) {
    const CallShape& shape = shapeOf(e.name);
    if (w < shape.minWidth || h < shape.minHeight) return;
    const auto sg = shape.srcGeoms(w, h), dg = shape.dstGeoms(w, h);
    const int v = spanOf(e, w);
    for (int i = 0; i < h / 2; ++i)
        for (int k = 0; k < w / 2; ++k) {
            const FormFns& f = 2 * k < v ? *e.vectorForm : kScalar;
            GranuleSamples g;
            int sr = 0, sg2 = 0, sb = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const auto p = readPixel(src, sg, e.src, 2 * k + dx, 2 * i + dy);
                    g.y.push_back(f.luma(p[0], p[1], p[2]));
                    sr += p[0], sg2 += p[1], sb += p[2];
                }
            g.c1 = f.cb(sr, sg2, sb);
            g.c2 = f.cr(sr, sg2, sb);
            writeGranule(dst, dg, e.dst, i, k, g);
        }
}

class Ycbcr420Export : public ::testing::TestWithParam<Export> {};

// Every standard width (sweep.h) and every height 1..9, all step kinds, in
// guarded images: sizes below the minimum write nothing, odd sizes write
// only the whole granules.
TEST_P(Ycbcr420Export, MatchesTheFormsInGuardedImages) {
    const Export& e = GetParam();
    const std::vector<int> widths = standardWidths();
    sweepConversion(conversionOf(shapeOf(e.name),
                                 [e](const PlaneBytes& s, PlaneBytes& d, int w, int h) { reference(e, s, d, w, h); }),
                    widths, {1, 2, 3, 4, 5, 6, 7, 8, 9});
}

// A uniform image whose colour the two forms convert differently shows, per
// column, which form converted it: the vector form on columns 0..V-1, the
// scalar form on the rest of the whole granules.
TEST_P(Ycbcr420Export, VectorAndScalarFormsMeetAtTheSpanBoundary) {
    const Export& e = GetParam();
    const CallShape& shape = shapeOf(e.name);
    // Rounding against Q16: blue differs in Cb and Cr; truncating against
    // Q16: violet differs in Y, mauve in Cr.
    struct Colour {
        int r, g, b;
    };
    const std::vector<Colour> colours =
        truncating(e) ? std::vector<Colour>{{28, 14, 227}, {119, 59, 136}} : std::vector<Colour>{{0, 0, 255}};
    for (const SpanCase& s : kSpans)
        for (const Colour& col : colours) {
            const int w = s.width, h = 2, v = truncating(e) ? s.truncatingV : s.roundingV;
            SCOPED_TRACE(std::string(e.name) + " width " + std::to_string(w));
            Images src = makeImages(shape.srcGeoms(w, h), StepKind::Tight, 1);
            PlaneBytes sp = {src.planes[0].roi()};
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) writePixel(sp, shape.srcGeoms(w, h), e.src, x, y, {col.r, col.g, col.b});
            src.planes[0].setRoi(sp[0]);
            Images dst = makeImages(shape.dstGeoms(w, h), StepKind::Tight, 2);
            ASSERT_EQ(shape.call(argsFor(shape, src, dst, {w, h})), shape.statusFor(w, h));
            PlaneBytes got;
            for (const auto& p : dst.planes) got.push_back(p.roi());
            const Ycc vec = uniform(*e.vectorForm, col.r, col.g, col.b), sca = uniform(kScalar, col.r, col.g, col.b);
            for (int k = 0; k < w / 2; ++k) {
                const Ycc& want = 2 * k < v ? vec : sca;
                const GranuleSamples g = readGranule(got, shape.dstGeoms(w, h), e.dst, 0, k);
                for (int j = 0; j < 4; ++j) ASSERT_EQ(g.y[static_cast<size_t>(j)], want.y) << "Y of granule " << k;
                ASSERT_EQ(g.c1, want.cb) << "Cb of granule " << k;
                ASSERT_EQ(g.c2, want.cr) << "Cr of granule " << k;
            }
        }
}

// Bad arguments: the status each returns, in each export's order of checks,
// and nothing written.
TEST_P(Ycbcr420Export, RefusesBadArgumentsBeforeWriting) { checkRefusals(shapeOf(GetParam().name)); }

INSTANTIATE_TEST_SUITE_P(Exports, Ycbcr420Export, ::testing::ValuesIn(kExports),
                         [](const auto& info) { return std::string(info.param.name); });

// The fourth byte of a four-byte source pixel takes no part: two sources that
// differ only there give the same bytes.
TEST(Ycbcr420Export, FourthSourceByteHasNoEffect) {
    for (const Export& e : kExports) {
        if (e.src.channels != 4) continue;
        SCOPED_TRACE(e.name);
        const CallShape& shape = shapeOf(e.name);
        const int w = 37, h = 6;
        Images a = makeImages(shape.srcGeoms(w, h), StepKind::Tight, 11),
               b = makeImages(shape.srcGeoms(w, h), StepKind::Tight, 11);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                b.planes[0].row(y)[4 * x + 3] = static_cast<uint8_t>(~a.planes[0].row(y)[4 * x + 3]);
        Images da = makeImages(shape.dstGeoms(w, h), StepKind::Tight, 12),
               db = makeImages(shape.dstGeoms(w, h), StepKind::Tight, 12);
        ASSERT_EQ(shape.call(argsFor(shape, a, da, {w, h})), OddSizeWarning);
        ASSERT_EQ(shape.call(argsFor(shape, b, db, {w, h})), OddSizeWarning);
        for (size_t i = 0; i < da.planes.size(); ++i)
            EXPECT_TRUE(da.planes[i].roi() == db.planes[i].roi()) << "plane " << i;
    }
}

// The smallest sizes in one table: what each writes and returns.
TEST(Ycbcr420Export, SmallestSizes) {
    // 3x3 on a form with minimum 2: one granule, luma row 2 and column 2 kept.
    {
        Images src = makeImages({PlaneGeom{3, 3, 3, 1}}, StepKind::Tight, 3);
        Images dst =
            makeImages({PlaneGeom{3, 3, 1, 1}, PlaneGeom{1, 1, 1, 1}, PlaneGeom{1, 1, 1, 1}}, StepKind::Tight, 4);
        const auto y = dst.planes[0].roi();
        ASSERT_EQ(vrqiBGRToYCbCr420_8u_C3P3R(src.ptr(), src.step(), dst.ptrs.data(), dst.steps.data(), {3, 3}),
                  OddSizeWarning);
        const auto y2 = dst.planes[0].roi();
        for (int i : {2, 5, 6, 7, 8}) EXPECT_EQ(y2[i], y[i]) << "luma byte " << i << " of the odd row or column";
        const uint8_t* p = src.planes[0].data();
        EXPECT_EQ(y2[0], kScalar.luma(p[2], p[1], p[0]));
    }
    // Width or height 1 on the forms with minimum 1: nothing written.
    const CallShape& shape = shapeOf("vrqiRGBToYCbCr420_8u_C3P2R");
    for (RoiSize roi : {RoiSize{1, 4}, RoiSize{4, 1}, RoiSize{1, 1}}) {
        Images src = makeImages(shape.srcGeoms(roi.width, roi.height), StepKind::Tight, 5);
        Images dst = makeImages(shape.dstGeoms(roi.width, roi.height), StepKind::Tight, 6);
        const auto y = dst.planes[0].roi();
        EXPECT_EQ(
            vrqiRGBToYCbCr420_8u_C3P2R(src.ptr(), src.step(), dst.ptr(0), dst.step(0), dst.ptr(1), dst.step(1), roi),
            OddSizeWarning);
        EXPECT_TRUE(dst.planes[0].roi() == y);
        EXPECT_TRUE(dst.planes[0].sentinelsIntact());
        EXPECT_TRUE(dst.planes[1].sentinelsIntact());
    }
}

}  // namespace
