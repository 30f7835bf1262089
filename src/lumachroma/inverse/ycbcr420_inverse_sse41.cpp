// SSE4.1 kernels of YCbCr 4:2:0 to RGB and BGR.
//
// One step converts 16 columns of both rows of a row pair:
//   1. the 8 granules' chroma samples are loaded as 16-bit lanes holding
//      the sample times 256 (from two planes, or from 16 interleaved bytes);
//   2. the form's chroma terms plus bias are computed once per granule
//      (VectorForm::chroma), then each lane is doubled (unpack with itself)
//      so that pixels 2k and 2k+1 take granule k's terms;
//   3. the luma term of each of the 32 pixels is added and the sums shifted
//      (VectorForm::finish), and the destination views' storers saturate
//      and interleave the bytes.
// A step of 8 columns does the same for 4 granules. Every load and store
// covers exactly the step's bytes.
#include "entry/conventions.h"

#if VRQCC_SIMD

#include <cstring>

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
struct Chroma<Planes> {
    static void load8(const Planes::Row& s, int k, __m128i& cb, __m128i& cr) {
        const __m128i z = _mm_setzero_si128();
        cb = _mm_unpacklo_epi8(z, loadl(s.cb + k));
        cr = _mm_unpacklo_epi8(z, loadl(s.cr + k));
    }
    static void load4(const Planes::Row& s, int k, __m128i& cb, __m128i& cr) {
        const __m128i z = _mm_setzero_si128();
        cb = _mm_unpacklo_epi8(z, load32(s.cb + k));
        cr = _mm_unpacklo_epi8(z, load32(s.cr + k));
    }
};

// Interleaved pairs: word k of the chroma row is the pair of granule k, its
// even byte in the low half. A shift left by 8 puts the even byte in the
// high half, a mask keeps the odd byte there.
template <bool CrFirst>
struct Chroma<TwoPlane420<const uint8_t, CrFirst>> {
    using Row = typename TwoPlane420<const uint8_t, CrFirst>::Row;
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

}  // namespace

// Whether the rows are 16-byte aligned never changes the bytes, so one
// unaligned path serves every row.
template <const Form& F, class Src, class Dst>
void kernel420(typename Src::Row src, RowPair<Dst> dst, int n, int /*alpha: in the view*/) {
    using V = VectorForm<F>;
    using View = typename Dst::Base;
    const Storer<View> st(dst.top);
    const __m128i z = _mm_setzero_si128();
    int x = 0;
    for (; x + 16 <= n; x += 16) {
        __m128i cb, cr;
        Chroma<Src>::load8(src, x / 2, cb, cr);
        const Sums8 s = V::chroma(cb, cr);
        const Sums8 lo = pixelsLo(s), hi = pixelsHi(s);
        const __m128i y0 = loadu(src.y0 + x), y1 = loadu(src.y1 + x);
        st.store16(dst.top, x, V::finish(V::luma(_mm_unpacklo_epi8(z, y0)), lo),
                   V::finish(V::luma(_mm_unpackhi_epi8(z, y0)), hi));
        st.store16(dst.bottom, x, V::finish(V::luma(_mm_unpacklo_epi8(z, y1)), lo),
                   V::finish(V::luma(_mm_unpackhi_epi8(z, y1)), hi));
    }
    if (x < n) {  // 8 columns remain
        __m128i cb, cr;
        Chroma<Src>::load4(src, x / 2, cb, cr);
        const Sums8 lo = pixelsLo(V::chroma(cb, cr));
        st.store8(dst.top, x, V::finish(V::luma(_mm_unpacklo_epi8(z, loadl(src.y0 + x))), lo));
        st.store8(dst.bottom, x, V::finish(V::luma(_mm_unpacklo_epi8(z, loadl(src.y1 + x))), lo));
    }
}

#define VRQCC_KERNEL420(form, src, dst) template void kernel420<form, src, dst>(src::Row, RowPair<dst>, int, int)
VRQCC_KERNEL420(roundingQ12, Planes, BgrC3);
VRQCC_KERNEL420(roundingQ12, Planes, RgbC3);
VRQCC_KERNEL420(biasedQ12_4769, Planes, BgrC4);
VRQCC_KERNEL420(q13Bt601, Planes, RgbC4);
VRQCC_KERNEL420(q13Csc709, Planes, BgrC3);
VRQCC_KERNEL420(q13Hdtv709, Planes, BgrC4);
VRQCC_KERNEL420(biasedQ12_4769, CbCrPairs, BgrC3);
VRQCC_KERNEL420(biasedQ12_4769, CbCrPairs, BgrC4);
VRQCC_KERNEL420(biasedQ12_4769, CbCrPairs, RgbC3);
VRQCC_KERNEL420(biasedQ12_4769, CbCrPairs, RgbC4);
VRQCC_KERNEL420(biasedQ12_4768, CrCbPairs, BgrC3);
VRQCC_KERNEL420(biasedQ12_4768, CrCbPairs, BgrC4);
VRQCC_KERNEL420(biasedQ12_4768, CrCbPairs, RgbC3);
VRQCC_KERNEL420(biasedQ12_4768, CrCbPairs, RgbC4);
#undef VRQCC_KERNEL420

}  // namespace vrqcc::lc::inv::ycbcr420

#endif  // VRQCC_SIMD
