// YCbCr 4:2:0 to RGB and BGR: the colour facts of every export, the columns
// where the vector and scalar forms meet, every export against a reference
// built from the forms in guarded images, alpha, and the argument checks in
// each export's order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumachroma/inverse/inverse_forms.h"
#include "support/guarded.h"
#include "support/sweep.h"
#include "vrqcc.h"

namespace {

using namespace vrqcc::test;
namespace inv = vrqcc::lc::inv;
using vrqcc::lc::Triple;

// Where the chroma samples come from: two planes (Cb then Cr, or Cr then Cb)
// or one plane of interleaved pairs (Cb first, or Cr first).
enum class Source { PlanesCbCr, PlanesCrCb, PairsCbCr, PairsCrCb };
// The order of checks: A plane array, steps array and destination, then the
// size, then the planes; B pointers, then the size; C the size, then the
// pointers.
enum class Checks { A, B, C };

constexpr uint8_t kAlpha = 0xA5;

// planes/steps: the plane array and steps array for P3; for P2 planes[0],
// steps[0] are luma and planes[1], steps[1] chroma.
using Call = StatusCode (*)(const uint8_t* const* planes, const int32_t* steps, uint8_t* dst, int32_t dstStep,
                            RoiSize roi, uint8_t alpha);

// How one export lays out its images and which form converts which column.
struct Export {
    const char* name;
    Source source;
    bool bgr;      // B,G,R order (else R,G,B)
    int channels;  // 3, or 4 with alpha
    Checks checks;
    const inv::Form* vectorForm;
    const inv::Form* scalarForm;  // null: the vector form on every pixel
    Call call;
};

void PrintTo(const Export& e, std::ostream* os) { *os << e.name; }

bool planar(const Export& e) { return e.source == Source::PlanesCbCr || e.source == Source::PlanesCrCb; }

#define P3C3(fn) [](const uint8_t* const* p, const int32_t* s, uint8_t* d, int32_t ds, RoiSize r, uint8_t) { \
    return fn(p, s, d, ds, r);                                                                               \
}
#define P3C4(fn) [](const uint8_t* const* p, const int32_t* s, uint8_t* d, int32_t ds, RoiSize r, uint8_t a) { \
    return fn(p, s, d, ds, r, a);                                                                              \
}
#define P2C3(fn) [](const uint8_t* const* p, const int32_t* s, uint8_t* d, int32_t ds, RoiSize r, uint8_t) { \
    return fn(p[0], s[0], p[1], s[1], d, ds, r);                                                             \
}
#define P2C4(fn) [](const uint8_t* const* p, const int32_t* s, uint8_t* d, int32_t ds, RoiSize r, uint8_t a) { \
    return fn(p[0], s[0], p[1], s[1], d, ds, r, a);                                                            \
}

