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
//      shifted (VectorForm::finish, or the equivalent steps of Arith below),
//      and the destination view's storer saturates and interleaves the bytes.
// A last step of 8 columns does the same for 4 granules. Every load and
// store covers exactly the step's bytes.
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
};

// Granule lanes 0..7 of each block to pixel lanes: pixels 0..7 take granules
// 0..3 (each twice), pixels 8..15 granules 4..7.
template <class V>
Sums8<V> pixelsLo(const Sums8<V>& s) {
    return {unpacklo16(s.c0, s.c0), unpacklo16(s.c1, s.c1), unpacklo16(s.c2, s.c2)};
}
template <class V>
Sums8<V> pixelsHi(const Sums8<V>& s) {
    return {unpackhi16(s.c0, s.c0), unpackhi16(s.c1, s.c1), unpackhi16(s.c2, s.c2)};
}

// The lane arithmetic of form F as the kernels use it: VectorForm, with two
// shortcuts for the luma term floor(k (Y - offset) / 512) that give the
// same bytes.
//  - On the raw sample (offset 0, the biased forms) the halving is folded
//    into the final shift: with a = floor(k Y / 256), the unsigned high half
//    of (256 Y) k, floor(k Y / 512) = floor(a / 2), and for every integer S
//    (floor(a / 2) + S) >> s = (a + 2 S) >> (s + 1); so the chroma terms are
//    kept doubled (a + 2 S stays within -4422..8558) and each pixel's luma
//    takes one multiply.
//  - With an offset, pmaddubsw of the byte pairs (Y, offset) and (64, -64)
//    gives 64 (Y - offset) in one step, and the high half of its product
//    with 2 k is floor(k (Y - offset) / 512).
template <const Form& F, class V>
struct Arith {
    using VF = VectorForm<F, V>;
    static constexpr bool kFolded = F.luma.offset == 0 && F.luma.shift == 9;
    static constexpr bool kPaired = F.luma.offset > 0 && F.luma.shift == 9 && 2 * F.luma.k < 32768;
    static Sums8<V> chroma(V cb, V cr) {
        const Sums8<V> s = VF::chroma(cb, cr);
        if constexpr (kFolded) {
            return {add16(s.c0, s.c0), add16(s.c1, s.c1), add16(s.c2, s.c2)};
        } else {
            return s;
        }
    }
    // The luma terms of the low and the high 8 of 16 luma bytes a block.
    static void luma(V y, V& lo, V& hi) {
        if constexpr (kFolded) {
            const V z = zero<V>(), k = set16<V>(F.luma.k);
            lo = mulhi16u(unpacklo8(z, y), k);
            hi = mulhi16u(unpackhi8(z, y), k);
        } else if constexpr (kPaired) {
            const V off = set8<V>(F.luma.offset);
            const V w = set16<V>(64 | (-64 * 256)), k2 = set16<V>(2 * F.luma.k);
            lo = mulhi16(maddubs16(unpacklo8(y, off), w), k2);
            hi = mulhi16(maddubs16(unpackhi8(y, off), w), k2);
        } else {
            const V z = zero<V>();
            lo = VF::luma(unpacklo8(z, y));
            hi = VF::luma(unpackhi8(z, y));
        }
    }
    static Rgb8<V> finish(V luma, const Sums8<V>& s) {
        if constexpr (kFolded) {
            constexpr int shift = F.shift + 1;
            return {sra16<shift>(add16(luma, s.c0)), sra16<shift>(add16(luma, s.c1)), sra16<shift>(add16(luma, s.c2))};
        } else {
            return VF::finish(luma, s);
        }
    }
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
    if (n16 < n) {  // one step of 8 columns: 4 granules
        using A = Arith<F, V128>;
        const Storer<Dst, V128> st(dst[0]);
        V128 cb, cr;
        Chroma<Src>::load4(src, n16 / 2, cb, cr);
        const Sums8<V128> s = pixelsLo(A::chroma(cb, cr));
        V128 top, bottom, unused;
        A::luma(loadBlocks64<V128>(src.y[0] + n16, 0), top, unused);
        A::luma(loadBlocks64<V128>(src.y[1] + n16, 0), bottom, unused);
        st.store8(dst[0], n16, A::finish(top, s));
        st.store8(dst[1], n16, A::finish(bottom, s));
    }
}

#define VRQCC_INV420_DEFINE(form, src, dst) \
    template void kernel420<form, src, dst>(const src::Row&, const px::Rows<dst, 2>&, int);
VRQCC_INV420_KERNELS(VRQCC_INV420_DEFINE)
#undef VRQCC_INV420_DEFINE

}  // namespace vrqcc::VRQCC_LEVEL_NS::lc::inv::ycbcr420
