// SSE kernels of the 32f image statistics (the block steps of
// stats32f_lanes.h). Every load is unaligned: a row may start at any byte.
#include "entry/conventions.h"

#if VRQCC_SIMD

#include <smmintrin.h>

#include "entry/stats32f_kernels.h"

namespace vrqcc::stats {
namespace {

inline __m128 load4(const unsigned char* p) { return _mm_loadu_ps(reinterpret_cast<const float*>(p)); }
inline void store4(float* p, __m128 v) { _mm_storeu_ps(p, v); }
inline __m128d load2(const double* p) { return _mm_loadu_pd(p); }
inline void store2(double* p, __m128d v) { _mm_storeu_pd(p, v); }

}  // namespace

void maxBlocks8Sse(MaxLanes& m, const unsigned char* row, ptrdiff_t blocks) {
    __m128 p = _mm_loadu_ps(m.p), q = _mm_loadu_ps(m.q);
    for (ptrdiff_t k = 0; k < blocks; ++k, row += 32) {
        // m = (m > x) ? m : x in every lane: maxps returns its second operand
        // unless the first is greater.
        p = _mm_max_ps(p, load4(row));
        q = _mm_max_ps(q, load4(row + 16));
    }
    store4(m.p, p);
    store4(m.q, q);
}

void sumBlocks16Sse(SumLanes& s, const unsigned char* row, ptrdiff_t blocks) {
    __m128 a = _mm_loadu_ps(s.a), b = _mm_loadu_ps(s.b), c = _mm_loadu_ps(s.c), d = _mm_loadu_ps(s.d);
    for (ptrdiff_t k = 0; k < blocks; ++k, row += 64) {
        a = _mm_add_ps(a, load4(row));
        b = _mm_add_ps(b, load4(row + 16));
        c = _mm_add_ps(c, load4(row + 32));
        d = _mm_add_ps(d, load4(row + 48));
    }
    store4(s.a, a);
    store4(s.b, b);
    store4(s.c, c);
    store4(s.d, d);
}

void sumBlocks4Sse(SumLanes& s, const unsigned char* row, ptrdiff_t blocks) {
    __m128 a = _mm_loadu_ps(s.a);
    for (ptrdiff_t k = 0; k < blocks; ++k, row += 16) a = _mm_add_ps(a, load4(row));
    store4(s.a, a);
}

void pairBlocks8Sse(PairLanes& s, const unsigned char* row, ptrdiff_t blocks) {
    __m128d e01 = load2(s.e), e23 = load2(s.e + 2), e45 = load2(s.e + 4), e67 = load2(s.e + 6);
    __m128d o01 = load2(s.o);
    for (ptrdiff_t k = 0; k < blocks; ++k, row += 64) {
        const __m128 v0 = load4(row), v1 = load4(row + 16), v2 = load4(row + 32), v3 = load4(row + 48);
        // Even elements x0 x2 x4 x6 | x8 x10 x12 x14, odd x1 x3 x5 x7 | x9 .. x15.
        const __m128 evenLo = _mm_shuffle_ps(v0, v1, _MM_SHUFFLE(2, 0, 2, 0));
        const __m128 evenHi = _mm_shuffle_ps(v2, v3, _MM_SHUFFLE(2, 0, 2, 0));
        const __m128 oddLo = _mm_shuffle_ps(v0, v1, _MM_SHUFFLE(3, 1, 3, 1));
        const __m128 oddHi = _mm_shuffle_ps(v2, v3, _MM_SHUFFLE(3, 1, 3, 1));
        // Pairs 0..7 of the block: e[r] += x[2r]; o[r mod 2] += x[2r+1], pairs in order.
        e01 = _mm_add_pd(e01, _mm_cvtps_pd(evenLo));
        e23 = _mm_add_pd(e23, _mm_cvtps_pd(_mm_movehl_ps(evenLo, evenLo)));
        e45 = _mm_add_pd(e45, _mm_cvtps_pd(evenHi));
        e67 = _mm_add_pd(e67, _mm_cvtps_pd(_mm_movehl_ps(evenHi, evenHi)));
        o01 = _mm_add_pd(o01, _mm_cvtps_pd(oddLo));
        o01 = _mm_add_pd(o01, _mm_cvtps_pd(_mm_movehl_ps(oddLo, oddLo)));
        o01 = _mm_add_pd(o01, _mm_cvtps_pd(oddHi));
        o01 = _mm_add_pd(o01, _mm_cvtps_pd(_mm_movehl_ps(oddHi, oddHi)));
    }
    store2(s.e, e01);
    store2(s.e + 2, e23);
    store2(s.e + 4, e45);
    store2(s.e + 6, e67);
    store2(s.o, o01);
}

}  // namespace vrqcc::stats

#endif  // VRQCC_SIMD
