// YUV 4:2:2 to RGB: which form converts which pixel (the spans, the last
// pixel of an odd row, a row of one pixel, the long row of the forms without
// steps), every export against a reference built from the forms in guarded
// images, and the argument checks.
#include <gtest/gtest.h>

#include <cstdint>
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

// Which form converts which pixels of an export.
struct Export {
    const char* name;
    SubLayout src;
    PixelLayout dst;
    int block;  // the vector span: block floor(w/block) columns
    const inv::Form* vectorForm;
    const inv::Form* scalarForm;  // the pairs after the vector span
    const inv::Form* oddForm;     // an odd last pixel
    bool derived = false;         // steps from the width, and the long row
};

void PrintTo(const Export& e, std::ostream* os) { *os << e.name; }

const Export kExports[] = {
    {"vrqiYUV422ToRGB_8u_C2C3R", kPacked422, kC3, 16, &inv::halvedQ13Yuv, &inv::roundingQ16Yuv, &inv::roundingQ16Yuv},
    {"vrqiYUV422ToRGB_8u_P3R", kPlanes422, kP3, 16, &inv::halvedQ13Yuv, &inv::truncatingQ16Yuv,
     &inv::truncatingScalarQ13Yuv},
    {"vrqiYUV422ToRGB_8u_P3", kPlanes422, kP3, 16, &inv::halvedQ13Yuv, &inv::truncatingQ16Yuv,
     &inv::truncatingScalarQ13Yuv, true},
    {"vrqiYUV422ToRGB_8u_P3C3R", kPlanes422, kC3, 16, &inv::halvedQ13Yuv, &inv::truncatingQ16Yuv,
     &inv::truncatingQ16Yuv},
    {"vrqiYUV422ToRGB_8u_P3C3", kPlanes422, kC3, 16, &inv::halvedQ13Yuv, &inv::truncatingQ16Yuv, &inv::truncatingQ16Yuv,
     true},
    {"vrqiYUV422ToRGB_8u_P3AC4R", kPlanes422, kC4, 4, &inv::roundingQ13Yuv, &inv::truncatingQ16Yuv,
     &inv::truncatingQ16Yuv},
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

// The expected destination: each pixel by the form of its place, from its
// pair's chroma; an odd last pixel of a packed row from the U of its half
// group and the V of the pair before it, or, alone in its row, from its one
// chroma byte as both.
void reference(const Export& e, const PlaneBytes& src, PlaneBytes& dst, int w, int h) {
    const CallShape& shape = shapeOf(e.name);
    const auto sg = shape.srcGeoms(w, h), dg = shape.dstGeoms(w, h);
    const auto put = [&](int x, int y, const inv::Form& f, int luma, int u, int v) {
        const Triple t = inv::eval(f, luma, u, v);
        writePixel(dst, dg, e.dst, x, y, {t.c0, t.c1, t.c2});
        if (e.dst.channels == 4) writeFourth(dst, dg, e.dst, x, y, 0);
    };
    if (e.derived && longRow(w, h)) {
        const int n = w * h, v = 16 * (n / 16);
        for (int i = 0; i < n; ++i) {
            const int x = i % w, y = i / w;
            const GranuleSamples g = readGranule(src, sg, e.src, y, x / 2);
            put(x, y, i < v ? *e.vectorForm : *e.scalarForm, g.y[static_cast<size_t>(x % 2)], g.c1, g.c2);
        }
        return;
    }
    const int v = e.block * (w / e.block);
    const bool packed = e.src.kind == SubLayout::Kind::Packed422;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (w % 2 && x == w - 1) {
                const int k = w / 2;
                GranuleSamples g = readGranule(src, sg, e.src, y, k, 1);
                if (packed) g.c2 = k > 0 ? readGranule(src, sg, e.src, y, k - 1).c2 : g.c1;
                put(x, y, w == 1 && packed ? inv::truncatingQ16Yuv : *e.oddForm, g.y[0], g.c1, g.c2);
            } else {
                const GranuleSamples g = readGranule(src, sg, e.src, y, x / 2);
                put(x, y, x < v ? *e.vectorForm : *e.scalarForm, g.y[static_cast<size_t>(x % 2)], g.c1, g.c2);
            }
        }
}

