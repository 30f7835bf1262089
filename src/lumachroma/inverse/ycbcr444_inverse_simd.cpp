// Vector kernels of YCbCr 4:4:4 to RGB and BGR, at every processor level:
// the 4:4:4 vector span of each listed form, 16 pixels a step and block,
// then one step of 8 and, where the destination is three planes, one of 4.
// Whether the rows are 16-byte aligned never changes the bytes, so one
// unaligned path serves every row.
//
// From packed three-byte pixels the span is vector444 (inverse_lanes.h).
// From three planes the samples are taken into lanes by the steps below,
// which give VectorForm's lane values with fewer operations:
//  - pmaddubsw of the byte pairs (S, c) and (64, -64) gives 64 (S - c) in one
//    step, for the luma (c its offset) and for each chroma sample (c 128);
//  - the high half of the product of 64 x and 2 k is floor(k x / 512), the
//    term of a form whose products are taken on 128 x; a constant whose
//    double leaves a signed lane multiplies 128 x = 64 x + 64 x instead;
//  - a form's bias, the same in R, G and B, joins the luma term once.
// From four-byte pixels the 32-bit scalar form is computed exactly in
// 32-bit lanes (ExactLanes), and its bytes stored without touching the
// destination's fourth byte.
#include "simd/layer.h"
// The layer first: the rest may include <immintrin.h> again.
#include <type_traits>

#include "lumachroma/inverse/inverse_lanes.h"
#include "lumachroma/inverse/ycbcr444_inverse_kernels.h"

namespace vrqcc::VRQCC_LEVEL_NS::lc::inv::ycbcr444 {
namespace {

// Form F on lanes from three planes: the same values as VectorForm<F, V>.
template <const Form& F, class V>
struct PlanarLanes {
    static_assert(F.lanes == Lanes::Vector16 && F.chromaOffset == 128 && F.termShift == 9);
    static_assert(F.luma.shift == 9 && F.luma.offset > 0 && 2 * F.luma.k < 32768);
    static_assert(F.r.bias == F.g.bias && F.g.bias == F.b.bias, "one bias for the three channels");

    V lumaPairs = set8<V>(F.luma.offset), chromaPairs = set8<V>(128);
    V centre = set16<V>(64 | (-64 * 256));  // bytes (64, -64)
    V lumaK = set16<V>(2 * F.luma.k), bias = set16<V>(F.r.bias);

    static constexpr bool fitsDoubled(int k) { return 2 * k >= -32768 && 2 * k <= 32767; }
    // Whether some term of chroma c multiplies 128 x.
    static constexpr bool needs128(int c) {
        for (const Channel& ch : {F.r, F.g, F.b})
            for (const Term& t : {ch.t0, ch.t1})
                if (t.chroma == c && !fitsDoubled(t.k)) return true;
        return false;
    }

    // acc +- floor(k x / 512) of term t, from 64 x (and 128 x).
    template <Term T>
    static V apply(V acc, V x64c1, V x128c1, V x64c2, V x128c2) {
        if constexpr (T.chroma == kNoChroma) {
            return acc;
        } else {
            const bool c1 = T.chroma == kC1;
            V v;
            if constexpr (fitsDoubled(T.k)) {
                v = mulhi16(c1 ? x64c1 : x64c2, set16<V>(2 * T.k));
            } else {
                v = mulhi16(c1 ? x128c1 : x128c2, set16<V>(T.k));
            }
            if constexpr (T.subtract) {
                return sub16(acc, v);
            } else {
                return add16(acc, v);
            }
        }
    }
    template <Channel C>
    static V channel(V luma, V a1, V b1, V a2, V b2) {
        V v = apply<C.t1>(apply<C.t0>(luma, a1, b1, a2, b2), a1, b1, a2, b2);
        if constexpr (F.shift != 0) v = sra16<F.shift>(v);
        return v;
    }

