// The lane evaluation of the inverse vector forms, and the loads and stores
// of their kernels. Level code: included only by *_simd.cpp files, after
// simd/layer.h, and defined in the level's namespace.
//
// Lanes: eight pixels a block, each 16-bit lane holding a sample times 256
// (the sample in the high byte, as a shuffle or an unpack with zero puts it
// there). A form turns those into the shifted sums of R, G and B as signed
// 16-bit lanes; packing with unsigned saturation is the form's Sat. A step
// converts 16 (or 8) pixels a block; a wider vector converts one step per
// block, its blocks a step apart in memory.
#pragma once

#include <cstdint>

#include "lumachroma/images.h"
#include "lumachroma/inverse/inverse_forms.h"
#include "lumachroma/lanes.h"

namespace vrqcc::VRQCC_LEVEL_NS::lc::inv {

using namespace ::vrqcc::lc::inv;

// Eight pixels' samples a block, each lane the sample times 256: Y, C1, C2.
template <class V>
using Ycc8 = Lanes3<V>;

// Eight pixels' R, G, B a block (c0, c1, c2): shifted sums as signed 16-bit
// lanes, not yet saturated.
template <class V>
using Rgb8 = Lanes3<V>;

// Eight pixels' chroma terms plus bias a block, per channel R, G, B.
template <class V>
using Sums8 = Lanes3<V>;

constexpr int log2Exact(int k) {
    int n = 0;
    while ((1 << n) < k) ++n;
    return (1 << n) == k ? n : -1;
}

// Form F on 16-bit lanes; each step below is the lane arithmetic that
// lumaValue, chromaSums and shiftedSums of inverse_forms.h emulate.
template <const Form& F, class V>
struct VectorForm {
    static_assert(F.lanes == Lanes::Vector16);
    static_assert(F.chromaOffset == 128 || F.chromaOffset == 0);
    static_assert(F.termShift >= 8 && F.termShift <= 15);
    static_assert(F.luma.shift == 0 || (F.luma.shift >= 8 && F.luma.shift <= 15 && F.luma.k < 32768));
    static_assert(F.luma.shift != 0 || (F.luma.offset == 0 && log2Exact(F.luma.k) >= 0 && F.luma.k <= 256));

    // floor(k (Y - offset) / 2^shift), or k Y when the luma is not scaled.
    static V luma(V y256) {
        if constexpr (F.luma.shift == 0) {
            return srl16<8 - log2Exact(F.luma.k)>(y256);  // k Y for k a power of two
        } else {
            // (Y - offset) 2^(16 - shift): Y 2^(16 - shift) is at most 32640, the difference fits a lane.
            V a = srl16<F.luma.shift - 8>(y256);
            if constexpr (F.luma.offset != 0) a = sub16(a, set16<V>(F.luma.offset << (16 - F.luma.shift)));
            return mulhi16(a, set16<V>(F.luma.k));
        }
    }

    // x 2^(16 - s) for the chroma terms: the centred sample from the sample
    // times 256 by flipping bit 15 ((C - 128) 256 as a signed lane), then an
    // arithmetic shift; the raw sample by a logical shift.
    static V chromaArg(V c256) {
        if constexpr (F.chromaOffset == 128) {
            const V centred = xor_(c256, set16<V>(0x8000));
            if constexpr (F.termShift == 8) {
                return centred;
            } else {
                return sra16<F.termShift - 8>(centred);
            }
        } else {
            return srl16<F.termShift - 8>(c256);
        }
    }

    // Channel 0, 1, 2: R, G, B.
    static constexpr Channel channelDef(int ch) { return ch == 0 ? F.r : ch == 1 ? F.g : F.b; }

    // acc +- floor(k x / 2^s) for term Idx of channel Ch: the high half of the
    // product of x 2^(16 - s) and k.
    template <int Ch, int Idx>
    static V apply(V acc, V a1, V a2) {
        constexpr Channel c = channelDef(Ch);
        constexpr Term t = Idx == 0 ? c.t0 : c.t1;
        if constexpr (t.chroma == kNoChroma) {
            return acc;
        } else {
            const V v = mulhi16(t.chroma == kC1 ? a1 : a2, set16<V>(t.k));
            if constexpr (t.subtract) {
                return sub16(acc, v);
            } else {
                return add16(acc, v);
            }
        }
    }

    template <int Ch>
    static V channel(V a1, V a2) {
        V acc = set16<V>(channelDef(Ch).bias);
        acc = apply<Ch, 0>(acc, a1, a2);
        return apply<Ch, 1>(acc, a1, a2);
    }

    // Each channel's chroma terms and bias, from the two chroma samples times 256.
    static Sums8<V> chroma(V c1_256, V c2_256) {
        const V a1 = chromaArg(c1_256), a2 = chromaArg(c2_256);
        return {channel<0>(a1, a2), channel<1>(a1, a2), channel<2>(a1, a2)};
    }