class Yuv422InverseExport : public ::testing::TestWithParam<Export> {};

// Every standard width (sweep.h) and every height 1..9 in guarded images,
// all step kinds (the forms without steps: tight rows, abutting the guard
// or 16-aligned): every pixel by the form of its place, nothing read past
// a row's 2w packed bytes, w luma or ceil(w/2) chroma samples.
TEST_P(Yuv422InverseExport, MatchesTheFormsInGuardedImages) {
    const Export& e = GetParam();
    sweepConversion(conversionOf(shapeOf(e.name),
                                 [e](const PlaneBytes& s, PlaneBytes& d, int w, int h) { reference(e, s, d, w, h); }),
                    standardWidths(), {1, 2, 3, 4, 5, 6, 7, 8, 9});
}

// Bad arguments: the status each returns, in each export's order of checks
// (the steps array of the R planar forms last), and nothing written.
TEST_P(Yuv422InverseExport, RefusesBadArgumentsBeforeWriting) { checkRefusals(shapeOf(GetParam().name)); }

INSTANTIATE_TEST_SUITE_P(Exports, Yuv422InverseExport, ::testing::ValuesIn(kExports),
                         [](const auto& info) { return std::string(info.param.name); });

// A w x h source whose every pair has luma y and chroma u, v (a packed half
// group: y and u) through an export; the R, G, B of each pixel, row by row.
std::vector<Triple> convertUniform(const Export& e, int w, int h, int y, int u, int v,
                                   std::vector<uint8_t>* fourth = nullptr) {
    const CallShape& shape = shapeOf(e.name);
    const auto sg = shape.srcGeoms(w, h), dg = shape.dstGeoms(w, h);
    Images src = makeImages(sg, StepKind::Tight, 1), dst = makeImages(dg, StepKind::Tight, 2);
    PlaneBytes sp;
    for (const auto& p : src.planes) sp.push_back(p.roi());
    for (int r = 0; r < h; ++r)
        for (int k = 0; k < (w + 1) / 2; ++k) writeGranule(sp, sg, e.src, r, k, {{y, y}, u, v}, 2 * k + 1 < w ? 2 : 1);
    for (size_t i = 0; i < sp.size(); ++i) src.planes[i].setRoi(sp[i]);
    EXPECT_EQ(shape.call(argsFor(shape, src, dst, {w, h})), Success);
    PlaneBytes dp;
    for (const auto& p : dst.planes) dp.push_back(p.roi());
    std::vector<Triple> out;
    for (int r = 0; r < h; ++r)
        for (int x = 0; x < w; ++x) {
            const auto t = readPixel(dp, dg, e.dst, x, r);
            out.push_back({static_cast<uint8_t>(t[0]), static_cast<uint8_t>(t[1]), static_cast<uint8_t>(t[2])});
            if (fourth) fourth->push_back(static_cast<uint8_t>(t[3]));
        }
    return out;
}