const Export kExports[] = {
    {"vrqiYCbCr420ToBGR_8u_P3C3R", Source::PlanesCbCr, true, 3, Checks::A, &inv::roundingQ12, &inv::q16Bt601,
     P3C3(vrqiYCbCr420ToBGR_8u_P3C3R)},
    {"vrqiYCbCr420ToRGB_8u_P3C3R", Source::PlanesCbCr, false, 3, Checks::A, &inv::roundingQ12, &inv::q16Bt601,
     P3C3(vrqiYCbCr420ToRGB_8u_P3C3R)},
    {"vrqiYCbCr420ToBGR_8u_P3C4R", Source::PlanesCbCr, true, 4, Checks::A, &inv::biasedQ12_4769, nullptr,
     P3C4(vrqiYCbCr420ToBGR_8u_P3C4R)},
    {"vrqiYCrCb420ToRGB_8u_P3C4R", Source::PlanesCrCb, false, 4, Checks::A, &inv::q13Bt601, &inv::q16Bt601,
     P3C4(vrqiYCrCb420ToRGB_8u_P3C4R)},
    {"vrqiYCbCr420ToBGR_709CSC_8u_P3C3R", Source::PlanesCbCr, true, 3, Checks::A, &inv::q13Csc709, &inv::q16Csc709,
     P3C3(vrqiYCbCr420ToBGR_709CSC_8u_P3C3R)},
    {"vrqiYCbCr420ToBGR_709HDTV_8u_P3C4R", Source::PlanesCbCr, true, 4, Checks::A, &inv::q13Hdtv709,
     &inv::q16Hdtv709, P3C4(vrqiYCbCr420ToBGR_709HDTV_8u_P3C4R)},
    {"vrqiYCbCr420ToBGR_8u_P2C3R", Source::PairsCbCr, true, 3, Checks::B, &inv::biasedQ12_4769, nullptr,
     P2C3(vrqiYCbCr420ToBGR_8u_P2C3R)},
    {"vrqiYCbCr420ToBGR_8u_P2C4R", Source::PairsCbCr, true, 4, Checks::B, &inv::biasedQ12_4769, nullptr,
     P2C4(vrqiYCbCr420ToBGR_8u_P2C4R)},
    {"vrqiYCbCr420ToRGB_8u_P2C3R", Source::PairsCbCr, false, 3, Checks::B, &inv::biasedQ12_4769, nullptr,
     P2C3(vrqiYCbCr420ToRGB_8u_P2C3R)},
    {"vrqiYCbCr420ToRGB_8u_P2C4R", Source::PairsCbCr, false, 4, Checks::B, &inv::biasedQ12_4769, nullptr,
     P2C4(vrqiYCbCr420ToRGB_8u_P2C4R)},
    {"vrqiYCrCb420ToBGR_8u_P2C3R", Source::PairsCrCb, true, 3, Checks::B, &inv::biasedQ12_4768, nullptr,
     P2C3(vrqiYCrCb420ToBGR_8u_P2C3R)},
    {"vrqiYCrCb420ToBGR_8u_P2C4R", Source::PairsCrCb, true, 4, Checks::C, &inv::biasedQ12_4768, nullptr,
     P2C4(vrqiYCrCb420ToBGR_8u_P2C4R)},
    {"vrqiYCrCb420ToRGB_8u_P2C3R", Source::PairsCrCb, false, 3, Checks::B, &inv::biasedQ12_4768, nullptr,
     P2C3(vrqiYCrCb420ToRGB_8u_P2C3R)},
    {"vrqiYCrCb420ToRGB_8u_P2C4R", Source::PairsCrCb, false, 4, Checks::C, &inv::biasedQ12_4768, nullptr,
     P2C4(vrqiYCrCb420ToRGB_8u_P2C4R)},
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
    {1, 0, 0},     {2, 0, 2},     {3, 0, 2},     {6, 0, 6},     {7, 0, 6},     {8, 8, 8},
    {9, 8, 8},     {10, 8, 10},   {14, 8, 14},   {15, 8, 14},   {16, 16, 16},  {17, 16, 16},
    {22, 16, 22},  {23, 16, 22},  {24, 24, 24},  {30, 24, 30},  {31, 24, 30},  {32, 32, 32},
    {33, 32, 32},  {64, 64, 64},  {255, 248, 254},
};

int spanOf(const Export& e, int w) {
    for (const SpanCase& s : kSpans)
        if (s.width == w) return e.scalarForm ? s.twoSpansV : s.everyPixelV;
    return e.scalarForm ? 8 * (w / 8) : 2 * (w / 2);  // widths outside the table follow the same rule
}

const inv::Form& formAt(const Export& e, int x, int w) {
    return x < spanOf(e, w) || !e.scalarForm ? *e.vectorForm : *e.scalarForm;
}

