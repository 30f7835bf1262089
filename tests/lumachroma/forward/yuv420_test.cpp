// RGB and BGR to YUV 4:2:0: the block forms' colour facts, the columns where
// the vector and scalar forms meet, the smallest sizes, every export against
// a reference built from the forms in guarded images, and the argument
// checks.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "lumachroma/forward/yuv420_forms.h"
#include "support/guarded.h"
#include "support/layouts.h"
#include "support/refusal.h"
#include "support/shapes.h"
#include "support/sweep.h"
#include "vrqcc.h"

namespace {

using namespace vrqcc::test;
using namespace vrqcc::lc::fwd::yuv420;
using vrqcc::px::Granule;
using vrqcc::px::Px;
using vrqcc::px::S420;

using BlockFn = Granule<S420> (*)(const Px<> (&)[4]);
template <class Form>
constexpr BlockFn blockFn = &Form::template encode<S420>;

struct NamedBlock {
    const char* name;
    BlockFn fn;
};
const NamedBlock kBlockForms[] = {
    {"truncating Q16 block", blockFn<TruncatingQ16Block>},
    {"Q14 rounded block", blockFn<Q14RoundedBlock>},
    {"Q14 scalar block", blockFn<Q14ScalarBlock>},
    {"four-channel block", blockFn<FourChannelBlock>},
};

struct Yuv {
    int y, u, v;
};

Yuv uniformBlock(BlockFn f, int r, int g, int b) {
    const Px<> p[4] = {{r, g, b, 0}, {r, g, b, 0}, {r, g, b, 0}, {r, g, b, 0}};
    const Granule<S420> q = f(p);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(q.y[i], q.y[0]);
    return {q.y[0], q.c1, q.c2};
}

TEST(Yuv420Forms, ColourFactsOfUniformBlocks) {
    struct Fact {
        const char* what;
        int r, g, b;
        std::array<Yuv, 4> want;  // in the order of kBlockForms
    };
    const Fact facts[] = {
        {"white", 255, 255, 255, {{{255, 128, 128}, {255, 128, 128}, {255, 128, 128}, {254, 128, 128}}}},
        {"black", 0, 0, 0, {{{0, 128, 128}, {0, 128, 128}, {0, 128, 128}, {0, 128, 128}}}},
        {"mid gray", 128, 128, 128, {{{128, 128, 128}, {128, 128, 127}, {128, 128, 128}, {127, 128, 128}}}},
        {"red", 255, 0, 0, {{{76, 90, 255}, {76, 90, 255}, {76, 90, 255}, {76, 90, 255}}}},
    };
    for (const Fact& f : facts)
        for (size_t i = 0; i < std::size(kBlockForms); ++i) {
            SCOPED_TRACE(std::string(f.what) + ", " + kBlockForms[i].name);
            const Yuv got = uniformBlock(kBlockForms[i].fn, f.r, f.g, f.b);
            EXPECT_EQ(got.y, f.want[i].y) << "Y";
            EXPECT_EQ(got.u, f.want[i].u) << "U";
            EXPECT_EQ(got.v, f.want[i].v) << "V";
        }
}

// Which form converts which columns of an export.
struct Export {
    const char* name;
    PixelLayout src;
    int block;  // vector span Block floor(w/Block); 0: none
    BlockFn vectorForm, scalarForm;
};

void PrintTo(const Export& e, std::ostream* os) { *os << e.name; }

const Export kExports[] = {
    {"vrqiRGBToYUV420_8u_C3P3R", kC3, 8, blockFn<Q14RoundedBlock>, blockFn<Q14ScalarBlock>},
    {"vrqiRGBToYUV420_8u_P3R", kP3, 0, nullptr, blockFn<TruncatingQ16Block>},
    {"vrqiRGBToYUV420_8u_C3P3", kC3, 8, blockFn<Q14RoundedBlock>, blockFn<Q14ScalarBlock>},
    {"vrqiRGBToYUV420_8u_P3", kP3, 0, nullptr, blockFn<TruncatingQ16Block>},
    {"vrqiBGRToYUV420_8u_AC4P3R", kC4Reversed, 16, blockFn<FourChannelBlock>, blockFn<TruncatingQ16Block>},
};

int spanOf(const Export& e, int w) { return e.block ? e.block * (w / e.block) : 0; }

// The expected destination: every whole block by the form of its columns,
// every other byte as it was.
void reference(const Export& e, const PlaneBytes& src, PlaneBytes& dst, int w, int h) {
    const CallShape& shape = shapeOf(e.name);
    const auto sg = shape.srcGeoms(w, h), dg = shape.dstGeoms(w, h);
    const int v = spanOf(e, w);
    for (int i = 0; i < h / 2; ++i)
        for (int k = 0; k < w / 2; ++k) {
            Px<> p[4];
            for (int j = 0; j < 4; ++j) {
                const auto q = readPixel(src, sg, e.src, 2 * k + j % 2, 2 * i + j / 2);
                p[j] = {q[0], q[1], q[2], 0};
            }
            const Granule<S420> g = (2 * k < v ? e.vectorForm : e.scalarForm)(p);
            writeGranule(dst, dg, kPlanes420, i, k, {{g.y[0], g.y[1], g.y[2], g.y[3]}, g.c1, g.c2});
        }
}

class Yuv420Export : public ::testing::TestWithParam<Export> {};

// Every standard width (sweep.h) and every height 1..9 in guarded images,
// all step kinds (the forms without steps: tight rows): only the whole
// blocks are written, by the form of their columns, and no chroma beyond
// floor(w/2) samples of rows 0 .. floor(h/2) - 1 is touched.
TEST_P(Yuv420Export, MatchesTheFormsInGuardedImages) {
    const Export& e = GetParam();
    sweepConversion(conversionOf(shapeOf(e.name),
                                 [e](const PlaneBytes& s, PlaneBytes& d, int w, int h) { reference(e, s, d, w, h); }),
                    standardWidths(), {1, 2, 3, 4, 5, 6, 7, 8, 9});
}

// Mid gray, which the vector forms convert otherwise than the scalar ones
// (V 127 in the Q14 rounded block, Y 127 in the four-channel block), on
// widths around the span boundaries: per block, which form converted it.
TEST_P(Yuv420Export, VectorAndScalarFormsMeetAtTheSpanBoundary) {
    const Export& e = GetParam();
    const CallShape& shape = shapeOf(e.name);
    for (int w : {2, 6, 7, 8, 9, 10, 14, 15, 16, 17, 18, 22, 24, 30, 31, 32, 33, 40, 47, 48, 64, 65}) {
        SCOPED_TRACE(std::string(e.name) + " width " + std::to_string(w));
        const int h = 2;
        const auto sg = shape.srcGeoms(w, h), dg = shape.dstGeoms(w, h);
        Images src = makeImages(sg, StepKind::Tight, 1);
        PlaneBytes sp;
        for (const auto& p : src.planes) sp.push_back(p.roi());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) writePixel(sp, sg, e.src, x, y, {128, 128, 128});
        for (size_t i = 0; i < sp.size(); ++i) src.planes[i].setRoi(sp[i]);
        Images dst = makeImages(dg, StepKind::Tight, 2);
        ASSERT_EQ(shape.call(argsFor(shape, src, dst, {w, h})), shape.statusFor(w, h));
        PlaneBytes got;
        for (const auto& p : dst.planes) got.push_back(p.roi());
        const int v = spanOf(e, w);
        for (int k = 0; k < w / 2; ++k) {
            const Yuv want = uniformBlock(2 * k < v ? e.vectorForm : e.scalarForm, 128, 128, 128);
            const GranuleSamples g = readGranule(got, dg, kPlanes420, 0, k);
            for (int j = 0; j < 4; ++j) ASSERT_EQ(g.y[static_cast<size_t>(j)], want.y) << "Y of block " << k;
            ASSERT_EQ(g.c2, want.v) << "V of block " << k;
        }
    }
}

