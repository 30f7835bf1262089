// Vector kernels of YUV 4:2:2 to RGB, at every processor level.
//
// One step converts 16 pixels (8 pairs) a 128-bit block: the loader gives
// the 16 luma bytes and the pairs' U and V as 16-bit lanes of the sample
// times 256; the form's chroma terms plus bias are computed once a pair
// (Arith::chroma), doubled across the lanes so that pixels 2k and 2k + 1
// take pair k's terms (pixelsLo, pixelsHi), the luma term of each pixel is
// added and the sums shifted (Arith, inverse_lanes.h), and the
// destination's storer saturates and interleaves the bytes. Steps of 8 and
// 4 pixels do the same on one 128-bit block. Every load and store covers
// exactly the step's bytes.
#include "simd/layer.h"
// The layer first: the rest may include <immintrin.h> again.
#include "lumachroma/inverse/inverse_lanes.h"
#include "lumachroma/inverse/yuv422_inverse_kernels.h"

namespace vrqcc::VRQCC_LEVEL_NS::lc::inv::yuv422 {

template <const Form& F, class Src, class Dst>
void kernel422(const typename Src::Row& src, const px::Rows<Dst, 1>& dst, int n) {
    int x = 0;
    forEachWidth([&]<class V>() {
        using A = Arith<F, V>;
        const Loader422<Src, V> ld;
        const Storer<Dst, V> st(dst[0]);
        for (; x + 16 * V::kBlocks <= n; x += 16 * V::kBlocks) {
            V y, c1, c2, lo, hi;
            ld.load16(src, x, y, c1, c2);
            const Sums8<V> s = A::chroma(c1, c2);
            A::luma(y, lo, hi);
            st.store16(dst[0], x, A::finish(lo, pixelsLo(s)), A::finish(hi, pixelsHi(s)));
        }
    });
    using A = Arith<F, V128>;
    const Loader422<Src, V128> ld;
    const Storer<Dst, V128> st(dst[0]);
    for (const int count : {8, 4}) {
        if (x + count > n) continue;
        V128 y, c1, c2, lo, unused;
        if (count == 8) {
            ld.load8(src, x, y, c1, c2);
        } else {
            ld.load4(src, x, y, c1, c2);
        }
        A::luma(y, lo, unused);
        const Rgb8<V128> rgb = A::finish(lo, pixelsLo(A::chroma(c1, c2)));
        if (count == 8) {
            st.store8(dst[0], x, rgb);
        } else {
            st.store4(dst[0], x, rgb);
        }
        x += count;
    }
}

#define VRQCC_INV422_DEFINE(form, src, dst) \
    template void kernel422<form, src, dst>(const src::Row&, const px::Rows<dst, 1>&, int);
VRQCC_INV422_KERNELS(VRQCC_INV422_DEFINE)
#undef VRQCC_INV422_DEFINE

}  // namespace vrqcc::VRQCC_LEVEL_NS::lc::inv::yuv422
