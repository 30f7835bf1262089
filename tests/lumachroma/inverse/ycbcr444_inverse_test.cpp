// YCbCr 4:4:4 to RGB and BGR: every export against a reference built from the
// forms in guarded images, the bytes of each span, studio black and white,
// the corner triples, alpha, and the argument checks in their order.
#include <gtest/gtest.h>

#include <array>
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

using FormFn = Triple (*)(int, int, int);

enum class Fourth { None, Kept, Alpha };  // a destination's fourth byte

constexpr uint8_t kAlpha = 0xA5;  // the alpha value of the call-shape table

// How one export lays out its images and which form converts which column;
// the destination layout's positions put R, G, B where the name says.
struct Export {
    const char* name;
    PixelLayout src, dst;
    Fourth fourth;
    int block;  // the vector span is block floor(w / block) columns; 0: none
    FormFn vectorForm, scalarForm;
};

void PrintTo(const Export& e, std::ostream* os) { *os << e.name; }

constexpr FormFn kQ12 = inv::evalForm<inv::roundingQ12>;
constexpr FormFn kQ13 = inv::evalForm<inv::q13Bt601>;
constexpr FormFn kQ13Trunc = inv::evalForm<inv::truncatingQ13_9536>;
constexpr FormFn kCsc = inv::evalForm<inv::q13Csc709>;
constexpr FormFn kCscSubtracted = inv::evalForm<inv::q13Csc709SubtractedG>;
constexpr FormFn kQ16 = inv::evalForm<inv::q16Bt601>;
constexpr FormFn kQ16_76282 = inv::evalForm<inv::q16Bt601_76282>;
constexpr FormFn kQ16Trunc = inv::evalForm<inv::truncatingQ16Bt601>;

const Export kExports[] = {
    {"vrqiYCbCrToRGB_8u_C3R", kC3, kC3, Fourth::None, 8, kQ12, kQ16_76282},
    {"vrqiYCbCrToRGB_8u_AC4R", kC4, kC4, Fourth::Kept, 0, nullptr, kQ16Trunc},
    {"vrqiYCbCrToRGB_8u_P3C3R", kP3, kC3, Fourth::None, 8, kQ12, kQ16_76282},
    {"vrqiYCbCrToRGB_8u_P3C4R", kP3, kC4, Fourth::Alpha, 8, kQ13, kQ16_76282},
    {"vrqiYCbCrToRGB_8u_P3R", kP3, kP3, Fourth::None, 4, kQ13Trunc, kQ16},
    {"vrqiYCbCrToBGR_8u_P3C3R", kP3, kC3Reversed, Fourth::None, 8, kQ12, kQ16_76282},
    // one form on every column
    {"vrqiYCbCrToBGR_8u_P3C4R", kP3, kC4Reversed, Fourth::Alpha, 0, nullptr, kQ13},
    {"vrqiYCbCrToBGR_709CSC_8u_P3C3R", kP3, kC3Reversed, Fourth::None, 0, nullptr, kCsc},
    {"vrqiYCbCrToBGR_709CSC_8u_P3C4R", kP3, kC4Reversed, Fourth::Alpha, 0, nullptr, kCscSubtracted},
};

const Export& exportNamed(const std::string& name) {
    for (const Export& e : kExports)
        if (name == e.name) return e;
    ADD_FAILURE() << "no export " << name;
    return kExports[0];
}

// The form that converts column x of a w-wide row.
FormFn formAt(const Export& e, int x, int w) {
    const int v = e.block ? e.block * (w / e.block) : 0;
    return x < v ? e.vectorForm : e.scalarForm;
}

// ---------------------------------------------------------------------------
// Every export in guarded images, and its argument checks
// ---------------------------------------------------------------------------

// The expected destination: each pixel from its own samples, by the form of
// its column's span.
void reference(const Export& e, const PlaneBytes& src, PlaneBytes& dst, int w, int h) {
    const CallShape& shape = shapeOf(e.name);
    perPixelReference(
        src, shape.srcGeoms(w, h), e.src, dst, shape.dstGeoms(w, h), e.dst, w, h,
        [&](int x, const std::array<int, 4>& p) {
            const Triple t = formAt(e, x, w)(p[0], p[1], p[2]);
            return std::array<int, 3>{t.c0, t.c1, t.c2};
        },
        e.fourth == Fourth::Alpha ? FourthOut{FourthOut::Kind::Value, kAlpha} : FourthOut{});  // Kept: as it was
}

