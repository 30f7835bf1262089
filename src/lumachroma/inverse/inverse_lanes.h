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
using ::vrqcc::lc::RgbP3Dst;
using ::vrqcc::lc::YccP3Src;

// Eight pixels' samples a block, each lane the sample times 256.
template <class V>
struct Ycc8 {
    V y, c1, c2;
};

// Eight pixels' R, G, B a block: shifted sums as signed 16-bit lanes, not yet
// saturated.
template <class V>
struct Rgb8 {
    V r, g, b;
};

// Eight pixels' chroma terms plus bias a block, per channel.
template <class V>
struct Sums8 {
    V r, g, b;
};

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
        V r = add16(luma, s.r), g = add16(luma, s.g), b = add16(luma, s.b);
        if constexpr (F.shift != 0) {
            r = sra16<F.shift>(r);
            g = sra16<F.shift>(g);
            b = sra16<F.shift>(b);
        }
        return {r, g, b};
    }

    static Rgb8<V> eval(Ycc8<V> p) { return finish(luma(p.y), chroma(p.c1, p.c2)); }
};

// ---------------------------------------------------------------------------
// Loads, one per source image: sixteen pixels a block from column x of a row
// (blocks a step apart), or eight from column x, each lane the sample times
// 256.
// ---------------------------------------------------------------------------
template <class Src>
struct Loader;

// Three planes: an unpack with zero puts each byte in the high half of its lane.
template <>
struct Loader<YccP3Src> {
    template <class V>
    void load16(const YccP3Src::Row& s, int x, Ycc8<V>& lo, Ycc8<V>& hi) const {
        const V z = zero<V>();
        const V y = load<V>(s.p[0] + x), c1 = load<V>(s.p[1] + x), c2 = load<V>(s.p[2] + x);
        lo = {unpacklo8(z, y), unpacklo8(z, c1), unpacklo8(z, c2)};
        hi = {unpackhi8(z, y), unpackhi8(z, c1), unpackhi8(z, c2)};
    }
    void load8(const YccP3Src::Row& s, int x, Ycc8<V128>& lo) const {
        const V128 z = zero<V128>();
        lo = {unpacklo8(z, loadBlocks64<V128>(s.p[0] + x, 0)), unpacklo8(z, loadBlocks64<V128>(s.p[1] + x, 0)),
              unpacklo8(z, loadBlocks64<V128>(s.p[2] + x, 0))};
    }
};

// Packed three-byte pixels: each lane vector of eight pixels is gathered
// from two 16-byte blocks with one shuffle each, straight into the high
// bytes of the lanes.
template <int Yi, int C1i, int C2i>
struct Loader<px::Packed<const uint8_t, 3, px::Order<Yi, C1i, C2i>>> {
    using Src = typename px::Packed<const uint8_t, 3, px::Order<Yi, C1i, C2i>>::Row;
    // 16 pixels, 48 bytes a block.
    template <class V>
    void load16(const Src& s, int x, Ycc8<V>& l, Ycc8<V>& h) const {
        const GatherWords3x16<V, Yi, C1i, C2i> g;
        const Packed3x16<V> in(s.p + 3 * static_cast<ptrdiff_t>(x));
        l = {g.lo(0, in.a, in.b), g.lo(1, in.a, in.b), g.lo(2, in.a, in.b)};
        h = {g.hi(0, in.b, in.d), g.hi(1, in.b, in.d), g.hi(2, in.b, in.d)};
    }
    // 8 pixels, 24 bytes read as 16 + 8: nothing past the last pixel.
    void load8(const Src& s, int x, Ycc8<V128>& l) const {
        const GatherWords3x16<V128, Yi, C1i, C2i> g;
        const uint8_t* p = s.p + 3 * static_cast<ptrdiff_t>(x);
        const V128 a = load<V128>(p), b = loadBlocks64<V128>(p + 16, 0);
        l = {g.lo(0, a, b), g.lo(1, a, b), g.lo(2, a, b)};
    }
};

// ---------------------------------------------------------------------------
// Stores, one per destination image, into a row: Sat by packing with unsigned
// saturation.
// ---------------------------------------------------------------------------
template <class Dst>
struct Storer;

// The three sums in the order of the destination's bytes.
template <class Order, class V>
inline void byPosition(const Rgb8<V>& v, V out[3]) {
    out[Order::c0] = v.r;
    out[Order::c1] = v.g;
    out[Order::c2] = v.b;
}

// Where byte j of 16-byte block `block` of packed three-byte pixels comes
// from, given the packed registers
//   P0 = [position 0 of pixels 0..7 | position 1 of pixels 0..7]
//   P1 = [position 2 of pixels 0..7 | position 2 of pixels 8..15]
//   P2 = [position 0 of pixels 8..15 | position 1 of pixels 8..15]
constexpr Mask c3ScatterMask(int block, int reg) {
    Mask m{};
    for (int j = 0; j < 16; ++j) {
        const int g = 16 * block + j, px = g / 3, pos = g % 3;
        int from, byte;
        if (pos == 2) {
            from = 1, byte = px;
        } else {
            from = px < 8 ? 0 : 2, byte = 8 * pos + px % 8;
        }
        m[j] = from == reg ? static_cast<int8_t>(byte) : int8_t{-1};
    }
    return m;
}

