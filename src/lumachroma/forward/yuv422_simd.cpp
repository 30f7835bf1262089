// Vector kernels of RGB to YUV 4:2:2 (the vector pair forms of
// yuv422_forms.h), at every processor level.
//
// One step converts 16 pixels (8 pairs) a 128-bit block: each channel of
// pixels 0..7 and 8..15 comes as 16-bit lanes of the sample times the scale
// the form's arithmetic takes (64 from packed pixels by the channel split,
// 256 from planes); each pixel's luma terms are formed in those lanes, and a horizontal
// add of adjacent lanes gives the pair sums of the channels and of the luma
// terms, in pair order, from which the chroma of the 8 pairs follows. The
// destination's storer saturates, packs and interleaves the bytes. A wider
// vector converts one such step per block.
#include "simd/layer.h"
// The layer first: the rest may include <immintrin.h> again.
#include "lumachroma/forward/yuv422_kernels.h"
#include "lumachroma/lanes.h"

namespace vrqcc::VRQCC_LEVEL_NS::lc::fwd::yuv422 {
namespace {

// The luma of pixels 0..7 (lo) and 8..15 (hi) of each block's step, and the
// U and V of its 8 pairs, as 16-bit lanes.
template <class V>
struct PairLanes {
    V yLo, yHi, u, v;
};

// The pair sums of 8 pixels' lanes lo and 8 pixels' lanes hi: pair i of the
// 16 in lane i.
template <class V>
V pairSums(V lo, V hi) {
    return hadd16(lo, hi);
}

// ---------------------------------------------------------------------------
// halved pairs, on lanes of 64 times the samples
// ---------------------------------------------------------------------------

// q = floor((9798 R + 19235 G) / 16384) + floor(3736 B / 16384) of 8 pixels:
// the multiply-add of 64 R and 64 G against (9798, 19235) in 32-bit lanes,
// shifted by 14 + 6 and packed back; B's product the high half of (4 B) 3736.
template <class V>
V halvedLuma(V r, V g, V b) {
    const V weights = set32<V>(kYrHalf | kYgHalf << 16);
    const V lo = srl32<20>(madd16(unpacklo16(r, g), weights));
    const V hi = srl32<20>(madd16(unpackhi16(r, g), weights));
    return add16(packs32(lo, hi), mulhi16(srl16<4>(b), set16<V>(kYbHalf)));
}

// Y = (q + r) >> 1, M = (q0 + q1 + 2 r) >> 1, U = floor((sum(B) - M) 16121 / 65536) + 128,
// V likewise with R and 28737; r = 1 rounding, 0 truncating.
template <bool Round, class V>
PairLanes<V> halvedPair(const Channels<V>& c) {
    const V r = set16<V>(Round ? 1 : 0), c128 = set16<V>(128);
    const V qLo = halvedLuma(c.r[0], c.g[0], c.b[0]), qHi = halvedLuma(c.r[1], c.g[1], c.b[1]);
    const V m = srl16<1>(add16(pairSums(qLo, qHi), add16(r, r)));
    const V sb = srl16<6>(pairSums(c.b[0], c.b[1])), sr = srl16<6>(pairSums(c.r[0], c.r[1]));
    return {srl16<1>(add16(qLo, r)), srl16<1>(add16(qHi, r)), add16(mulhi16(sub16(sb, m), set16<V>(kUScaleHalf)), c128),
            add16(mulhi16(sub16(sr, m), set16<V>(kVScaleHalf)), c128)};
}

// ---------------------------------------------------------------------------
// widened-sample pairs, on lanes of 256 times the samples
// ---------------------------------------------------------------------------

// s(x) = floor(257 x / 64): 256 x + x, shifted down by 6 (0..1023).
template <class V>
V widened(V x256) {
    return srl16<6>(add16(x256, srl16<8>(x256)));
}

// q = floor(9798 s(R) / 65536) + floor(19235 s(G) / 65536) + floor(3736 s(B) / 65536).
template <class V>
V widenedLuma(V sr, V sg, V sb) {
    return add16(add16(mulhi16(sr, set16<V>(kYrHalf)), mulhi16(sg, set16<V>(kYgHalf))), mulhi16(sb, set16<V>(kYbHalf)));
}

// Y = q >> 1, DU = ((s(B0) + s(B1)) >> 1) - (q0 + q1), U = (floor(DU 16121 / 65536) >> 1) + 128.
template <class V>
PairLanes<V> widenedPair(const Channels<V>& c) {
    const V c128 = set16<V>(128);
    const V rLo = widened(c.r[0]), gLo = widened(c.g[0]), bLo = widened(c.b[0]);
    const V rHi = widened(c.r[1]), gHi = widened(c.g[1]), bHi = widened(c.b[1]);
    const V qLo = widenedLuma(rLo, gLo, bLo), qHi = widenedLuma(rHi, gHi, bHi);
    const V sq = pairSums(qLo, qHi);
    const V du = sub16(srl16<1>(pairSums(bLo, bHi)), sq), dv = sub16(srl16<1>(pairSums(rLo, rHi)), sq);
    return {srl16<1>(qLo), srl16<1>(qHi), add16(sra16<1>(mulhi16(du, set16<V>(kUScaleHalf))), c128),
            add16(sra16<1>(mulhi16(dv, set16<V>(kVScaleHalf))), c128)};
}

// ---------------------------------------------------------------------------
// Q14 rounded pairs, on lanes of 64 times the samples
// ---------------------------------------------------------------------------

// t = T(R, 4899) + T(G, 9617) + T(B, 1868), T(x, k) = floor((k x + 128) / 256):
// the rounded high half (pmulhrsw) of 64 x and 2 k.
template <class V>
V q14Luma(V r, V g, V b) {
    return add16(add16(mulhrs16(r, set16<V>(2 * kYrQ14)), mulhrs16(g, set16<V>(2 * kYgQ14))),
                 mulhrs16(b, set16<V>(2 * kYbQ14)));
}

// Y = t >> 6, S = t0 + t1, U = (floor(((64 sum(B) - S) 8061 + 16384) / 32768) >> 6) + 128.
template <class V>
PairLanes<V> q14RoundedPair(const Channels<V>& c) {
    const V c128 = set16<V>(128);
    const V tLo = q14Luma(c.r[0], c.g[0], c.b[0]), tHi = q14Luma(c.r[1], c.g[1], c.b[1]);
    const V s = pairSums(tLo, tHi);
    const V b64 = pairSums(c.b[0], c.b[1]), r64 = pairSums(c.r[0], c.r[1]);
    return {srl16<6>(tLo), srl16<6>(tHi), add16(sra16<6>(mulhrs16(sub16(b64, s), set16<V>(kUScaleQ14))), c128),
            add16(sra16<6>(mulhrs16(sub16(r64, s), set16<V>(kVScaleQ14))), c128)};
}

// Each form's lanes, and the scale of the samples it takes.
template <class Form>
struct PairArith;
template <bool Round>
struct PairArith<HalvedPair<Round>> {
    static constexpr int kScale = 64;
    template <class V>
    static PairLanes<V> eval(const Channels<V>& c) {
        return halvedPair<Round>(c);
    }
};
template <>
struct PairArith<WidenedSamplePair> {
    static constexpr int kScale = 256;
    template <class V>
    static PairLanes<V> eval(const Channels<V>& c) {
        return widenedPair(c);
    }
};
template <>
struct PairArith<Q14RoundedPair> {
    static constexpr int kScale = 64;
    template <class V>
    static PairLanes<V> eval(const Channels<V>& c) {
        return q14RoundedPair(c);
    }
};

// A row's 16-pixel steps as channels of the sample times Scale: packed
// pixels split by shuffles and pmaddubsw (a scale below 128), planes
// unpacked into the high bytes of the lanes (256).
template <int Scale, class Src, class V>
struct Gather {
    const Split<Src, V> split{Scale};
    void sixteen(const typename Src::Row& s, int x, Channels<V>& c) const {
        split.sixteen(s.p + Split<Src, V>::kPixelBytes * static_cast<ptrdiff_t>(x), c);
    }
};
template <class V>
struct Gather<256, RgbP3Src, V> {
    Loader<RgbP3Src, V> ld;
    void sixteen(const RgbP3Src::Row& s, int x, Channels<V>& c) const {
        Lanes3<V> lo, hi;
        ld.load16(s, x, lo, hi);
        c = {{lo.c0, hi.c0}, {lo.c1, hi.c1}, {lo.c2, hi.c2}};
    }
};

}  // namespace

template <class Form, class Src, class Dst>
void kernel422(const px::Rows<Src, 1>& src, const typename Dst::Row& dst, int n) {
    using A = PairArith<Form>;
    int x = 0;
    forEachWidth([&]<class V>() {
        const Gather<A::kScale, Src, V> gather;
        const SubStorer<Dst, V> st;
        for (; x + 16 * V::kBlocks <= n; x += 16 * V::kBlocks) {
            Channels<V> c;
            gather.sixteen(src[0], x, c);
            const PairLanes<V> p = A::eval(c);
            st.store16(dst, x, p.yLo, p.yHi, p.u, p.v);
        }
    });
}

#define VRQCC_YUV422_DEFINE(form, src, dst) \
    template void kernel422<form, src, dst>(const px::Rows<src, 1>&, const dst::Row&, int);
VRQCC_YUV422_KERNELS(VRQCC_YUV422_DEFINE)
#undef VRQCC_YUV422_DEFINE

}  // namespace vrqcc::VRQCC_LEVEL_NS::lc::fwd::yuv422
