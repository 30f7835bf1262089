// SSE4.1 helpers of the luma-chroma kernels: channel (de)interleaving.
// Included only by *_sse41.cpp files.
#pragma once

#include <smmintrin.h>

#include <array>
#include <cstdint>

namespace vrqcc::lc::sse {

// A pshufb mask as 16 bytes; -1 (bit 7 set) zeroes the lane.
using Mask = std::array<int8_t, 16>;

inline __m128i load(const Mask& m) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(m.data())); }

// Mask that gathers channel `ch` of N-byte pixels first..first+7 from the
// 16-byte block `block` into eight 16-bit lanes, each sample in the high byte
// of its lane (the lane holds the sample times 256).
constexpr Mask gatherWordsHighMask(int n, int ch, int block, int first) {
    Mask m{};
    for (int i = 0; i < 8; ++i) {
        const int src = (first + i) * n + ch;
        m[2 * i] = -1;
        m[2 * i + 1] = src / 16 == block ? static_cast<int8_t>(src % 16) : int8_t{-1};
    }
    return m;
}

inline __m128i loadu(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline __m128i loadl(const uint8_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }
inline void storeu(uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
inline void storel(uint8_t* p, __m128i v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v); }

}  // namespace vrqcc::lc::sse
