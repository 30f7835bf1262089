// The 4:2:0 row-pair driver in the 4:2:0 to RGB direction, with test-local
// forms: which granules it converts, by which span, from which chroma bytes,
// and that it writes nothing outside the whole granules. (RGB to 4:2:0 runs
// through the same walk and is covered by the forward exports' sweeps.)
#include "lumachroma/rowpair.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/guarded.h"
#include "support/sweep.h"

namespace {

using namespace vrqcc::lc;
using namespace vrqcc::test;

// Two distinguishable pixel forms: the "vector" one marks R with 1.
constexpr Triple vectorForm(int y, int cb, int cr) {
    return {1, static_cast<uint8_t>(y ^ cb), static_cast<uint8_t>(cr)};
}
constexpr Triple scalarForm(int y, int cb, int cr) {
    return {2, static_cast<uint8_t>(y ^ cb), static_cast<uint8_t>(cr)};
}

// A stand-in kernel: the vector form over the span it is handed, so that
// the same bytes come out with SIMD on and off.
template <class SrcRow, class Dst>
void standInKernel(SrcRow s, RowPair<Dst> d, int n, int alpha) {
    decodeGranules<vectorForm>(s, d, 0, n / 2, alpha);
}

using Dst = InterleavedDst<3>;

template <class Src>
StatusCode decode(Src src, Dst dst, int32_t dstStep, RoiSize roi) {
    return decodeRowPairs420<wholeBlocks<8>, vectorForm, standInKernel<typename Src::Row, Dst>, scalarForm>(
        src, dst, dstStep, roi, 0);
}

enum class Layout { Planes, TwoPlane, TwoPlaneCrFirst };

void checkDecode(Layout layout, int w, int h, StepKind kind) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " " + stepKindName(kind));
    const int n = w / 2, m = h / 2;
    // Chroma planes of m rows of n samples (no rows when there are no columns).
    const PlaneGeom chroma{n, n > 0 ? m : 0, layout == Layout::Planes ? 1 : 2, 1};
    std::vector<PlaneGeom> sg = {PlaneGeom{w, h, 1, 1}, chroma};
    if (layout == Layout::Planes) sg.push_back(chroma);
    Images src = makeImages(sg, kind, 5);
    Images dst = makeImages({PlaneGeom{w, h, 3, 1}}, kind, 6);
    std::vector<uint8_t> want = dst.planes[0].roi();
    const std::vector<uint8_t> y = src.planes[0].roi(), c1 = src.planes[1].roi();
    const std::vector<uint8_t> c2 = layout == Layout::Planes ? src.planes[2].roi() : std::vector<uint8_t>{};
    for (int i = 0; i < m; ++i)
        for (int k = 0; k < n; ++k) {
            const size_t c = static_cast<size_t>(i) * n + k;
            int cb, cr;
            switch (layout) {
                case Layout::Planes:
                    cb = c1[c], cr = c2[c];
                    break;
                case Layout::TwoPlane:
                    cb = c1[2 * c], cr = c1[2 * c + 1];
                    break;
                default:
                    cr = c1[2 * c], cb = c1[2 * c + 1];
                    break;
            }
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const size_t px = static_cast<size_t>(2 * i + dy) * w + 2 * k + dx;
                    const Triple t = (2 * k < 8 * (w / 8) ? vectorForm : scalarForm)(y[px], cb, cr);
                    want[3 * px] = t.c0, want[3 * px + 1] = t.c1, want[3 * px + 2] = t.c2;
                }
        }
    StatusCode st;
    const Dst d{dst.ptr(0)};
    switch (layout) {
        case Layout::Planes:
            st = decode(
                Planar420<const uint8_t>{src.ptr(0), src.step(0), src.ptr(1), src.step(1), src.ptr(2), src.step(2)}, d,
                dst.step(0), {w, h});
            break;
        case Layout::TwoPlane:
            st = decode(TwoPlane420<const uint8_t>{src.ptr(0), src.step(0), src.ptr(1), src.step(1)}, d, dst.step(0),
                        {w, h});
            break;
        default:
            st = decode(TwoPlane420<const uint8_t, true>{src.ptr(0), src.step(0), src.ptr(1), src.step(1)}, d,
                        dst.step(0), {w, h});
            break;
    }
    EXPECT_EQ(st, w % 2 || h % 2 ? OddSizeWarning : Success);
    EXPECT_TRUE(dst.planes[0].roi() == want) << "destination differs from the granule walk";
    EXPECT_TRUE(dst.planes[0].sentinelsIntact());
    for (auto& p : src.planes) EXPECT_TRUE(p.sentinelsIntact());
}

TEST(RowPair420, DecodesWholeGranulesBySpan) {
    for (Layout layout : {Layout::Planes, Layout::TwoPlane, Layout::TwoPlaneCrFirst})
        for (int w : {1, 2, 3, 7, 8, 9, 16, 17, 23})
            for (int h : {1, 2, 3, 4, 5})
                for (StepKind kind : {StepKind::Tight, StepKind::Negative, StepKind::Padded}) {
                    checkDecode(layout, w, h, kind);
                    if (HasFailure()) return;
                }
}

}  // namespace