// Bad arguments: the status each returns, in each export's order of checks
// (the steps array of the R forms last), and nothing written.
TEST_P(Yuv420Export, RefusesBadArgumentsBeforeWriting) { checkRefusals(shapeOf(GetParam().name)); }

INSTANTIATE_TEST_SUITE_P(Exports, Yuv420Export, ::testing::ValuesIn(kExports),
                         [](const auto& info) { return std::string(info.param.name); });

// The smallest sizes in one table: the status, and which luma bytes are
// written.
TEST(Yuv420Export, SmallestSizes) {
    struct Case {
        RoiSize roi;
        StatusCode status;
    };
    const Case cases[] = {{{1, 1}, OddSizeWarning}, {{1, 4}, OddSizeWarning}, {{4, 1}, OddSizeWarning},
                          {{3, 3}, OddSizeWarning}, {{2, 2}, Success},        {{3, 2}, OddSizeWarning}};
    for (const Export& e : kExports)
        for (const Case& c : cases) {
            const int w = c.roi.width, h = c.roi.height;
            SCOPED_TRACE(std::string(e.name) + " " + std::to_string(w) + "x" + std::to_string(h));
            const CallShape& shape = shapeOf(e.name);
            Images src = makeImages(shape.srcGeoms(w, h), StepKind::Tight, 3);
            Images dst = makeImages(shape.dstGeoms(w, h), StepKind::Tight, 4);
            const std::vector<uint8_t> before = dst.planes[0].roi();
            ASSERT_EQ(shape.call(argsFor(shape, src, dst, c.roi)), c.status);
            const std::vector<uint8_t> after = dst.planes[0].roi();
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const size_t at = static_cast<size_t>(y) * w + x;
                    if (x >= 2 * (w / 2) || y >= 2 * (h / 2)) {
                        EXPECT_EQ(after[at], before[at]) << x << "," << y;
                    }
                }
            for (const auto& p : dst.planes) EXPECT_TRUE(p.sentinelsIntact());
        }
}

}  // namespace