class Ycbcr444InverseSweep : public ::testing::TestWithParam<Export> {};

TEST_P(Ycbcr444InverseSweep, MatchesTheFormsInGuardedImages) {
    const Export& e = GetParam();
    sweepConversion(conversionOf(shapeOf(e.name),
                                 [e](const PlaneBytes& s, PlaneBytes& d, int w, int h) { reference(e, s, d, w, h); }),
                    standardWidths(), {1, 2, 3});
}

// Bad arguments: the status each returns, and the destination untouched.
TEST_P(Ycbcr444InverseSweep, RefusesBadArgumentsBeforeWriting) { checkRefusals(shapeOf(GetParam().name)); }

INSTANTIATE_TEST_SUITE_P(Exports, Ycbcr444InverseSweep, ::testing::ValuesIn(kExports),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the plane pointers are tested: with a zero width and a null source
// plane, the exports that test their planes with the pointers return
// NullPointer, P3C4R and P3R (which test them after the size) BadSize; a
// null destination plane of P3R with a zero width gives BadSize too.
TEST(Ycbcr444InverseExport, NullPlaneWithZeroWidth) {
    struct Case {
        const char* name;
        bool destinationPlane;
        StatusCode want;
    };
    const Case cases[] = {
        {"vrqiYCbCrToRGB_8u_P3C3R", false, NullPointer},
        {"vrqiYCbCrToBGR_8u_P3C3R", false, NullPointer},
        {"vrqiYCbCrToBGR_8u_P3C4R", false, NullPointer},
        {"vrqiYCbCrToBGR_709CSC_8u_P3C3R", false, NullPointer},
        {"vrqiYCbCrToBGR_709CSC_8u_P3C4R", false, NullPointer},
        {"vrqiYCbCrToRGB_8u_P3C4R", false, BadSize},
        {"vrqiYCbCrToRGB_8u_P3R", false, BadSize},
        {"vrqiYCbCrToRGB_8u_P3R", true, BadSize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.destinationPlane ? ", destination plane" : ", source plane"));
        const CallShape& shape = shapeOf(c.name);
        Images src = makeImages(shape.srcGeoms(4, 1), StepKind::Tight, 1);
        Images dst = makeImages(shape.dstGeoms(4, 1), StepKind::Tight, 2);
        CallArgs a = argsFor(shape, src, dst, {0, 1});
        if (c.destinationPlane) {
            a.dst.at(1) = nullptr;
        } else {
            a.src.at(1) = nullptr;
        }
        EXPECT_EQ(shape.call(a), c.want);
    }
}

// ---------------------------------------------------------------------------
// Facts of the spans
// ---------------------------------------------------------------------------

// One row of w pixels, all with the samples y, cb, cr, through an export on
// a destination of `fill` bytes; R, G, B and the fourth byte of each column.
std::vector<std::array<int, 4>> convertUniformRow(const Export& e, int w, int y, int cb, int cr, uint8_t alpha = kAlpha,
                                                  uint8_t fill = 0) {
    const CallShape& shape = shapeOf(e.name);
    const auto sg = shape.srcGeoms(w, 1), dg = shape.dstGeoms(w, 1);
    Images src = makeImages(sg, StepKind::Tight, 1), dst = makeImages(dg, StepKind::Tight, 2);
    PlaneBytes sp;
    for (const auto& p : src.planes) sp.push_back(p.roi());
    for (int x = 0; x < w; ++x) writePixel(sp, sg, e.src, x, 0, {y, cb, cr});
    for (size_t i = 0; i < sp.size(); ++i) src.planes[i].setRoi(sp[i]);
    for (auto& p : dst.planes) p.fill(fill);
    CallArgs a = argsFor(shape, src, dst, {w, 1});
    if (!a.extra.empty()) a.extra[0] = alpha;
    EXPECT_EQ(shape.call(a), Success);
    PlaneBytes dp;
    for (const auto& p : dst.planes) dp.push_back(p.roi());
    std::vector<std::array<int, 4>> out;
    for (int x = 0; x < w; ++x) out.push_back(readPixel(dp, dg, e.dst, x, 0));
    return out;
}