// A chroma plane of floor(h/2) rows of floor(w/2) samples or pairs; a plane
// without columns is given no rows either (it holds no byte of the ROI).
PlaneGeom chromaGeom(const Export& e, int w, int h) { return {w / 2, w / 2 > 0 ? h / 2 : 0, planar(e) ? 1 : 2, 1}; }
std::vector<PlaneGeom> srcGeom(const Export& e, int w, int h) {
    std::vector<PlaneGeom> g = {PlaneGeom{w, h, 1, 1}, chromaGeom(e, w, h)};
    if (planar(e)) g.push_back(chromaGeom(e, w, h));
    return g;
}
std::vector<PlaneGeom> dstGeom(const Export& e, int w, int h) { return {PlaneGeom{w, h, e.channels, 1}}; }

StatusCode statusOf(int w, int h) { return w % 2 || h % 2 ? OddSizeWarning : Success; }

// The Cb, Cr of granule (i, k) in tight source planes.
void chromaOf(const Export& e, const Planes& src, int w, int i, int k, int& cb, int& cr) {
    const size_t c = static_cast<size_t>(i) * (w / 2) + k;
    switch (e.source) {
        case Source::PlanesCbCr:
            cb = src[1][c], cr = src[2][c];
            break;
        case Source::PlanesCrCb:
            cr = src[1][c], cb = src[2][c];
            break;
        case Source::PairsCbCr:
            cb = src[1][2 * c], cr = src[1][2 * c + 1];
            break;
        case Source::PairsCrCb:
            cr = src[1][2 * c], cb = src[1][2 * c + 1];
            break;
    }
}

// Stores R, G, B (and alpha) at a destination pixel in the export's order.
void storePixel(const Export& e, uint8_t* q, Triple rgb, uint8_t alpha) {
    q[e.bgr ? 2 : 0] = rgb.c0, q[1] = rgb.c1, q[e.bgr ? 0 : 2] = rgb.c2;
    if (e.channels == 4) q[3] = alpha;
}
Triple loadPixel(const Export& e, const uint8_t* q) { return {q[e.bgr ? 2 : 0], q[1], q[e.bgr ? 0 : 2]}; }

// The expected destination: every pixel of every whole granule by the form
// of its column from the granule's chroma; every other byte as it was.
void reference(const Export& e, const Planes& src, Planes& dst, int w, int h, uint8_t alpha) {
    for (int i = 0; i < h / 2; ++i)
        for (int k = 0; k < w / 2; ++k) {
            int cb = 0, cr = 0;
            chromaOf(e, src, w, i, k, cb, cr);
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const int y = 2 * i + dy, x = 2 * k + dx;
                    const size_t px = static_cast<size_t>(y) * w + x;
                    storePixel(e, &dst[0][px * e.channels], inv::eval(formAt(e, x, w), src[0][px], cb, cr), alpha);
                }
        }
}

StatusCode callOn(const Export& e, Images& src, Images& dst, RoiSize roi, uint8_t alpha = kAlpha) {
    const std::vector<const uint8_t*> planes(src.ptrs.begin(), src.ptrs.end());
    return e.call(planes.data(), src.steps.data(), dst.ptr(), dst.step(), roi, alpha);
}

Conversion conversionOf(const Export& e) {
    Conversion c;
    c.name = e.name;
    c.srcGeometry = [e](int w, int h) { return srcGeom(e, w, h); };
    c.dstGeometry = [e](int w, int h) { return dstGeom(e, w, h); };
    c.call = [e](Images& s, Images& d, RoiSize r) { return callOn(e, s, d, r); };
    c.reference = [e](const Planes& src, Planes& dst, int w, int h) { reference(e, src, dst, w, h, kAlpha); };
    c.status = [](int w, int h) { return statusOf(w, h); };
    return c;
}