// Packed three-byte pixels. Of 16 pixels (48 bytes), block 0 holds pixels
// 0..5 (from P0, P1), block 1 pixels 5..10 (P0, P1, P2), block 2 pixels
// 10..15 (P1, P2).
template <class Order>
struct Storer<px::Packed<uint8_t, 3, Order>> {
    using Dst = typename px::Packed<uint8_t, 3, Order>::Row;
    static constexpr Mask kMasks[7] = {c3ScatterMask(0, 0), c3ScatterMask(0, 1), c3ScatterMask(1, 0),
                                       c3ScatterMask(1, 1), c3ScatterMask(1, 2), c3ScatterMask(2, 1),
                                       c3ScatterMask(2, 2)};
    explicit Storer(const Dst&) {}
    template <class V>
    void store16(const Dst& dst, int x, const Rgb8<V>& lo, const Rgb8<V>& hi) const {
        V m[7];
        for (int i = 0; i < 7; ++i) m[i] = broadcast<V>(kMasks[i]);
        uint8_t* d = dst.p + 3 * static_cast<ptrdiff_t>(x);
        V l[3], h[3];
        byPosition<Order>(lo, l);
        byPosition<Order>(hi, h);
        const V p0 = packus16(l[0], l[1]);
        const V p1 = packus16(l[2], h[2]);
        const V p2 = packus16(h[0], h[1]);
        storeBlocks(d, 48, or_(shuffleBytes(p0, m[0]), shuffleBytes(p1, m[1])));
        storeBlocks(d + 16, 48, or_(or_(shuffleBytes(p0, m[2]), shuffleBytes(p1, m[3])), shuffleBytes(p2, m[4])));
        storeBlocks(d + 32, 48, or_(shuffleBytes(p1, m[5]), shuffleBytes(p2, m[6])));
    }
    // 8 pixels, 24 bytes written as 16 + 8.
    void store8(const Dst& dst, int x, const Rgb8<V128>& v) const {
        uint8_t* d = dst.p + 3 * static_cast<ptrdiff_t>(x);
        V128 l[3];
        byPosition<Order>(v, l);
        const V128 p0 = packus16(l[0], l[1]);
        const V128 p1 = packus16(l[2], l[2]);
        store(d, or_(shuffleBytes(p0, broadcast<V128>(kMasks[0])), shuffleBytes(p1, broadcast<V128>(kMasks[1]))));
        storeBlocks64(d + 16, 0,
                      or_(shuffleBytes(p0, broadcast<V128>(kMasks[2])), shuffleBytes(p1, broadcast<V128>(kMasks[3]))));
    }
};

// Four-byte pixels with the alpha value in every fourth byte: two packs and
// two rounds of unpacks give 8 pixels a block (32 bytes at d, blocks
// `stride` apart).
template <class Order>
struct Storer<px::Packed<uint8_t, 4, Order, px::Fourth::Alpha>> {
    using Dst = typename px::Packed<uint8_t, 4, Order, px::Fourth::Alpha>::Row;
    int alpha;
    explicit Storer(const Dst& d) : alpha(d.alpha.value) {}
    template <class V>
    void store8(uint8_t* d, ptrdiff_t stride, const Rgb8<V>& v) const {
        V l[3];
        byPosition<Order>(v, l);
        const V a = packus16(l[0], l[2]);             // [position 0 | position 2]
        const V b = packus16(l[1], set16<V>(alpha));  // [position 1 | alpha]
        const V p01 = unpacklo8(a, b);                // positions 0, 1 of pixels 0..7
        const V p23 = unpackhi8(a, b);                // position 2, alpha of pixels 0..7
        storeBlocks(d, stride, unpacklo16(p01, p23));
        storeBlocks(d + 16, stride, unpackhi16(p01, p23));
    }
    void store8(const Dst& dst, int x, const Rgb8<V128>& v) const {
        store8(dst.p + 4 * static_cast<ptrdiff_t>(x), 0, v);
    }
    template <class V>
    void store16(const Dst& dst, int x, const Rgb8<V>& lo, const Rgb8<V>& hi) const {
        uint8_t* d = dst.p + 4 * static_cast<ptrdiff_t>(x);
        store8(d, 64, lo);
        store8(d + 32, 64, hi);
    }
};

// Three planes.
template <>
struct Storer<RgbP3Dst> {
    using Dst = RgbP3Dst::Row;
    explicit Storer(const Dst&) {}
    template <class V>
    void store16(const Dst& d, int x, const Rgb8<V>& lo, const Rgb8<V>& hi) const {
        store(d.p[0] + x, packus16(lo.r, hi.r));
        store(d.p[1] + x, packus16(lo.g, hi.g));
        store(d.p[2] + x, packus16(lo.b, hi.b));
    }
    void store8(const Dst& d, int x, const Rgb8<V128>& v) const {
        storeBlocks64(d.p[0] + x, 0, packus16(v.r, v.r));
        storeBlocks64(d.p[1] + x, 0, packus16(v.g, v.g));
        storeBlocks64(d.p[2] + x, 0, packus16(v.b, v.b));
    }
};

// ---------------------------------------------------------------------------
// The 4:4:4 vector span: form F on columns 0..n-1 of a row (n a multiple of
// 8, chosen by the driver), 16 pixels a step and block, and one step of 8
// when 8 remain. Src and Dst are the images; src and dst their rows.
// ---------------------------------------------------------------------------
template <const Form& F, class Src, class Dst>
inline void vector444(const typename Src::Row& src, const typename Dst::Row& dst, int n) {
    const Loader<Src> ld;
    const Storer<Dst> st(dst);
    int x = 0;
    forEachWidth([&]<class V>() {
        using VF = VectorForm<F, V>;
        for (; x + 16 * V::kBlocks <= n; x += 16 * V::kBlocks) {
            Ycc8<V> lo, hi;
            ld.load16(src, x, lo, hi);
            st.store16(dst, x, VF::eval(lo), VF::eval(hi));
        }
    });
    if (x < n) {
        Ycc8<V128> lo;
        ld.load8(src, x, lo);
        st.store8(dst, x, VectorForm<F, V128>::eval(lo));
    }
}

}  // namespace vrqcc::VRQCC_LEVEL_NS::lc::inv
