// Vector kernels of YCbCr 4:2:0 to RGB and BGR, at every processor level.
//
// A row pair is converted in stretches of up to kStretch columns:
//   1. for every 8 granules (16 columns) a block the chroma samples are loaded as
//      16-bit lanes holding the sample times 256 (from two planes, or from
//      16 interleaved bytes), and the form's chroma terms plus bias are
//      computed once (VectorForm::chroma) and kept;
//   2. each row of the stretch in turn: the kept terms are doubled across
//      the lanes (unpack with themselves) so that pixels 2k and 2k+1 take
//      granule k's terms, the luma term of each pixel is added and the sums
//      shifted (Arith of inverse_lanes.h: VectorForm::finish, or equivalent
//      steps), and the destination view's storer saturates and interleaves
//      the bytes.
// A last step of 8 columns does the same for 4 granules, and one of 4 for 2.
// Every load and store covers exactly the step's bytes.
#include "simd/layer.h"
// The layer first: the rest may include <immintrin.h> again.
#include <algorithm>
#include <cstring>

#include "lumachroma/inverse/inverse_lanes.h"
#include "lumachroma/inverse/ycbcr420_inverse_kernels.h"

namespace vrqcc::VRQCC_LEVEL_NS::lc::inv::ycbcr420 {
namespace {

// The Cb and Cr samples of 8 granules a block (or 4) from granule k on,
// each lane the sample times 256; blocks 8 granules apart.
template <class Src>
struct Chroma;

template <>
struct Chroma<Planar420Src> {
    template <class V>
    static void load8(const Planar420Src::Row& s, int k, V& cb, V& cr) {
        const V z = zero<V>();
        cb = unpacklo8(z, loadBlocks64<V>(s.c1 + k, 8));
        cr = unpacklo8(z, loadBlocks64<V>(s.c2 + k, 8));
    }
    static void load4(const Planar420Src::Row& s, int k, V128& cb, V128& cr) {
        const V128 z = zero<V128>();
        cb = unpacklo8(z, loadBlocks32<V128>(s.c1 + k, 0));
        cr = unpacklo8(z, loadBlocks32<V128>(s.c2 + k, 0));
    }
    // Two granules: the two bytes of each plane in lanes 0 and 1 (repeated above).
    static void load2(const Planar420Src::Row& s, int k, V128& cb, V128& cr) {
        cb = set32<V128>(s.c1[k] << 8 | s.c1[k + 1] << 24);
        cr = set32<V128>(s.c2[k] << 8 | s.c2[k + 1] << 24);
    }
};

// Interleaved pairs: word k of the chroma row is the pair of granule k, its
// even byte in the low half. A shift left by 8 puts the even byte in the
// high half, a mask keeps the odd byte there.
template <bool CrFirst>
struct Chroma<px::SampledTwoPlane<px::S420, const uint8_t, CrFirst>> {
    using Row = typename px::SampledTwoPlane<px::S420, const uint8_t, CrFirst>::Row;
    template <class V>
    static void split(V pairs, V& cb, V& cr) {
        const V even = sll16<8>(pairs);
        const V odd = and_(pairs, set16<V>(0xFF00));
        cb = CrFirst ? odd : even;
        cr = CrFirst ? even : odd;
    }
    template <class V>
    static void load8(const Row& s, int k, V& cb, V& cr) {
        split(load<V>(s.c + 2 * k), cb, cr);
    }
    static void load4(const Row& s, int k, V128& cb, V128& cr) { split(loadBlocks64<V128>(s.c + 2 * k, 0), cb, cr); }
    static void load2(const Row& s, int k, V128& cb, V128& cr) { split(loadBlocks32<V128>(s.c + 2 * k, 0), cb, cr); }
};

}  // namespace

// Columns a kernel takes in one stretch: the chroma terms of a stretch's
// granules are computed once into a stack buffer (48 bytes per 16 columns,
// 6 KB in all, within the few kilobytes of scratch a call may use), then the
// stretch of the top row and then of the bottom row is converted from them.
// Each destination row is so written in one sequential sweep, which from
// memory measured clearly faster than alternating between the two rows every
// 16 columns; rows up to 2048 pixels are one stretch. Wider rows are taken
// in several stretches, which at 3840 pixels measured 20 to 35 percent slower
// than one stretch of 4096 columns (a 12 KB buffer) would be.
constexpr int kStretch = 2048;

// Whether the rows are 16-byte aligned never changes the bytes, so one
// unaligned path serves every row. A stretch's columns are split among the
// vector widths the same way in its chroma pass and in its row passes, so
// each step finds its own terms at the same offset of the buffer.
template <const Form& F, class Src, class Dst>
void kernel420(const typename Src::Row& src, const px::Rows<Dst, 2>& dst, int n) {
    using View = typename Dst::Row;
    alignas(64) uint8_t terms[kStretch / 16 * 48];  // r, g, b terms of each step's granules
    const int n16 = n & ~15;
    for (int x0 = 0; x0 < n16; x0 += kStretch) {
        const int x1 = std::min(n16, x0 + kStretch);
        int x = x0;
        forEachWidth([&]<class V>() {
            for (; x + 16 * V::kBlocks <= x1; x += 16 * V::kBlocks) {
                V cb, cr;
                Chroma<Src>::load8(src, x / 2, cb, cr);
                const Sums8<V> s = Arith<F, V>::chroma(cb, cr);
                uint8_t* t = terms + 3 * (x - x0);
                store(t, s.c0);
                store(t + 16 * V::kBlocks, s.c1);
                store(t + 32 * V::kBlocks, s.c2);
            }
        });
        for (int row = 0; row < 2; ++row) {
            const uint8_t* y = src.y[row];
            const View& d = dst[row];
            x = x0;
            forEachWidth([&]<class V>() {
                const Storer<Dst, V> st(d);
                for (; x + 16 * V::kBlocks <= x1; x += 16 * V::kBlocks) {
                    const uint8_t* t = terms + 3 * (x - x0);
                    const Sums8<V> s{load<V>(t), load<V>(t + 16 * V::kBlocks), load<V>(t + 32 * V::kBlocks)};
                    V lo, hi;
                    Arith<F, V>::luma(load<V>(y + x), lo, hi);
                    st.store16(d, x, Arith<F, V>::finish(lo, pixelsLo(s)), Arith<F, V>::finish(hi, pixelsHi(s)));
                }
            });
        }
    }
    // Then one step of 8 columns (4 granules) and one of 4 (2 granules), as
    // the span leaves them.
    int x = n16;
    for (const int count : {8, 4}) {
        if (x + count > n) continue;
        using A = Arith<F, V128>;
        const Storer<Dst, V128> st(dst[0]);
        V128 cb, cr, top, bottom, unused;
        if (count == 8) {
            Chroma<Src>::load4(src, x / 2, cb, cr);
            A::luma(loadBlocks64<V128>(src.y[0] + x, 0), top, unused);
            A::luma(loadBlocks64<V128>(src.y[1] + x, 0), bottom, unused);
        } else {
            Chroma<Src>::load2(src, x / 2, cb, cr);
            A::luma(loadBlocks32<V128>(src.y[0] + x, 0), top, unused);
            A::luma(loadBlocks32<V128>(src.y[1] + x, 0), bottom, unused);
        }
        const Sums8<V128> s = pixelsLo(A::chroma(cb, cr));
        if (count == 8) {
            st.store8(dst[0], x, A::finish(top, s));
            st.store8(dst[1], x, A::finish(bottom, s));
        } else {
            st.store4(dst[0], x, A::finish(top, s));
            st.store4(dst[1], x, A::finish(bottom, s));
        }
        x += count;
    }
}

#define VRQCC_INV420_DEFINE(form, src, dst) \
    template void kernel420<form, src, dst>(const src::Row&, const px::Rows<dst, 2>&, int);
VRQCC_INV420_KERNELS(VRQCC_INV420_DEFINE)
#undef VRQCC_INV420_DEFINE

}  // namespace vrqcc::VRQCC_LEVEL_NS::lc::inv::ycbcr420
