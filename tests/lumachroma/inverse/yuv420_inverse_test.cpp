// YUV 4:2:0 to RGB and BGR: the facts of each export's forms and spans, the
// smallest sizes, every export against a reference built from the forms in
// guarded images, and the argument checks.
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

// Which form converts which columns of an export.
struct Export {
    const char* name;
    PixelLayout dst;
    int block;  // the vector span: block floor(w/block) columns; 0: none
    const inv::Form* vectorForm;
    const inv::Form* scalarForm;  // the blocks after the vector span
};

void PrintTo(const Export& e, std::ostream* os) { *os << e.name; }

const Export kExports[] = {
    {"vrqiYUV420ToRGB_8u_P3R", kP3, 0, nullptr, &inv::truncatingQ16Yuv},
    {"vrqiYUV420ToRGB_8u_P3", kP3, 0, nullptr, &inv::truncatingQ16Yuv},
    {"vrqiYUV420ToRGB_8u_P3C3R", kC3, 2, &inv::halvedQ13Yuv, &inv::halvedQ13Yuv},
    {"vrqiYUV420ToRGB_8u_P3C3", kC3, 2, &inv::halvedQ13Yuv, &inv::halvedQ13Yuv},
    {"vrqiYUV420ToRGB_8u_P3AC4R", kC4, 4, &inv::roundingQ13Yuv, &inv::roundingQ16Yuv},
    {"vrqiYUV420ToBGR_8u_P3C3R", kC3Reversed, 2, &inv::halvedQ13Yuv9339, &inv::halvedQ13Yuv9339},
};

const Export& exportNamed(const std::string& name) {
    for (const Export& e : kExports)
        if (name == e.name) return e;
    ADD_FAILURE() << "no export " << name;
    return kExports[0];
}

// The expected destination: every pixel of every whole block by the form of
// its column, from the block's chroma; every other byte as it was.
void reference(const Export& e, const PlaneBytes& src, PlaneBytes& dst, int w, int h) {
    const CallShape& shape = shapeOf(e.name);
    if (w < shape.minWidth || h < shape.minHeight) return;
    const auto sg = shape.srcGeoms(w, h), dg = shape.dstGeoms(w, h);
    const int v = e.block ? e.block * (w / e.block) : 0;
    for (int i = 0; i < h / 2; ++i)
        for (int k = 0; k < w / 2; ++k) {
            const GranuleSamples g = readGranule(src, sg, kPlanes420, i, k);
            for (int j = 0; j < 4; ++j) {
                const int x = 2 * k + j % 2, y = 2 * i + j / 2;
                const Triple t =
                    inv::eval(x < v ? *e.vectorForm : *e.scalarForm, g.y[static_cast<size_t>(j)], g.c1, g.c2);
                writePixel(dst, dg, e.dst, x, y, {t.c0, t.c1, t.c2});
                if (e.dst.channels == 4) writeFourth(dst, dg, e.dst, x, y, 0);
            }
        }
}

class Yuv420InverseExport : public ::testing::TestWithParam<Export> {};

// Every standard width (sweep.h) and every height 1..9 in guarded images,
// all step kinds (the forms without steps: tight rows): only the whole
// blocks are written, by the form of their columns, and no chroma beyond
// floor(w/2) samples of rows 0 .. floor(h/2) - 1 is read.
TEST_P(Yuv420InverseExport, MatchesTheFormsInGuardedImages) {
    const Export& e = GetParam();
    sweepConversion(conversionOf(shapeOf(e.name),
                                 [e](const PlaneBytes& s, PlaneBytes& d, int w, int h) { reference(e, s, d, w, h); }),
                    standardWidths(), {1, 2, 3, 4, 5, 6, 7, 8, 9});
}

// Bad arguments: the status each returns, in each export's order of checks
// (the steps array of the R forms last), and nothing written.
TEST_P(Yuv420InverseExport, RefusesBadArgumentsBeforeWriting) { checkRefusals(shapeOf(GetParam().name)); }

INSTANTIATE_TEST_SUITE_P(Exports, Yuv420InverseExport, ::testing::ValuesIn(kExports),
                         [](const auto& info) { return std::string(info.param.name); });

// A w x h source of one colour through an export; the R, G, B of each pixel
// (B, G, R destinations read back as R, G, B) and each fourth byte.
struct Out {
    StatusCode status;
    std::vector<Triple> rgb;
    std::vector<int> fourth;
};
Out convertUniform(const Export& e, int w, int h, int y, int u, int v) {
    const CallShape& shape = shapeOf(e.name);
    const auto sg = shape.srcGeoms(w, h), dg = shape.dstGeoms(w, h);
    Images src = makeImages(sg, StepKind::Tight, 1), dst = makeImages(dg, StepKind::Tight, 2);
    PlaneBytes sp;
    for (const auto& p : src.planes) sp.push_back(p.roi());
    for (int i = 0; i < h / 2; ++i)
        for (int k = 0; k < w / 2; ++k) writeGranule(sp, sg, kPlanes420, i, k, {{y, y, y, y}, u, v});
    for (size_t i = 0; i < sp.size(); ++i) src.planes[i].setRoi(sp[i]);
    Out out{shape.call(argsFor(shape, src, dst, {w, h})), {}, {}};
    PlaneBytes dp;
    for (const auto& p : dst.planes) dp.push_back(p.roi());
    for (int r = 0; r < h; ++r)
        for (int x = 0; x < w; ++x) {
            const auto t = readPixel(dp, dg, e.dst, x, r);
            out.rgb.push_back({static_cast<uint8_t>(t[0]), static_cast<uint8_t>(t[1]), static_cast<uint8_t>(t[2])});
            out.fourth.push_back(t[3]);
        }
    return out;
}