// A source of one colour: every luma sample y, every granule cb, cr.
Images uniformSource(const Export& e, int w, int h, int y, int cb, int cr) {
    Images src = makeImages(srcGeom(e, w, h), StepKind::Tight, 1);
    src.planes[0].fill(static_cast<uint8_t>(y));
    const bool crFirst = e.source == Source::PlanesCrCb || e.source == Source::PairsCrCb;
    const uint8_t first = static_cast<uint8_t>(crFirst ? cr : cb), second = static_cast<uint8_t>(crFirst ? cb : cr);
    if (planar(e)) {
        src.planes[1].fill(first);
        src.planes[2].fill(second);
    } else {
        for (int i = 0; i < src.planes[1].shape().height; ++i)
            for (int k = 0; k < w / 2; ++k) src.planes[1].row(i)[2 * k] = first, src.planes[1].row(i)[2 * k + 1] = second;
    }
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
                    const Triple got = loadPixel(e, dst.planes[0].row(y) + e.channels * x);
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
        {&inv::biasedQ12_4769, 37, 128, 128, 25, 25},
        {&inv::biasedQ12_4768, 44, 128, 128, 32, 32},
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
                const uint8_t* q = dst.planes[0].row(y) + e.channels * x;
                if (x >= 2 * (w / 2) || y == 2) {
                    const uint8_t* old = &before[(static_cast<size_t>(y) * w + x) * e.channels];
                    for (int c = 0; c < e.channels; ++c) ASSERT_EQ(q[c], old[c]) << "outside the granules at " << x;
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

// Every width 1..40, 64 and 255 and every height 1..9, all step kinds:
// only the whole granules are written, by the form of their columns.
TEST_P(Ycbcr420InverseExport, MatchesTheFormsInGuardedImages) {
    std::vector<int> widths = standardWidths();
    widths.push_back(64);
    sweepConversion(conversionOf(GetParam()), widths, {1, 2, 3, 4, 5, 6, 7, 8, 9});
}

// A four-byte destination takes the alpha argument in every written pixel,
// also where the colour bytes saturate; a 3x3 image writes exactly the 2x2
// granule at rows 0, 1 and columns 0, 1.
TEST_P(Ycbcr420InverseExport, AlphaAndTheSmallestGranule) {
    const Export& e = GetParam();
    for (int alpha : {0, 1, 254, 255}) {
        SCOPED_TRACE(std::string(e.name) + " alpha " + std::to_string(alpha));
        const int w = 19, h = 4;
        Images src = makeImages(srcGeom(e, w, h), StepKind::Padded, 3);
        for (int y = 0; y < h; ++y)  // luma 0 and 255 in turn: the colour bytes saturate often
            for (int x = 0; x < w; ++x) src.planes[0].row(y)[x] = (x + y) % 2 ? 255 : 0;
        Images dst = makeImages(dstGeom(e, w, h), StepKind::Padded, 4);
        const std::vector<uint8_t> before = dst.planes[0].roi();
        ASSERT_EQ(callOn(e, src, dst, {w, h}, static_cast<uint8_t>(alpha)), OddSizeWarning);
        Planes want = {before};
        Planes tight;
        for (auto& p : src.planes) tight.push_back(p.roi());
        reference(e, tight, want, w, h, static_cast<uint8_t>(alpha));
        EXPECT_TRUE(dst.planes[0].roi() == want[0]);
        if (e.channels == 4) {
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w - 1; ++x) ASSERT_EQ(dst.planes[0].row(y)[4 * x + 3], alpha) << x << "," << y;
        }
    }
    Images src = makeImages(srcGeom(e, 3, 3), StepKind::Tight, 5);
    Images dst = makeImages(dstGeom(e, 3, 3), StepKind::Tight, 6);
    const std::vector<uint8_t> before = dst.planes[0].roi();
    ASSERT_EQ(callOn(e, src, dst, {3, 3}), OddSizeWarning);
    int cb = src.planes[1].data()[0], cr = planar(e) ? src.planes[2].data()[0] : src.planes[1].data()[1];
    if (e.source == Source::PlanesCrCb || e.source == Source::PairsCrCb) std::swap(cb, cr);
    const std::vector<uint8_t> after = dst.planes[0].roi();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            const size_t at = (static_cast<size_t>(y) * 3 + x) * e.channels;
            if (x < 2 && y < 2) {
                const Triple want = inv::eval(formAt(e, x, 3), src.planes[0].row(y)[x], cb, cr);
                const Triple got = loadPixel(e, &after[at]);
                EXPECT_TRUE(got.c0 == want.c0 && got.c1 == want.c1 && got.c2 == want.c2) << x << "," << y;
            } else {
                for (int c = 0; c < e.channels; ++c) EXPECT_EQ(after[at + c], before[at + c]) << x << "," << y;
            }
        }
}