    // Eight pixels a block: the luma and chroma bytes of the unpack `Lo`
    // (low or high 8 bytes of each block) of y, c1, c2.
    template <bool Lo>
    Rgb8<V> eval(V y, V c1, V c2) const {
        const auto pairs = [](V a, V b) { return Lo ? unpacklo8(a, b) : unpackhi8(a, b); };
        const V luma = add16(mulhi16(maddubs16(pairs(y, lumaPairs), centre), lumaK), bias);
        const V a1 = maddubs16(pairs(c1, chromaPairs), centre), a2 = maddubs16(pairs(c2, chromaPairs), centre);
        V b1{}, b2{};
        if constexpr (needs128(kC1)) b1 = add16(a1, a1);
        if constexpr (needs128(kC2)) b2 = add16(a2, a2);
        return {channel<F.r>(luma, a1, b1, a2, b2), channel<F.g>(luma, a1, b1, a2, b2),
                channel<F.b>(luma, a1, b1, a2, b2)};
    }
};

// Form F on columns 0..n-1 of three planes: 16 pixels a step and block, then
// one step of 8 and one of 4 while they remain (n a multiple of 4).
template <const Form& F, class Dst>
void fromPlanes(const YccP3Src::Row& src, const typename Dst::Row& dst, int n) {
    const uint8_t *y = src.p[0], *c1 = src.p[1], *c2 = src.p[2];
    int x = 0;
    forEachWidth([&]<class V>() {
        const PlanarLanes<F, V> f;
        const Storer<Dst, V> st(dst);
        for (; x + 16 * V::kBlocks <= n; x += 16 * V::kBlocks) {
            const V vy = load<V>(y + x), v1 = load<V>(c1 + x), v2 = load<V>(c2 + x);
            st.store16(dst, x, f.template eval<true>(vy, v1, v2), f.template eval<false>(vy, v1, v2));
        }
    });
    const PlanarLanes<F, V128> f;
    if (x + 8 <= n) {
        const Storer<Dst, V128> st(dst);
        st.store8(dst, x,
                  f.template eval<true>(loadBlocks64<V128>(y + x, 0), loadBlocks64<V128>(c1 + x, 0),
                                        loadBlocks64<V128>(c2 + x, 0)));
        x += 8;
    }
    if constexpr (std::is_same_v<Dst, RgbP3Dst>) {
        if (x < n)
            storePlanes4(dst, x,
                         f.template eval<true>(loadBlocks32<V128>(y + x, 0), loadBlocks32<V128>(c1 + x, 0),
                                               loadBlocks32<V128>(c2 + x, 0)));
    }
}

// A 32-bit scalar form computed exactly, four pixels a 16-byte group:
//   channel = (kY (Y - 16) + k1 Cb' + k2 Cr' + bias) >> 16.
// Each constant k is split as 65536 h + l with l a signed 16-bit value, so
// that the sum is 65536 A + L with A = hY (Y - 16) + h1 Cb' + h2 Cr' and L
// the sum of the l products, and (65536 A + L) >> 16 = A + (L >> 16): both A
// and L are pmaddwd sums of the pairs (Y - 16, Cb') and (Y - 16, Cr'), which
// a shuffle and a subtraction make from each pixel's bytes.
struct Split {
    int h, l;
};
constexpr Split split(int k) {
    const int l = ((k + 32768) & 0xFFFF) - 32768;
    return {(k - l) / 65536, l};
}

template <const Form& F, class V>
struct ExactLanes {
    static_assert(F.lanes == Lanes::Scalar32 && F.shift == 16 && F.chromaOffset == 128 && F.luma.shift == 0);
    static_assert(F.r.bias == 0 && F.g.bias == 0 && F.b.bias == 0, "no rounding term");
    static_assert(F.r.t0.chroma == kC2 && F.r.t1.chroma == kNoChroma && F.b.t0.chroma == kC1 &&
                  F.b.t1.chroma == kNoChroma && F.g.t0.chroma == kC1 && F.g.t1.chroma == kC2);
    static constexpr int signedK(const Term& t) { return t.subtract ? -t.k : t.k; }
    static constexpr Split kY = split(F.luma.k), kR = split(signedK(F.r.t0)), kB = split(signedK(F.b.t0));
    static constexpr Split kG1 = split(signedK(F.g.t0)), kG2 = split(signedK(F.g.t1));

