// SSE4.1 kernels of YCbCr 4:2:0 to RGB and BGR.
//
// A row pair is converted in stretches of up to kStretch columns:
//   1. for every 8 granules (16 columns) the chroma samples are loaded as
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
#include "entry/conventions.h"

#if VRQCC_SIMD

#include <algorithm>
#include <cstring>
#include <utility>

#include "lumachroma/inverse/inverse_sse41.h"
#include "lumachroma/inverse/ycbcr420_inverse_kernels.h"

namespace vrqcc::lc::inv::ycbcr420 {
namespace {

using namespace vrqcc::lc::inv::sse;

// Four bytes into the low lane of a vector.
inline __m128i load32(const uint8_t* p) {
    int32_t v;
    std::memcpy(&v, p, 4);
    return _mm_cvtsi32_si128(v);
}

// The Cb and Cr samples of 8 (or 4) granules from granule k on, each lane
// the sample times 256.
template <class Src>
struct Chroma;

template <>
struct Chroma<Planar420Src> {
    static void load8(const Planar420Src::Row& s, int k, __m128i& cb, __m128i& cr) {
        const __m128i z = _mm_setzero_si128();
        cb = _mm_unpacklo_epi8(z, loadl(s.c1 + k));
        cr = _mm_unpacklo_epi8(z, loadl(s.c2 + k));
    }
    static void load4(const Planar420Src::Row& s, int k, __m128i& cb, __m128i& cr) {
        const __m128i z = _mm_setzero_si128();
        cb = _mm_unpacklo_epi8(z, load32(s.c1 + k));
        cr = _mm_unpacklo_epi8(z, load32(s.c2 + k));
    }
};

// Interleaved pairs: word k of the chroma row is the pair of granule k, its
// even byte in the low half. A shift left by 8 puts the even byte in the
// high half, a mask keeps the odd byte there.
template <bool CrFirst>
struct Chroma<px::SampledTwoPlane<px::S420, const uint8_t, CrFirst>> {
    using Row = typename px::SampledTwoPlane<px::S420, const uint8_t, CrFirst>::Row;
    static void split(__m128i pairs, __m128i& cb, __m128i& cr) {
        const __m128i even = _mm_slli_epi16(pairs, 8);
        const __m128i odd = _mm_and_si128(pairs, _mm_set1_epi16(static_cast<int16_t>(0xFF00)));
        cb = CrFirst ? odd : even;
        cr = CrFirst ? even : odd;
    }
    static void load8(const Row& s, int k, __m128i& cb, __m128i& cr) { split(loadu(s.c + 2 * k), cb, cr); }
    static void load4(const Row& s, int k, __m128i& cb, __m128i& cr) { split(loadl(s.c + 2 * k), cb, cr); }
};

// Granule lanes 0..7 to pixel lanes: pixels 0..7 take granules 0..3
// (each twice), pixels 8..15 granules 4..7.
inline Sums8 pixelsLo(const Sums8& s) {
    return {_mm_unpacklo_epi16(s.r, s.r), _mm_unpacklo_epi16(s.g, s.g), _mm_unpacklo_epi16(s.b, s.b)};
}
inline Sums8 pixelsHi(const Sums8& s) {
    return {_mm_unpackhi_epi16(s.r, s.r), _mm_unpackhi_epi16(s.g, s.g), _mm_unpackhi_epi16(s.b, s.b)};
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
template <const Form& F>
struct Arith {
    using V = VectorForm<F>;
    static constexpr bool kFolded = F.luma.offset == 0 && F.luma.shift == 9;
    static constexpr bool kPaired = F.luma.offset > 0 && F.luma.shift == 9 && 2 * F.luma.k < 32768;
    static Sums8 chroma(__m128i cb, __m128i cr) {
        const Sums8 s = V::chroma(cb, cr);
        if constexpr (kFolded) {
            return {_mm_add_epi16(s.r, s.r), _mm_add_epi16(s.g, s.g), _mm_add_epi16(s.b, s.b)};
        } else {
            return s;
        }
    }
    // The luma terms of the low and the high 8 of 16 luma bytes.
    static void luma(__m128i y, __m128i& lo, __m128i& hi) {
        if constexpr (kFolded) {
            const __m128i z = _mm_setzero_si128(), k = set16(F.luma.k);
            lo = _mm_mulhi_epu16(_mm_unpacklo_epi8(z, y), k);
            hi = _mm_mulhi_epu16(_mm_unpackhi_epi8(z, y), k);
        } else if constexpr (kPaired) {
            const __m128i off = _mm_set1_epi8(static_cast<char>(F.luma.offset));
            const __m128i w = set16(64 | (-64 * 256)), k2 = set16(2 * F.luma.k);
            lo = _mm_mulhi_epi16(_mm_maddubs_epi16(_mm_unpacklo_epi8(y, off), w), k2);
            hi = _mm_mulhi_epi16(_mm_maddubs_epi16(_mm_unpackhi_epi8(y, off), w), k2);
        } else {
            const __m128i z = _mm_setzero_si128();
            lo = V::luma(_mm_unpacklo_epi8(z, y));
            hi = V::luma(_mm_unpackhi_epi8(z, y));
        }
    }
    static Rgb8 finish(__m128i luma, const Sums8& s) {
        if constexpr (kFolded) {
            constexpr int shift = F.shift + 1;
            return {_mm_srai_epi16(_mm_add_epi16(luma, s.r), shift), _mm_srai_epi16(_mm_add_epi16(luma, s.g), shift),
                    _mm_srai_epi16(_mm_add_epi16(luma, s.b), shift)};
        } else {
            return V::finish(luma, s);
        }
    }
};

// The storer of a destination view; four-byte pixels take 16 at a time with
// one pack per channel: [B 0..15], [G 0..15], [R 0..15] (in the view's
// byte order) and the alpha bytes, then two rounds of unpacks.
template <class View>
struct Storer16 : Storer<View> {
    using Storer<View>::Storer;
};
template <class Order>
struct Storer16<px::Packed<uint8_t, 4, Order, px::Fourth::Alpha>>
    : Storer<px::Packed<uint8_t, 4, Order, px::Fourth::Alpha>> {
    using Base = Storer<px::Packed<uint8_t, 4, Order, px::Fourth::Alpha>>;
    using Dst = typename Base::Dst;
    __m128i alpha8;
    explicit Storer16(const Dst& d) : Base(d), alpha8(_mm_set1_epi8(static_cast<char>(d.alpha.value))) {}
    void store16(const Dst& dst, int x, const Rgb8& lo, const Rgb8& hi) const {
        uint8_t* d = dst.p + 4 * static_cast<ptrdiff_t>(x);
        __m128i l[3], h[3];
        byPosition<Order>(lo, l);
        byPosition<Order>(hi, h);
        const __m128i p0 = _mm_packus_epi16(l[0], h[0]), p1 = _mm_packus_epi16(l[1], h[1]);
        const __m128i p2 = _mm_packus_epi16(l[2], h[2]);
        const __m128i q01lo = _mm_unpacklo_epi8(p0, p1), q01hi = _mm_unpackhi_epi8(p0, p1);
        const __m128i q23lo = _mm_unpacklo_epi8(p2, alpha8), q23hi = _mm_unpackhi_epi8(p2, alpha8);
        storeu(d, _mm_unpacklo_epi16(q01lo, q23lo));
        storeu(d + 16, _mm_unpackhi_epi16(q01lo, q23lo));
        storeu(d + 32, _mm_unpacklo_epi16(q01hi, q23hi));
        storeu(d + 48, _mm_unpackhi_epi16(q01hi, q23hi));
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
// unaligned path serves every row.
template <const Form& F, class Src, class Dst>
void kernel420(const typename Src::Row& src, const px::Rows<Dst, 2>& dst, int n) {
    using V = Arith<F>;
    using View = typename Dst::Row;
    const Storer16<Dst> st(dst[0]);
    Sums8 terms[kStretch / 16];  // granules 8i..8i+7 of the stretch
    const int n16 = n & ~15;
    for (int x0 = 0; x0 < n16; x0 += kStretch) {
        const int x1 = std::min(n16, x0 + kStretch);
        for (int x = x0; x < x1; x += 16) {
            __m128i cb, cr;
            Chroma<Src>::load8(src, x / 2, cb, cr);
            terms[(x - x0) / 16] = V::chroma(cb, cr);
        }
        for (const auto& [y, d] : {std::pair<const uint8_t*, const View&>{src.y[0], dst[0]}, {src.y[1], dst[1]}}) {
            for (int x = x0; x < x1; x += 16) {
                const Sums8& s = terms[(x - x0) / 16];
                __m128i lo, hi;
                V::luma(loadu(y + x), lo, hi);
                st.store16(d, x, V::finish(lo, pixelsLo(s)), V::finish(hi, pixelsHi(s)));
            }
        }
    }
    if (n16 < n) {  // one step of 8 columns: 4 granules
        __m128i cb, cr;
        Chroma<Src>::load4(src, n16 / 2, cb, cr);
        const Sums8 s = pixelsLo(V::chroma(cb, cr));
        __m128i top, bottom, unused;
        V::luma(loadl(src.y[0] + n16), top, unused);
        V::luma(loadl(src.y[1] + n16), bottom, unused);
        st.store8(dst[0], n16, V::finish(top, s));
        st.store8(dst[1], n16, V::finish(bottom, s));
    }
}

#define VRQCC_INV420_DEFINE(form, src, dst) \
    template void kernel420<form, src, dst>(const src::Row&, const px::Rows<dst, 2>&, int);
VRQCC_INV420_KERNELS(VRQCC_INV420_DEFINE)
#undef VRQCC_INV420_DEFINE

}  // namespace vrqcc::lc::inv::ycbcr420

#endif  // VRQCC_SIMD