// The bytes each span gives for the same samples: columns below `boundary`
// take `vectorSpan`, the rest `scalarSpan`, in the channels named.
TEST(Ycbcr444InverseExport, SpansGiveTheirFormsBytes) {
    struct Fact {
        const char* name;
        int width, boundary;
        int y, cb, cr;
        std::array<bool, 3> channels;  // R, G, B
        int vectorSpan, scalarSpan;
    };
    constexpr std::array<bool, 3> R{true, false, false}, G{false, true, false}, RB{true, false, true};
    constexpr std::array<bool, 3> RGB{true, true, true};
    const Fact facts[] = {
        // rounding Q12 against Q16 BT.601 (76282) at columns 0 and 8
        {"vrqiYCbCrToRGB_8u_C3R", 9, 8, 16, 16, 18, G, 134, 133},
        {"vrqiYCbCrToRGB_8u_P3C3R", 9, 8, 16, 16, 18, G, 134, 133},
        {"vrqiYCbCrToBGR_8u_P3C3R", 9, 8, 16, 16, 18, G, 134, 133},
        {"vrqiYCbCrToRGB_8u_C3R", 7, 0, 16, 16, 18, G, -1, 133},  // narrower than a block: all scalar
        {"vrqiYCbCrToRGB_8u_P3C4R", 7, 0, 16, 16, 18, G, -1, 133},
        // truncating Q13 (9536) against Q16 BT.601, 4 floor(w/4) columns
        {"vrqiYCbCrToRGB_8u_P3R", 5, 4, 16, 16, 129, R, 1, 2},
        {"vrqiYCbCrToRGB_8u_P3R", 3, 0, 16, 16, 129, R, -1, 2},
        {"vrqiYCbCrToRGB_8u_P3R", 13, 12, 16, 16, 129, R, 1, 2},
        // studio white: the truncating forms give 254
        {"vrqiYCbCrToRGB_8u_P3R", 5, 4, 235, 128, 128, RGB, 254, 255},
        {"vrqiYCbCrToRGB_8u_AC4R", 9, 0, 235, 128, 128, RGB, -1, 254},
        // the two 709CSC sign rules, in every column
        {"vrqiYCbCrToBGR_709CSC_8u_P3C3R", 17, 0, 16, 16, 20, G, -1, 81},
        {"vrqiYCbCrToBGR_709CSC_8u_P3C4R", 17, 0, 16, 16, 20, G, -1, 82},
        // rounding Q12 at the extremes: (0, 0, 0) gives 0, 136, 0 and (255, 255, 255) 255, 125, 255
        {"vrqiYCbCrToRGB_8u_C3R", 8, 8, 0, 0, 0, RB, 0, -1},
        {"vrqiYCbCrToRGB_8u_C3R", 8, 8, 0, 0, 0, G, 136, -1},
        {"vrqiYCbCrToRGB_8u_C3R", 8, 8, 255, 255, 255, RB, 255, -1},
        {"vrqiYCbCrToRGB_8u_C3R", 8, 8, 255, 255, 255, G, 125, -1},
    };
    for (const Fact& f : facts) {
        SCOPED_TRACE(std::string(f.name) + " width " + std::to_string(f.width) + " of " + std::to_string(f.y) + "," +
                     std::to_string(f.cb) + "," + std::to_string(f.cr));
        const auto row = convertUniformRow(exportNamed(f.name), f.width, f.y, f.cb, f.cr);
        for (int x = 0; x < f.width; ++x)
            for (int c = 0; c < 3; ++c) {
                if (!f.channels[c]) continue;
                EXPECT_EQ(row[x][c], x < f.boundary ? f.vectorSpan : f.scalarSpan)
                    << "column " << x << ", channel " << c;
            }
    }
}