    // Words (lo, hi) in every 32-bit lane.
    static V pair(int lo, int hi) { return set32<V>(static_cast<int32_t>((lo & 0xFFFF) | (hi << 16))); }
    // Bytes 4i + a and 4i + b of each pixel i of a group as the 16-bit halves of its 32-bit lane.
    static constexpr Block16 pairMask(int a, int b) {
        Block16 m{};
        for (int i = 0; i < 4; ++i) {
            m[4 * i] = static_cast<int8_t>(4 * i + a), m[4 * i + 1] = -1;
            m[4 * i + 2] = static_cast<int8_t>(4 * i + b), m[4 * i + 3] = -1;
        }
        return m;
    }
    V withCb = broadcast<V>(pairMask(0, 1)), withCr = broadcast<V>(pairMask(0, 2));
    V offsets = pair(F.luma.offset, 128);
    V rLow = pair(kY.l, kR.l), rHigh = pair(kY.h, kR.h);
    V bLow = pair(kY.l, kB.l), bHigh = pair(kY.h, kB.h);
    V gLowCb = pair(kY.l, kG1.l), gLowCr = pair(0, kG2.l);
    // The high part of G from one pair when one of its chroma constants has none.
    static constexpr bool kGHighFromCr = kG1.h == 0, kGHighFromCb = kG2.h == 0;
    V gHighCb = pair(kY.h, kG1.h), gHighCr = pair(kGHighFromCr ? kY.h : 0, kG2.h);

    // R, G, B of the four pixels of one group, as 32-bit lanes.
    void group(V px, V& r, V& g, V& b) const {
        const V yb = sub16(shuffleBytes(px, withCb), offsets);  // (Y - 16, Cb')
        const V yr = sub16(shuffleBytes(px, withCr), offsets);  // (Y - 16, Cr')
        r = add32(sra32<16>(madd16(yr, rLow)), madd16(yr, rHigh));
        b = add32(sra32<16>(madd16(yb, bLow)), madd16(yb, bHigh));
        const V gLow = sra32<16>(add32(madd16(yb, gLowCb), madd16(yr, gLowCr)));
        if constexpr (kGHighFromCr) {
            g = add32(gLow, madd16(yr, gHighCr));
        } else if constexpr (kGHighFromCb) {
            g = add32(gLow, madd16(yb, gHighCb));
        } else {
            g = add32(gLow, add32(madd16(yb, gHighCb), madd16(yr, gHighCr)));
        }
    }

    // Eight pixels a block from two groups, as 16-bit lanes (the sums lie
    // within -277..534).
    Lanes3<V> eight(V px0, V px1) const {
        V r0, g0, b0, r1, g1, b1;
        group(px0, r0, g0, b0);
        group(px1, r1, g1, b1);
        return {packs32(r0, r1), packs32(g0, g1), packs32(b0, b1)};
    }
};

// Form F on the first n pixels (n a multiple of 16) of four-byte pixels:
// 16 pixels a step and block, in four groups of four, stored by the
// destination's storer.
template <const Form& F, class Src, class Dst>
void exactFourByte(const typename Src::Row& src, const typename Dst::Row& dst, int n) {
    int x = 0;
    forEachWidth([&]<class V>() {
        const ExactLanes<F, V> f;
        const Storer<Dst, V> st(dst);
        for (; x + 16 * V::kBlocks <= n; x += 16 * V::kBlocks) {
            touchAhead<Dst, V>(dst, x, n);
            const uint8_t* s = src.p + 4 * static_cast<ptrdiff_t>(x);
            const Lanes3<V> lo = f.eight(loadBlocks<V>(s, 64), loadBlocks<V>(s + 16, 64));
            st.store16(dst, x, lo, f.eight(loadBlocks<V>(s + 32, 64), loadBlocks<V>(s + 48, 64)));
        }
    });
}

}  // namespace

template <const Form& F, class Src, class Dst>
void kernel444(const typename Src::Row& src, const px::Rows<Dst, 1>& dst, int n) {
    if constexpr (F.lanes == Lanes::Scalar32) {
        exactFourByte<F, Src, Dst>(src, dst[0], n);
    } else if constexpr (std::is_same_v<Src, YccP3Src>) {
        fromPlanes<F, Dst>(src, dst[0], n);
    } else {
        vector444<F, Src, Dst>(src, dst[0], n);
    }
}

#define VRQCC_INV_YCBCR444_DEFINE(form, src, dst) \
    template void kernel444<form, src, dst>(const src::Row&, const px::Rows<dst, 1>&, int);
VRQCC_INV_YCBCR444_KERNELS(VRQCC_INV_YCBCR444_DEFINE)
#undef VRQCC_INV_YCBCR444_DEFINE

}  // namespace vrqcc::VRQCC_LEVEL_NS::lc::inv::ycbcr444