// ---------------------------------------------------------------------------
// Argument checks
// ---------------------------------------------------------------------------

// Bad arguments: the status each returns, in each export's order of checks,
// and nothing written. For the two-plane forms Plane0 is the luma pointer
// and Plane1 the chroma pointer.
TEST_P(Ycbcr420InverseExport, RefusesBadArgumentsBeforeWriting) {
    const Export& e = GetParam();
    enum Null { None, PlaneArray, StepArray, Destination, Plane0, Plane1, Plane2 };
    struct Bad {
        const char* what;
        RoiSize roi;
        Null null;
        StatusCode want;
    };
    // A pointer that the export tests after the size, with a bad size.
    const StatusCode pointerThenSize = e.checks == Checks::C ? BadSize : NullPointer;
    const StatusCode planeAfterSize = e.checks == Checks::A ? BadSize : pointerThenSize;
    std::vector<Bad> cases = {
        {"zero width", {0, 4}, None, BadSize},
        {"zero height", {4, 0}, None, BadSize},
        {"negative width", {-2, 4}, None, BadSize},
        {"negative height", {4, -1}, None, BadSize},
        {"null destination", {4, 4}, Destination, NullPointer},
        {"null destination, zero width", {0, 4}, Destination, pointerThenSize},
        {"null plane 0", {4, 4}, Plane0, NullPointer},
        {"null plane 1", {4, 4}, Plane1, NullPointer},
        {"null plane 0, zero width", {0, 4}, Plane0, planeAfterSize},
        {"null plane 1, zero height", {4, 0}, Plane1, planeAfterSize},
    };
    if (planar(e)) {
        cases.push_back({"null plane 2", {4, 4}, Plane2, NullPointer});
        cases.push_back({"null plane 2, negative width", {-4, 4}, Plane2, BadSize});
        cases.push_back({"null plane array", {4, 4}, PlaneArray, NullPointer});
        cases.push_back({"null plane array, zero width", {0, 4}, PlaneArray, NullPointer});
        cases.push_back({"null steps array", {4, 4}, StepArray, NullPointer});
        cases.push_back({"null steps array, zero width", {0, 4}, StepArray, NullPointer});
    }
    for (const Bad& b : cases) {
        SCOPED_TRACE(std::string(e.name) + ": " + b.what);
        Images src = makeImages(srcGeom(e, 4, 4), StepKind::Tight, 7);
        Images dst = makeImages(dstGeom(e, 4, 4), StepKind::Tight, 8);
        const std::vector<uint8_t> before = dst.planes[0].roi();
        std::vector<const uint8_t*> planes(src.ptrs.begin(), src.ptrs.end());
        if (b.null >= Plane0) planes[static_cast<size_t>(b.null - Plane0)] = nullptr;
        StatusCode got;
        if (planar(e)) {
            got = e.call(b.null == PlaneArray ? nullptr : planes.data(), b.null == StepArray ? nullptr : src.steps.data(),
                         b.null == Destination ? nullptr : dst.ptr(), dst.step(), b.roi, kAlpha);
        } else {
            got = e.call(planes.data(), src.steps.data(), b.null == Destination ? nullptr : dst.ptr(), dst.step(),
                         b.roi, kAlpha);
        }
        EXPECT_EQ(got, b.want);
        EXPECT_TRUE(dst.planes[0].sentinelsIntact());
        EXPECT_TRUE(dst.planes[0].roi() == before) << "destination written";
    }
}

INSTANTIATE_TEST_SUITE_P(Exports, Ycbcr420InverseExport, ::testing::ValuesIn(kExports),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