// Studio black gives 0, 0, 0 and studio white 255, 255, 255 in both spans of
// every export, except 254 where the form truncates: the vector span of P3R
// and every column of AC4R.
TEST(Ycbcr444InverseExport, StudioBlackAndWhite) {
    for (const Export& e : kExports) {
        SCOPED_TRACE(e.name);
        for (const auto& p : convertUniformRow(e, 19, 16, 128, 128)) EXPECT_EQ(p, (std::array<int, 4>{0, 0, 0, p[3]}));
        const auto white = convertUniformRow(e, 19, 235, 128, 128);
        for (int x = 0; x < 19; ++x) {
            const FormFn f = formAt(e, x, 19);
            const int want = f == kQ13Trunc || f == kQ16Trunc ? 254 : 255;
            EXPECT_EQ(white[x], (std::array<int, 4>{want, want, want, white[x][3]})) << "column " << x;
        }
    }
}

// The eight corners (Y, Cb, Cr each 0 or 255) in the scalar span of each
// export (a row of 3, narrower than any block). The Q16 sums reach -277
// (B of Y 0, Cb 0) and 534 (B of Y 255, Cb 255); every value below 0 gives
// 0, every value above 255 gives 255.
TEST(Ycbcr444InverseExport, CornersInTheScalarSpan) {
    struct Corner {
        int y, cb, cr;
        std::array<int, 3> q16, truncating;  // Q16 BT.601 (either), truncating Q16 BT.601
    };
    const Corner corners[] = {
        {0, 0, 0, {0, 136, 0}, {0, 135, 0}},           {0, 0, 255, {184, 0, 0}, {184, 0, 0}},
        {0, 255, 0, {0, 36, 238}, {0, 35, 237}},       {0, 255, 255, {184, 0, 238}, {184, 0, 237}},
        {255, 0, 0, {74, 255, 20}, {73, 255, 20}},     {255, 0, 255, {255, 225, 20}, {255, 225, 20}},
        {255, 255, 0, {74, 255, 255}, {73, 255, 255}}, {255, 255, 255, {255, 125, 255}, {255, 125, 255}},
    };
    for (const inv::Form* f : {&inv::q16Bt601, &inv::q16Bt601_76282, &inv::truncatingQ16Bt601}) {
        const inv::ShiftedSums lo = inv::shiftedSums(*f, inv::lumaValue(*f, 0), inv::chromaSums(*f, 0, 0));
        const inv::ShiftedSums hi = inv::shiftedSums(*f, inv::lumaValue(*f, 255), inv::chromaSums(*f, 255, 255));
        EXPECT_EQ(lo.b, -277) << f->name;
        EXPECT_EQ(hi.b, 534) << f->name;
    }
    for (const Export& e : kExports) {
        if (e.scalarForm != kQ16 && e.scalarForm != kQ16_76282 && e.scalarForm != kQ16Trunc) continue;
        for (const Corner& c : corners) {
            SCOPED_TRACE(std::string(e.name) + " of " + std::to_string(c.y) + "," + std::to_string(c.cb) + "," +
                         std::to_string(c.cr));
            const std::array<int, 3> want = e.scalarForm == kQ16Trunc ? c.truncating : c.q16;
            for (const auto& p : convertUniformRow(e, 3, c.y, c.cb, c.cr))
                EXPECT_EQ((std::array<int, 3>{p[0], p[1], p[2]}), want);
        }
    }
}

// The fourth byte: the C4 exports write the alpha argument into every pixel,
// in both spans, also where the colour bytes saturate; AC4R leaves it as it
// was.
TEST(Ycbcr444InverseExport, FourthByte) {
    struct Samples {
        int y, cb, cr;
    };
    const Samples saturating[] = {{0, 0, 0}, {255, 255, 255}, {255, 0, 255}, {0, 255, 0}};
    for (const Export& e : kExports) {
        if (e.fourth == Fourth::None) continue;
        SCOPED_TRACE(e.name);
        for (const Samples& s : saturating)
            for (uint8_t value : {uint8_t{0}, uint8_t{1}, uint8_t{254}, uint8_t{255}}) {
                const uint8_t fill = static_cast<uint8_t>(value ^ 0x3C);
                const auto row = convertUniformRow(e, 21, s.y, s.cb, s.cr, value, fill);
                for (int x = 0; x < 21; ++x)
                    EXPECT_EQ(row[x][3], e.fourth == Fourth::Alpha ? value : fill) << "column " << x;
            }
    }
}

}  // namespace
