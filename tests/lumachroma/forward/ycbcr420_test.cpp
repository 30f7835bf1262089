// RGB and BGR to YCbCr 4:2:0: the forms' colour facts, the columns where the
// vector and scalar forms meet, every export against a reference built from
// the forms in guarded images, and the argument checks.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "lumachroma/forward/ycbcr420_forms.h"
#include "support/guarded.h"
#include "support/sweep.h"
#include "vrqcc.h"

namespace {

using namespace vrqcc::test;
namespace fwd = vrqcc::lc::ycbcr420;

// A granule form as three plain functions.
struct FormFns {
    const char* name;
    uint8_t (*luma)(int, int, int);
    uint8_t (*cb)(int, int, int);
    uint8_t (*cr)(int, int, int);
};
template <class F>
constexpr FormFns fnsOf(const char* name) {
    return {name, F::luma, F::cb, F::cr};
}
constexpr FormFns kScalar = fnsOf<fwd::ScalarForm>("scalar");
constexpr FormFns kTrunc = fnsOf<fwd::TruncatingForm>("truncating");
constexpr FormFns kRound1056 = fnsOf<fwd::RoundingForm<1056>>("rounding 1056");
constexpr FormFns kRound1026 = fnsOf<fwd::RoundingForm<1026>>("rounding 1026");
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

// Luma over every RGB triple: the scalar form lies in 16..235 without a clamp
// and every form within one of it.
TEST(Ycbcr420Forms, LumaOfEveryTripleStaysInRangeAndWithinOne) {
    for (int b = 0; b < 256; ++b)
        for (int g = 0; g < 256; ++g)
            for (int r = 0; r < 256; ++r) {
                const int s = fwd::ScalarForm::luma(r, g, b);
                ASSERT_GE(s, 16);
                ASSERT_LE(s, 235);
                for (const FormFns& f : kForms)
                    ASSERT_LE(std::abs(f.luma(r, g, b) - s), 1) << f.name << " " << r << "," << g << "," << b;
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
        const int cb = fwd::ScalarForm::cb(s[0], s[1], s[2]), cr = fwd::ScalarForm::cr(s[0], s[1], s[2]);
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

enum class Out { P3YCbCr, P3YCrCb, P2 };
enum class Checks { PlanesWithPointers, PlanesAfterSize, TwoPlane };

// How one export lays out its images and which form converts which column.
struct Export {
    const char* name;
    int channels;  // 3 or 4 bytes a source pixel
    bool bgr;      // B,G,R order (else R,G,B)
    Out out;
    Checks checks;
    int minSize;
    const FormFns* vectorForm;
    // planes/steps: the plane array and steps array for P3; for P2 planes[0],
    // steps[0] are luma and planes[1], steps[1] chroma.
    StatusCode (*call)(const uint8_t* src, int32_t srcStep, uint8_t* const* planes, const int32_t* steps, RoiSize roi);
};

void PrintTo(const Export& e, std::ostream* os) { *os << e.name; }

#define P3_CALL(fn) \
    [](const uint8_t* s, int32_t ss, uint8_t* const* p, const int32_t* st, RoiSize r) { return fn(s, ss, p, st, r); }
#define P2_CALL(fn)                                                                                  \
    [](const uint8_t* s, int32_t ss, uint8_t* const* p, const int32_t* st, RoiSize r) {              \
        return fn(s, ss, p ? p[0] : nullptr, st ? st[0] : 0, p ? p[1] : nullptr, st ? st[1] : 0, r); \
    }

const Export kExports[] = {
    {"vrqiBGRToYCbCr420_8u_C3P3R", 3, true, Out::P3YCbCr, Checks::PlanesWithPointers, 2, &kRound1056,
     P3_CALL(vrqiBGRToYCbCr420_8u_C3P3R)},
    {"vrqiBGRToYCrCb420_8u_C3P3R", 3, true, Out::P3YCrCb, Checks::PlanesWithPointers, 2, &kRound1056,
     P3_CALL(vrqiBGRToYCrCb420_8u_C3P3R)},
    {"vrqiBGRToYCbCr420_8u_AC4P3R", 4, true, Out::P3YCbCr, Checks::PlanesWithPointers, 2, &kTrunc,
     P3_CALL(vrqiBGRToYCbCr420_8u_AC4P3R)},
    {"vrqiBGRToYCrCb420_8u_AC4P3R", 4, true, Out::P3YCrCb, Checks::PlanesWithPointers, 2, &kTrunc,
     P3_CALL(vrqiBGRToYCrCb420_8u_AC4P3R)},
    {"vrqiRGBToYCrCb420_8u_AC4P3R", 4, false, Out::P3YCrCb, Checks::PlanesWithPointers, 2, &kTrunc,
     P3_CALL(vrqiRGBToYCrCb420_8u_AC4P3R)},
    {"vrqiRGBToYCbCr420_8u_C3P3R", 3, false, Out::P3YCbCr, Checks::PlanesAfterSize, 1, &kRound1026,
     P3_CALL(vrqiRGBToYCbCr420_8u_C3P3R)},
    {"vrqiBGRToYCbCr420_8u_C3P2R", 3, true, Out::P2, Checks::TwoPlane, 1, &kRound1026,
     P2_CALL(vrqiBGRToYCbCr420_8u_C3P2R)},
    {"vrqiBGRToYCbCr420_8u_AC4P2R", 4, true, Out::P2, Checks::TwoPlane, 1, &kRound1026,
     P2_CALL(vrqiBGRToYCbCr420_8u_AC4P2R)},
    {"vrqiRGBToYCbCr420_8u_C3P2R", 3, false, Out::P2, Checks::TwoPlane, 1, &kRound1026,
     P2_CALL(vrqiRGBToYCbCr420_8u_C3P2R)},
    {"vrqiRGBToYCbCr420_8u_C4P2R", 4, false, Out::P2, Checks::TwoPlane, 1, &kRound1026,
     P2_CALL(vrqiRGBToYCbCr420_8u_C4P2R)},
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

std::vector<PlaneGeom> srcGeom(const Export& e, int w, int h) { return {PlaneGeom{w, h, e.channels, 1}}; }
// A chroma plane of floor(h/2) rows of floor(w/2) samples; a plane without
// columns is given no rows either (it holds no byte of the ROI either way).
PlaneGeom chromaGeom(int w, int h, int channels) { return {w / 2, w / 2 > 0 ? h / 2 : 0, channels, 1}; }
std::vector<PlaneGeom> dstGeom(const Export& e, int w, int h) {
    if (e.out == Out::P2) return {PlaneGeom{w, h, 1, 1}, chromaGeom(w, h, 2)};
    return {PlaneGeom{w, h, 1, 1}, chromaGeom(w, h, 1), chromaGeom(w, h, 1)};
}

StatusCode statusOf(const Export& e, int w, int h) {
    if (w < e.minSize || h < e.minSize) return BadSize;
    return w % 2 || h % 2 ? OddSizeWarning : Success;
}

// The expected destination: every whole granule by the form of its column,
// every other byte as it was.
void reference(const Export& e, const Planes& src, Planes& dst, int w, int h) {
    if (statusOf(e, w, h) == BadSize) return;
    const int v = spanOf(e, w);
    const int ri = e.bgr ? 2 : 0, bi = e.bgr ? 0 : 2, n = e.channels;
    for (int i = 0; i < h / 2; ++i)
        for (int k = 0; k < w / 2; ++k) {
            const FormFns& f = 2 * k < v ? *e.vectorForm : kScalar;
            int sr = 0, sg = 0, sb = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const int y = 2 * i + dy, x = 2 * k + dx;
                    const uint8_t* p = &src[0][(static_cast<size_t>(y) * w + x) * n];
                    dst[0][static_cast<size_t>(y) * w + x] = f.luma(p[ri], p[1], p[bi]);
                    sr += p[ri], sg += p[1], sb += p[bi];
                }
            const uint8_t cb = f.cb(sr, sg, sb), cr = f.cr(sr, sg, sb);
            const size_t c = static_cast<size_t>(i) * (w / 2) + k;
            switch (e.out) {
                case Out::P3YCbCr:
                    dst[1][c] = cb, dst[2][c] = cr;
                    break;
                case Out::P3YCrCb:
                    dst[1][c] = cr, dst[2][c] = cb;
                    break;
                case Out::P2:
                    dst[1][2 * c] = cb, dst[1][2 * c + 1] = cr;
                    break;
            }
        }
}

Conversion conversionOf(const Export& e) {
    Conversion c;
    c.name = e.name;
    c.srcGeometry = [e](int w, int h) { return srcGeom(e, w, h); };
    c.dstGeometry = [e](int w, int h) { return dstGeom(e, w, h); };
    c.call = [e](Images& s, Images& d, RoiSize r) {
        return e.call(s.ptr(), s.step(), d.ptrs.data(), d.steps.data(), r);
    };
    c.reference = [e](const Planes& src, Planes& dst, int w, int h) { reference(e, src, dst, w, h); };
    c.status = [e](int w, int h) { return statusOf(e, w, h); };
    return c;
}

class Ycbcr420Export : public ::testing::TestWithParam<Export> {};

// Every width 1..40, 64 and 255 and every height 1..9, all step kinds, in
// guarded images: sizes below the minimum write nothing, odd sizes write
// only the whole granules.
TEST_P(Ycbcr420Export, MatchesTheFormsInGuardedImages) {
    std::vector<int> widths = standardWidths();
    widths.push_back(64);
    sweepConversion(conversionOf(GetParam()), widths, {1, 2, 3, 4, 5, 6, 7, 8, 9});
}

// A uniform image whose colour the two forms convert differently shows, per
// column, which form converted it: the vector form on columns 0..V-1, the
// scalar form on the rest of the whole granules.
TEST_P(Ycbcr420Export, VectorAndScalarFormsMeetAtTheSpanBoundary) {
    const Export& e = GetParam();
    // Rounding against scalar: blue differs in Cb and Cr; truncating against
    // scalar: violet differs in Y, mauve in Cr.
    struct Colour {
        uint8_t r, g, b;
    };
    const std::vector<Colour> colours =
        truncating(e) ? std::vector<Colour>{{28, 14, 227}, {119, 59, 136}} : std::vector<Colour>{{0, 0, 255}};
    for (const SpanCase& s : kSpans)
        for (const Colour& col : colours) {
            const int w = s.width, h = 2, v = truncating(e) ? s.truncatingV : s.roundingV;
            SCOPED_TRACE(std::string(e.name) + " width " + std::to_string(w));
            Images src = makeImages(srcGeom(e, w, h), StepKind::Tight, 1);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    uint8_t* p = src.planes[0].row(y) + e.channels * x;
                    p[e.bgr ? 2 : 0] = col.r, p[1] = col.g, p[e.bgr ? 0 : 2] = col.b;
                }
            Images dst = makeImages(dstGeom(e, w, h), StepKind::Tight, 2);
            ASSERT_EQ(e.call(src.ptr(), src.step(), dst.ptrs.data(), dst.steps.data(), {w, h}), statusOf(e, w, h));
            const Ycc vec = uniform(*e.vectorForm, col.r, col.g, col.b), sca = uniform(kScalar, col.r, col.g, col.b);
            const int cbPlane = e.out == Out::P3YCrCb ? 2 : 1, crPlane = e.out == Out::P3YCrCb ? 1 : 2;
            for (int x = 0; x < 2 * (w / 2); ++x) {
                const Ycc& want = x < v ? vec : sca;
                for (int y = 0; y < h; ++y) ASSERT_EQ(dst.planes[0].row(y)[x], want.y) << "Y at column " << x;
                if (x % 2) continue;
                const int k = x / 2;
                if (e.out == Out::P2) {
                    ASSERT_EQ(dst.planes[1].row(0)[2 * k], want.cb) << "Cb at column " << x;
                    ASSERT_EQ(dst.planes[1].row(0)[2 * k + 1], want.cr) << "Cr at column " << x;
                } else {
                    ASSERT_EQ(dst.planes[cbPlane].row(0)[k], want.cb) << "Cb at column " << x;
                    ASSERT_EQ(dst.planes[crPlane].row(0)[k], want.cr) << "Cr at column " << x;
                }
            }
        }
}

// Bad arguments: the status each returns, in each export's order of checks,
// and nothing written.
TEST_P(Ycbcr420Export, RefusesBadArgumentsBeforeWriting) {
    const Export& e = GetParam();
    enum Null { None, Source, PlaneArray, StepArray, Plane0, Plane1, Plane2 };
    struct Bad {
        const char* what;
        RoiSize roi;
        Null null;
        StatusCode want;
    };
    const bool p3 = e.out != Out::P2;
    const StatusCode planeAfterZeroWidth = e.checks == Checks::PlanesAfterSize ? BadSize : NullPointer;
    std::vector<Bad> cases = {
        {"null source", {4, 2}, Source, NullPointer},
        {"null source, zero width", {0, 2}, Source, NullPointer},
        {"zero width", {0, 2}, None, BadSize},
        {"zero height", {4, 0}, None, BadSize},
        {"negative width", {-2, 2}, None, BadSize},
        {"negative height", {4, -1}, None, BadSize},
        {"null plane 0", {4, 2}, Plane0, NullPointer},
        {"null plane 1", {4, 2}, Plane1, NullPointer},
        {"null plane 0, zero width", {0, 2}, Plane0, p3 ? planeAfterZeroWidth : NullPointer},
        {"null plane 1, zero height", {4, 0}, Plane1, p3 ? planeAfterZeroWidth : NullPointer},
    };
    if (p3) {
        cases.push_back({"null plane 2", {4, 2}, Plane2, NullPointer});
        cases.push_back({"null plane 2, zero width", {0, 2}, Plane2, planeAfterZeroWidth});
        cases.push_back({"null plane array", {4, 2}, PlaneArray, NullPointer});
        cases.push_back({"null plane array, zero width", {0, 2}, PlaneArray, NullPointer});
        cases.push_back({"null steps array", {4, 2}, StepArray, NullPointer});
        cases.push_back({"null steps array, zero width", {0, 2}, StepArray, NullPointer});
    }
    if (e.minSize == 2) {
        cases.push_back({"width 1", {1, 4}, None, BadSize});
        cases.push_back({"height 1", {4, 1}, None, BadSize});
        cases.push_back({"null plane 0, width 1", {1, 4}, Plane0, NullPointer});
    }
    for (const Bad& b : cases) {
        SCOPED_TRACE(std::string(e.name) + ": " + b.what);
        Images src = makeImages(srcGeom(e, 4, 4), StepKind::Tight, 7);
        Images dst = makeImages(dstGeom(e, 4, 4), StepKind::Tight, 8);
        std::vector<std::vector<uint8_t>> before;
        for (auto& p : dst.planes) before.push_back(p.roi());
        std::vector<uint8_t*> planes = dst.ptrs;
        if (b.null >= Plane0) planes[b.null - Plane0] = nullptr;
        EXPECT_EQ(
            e.call(b.null == Source ? nullptr : src.ptr(), src.step(), b.null == PlaneArray ? nullptr : planes.data(),
                   b.null == StepArray ? nullptr : dst.steps.data(), b.roi),
            b.want);
        for (size_t i = 0; i < dst.planes.size(); ++i) {
            EXPECT_TRUE(dst.planes[i].sentinelsIntact());
            EXPECT_TRUE(dst.planes[i].roi() == before[i]) << "plane " << i << " written";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Exports, Ycbcr420Export, ::testing::ValuesIn(kExports),
                         [](const auto& info) { return std::string(info.param.name); });

// The fourth byte of a four-byte source pixel takes no part: two sources that
// differ only there give the same bytes.
TEST(Ycbcr420Export, FourthSourceByteHasNoEffect) {
    for (const Export& e : kExports) {
        if (e.channels != 4) continue;
        SCOPED_TRACE(e.name);
        const int w = 37, h = 6;
        Images a = makeImages(srcGeom(e, w, h), StepKind::Tight, 11),
               b = makeImages(srcGeom(e, w, h), StepKind::Tight, 11);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                b.planes[0].row(y)[4 * x + 3] = static_cast<uint8_t>(~a.planes[0].row(y)[4 * x + 3]);
        Images da = makeImages(dstGeom(e, w, h), StepKind::Tight, 12),
               db = makeImages(dstGeom(e, w, h), StepKind::Tight, 12);
        ASSERT_EQ(e.call(a.ptr(), a.step(), da.ptrs.data(), da.steps.data(), {w, h}), OddSizeWarning);
        ASSERT_EQ(e.call(b.ptr(), b.step(), db.ptrs.data(), db.steps.data(), {w, h}), OddSizeWarning);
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
        EXPECT_EQ(y2[0], fwd::ScalarForm::luma(p[2], p[1], p[0]));
    }
    // Width or height 1 on the forms with minimum 1: nothing written.
    for (RoiSize roi : {RoiSize{1, 4}, RoiSize{4, 1}, RoiSize{1, 1}}) {
        Images src = makeImages({PlaneGeom{roi.width, roi.height, 3, 1}}, StepKind::Tight, 5);
        Images dst = makeImages({PlaneGeom{roi.width, roi.height, 1, 1}, chromaGeom(roi.width, roi.height, 2)},
                                StepKind::Tight, 6);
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
