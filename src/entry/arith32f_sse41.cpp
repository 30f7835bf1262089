// SSE kernels of the 32f add and subtract constant (see arith32f_kernels.h).
#include "entry/conventions.h"

#if VRQCC_SIMD

#include <xmmintrin.h>

#include "entry/arith32f_kernels.h"

namespace vrqcc::vec {
namespace {

// Eight elements a step: both loads before both stores, so that in place
// every element is read before it is written.
template <bool Subtract>
void run(const uint8_t* src, float value, uint8_t* dst, int64_t n) {
    const __m128 v = _mm_set1_ps(value);
    const auto* s = reinterpret_cast<const float*>(src);
    auto* d = reinterpret_cast<float*>(dst);
    for (int64_t i = 0; i < n; i += 8) {
        const __m128 a = _mm_loadu_ps(s + i), b = _mm_loadu_ps(s + i + 4);
        _mm_store_ps(d + i, Subtract ? _mm_sub_ps(a, v) : _mm_add_ps(a, v));
        _mm_store_ps(d + i + 4, Subtract ? _mm_sub_ps(b, v) : _mm_add_ps(b, v));
    }
}

}  // namespace

void addConst32f(const uint8_t* src, float value, uint8_t* dst, int64_t n) { run<false>(src, value, dst, n); }
void subtractConst32f(const uint8_t* src, float value, uint8_t* dst, int64_t n) { run<true>(src, value, dst, n); }

}  // namespace vrqcc::vec

#endif  // VRQCC_SIMD
