// YUV 4:4:4 to RGB: every export against a reference built from the forms in
// guarded images, the facts of each export's spans, alpha, and the argument
// checks in their order.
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

using FormFn = Triple (*)(int, int, int);

enum class Fourth { None, Kept, Alpha };  // a destination's fourth byte

constexpr uint8_t kAlpha = 0xA5;  // the alpha value of the call-shape table

// How one export lays out its images and which form converts which column.
struct Export {
    const char* name;
    PixelLayout src, dst;
    Fourth fourth;
    int block;  // vector block; 0 for none
    FormFn vectorForm, scalarForm;
};

void PrintTo(const Export& e, std::ostream* os) { *os << e.name; }

const Export kExports[] = {
    {"vrqiYUVToRGB_8u_C3R", kC3, kC3, Fourth::None, 8, inv::evalForm<inv::truncatingQ13Yuv9339>,
     inv::evalForm<inv::roundingQ16Yuv>},
    {"vrqiYUVToRGB_8u_AC4R", kC4, kC4, Fourth::Kept, 0, nullptr, inv::evalForm<inv::roundingQ16Yuv>},
    {"vrqiYUVToRGB_8u_C3C4R", kC3, kC4, Fourth::Alpha, 8, inv::evalForm<inv::roundingQ12Yuv>,
     inv::evalForm<inv::roundingQ16Yuv>},
    {"vrqiYUVToRGB_8u_P3C3R", kP3, kC3, Fourth::None, 16, inv::evalForm<inv::halvedQ13Yuv>,
     inv::evalForm<inv::truncatingQ16Yuv74710>},
    {"vrqiYUVToRGB_8u_P3R", kP3, kP3, Fourth::None, 0, nullptr, inv::evalForm<inv::truncatingQ16Yuv74710>},
};

const Export& exportNamed(const std::string& name) {
    for (const Export& e : kExports)
        if (name == e.name) return e;
    ADD_FAILURE() << "no export " << name;
    return kExports[0];
}

// The expected destination: each pixel from its own samples, by the form of
// its column's span.
void reference(const Export& e, const PlaneBytes& src, PlaneBytes& dst, int w, int h) {
    const CallShape& shape = shapeOf(e.name);
    const int v = e.block ? e.block * (w / e.block) : 0;
    perPixelReference(
        src, shape.srcGeoms(w, h), e.src, dst, shape.dstGeoms(w, h), e.dst, w, h,
        [&](int x, const std::array<int, 4>& p) {
            const Triple t = (x < v ? e.vectorForm : e.scalarForm)(p[0], p[1], p[2]);
            return std::array<int, 3>{t.c0, t.c1, t.c2};
        },
        e.fourth == Fourth::Alpha ? FourthOut{FourthOut::Kind::Value, kAlpha} : FourthOut{});  // Kept: as it was
}

class Yuv444InverseSweep : public ::testing::TestWithParam<Export> {};

TEST_P(Yuv444InverseSweep, MatchesTheFormsInGuardedImages) {
    const Export& e = GetParam();
    sweepConversion(conversionOf(shapeOf(e.name),
                                 [e](const PlaneBytes& s, PlaneBytes& d, int w, int h) { reference(e, s, d, w, h); }),
                    standardWidths(), {1, 2, 3});
}

// Bad arguments: the status each returns, and the destination untouched.
// Null arguments come before the size; plane pointers after it, the
// destination planes first in vrqiYUVToRGB_8u_P3R.
TEST_P(Yuv444InverseSweep, RefusesBadArgumentsBeforeWriting) { checkRefusals(shapeOf(GetParam().name)); }

INSTANTIATE_TEST_SUITE_P(Exports, Yuv444InverseSweep, ::testing::ValuesIn(kExports),
                         [](const auto& info) { return std::string(info.param.name); });

// One row of w pixels, all with the samples y, u, v, through an export; the
// R, G, B of each column.
std::vector<Triple> convertUniformRow(const Export& e, int w, int y, int u, int v) {
    const CallShape& shape = shapeOf(e.name);
    const auto sg = shape.srcGeoms(w, 1), dg = shape.dstGeoms(w, 1);
    Images src = makeImages(sg, StepKind::Tight, 1), dst = makeImages(dg, StepKind::Tight, 2);
    PlaneBytes sp;
    for (const auto& p : src.planes) sp.push_back(p.roi());
    for (int x = 0; x < w; ++x) writePixel(sp, sg, e.src, x, 0, {y, u, v});
    for (size_t i = 0; i < sp.size(); ++i) src.planes[i].setRoi(sp[i]);
    EXPECT_EQ(shape.call(argsFor(shape, src, dst, {w, 1})), Success);
    PlaneBytes dp;
    for (const auto& p : dst.planes) dp.push_back(p.roi());
    std::vector<Triple> out;
    for (int x = 0; x < w; ++x) {
        const auto t = readPixel(dp, dg, e.dst, x, 0);
        out.push_back({static_cast<uint8_t>(t[0]), static_cast<uint8_t>(t[1]), static_cast<uint8_t>(t[2])});
    }
    return out;
}