    // (luma + sums) >> shift per channel.
    static Rgb8<V> finish(V luma, Sums8<V> s) {
        V r = add16(luma, s.c0), g = add16(luma, s.c1), b = add16(luma, s.c2);
        if constexpr (F.shift != 0) {
            r = sra16<F.shift>(r);
            g = sra16<F.shift>(g);
            b = sra16<F.shift>(b);
        }
        return {r, g, b};
    }

    static Rgb8<V> eval(Ycc8<V> p) { return finish(luma(p.c0), chroma(p.c1, p.c2)); }
};

// ---------------------------------------------------------------------------
// Sources with one chroma pair for every two pixels across (4:2:2, 4:2:0):
// the kernels compute each granule's chroma terms once and spread them over
// its pixels.
// ---------------------------------------------------------------------------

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

// The truncating Q16 YUV form, a 32-bit scalar form, computed exactly in
// lanes for a kernel that takes it on every pixel: 65536 Y is a multiple of
// 2^16, so each channel is Y plus the floor of its chroma sum over 2^16, and
// so is every multiple of 65536 in a chroma weight:
//   R = Y + floor(74711 V' / 65536)                 = Y + V' + floor(9175 V' / 65536)
//   G = Y + floor((-25821 U' - 38076 V') / 65536)   = Y - V' + floor((-25821 U' + 27460 V') / 65536)
//   B = Y + floor(133169 U' / 65536)                = Y + 2 U' + floor(2097 U' / 65536)
// with U', V' = U - 128, V - 128; G's floor is a 32-bit multiply-add shifted
// by 16, and the sums (-261..513) saturate as they are packed.
template <class V>
struct Arith<truncatingQ16Yuv, V> {
    static constexpr const Form& F = truncatingQ16Yuv;
    static constexpr int kR = F.r.t0.k - 65536, kGu = F.g.t0.k, kGv = 65536 - F.g.t1.k, kB = F.b.t0.k - 2 * 65536;
    static_assert(F.luma.k == 65536 && F.shift == 16 && F.chromaOffset == 128 && F.r.bias == 0 && F.g.bias == 0 &&
                  F.b.bias == 0 && F.g.t0.subtract && F.g.t1.subtract && F.g.t0.chroma == kC1 && F.r.t0.chroma == kC2);
    static_assert(kR == 9175 && kGu == 25821 && kGv == 27460 && kB == 2097);
    static Sums8<V> chroma(V c1_256, V c2_256) {
        const V flip = set16<V>(0x8000);
        const V u = sra16<8>(xor_(c1_256, flip)), v = sra16<8>(xor_(c2_256, flip));  // U', V'
        const V weights = set32<V>((-kGu & 0xFFFF) | kGv << 16);
        const V g = packs32(sra32<16>(madd16(unpacklo16(u, v), weights)), sra32<16>(madd16(unpackhi16(u, v), weights)));
        return {add16(v, mulhi16(v, set16<V>(kR))), sub16(g, v), add16(add16(u, u), mulhi16(u, set16<V>(kB)))};
    }
    static void luma(V y, V& lo, V& hi) {
        const V z = zero<V>();
        lo = unpacklo8(y, z);
        hi = unpackhi8(y, z);
    }
    static Rgb8<V> finish(V luma, const Sums8<V>& s) {
        return {add16(luma, s.c0), add16(luma, s.c1), add16(luma, s.c2)};
    }
};

// ---------------------------------------------------------------------------
// The 4:4:4 vector span: form F on columns 0..n-1 of a row (n a multiple of
// 8, chosen by the driver), 16 pixels a step and block, and one step of 8
// when 8 remain. Src and Dst are the images; src and dst their rows.
// ---------------------------------------------------------------------------
template <const Form& F, class Src, class Dst>
inline void vector444(const typename Src::Row& src, const typename Dst::Row& dst, int n) {
    int x = 0;
    forEachWidth([&]<class V>() {
        using VF = VectorForm<F, V>;
        const Loader<Src, V> ld;
        const Storer<Dst, V> st(dst);
        for (; x + 16 * V::kBlocks <= n; x += 16 * V::kBlocks) {
            Ycc8<V> lo, hi;
            ld.load16(src, x, lo, hi);
            st.store16(dst, x, VF::eval(lo), VF::eval(hi));
        }
    });
    if (x < n) {
        const Loader<Src, V128> ld;
        const Storer<Dst, V128> st(dst);
        Ycc8<V128> lo;
        ld.load8(src, x, lo);
        st.store8(dst, x, VectorForm<F, V128>::eval(lo));
    }
}

}  // namespace vrqcc::VRQCC_LEVEL_NS::lc::inv
