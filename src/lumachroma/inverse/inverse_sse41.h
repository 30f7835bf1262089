// SSE4.1 evaluation of the inverse vector forms, and the loads and stores of
// their kernels. Included only by *_sse41.cpp files.
//
// Lanes: eight pixels a vector, each 16-bit lane holding a sample times 256
// (the sample in the high byte, as a shuffle or an unpack with zero puts it
// there). A form turns those into the shifted sums of R, G and B as signed
// 16-bit lanes; packing with unsigned saturation is the form's Sat.
#pragma once

#include <smmintrin.h>

#include <cstdint>

#include "lumachroma/images.h"
#include "lumachroma/inverse/inverse_forms.h"
#include "lumachroma/sse41_util.h"

namespace vrqcc::lc::inv::sse {

using namespace vrqcc::lc::sse;

// Eight pixels' samples, each lane the sample times 256.
struct Ycc8 {
    __m128i y, c1, c2;
};

// Eight pixels' R, G, B: shifted sums as signed 16-bit lanes, not yet saturated.
struct Rgb8 {
    __m128i r, g, b;
};

// Eight pixels' chroma terms plus bias, per channel.
struct Sums8 {
    __m128i r, g, b;
};

inline __m128i set16(int v) { return _mm_set1_epi16(static_cast<int16_t>(v)); }

constexpr int log2Exact(int k) {
    int n = 0;
    while ((1 << n) < k) ++n;
    return (1 << n) == k ? n : -1;
}

// Form F on 16-bit lanes; each step below is the lane arithmetic that
// lumaValue, chromaSums and shiftedSums of inverse_forms.h emulate.
template <const Form& F>
struct VectorForm {
    static_assert(F.lanes == Lanes::Vector16);
    static_assert(F.chromaOffset == 128 || F.chromaOffset == 0);
    static_assert(F.termShift >= 8 && F.termShift <= 15);
    static_assert(F.luma.shift == 0 || (F.luma.shift >= 8 && F.luma.shift <= 15 && F.luma.k < 32768));
    static_assert(F.luma.shift != 0 || (F.luma.offset == 0 && log2Exact(F.luma.k) >= 0 && F.luma.k <= 256));

    // floor(k (Y - offset) / 2^shift), or k Y when the luma is not scaled.
    static __m128i luma(__m128i y256) {
        if constexpr (F.luma.shift == 0) {
            return _mm_srli_epi16(y256, 8 - log2Exact(F.luma.k));  // k Y for k a power of two
        } else {
            // (Y - offset) 2^(16 - shift): Y 2^(16 - shift) is at most 32640, the difference fits a lane.
            __m128i a = _mm_srli_epi16(y256, F.luma.shift - 8);
            if constexpr (F.luma.offset != 0) a = _mm_sub_epi16(a, set16(F.luma.offset << (16 - F.luma.shift)));
            return _mm_mulhi_epi16(a, set16(F.luma.k));
        }
    }

    // x 2^(16 - s) for the chroma terms: the centred sample from the sample
    // times 256 by flipping bit 15 ((C - 128) 256 as a signed lane), then an
    // arithmetic shift; the raw sample by a logical shift.
    static __m128i chromaArg(__m128i c256) {
        if constexpr (F.chromaOffset == 128) {
            const __m128i centred = _mm_xor_si128(c256, set16(0x8000));
            if constexpr (F.termShift == 8)
                return centred;
            else
                return _mm_srai_epi16(centred, F.termShift - 8);
        } else {
            return _mm_srli_epi16(c256, F.termShift - 8);
        }
    }

    // Channel 0, 1, 2: R, G, B.
    static constexpr Channel channelDef(int ch) { return ch == 0 ? F.r : ch == 1 ? F.g : F.b; }

    // acc +- floor(k x / 2^s) for term Idx of channel Ch: the high half of the
    // product of x 2^(16 - s) and k.
    template <int Ch, int Idx>
    static __m128i apply(__m128i acc, __m128i a1, __m128i a2) {
        constexpr Channel c = channelDef(Ch);
        constexpr Term t = Idx == 0 ? c.t0 : c.t1;
        if constexpr (t.chroma == kNoChroma) {
            return acc;
        } else {
            const __m128i v = _mm_mulhi_epi16(t.chroma == kC1 ? a1 : a2, set16(t.k));
            if constexpr (t.subtract)
                return _mm_sub_epi16(acc, v);
            else
                return _mm_add_epi16(acc, v);
        }
    }

    template <int Ch>
    static __m128i channel(__m128i a1, __m128i a2) {
        __m128i acc = set16(channelDef(Ch).bias);
        acc = apply<Ch, 0>(acc, a1, a2);
        return apply<Ch, 1>(acc, a1, a2);
    }