// The bytes each span gives for the same samples: columns below `boundary`
// take the vector form, the rest the scalar form.
TEST(Yuv444InverseExport, SpansGiveTheirFormsBytes) {
    struct Fact {
        const char* name;
        int width, boundary;
        int y, u, v;
        int channel;  // 0 R, 1 G, 2 B
        int vectorSpan, scalarSpan;
    };
    const Fact facts[] = {
        {"vrqiYUVToRGB_8u_C3R", 9, 8, 0, 0, 0, 1, 124, 125},
        {"vrqiYUVToRGB_8u_C3R", 9, 8, 0, 128, 132, 0, 4, 5},
        {"vrqiYUVToRGB_8u_C3R", 7, 0, 0, 0, 0, 1, -1, 125},  // narrower than a block: all scalar
        {"vrqiYUVToRGB_8u_C3R", 17, 16, 255, 255, 255, 1, 130, 131},
        {"vrqiYUVToRGB_8u_AC4R", 9, 0, 0, 0, 0, 1, -1, 125},
        {"vrqiYUVToRGB_8u_AC4R", 3, 0, 255, 255, 255, 1, -1, 131},
        {"vrqiYUVToRGB_8u_C3C4R", 9, 8, 0, 0, 0, 1, 125, 125},
        {"vrqiYUVToRGB_8u_C3C4R", 9, 8, 0, 20, 20, 1, 106, 105},
        {"vrqiYUVToRGB_8u_P3C3R", 17, 16, 0, 0, 0, 1, 124, 124},
        {"vrqiYUVToRGB_8u_P3C3R", 17, 16, 0, 9, 9, 1, 115, 116},
        {"vrqiYUVToRGB_8u_P3C3R", 15, 0, 0, 9, 9, 1, -1, 116},
        {"vrqiYUVToRGB_8u_P3C3R", 17, 16, 255, 255, 255, 1, 130, 131},
        {"vrqiYUVToRGB_8u_P3R", 9, 0, 0, 0, 0, 1, -1, 124},
        {"vrqiYUVToRGB_8u_P3R", 1, 0, 0, 9, 9, 1, -1, 116},
    };
    for (const Fact& f : facts) {
        SCOPED_TRACE(std::string(f.name) + " width " + std::to_string(f.width) + " of " + std::to_string(f.y) + "," +
                     std::to_string(f.u) + "," + std::to_string(f.v));
        const auto row = convertUniformRow(exportNamed(f.name), f.width, f.y, f.u, f.v);
        for (int x = 0; x < f.width; ++x) {
            const Triple t = row[static_cast<size_t>(x)];
            const int got = f.channel == 0 ? t.c0 : f.channel == 1 ? t.c1 : t.c2;
            EXPECT_EQ(got, x < f.boundary ? f.vectorSpan : f.scalarSpan) << "column " << x;
        }
    }
}

// Y 0, 128 and 255 with U and V 128 give grey in both spans of every export.
TEST(Yuv444InverseExport, GreysPassThrough) {
    for (const Export& e : kExports)
        for (int y : {0, 128, 255}) {
            SCOPED_TRACE(std::string(e.name) + " Y " + std::to_string(y));
            for (const Triple& t : convertUniformRow(e, 17, y, 128, 128)) {
                EXPECT_EQ(t.c0, y);
                EXPECT_EQ(t.c1, y);
                EXPECT_EQ(t.c2, y);
            }
        }
}

// The fourth byte: C3C4R writes the alpha argument into every pixel, also
// where the colour saturates; AC4R never touches it.
TEST(Yuv444InverseExport, FourthByte) {
    const int w = 19;
    std::vector<uint8_t> yuv(3 * w), yuva(4 * w);
    for (int x = 0; x < w; ++x) {
        const uint8_t px[3] = {static_cast<uint8_t>(x & 1 ? 255 : 0), static_cast<uint8_t>(x & 1 ? 255 : 0),
                               static_cast<uint8_t>(x & 2 ? 255 : 0)};  // R and B saturate
        for (int c = 0; c < 3; ++c) yuv[3 * x + c] = yuva[4 * x + c] = px[c];
        yuva[4 * x + 3] = 0x11;
    }
    for (int alpha : {0, 1, 254, 255}) {
        std::vector<uint8_t> dst(4 * w, 0x77);
        ASSERT_EQ(vrqiYUVToRGB_8u_C3C4R(yuv.data(), 3 * w, dst.data(), 4 * w, {w, 1}, static_cast<uint8_t>(alpha)),
                  Success);
        for (int x = 0; x < w; ++x) EXPECT_EQ(dst[4 * x + 3], alpha) << "column " << x;
    }
    std::vector<uint8_t> dst(4 * w);
    for (int x = 0; x < 4 * w; ++x) dst[x] = static_cast<uint8_t>(x * 37);
    const std::vector<uint8_t> before = dst;
    ASSERT_EQ(vrqiYUVToRGB_8u_AC4R(yuva.data(), 4 * w, dst.data(), 4 * w, {w, 1}), Success);
    for (int x = 0; x < w; ++x) EXPECT_EQ(dst[4 * x + 3], before[4 * x + 3]) << "column " << x;
}

}  // namespace
