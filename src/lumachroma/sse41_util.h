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

// The three channels of 16 packed three-byte pixels (48 bytes in blocks a, b,
// d) as 16-bit lanes with the sample in the high byte: lo(i) gathers pixels
// 0..7 and hi(i) pixels 8..15 of the channel at byte offset Ci, each from its
// two blocks with one shuffle apiece.
template <int C0, int C1, int C2>
struct GatherWords3x16 {
    __m128i m[3][4];  // [channel][lo from a, lo from b, hi from b, hi from d]
    GatherWords3x16() {
        static constexpr int kCh[3] = {C0, C1, C2};
        static constexpr Mask k[3][4] = {
            {gatherWordsHighMask(3, kCh[0], 0, 0), gatherWordsHighMask(3, kCh[0], 1, 0),
             gatherWordsHighMask(3, kCh[0], 1, 8), gatherWordsHighMask(3, kCh[0], 2, 8)},
            {gatherWordsHighMask(3, kCh[1], 0, 0), gatherWordsHighMask(3, kCh[1], 1, 0),
             gatherWordsHighMask(3, kCh[1], 1, 8), gatherWordsHighMask(3, kCh[1], 2, 8)},
            {gatherWordsHighMask(3, kCh[2], 0, 0), gatherWordsHighMask(3, kCh[2], 1, 0),
             gatherWordsHighMask(3, kCh[2], 1, 8), gatherWordsHighMask(3, kCh[2], 2, 8)},
        };
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < 4; ++i) m[c][i] = load(k[c][i]);
    }
    // With eight pixels only (24 bytes), b may hold just its low 8 bytes.
    __m128i lo(int c, __m128i a, __m128i b) const {
        return _mm_or_si128(_mm_shuffle_epi8(a, m[c][0]), _mm_shuffle_epi8(b, m[c][1]));
    }
    __m128i hi(int c, __m128i b, __m128i d) const {
        return _mm_or_si128(_mm_shuffle_epi8(b, m[c][2]), _mm_shuffle_epi8(d, m[c][3]));
    }
};

inline __m128i loadu(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline __m128i loadl(const uint8_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }
inline void storeu(uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
inline void storel(uint8_t* p, __m128i v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v); }

}  // namespace vrqcc::lc::sse
