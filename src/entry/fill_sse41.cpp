// SSE block stores of the fills (see fill_kernels.h).
#include "entry/conventions.h"

#if VRQCC_SIMD

#include <emmintrin.h>

#include "entry/fill_kernels.h"

namespace vrqcc::vec {

// The pattern is loaded once and never rotated, so its first byte must be the one due at d. Both
// kinds of store fault when d is off a 16-byte boundary.
void fillBlocks64(uint8_t* d, const uint8_t* pattern16, int64_t n, bool streaming) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pattern16));
    auto* p = reinterpret_cast<__m128i*>(d);
    if (streaming) {
        // p steps in 16-byte vectors, so p += 4 moves 64 bytes: n = 2 writes bytes 0 to 127.
        for (int64_t i = 0; i < n; ++i, p += 4) {
            _mm_stream_si128(p, v);
            _mm_stream_si128(p + 1, v);
            _mm_stream_si128(p + 2, v);
            _mm_stream_si128(p + 3, v);
        }
    } else {
        for (int64_t i = 0; i < n; ++i, p += 4) {
            _mm_store_si128(p, v);
            _mm_store_si128(p + 1, v);
            _mm_store_si128(p + 2, v);
            _mm_store_si128(p + 3, v);
        }
    }
}

void fillPieces16(uint8_t* d, const uint8_t* pattern16, int64_t n, bool streaming) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pattern16));
    auto* p = reinterpret_cast<__m128i*>(d);
    if (streaming) {
        // These stores are weakly ordered; the caller fences once after the last piece, not per
        // call here.
        for (int64_t i = 0; i < n; ++i) _mm_stream_si128(p + i, v);
    } else {
        for (int64_t i = 0; i < n; ++i) _mm_store_si128(p + i, v);
    }
}

}  // namespace vrqcc::vec

#endif  // VRQCC_SIMD
