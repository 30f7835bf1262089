// The 4:4:4 vector kernel of the linear forward forms, at every processor
// level: the source's three channels as lanes of the samples times 256, each
// output channel by its form's lanes (linear_lanes.h), stored through the
// destination's storer. 16 pixels a step and block, then one step of 8.
#include "simd/layer.h"
// The layer first: the rest may include <immintrin.h> again.
#include "lumachroma/forward/linear444_kernels.h"
#include "lumachroma/forward/linear_lanes.h"
#include "lumachroma/lanes.h"

namespace vrqcc::VRQCC_LEVEL_NS::lc::fwd {

namespace {

// The loaders put each sample in the high byte of its lane.
constexpr int kLaneScale = 8;

template <const LinearForm& F, class V>
Lanes3<V> evalLanes(const Lanes3<V>& rgb) {
    return {ChannelLanes<F, 0, kLaneScale>::eval(rgb.c0, rgb.c1, rgb.c2),
            ChannelLanes<F, 1, kLaneScale>::eval(rgb.c0, rgb.c1, rgb.c2),
            ChannelLanes<F, 2, kLaneScale>::eval(rgb.c0, rgb.c1, rgb.c2)};
}

}  // namespace

template <const LinearForm& F, class Src, class Dst>
void linear444(const px::Rows<Src, 1>& src, const typename Dst::Row& dst, int n) {
    int x = 0;
    forEachWidth([&]<class V>() {
        const Loader<Src, V> ld;
        const Storer<Dst, V> st(dst);
        for (; x + 16 * V::kBlocks <= n; x += 16 * V::kBlocks) {
            touchAhead<Dst, V>(dst, x, n);
            Lanes3<V> lo, hi;
            ld.load16(src[0], x, lo, hi);
            st.store16(dst, x, evalLanes<F>(lo), evalLanes<F>(hi));
        }
    });
    if (x < n) {
        const Loader<Src, V128> ld;
        const Storer<Dst, V128> st(dst);
        Lanes3<V128> lo;
        ld.load8(src[0], x, lo);
        st.store8(dst, x, evalLanes<F>(lo));
    }
}

#define VRQCC_LINEAR444_DEFINE(form, src, dst) \
    template void linear444<form, src, dst>(const px::Rows<src, 1>&, const dst::Row&, int);
VRQCC_LINEAR444_KERNELS(VRQCC_LINEAR444_DEFINE)
#undef VRQCC_LINEAR444_DEFINE

}  // namespace vrqcc::VRQCC_LEVEL_NS::lc::fwd