// The facts of each export's spans: G of every pixel of a uniform row, the
// columns below `boundary` from one form and the rest from another.
TEST(Yuv422InverseExport, SpansGiveTheirFormsBytes) {
    struct Fact {
        const char* name;
        int width;
        int y, u, v;
        int boundary, before, after;  // G of columns below the boundary and from it
    };
    const Fact facts[] = {
        // a row of one pixel: its chroma byte (0) as both U and V, without rounding
        {"vrqiYUV422ToRGB_8u_C2C3R", 1, 0, 0, 0, 0, -1, 124},
        // three pixels: pixel 2 by the rounding Q16 form, with U 0 and the V 0 of pair 0
        {"vrqiYUV422ToRGB_8u_C2C3R", 3, 0, 0, 0, 0, -1, 125},
        {"vrqiYUV422ToRGB_8u_C2C3R", 17, 0, 9, 9, 16, 115, 116},
        {"vrqiYUV422ToRGB_8u_C2C3R", 18, 0, 0, 0, 16, 124, 125},
        // pixels 0, 1 by the truncating Q16 form, pixel 2 by the truncating scalar Q13 form
        {"vrqiYUV422ToRGB_8u_P3R", 3, 0, 0, 53, 2, 94, 93},
        {"vrqiYUV422ToRGB_8u_P3R", 18, 0, 9, 9, 16, 115, 116},
        {"vrqiYUV422ToRGB_8u_P3C3R", 17, 0, 9, 9, 16, 115, 116},
        {"vrqiYUV422ToRGB_8u_P3C3R", 3, 0, 0, 53, 0, -1, 94},
        // columns 0..3 by the rounding Q13 form, 4 and 5 by the truncating Q16 form
        {"vrqiYUV422ToRGB_8u_P3AC4R", 6, 0, 0, 0, 4, 125, 124},
        {"vrqiYUV422ToRGB_8u_P3AC4R", 15, 0, 0, 0, 12, 125, 124},
    };
    for (const Fact& f : facts) {
        SCOPED_TRACE(std::string(f.name) + " width " + std::to_string(f.width));
        std::vector<uint8_t> fourth;
        const auto row = convertUniform(exportNamed(f.name), f.width, 1, f.y, f.u, f.v, &fourth);
        for (int x = 0; x < f.width; ++x) {
            EXPECT_EQ(row[static_cast<size_t>(x)].c1, x < f.boundary ? f.before : f.after) << "G at column " << x;
            EXPECT_EQ(fourth[static_cast<size_t>(x)], 0) << "fourth byte at column " << x;  // P3AC4R writes 0
        }
    }
}

// The long row of the forms without steps, on both sides of w h = 256: Y 0,
// U 9, V 9 give G 115 by the halved Q13 YUV form and 116 by the truncating
// Q16 YUV form. Row by row, columns 16 floor(w/16) .. w - 1 of every row take
// the truncating form; as one long row, pixels 0 .. 16 floor(N/16) - 1 of
// the image take the halved form whatever their row. An odd width always
// goes row by row.
TEST(Yuv422InverseExport, LongRowOnBothSidesOf256Pixels) {
    struct Case {
        int w, h;
        bool longRow;
    };
    const Case cases[] = {
        {18, 15, true},  {18, 14, false}, {16, 16, true}, {16, 8, false},  {18, 8, false},
        {2, 128, true},  {2, 127, false}, {254, 2, true}, {254, 1, false}, {20, 13, true},
        {17, 16, false}, {33, 9, false},  {256, 1, true},
    };
    for (const char* name : {"vrqiYUV422ToRGB_8u_P3", "vrqiYUV422ToRGB_8u_P3C3"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(c.w) + "x" + std::to_string(c.h));
            ASSERT_EQ(longRow(c.w, c.h), c.longRow);
            const auto px = convertUniform(exportNamed(name), c.w, c.h, 0, 9, 9);
            const int n = c.w * c.h;
            for (int i = 0; i < n; ++i) {
                const bool vector = c.longRow ? i < 16 * (n / 16) : i % c.w < 16 * (c.w / 16);
                // An odd last pixel's truncating form gives 116 too.
                ASSERT_EQ(px[static_cast<size_t>(i)].c1, vector ? 115 : 116)
                    << "G of pixel " << i % c.w << " of row " << i / c.w;
            }
            sweepConversion(conversionOf(shapeOf(name), [&](const PlaneBytes& s, PlaneBytes& d, int w,
                                                            int h) { reference(exportNamed(name), s, d, w, h); }),
                            {c.w}, {c.h});
        }
}

}  // namespace
