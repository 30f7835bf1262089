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
//      shifted (VectorForm::finish), and the destination view's storer
//      saturates and interleaves the bytes.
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

// Columns a kernel takes in one stretch: the chroma terms of a stretch's
// granules are computed once into a stack buffer (48 bytes per 16 columns,
// 12 KB in all), then the stretch of the top row and then of the bottom row
// is converted from them. Each destination row is so written in one
// sequential sweep, which from memory measured clearly faster than
// alternating between the two rows, every 16 columns or every stretch of a
// row split in two; rows up to 4096 pixels are one stretch.
constexpr int kStretch = 4096;

// Whether the rows are 16-byte aligned never changes the bytes, so one
// unaligned path serves every row.
template <const Form& F, class Src, class Dst>
void kernel420(typename Src::Row src, RowPair<Dst> dst, int n, int /*alpha: in the view*/) {
    using V = VectorForm<F>;
    using View = typename Dst::Base;
    const Storer<View> st(dst.top);
    const __m128i z = _mm_setzero_si128();
    Sums8 terms[kStretch / 16];  // granules 8i..8i+7 of the stretch
    const int n16 = n & ~15;
    for (int x0 = 0; x0 < n16; x0 += kStretch) {
        const int x1 = std::min(n16, x0 + kStretch);
        for (int x = x0; x < x1; x += 16) {
            __m128i cb, cr;
            Chroma<Src>::load8(src, x / 2, cb, cr);
            terms[(x - x0) / 16] = V::chroma(cb, cr);
        }
        for (const auto& [y, d] : {std::pair<const uint8_t*, const View&>{src.y0, dst.top}, {src.y1, dst.bottom}}) {
            for (int x = x0; x < x1; x += 16) {
                const Sums8& s = terms[(x - x0) / 16];
                const __m128i yy = loadu(y + x);
                st.store16(d, x, V::finish(V::luma(_mm_unpacklo_epi8(z, yy)), pixelsLo(s)),
                           V::finish(V::luma(_mm_unpackhi_epi8(z, yy)), pixelsHi(s)));
            }
        }
    }
    if (n16 < n) {  // one step of 8 columns: 4 granules
        __m128i cb, cr;
        Chroma<Src>::load4(src, n16 / 2, cb, cr);
        const Sums8 lo = pixelsLo(V::chroma(cb, cr));
        st.store8(dst.top, n16, V::finish(V::luma(_mm_unpacklo_epi8(z, loadl(src.y0 + n16))), lo));
        st.store8(dst.bottom, n16, V::finish(V::luma(_mm_unpacklo_epi8(z, loadl(src.y1 + n16))), lo));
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