// G of every pixel of a uniform 2-row image: columns below `boundary` from
// one form, the rest from another.
TEST(Yuv420InverseExport, SpansGiveTheirFormsBytes) {
    struct Fact {
        const char* name;
        int width;
        int y, u, v;
        int boundary, before, after;
    };
    const Fact facts[] = {
        // rounding Q13 YUV on columns 0..3, rounding Q16 YUV on the last block
        {"vrqiYUV420ToRGB_8u_P3AC4R", 6, 0, 25, 25, 4, 101, 100},
        {"vrqiYUV420ToRGB_8u_P3AC4R", 14, 0, 25, 25, 12, 101, 100},
        {"vrqiYUV420ToRGB_8u_P3AC4R", 8, 0, 25, 25, 8, 101, -1},
        {"vrqiYUV420ToRGB_8u_P3AC4R", 4, 0, 25, 25, 4, 101, -1},
        // halved Q13 YUV against halved Q13 YUV (9339)
        {"vrqiYUV420ToRGB_8u_P3C3R", 10, 0, 23, 23, 10, 101, -1},
        {"vrqiYUV420ToBGR_8u_P3C3R", 10, 0, 23, 23, 10, 102, -1},
        {"vrqiYUV420ToRGB_8u_P3R", 10, 0, 0, 0, 0, -1, 124},
    };
    for (const Fact& f : facts) {
        SCOPED_TRACE(std::string(f.name) + " width " + std::to_string(f.width));
        const Export& e = exportNamed(f.name);
        const Out out = convertUniform(e, f.width, 2, f.y, f.u, f.v);
        ASSERT_EQ(out.status, Success);
        for (int i = 0; i < 2 * f.width; ++i) {
            const int x = i % f.width;
            EXPECT_EQ(out.rgb[static_cast<size_t>(i)].c1, x < f.boundary ? f.before : f.after) << "G at column " << x;
            if (e.dst.channels == 4) {
                EXPECT_EQ(out.fourth[static_cast<size_t>(i)], 0) << "fourth byte at " << x;
            }
        }
    }
}

// The smallest sizes: a width or height of 1 writes nothing (BadSize for the
// BGR form, whose minimum is 2); 3x3 writes the block at rows 0, 1 and
// columns 0, 1 from chroma sample 0; 2x2 is a whole block.
TEST(Yuv420InverseExport, SmallestSizes) {
    struct Case {
        RoiSize roi;
        StatusCode status, bgrStatus;
    };
    const Case cases[] = {{{1, 1}, OddSizeWarning, BadSize}, {{1, 4}, OddSizeWarning, BadSize},
                          {{4, 1}, OddSizeWarning, BadSize}, {{3, 3}, OddSizeWarning, OddSizeWarning},
                          {{2, 2}, Success, Success},        {{3, 2}, OddSizeWarning, OddSizeWarning}};
    for (const Export& e : kExports)
        for (const Case& c : cases) {
            const int w = c.roi.width, h = c.roi.height;
            SCOPED_TRACE(std::string(e.name) + " " + std::to_string(w) + "x" + std::to_string(h));
            const CallShape& shape = shapeOf(e.name);
            const StepKind kind = shape.derivedSteps ? StepKind::Tight : StepKind::Padded;
            Images src = makeImages(shape.srcGeoms(w, h), kind, 3);
            Images dst = makeImages(shape.dstGeoms(w, h), kind, 4);
            PlaneBytes want;
            for (const auto& p : dst.planes) want.push_back(p.roi());
            PlaneBytes tight;
            for (const auto& p : src.planes) tight.push_back(p.roi());
            const StatusCode status = std::string(e.name) == "vrqiYUV420ToBGR_8u_P3C3R" ? c.bgrStatus : c.status;
            if (status != BadSize) reference(e, tight, want, w, h);
            ASSERT_EQ(shape.call(argsFor(shape, src, dst, c.roi)), status);
            for (size_t i = 0; i < dst.planes.size(); ++i) {
                EXPECT_TRUE(dst.planes[i].roi() == want[i]) << "plane " << i;
                EXPECT_TRUE(dst.planes[i].sentinelsIntact());
            }
        }
}

}  // namespace