    // Each channel's chroma terms and bias, from the two chroma samples times 256.
    static Sums8 chroma(__m128i c1_256, __m128i c2_256) {
        const __m128i a1 = chromaArg(c1_256), a2 = chromaArg(c2_256);
        return {channel<0>(a1, a2), channel<1>(a1, a2), channel<2>(a1, a2)};
    }

    // (luma + sums) >> shift per channel.
    static Rgb8 finish(__m128i luma, Sums8 s) {
        __m128i r = _mm_add_epi16(luma, s.r), g = _mm_add_epi16(luma, s.g), b = _mm_add_epi16(luma, s.b);
        if constexpr (F.shift != 0) {
            r = _mm_srai_epi16(r, F.shift);
            g = _mm_srai_epi16(g, F.shift);
            b = _mm_srai_epi16(b, F.shift);
        }
        return {r, g, b};
    }

    static Rgb8 eval(Ycc8 p) { return finish(luma(p.y), chroma(p.c1, p.c2)); }
};

// ---------------------------------------------------------------------------
// Loads, one per source image: eight or sixteen pixels from column x of a
// row, each lane the sample times 256.
// ---------------------------------------------------------------------------
template <class Src>
struct Loader;

// Three planes: an unpack with zero puts each byte in the high half of its lane.
template <>
struct Loader<YccP3Src> {
    void load16(const YccP3Src::Row& s, int x, Ycc8& lo, Ycc8& hi) const {
        const __m128i z = _mm_setzero_si128();
        const __m128i y = loadu(s.p[0] + x), c1 = loadu(s.p[1] + x), c2 = loadu(s.p[2] + x);
        lo = {_mm_unpacklo_epi8(z, y), _mm_unpacklo_epi8(z, c1), _mm_unpacklo_epi8(z, c2)};
        hi = {_mm_unpackhi_epi8(z, y), _mm_unpackhi_epi8(z, c1), _mm_unpackhi_epi8(z, c2)};
    }
    void load8(const YccP3Src::Row& s, int x, Ycc8& lo) const {
        const __m128i z = _mm_setzero_si128();
        lo = {_mm_unpacklo_epi8(z, loadl(s.p[0] + x)), _mm_unpacklo_epi8(z, loadl(s.p[1] + x)),
              _mm_unpacklo_epi8(z, loadl(s.p[2] + x))};
    }
};

// Packed three-byte pixels: each lane vector of eight pixels is gathered
// from two 16-byte blocks with one shuffle each, straight into the high
// bytes of the lanes.
template <int Yi, int C1i, int C2i>
struct Loader<px::Packed<const uint8_t, 3, px::Order<Yi, C1i, C2i>>> {
    using Src = typename px::Packed<const uint8_t, 3, px::Order<Yi, C1i, C2i>>::Row;
    const GatherWords3x16<Yi, C1i, C2i> g;
    // 16 pixels, 48 bytes.
    void load16(const Src& s, int x, Ycc8& l, Ycc8& h) const {
        const uint8_t* p = s.p + 3 * static_cast<ptrdiff_t>(x);
        const __m128i a = loadu(p), b = loadu(p + 16), d = loadu(p + 32);
        l = {g.lo(0, a, b), g.lo(1, a, b), g.lo(2, a, b)};
        h = {g.hi(0, b, d), g.hi(1, b, d), g.hi(2, b, d)};
    }
    // 8 pixels, 24 bytes read as 16 + 8: nothing past the last pixel.
    void load8(const Src& s, int x, Ycc8& l) const {
        const uint8_t* p = s.p + 3 * static_cast<ptrdiff_t>(x);
        const __m128i a = loadu(p), b = loadl(p + 16);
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
template <class Order>
inline void byPosition(const Rgb8& v, __m128i out[3]) {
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
    __m128i m[7];
    explicit Storer(const Dst&) {
        static constexpr Mask k[7] = {c3ScatterMask(0, 0), c3ScatterMask(0, 1), c3ScatterMask(1, 0),
                                      c3ScatterMask(1, 1), c3ScatterMask(1, 2), c3ScatterMask(2, 1),
                                      c3ScatterMask(2, 2)};
        for (int i = 0; i < 7; ++i) m[i] = load(k[i]);
    }
    void store16(const Dst& dst, int x, const Rgb8& lo, const Rgb8& hi) const {
        uint8_t* d = dst.p + 3 * static_cast<ptrdiff_t>(x);
        __m128i l[3], h[3];
        byPosition<Order>(lo, l);
        byPosition<Order>(hi, h);
        const __m128i p0 = _mm_packus_epi16(l[0], l[1]);
        const __m128i p1 = _mm_packus_epi16(l[2], h[2]);
        const __m128i p2 = _mm_packus_epi16(h[0], h[1]);
        storeu(d, _mm_or_si128(_mm_shuffle_epi8(p0, m[0]), _mm_shuffle_epi8(p1, m[1])));
        storeu(d + 16, _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(p0, m[2]), _mm_shuffle_epi8(p1, m[3])),
                                    _mm_shuffle_epi8(p2, m[4])));
        storeu(d + 32, _mm_or_si128(_mm_shuffle_epi8(p1, m[5]), _mm_shuffle_epi8(p2, m[6])));
    }
    // 8 pixels, 24 bytes written as 16 + 8.
    void store8(const Dst& dst, int x, const Rgb8& v) const {
        uint8_t* d = dst.p + 3 * static_cast<ptrdiff_t>(x);
        __m128i l[3];
        byPosition<Order>(v, l);
        const __m128i p0 = _mm_packus_epi16(l[0], l[1]);
        const __m128i p1 = _mm_packus_epi16(l[2], l[2]);
        storeu(d, _mm_or_si128(_mm_shuffle_epi8(p0, m[0]), _mm_shuffle_epi8(p1, m[1])));
        storel(d + 16, _mm_or_si128(_mm_shuffle_epi8(p0, m[2]), _mm_shuffle_epi8(p1, m[3])));
    }
};

// Four-byte pixels with the alpha value in every fourth byte: two packs and
// two rounds of unpacks give 8 pixels.
template <class Order>
struct Storer<px::Packed<uint8_t, 4, Order, px::Fourth::Alpha>> {
    using Dst = typename px::Packed<uint8_t, 4, Order, px::Fourth::Alpha>::Row;
    __m128i alpha16;
    explicit Storer(const Dst& d) : alpha16(set16(d.alpha.value)) {}
    void store8(const Dst& dst, int x, const Rgb8& v) const {
        uint8_t* d = dst.p + 4 * static_cast<ptrdiff_t>(x);
        __m128i l[3];
        byPosition<Order>(v, l);
        const __m128i a = _mm_packus_epi16(l[0], l[2]);     // [position 0 | position 2]
        const __m128i b = _mm_packus_epi16(l[1], alpha16);  // [position 1 | alpha]
        const __m128i p01 = _mm_unpacklo_epi8(a, b);        // positions 0, 1 of pixels 0..7
        const __m128i p23 = _mm_unpackhi_epi8(a, b);        // position 2, alpha of pixels 0..7
        storeu(d, _mm_unpacklo_epi16(p01, p23));
        storeu(d + 16, _mm_unpackhi_epi16(p01, p23));
    }
    void store16(const Dst& dst, int x, const Rgb8& lo, const Rgb8& hi) const {
        store8(dst, x, lo);
        store8(dst, x + 8, hi);
    }
};

// Three planes.
template <>
struct Storer<RgbP3Dst> {
    using Dst = RgbP3Dst::Row;
    explicit Storer(const Dst&) {}
    void store16(const Dst& d, int x, const Rgb8& lo, const Rgb8& hi) const {
        storeu(d.p[0] + x, _mm_packus_epi16(lo.r, hi.r));
        storeu(d.p[1] + x, _mm_packus_epi16(lo.g, hi.g));
        storeu(d.p[2] + x, _mm_packus_epi16(lo.b, hi.b));
    }
    void store8(const Dst& d, int x, const Rgb8& v) const {
        storel(d.p[0] + x, _mm_packus_epi16(v.r, v.r));
        storel(d.p[1] + x, _mm_packus_epi16(v.g, v.g));
        storel(d.p[2] + x, _mm_packus_epi16(v.b, v.b));
    }
};

// ---------------------------------------------------------------------------
// The 4:4:4 vector span: form F on columns 0..n-1 of a row (n a multiple of
// 8, chosen by the driver), 16 pixels a step and one step of 8 when 8 remain.
// Src and Dst are the images; src and dst their rows.
// ---------------------------------------------------------------------------
template <const Form& F, class Src, class Dst>
inline void vector444(const typename Src::Row& src, const typename Dst::Row& dst, int n) {
    using V = VectorForm<F>;
    const Loader<Src> ld;
    const Storer<Dst> st(dst);
    int x = 0;
    for (; x + 16 <= n; x += 16) {
        Ycc8 lo, hi;
        ld.load16(src, x, lo, hi);
        st.store16(dst, x, V::eval(lo), V::eval(hi));
    }
    if (x < n) {
        Ycc8 lo;
        ld.load8(src, x, lo);
        st.store8(dst, x, V::eval(lo));
    }
}

}  // namespace vrqcc::lc::inv::sse
