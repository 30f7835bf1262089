// SSE block movers of the copies (see copy_kernels.h).
#include "entry/conventions.h"

#if VRQCC_SIMD

#include <emmintrin.h>

#include "entry/copy_kernels.h"

namespace vrqcc::vec {
namespace {

// Faults unless p is 16-byte aligned, so it is reached only through the AlignedLoads instances.
inline __m128i loadA(const uint8_t* p) { return _mm_load_si128(reinterpret_cast<const __m128i*>(p)); }
inline __m128i loadU(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void storeA(uint8_t* p, __m128i v) { _mm_store_si128(reinterpret_cast<__m128i*>(p), v); }
// The destination must be 16-byte aligned here too, or the store faults.
inline void stream(uint8_t* p, __m128i v) { _mm_stream_si128(reinterpret_cast<__m128i*>(p), v); }

// One 64-byte block: four loads, then four stores.
template <bool AlignedLoads>
inline void block64(const uint8_t* s, uint8_t* d) {
    const __m128i a = AlignedLoads ? loadA(s) : loadU(s);
    const __m128i b = AlignedLoads ? loadA(s + 16) : loadU(s + 16);
    const __m128i c = AlignedLoads ? loadA(s + 32) : loadU(s + 32);
    const __m128i e = AlignedLoads ? loadA(s + 48) : loadU(s + 48);
    storeA(d, a);
    storeA(d + 16, b);
    storeA(d + 32, c);
    storeA(d + 48, e);
}

template <bool AlignedLoads>
void blocks64(const uint8_t* s, uint8_t* d, int64_t n, bool backwards) {
    if (backwards) {
        // The index is signed so that the loop can end below zero: n = 3 copies offsets 128, 64,
        // 0, and n = 0 copies nothing.
        for (int64_t i = n - 1; i >= 0; --i) block64<AlignedLoads>(s + 64 * i, d + 64 * i);
    } else {
        for (int64_t i = 0; i < n; ++i) block64<AlignedLoads>(s + 64 * i, d + 64 * i);
    }
}

}  // namespace

void copyBlocks64(const uint8_t* s, uint8_t* d, int64_t n, bool backwards) {
    // One test covers the whole run, since steps of 64 bytes keep the alignment of s.
    if (isAligned16(s))
        blocks64<true>(s, d, n, backwards);
    else
        blocks64<false>(s, d, n, backwards);
}

void streamPieces16(const uint8_t* s, uint8_t* d, int64_t n) {
    for (int64_t i = 0; i < n; ++i) stream(d + 16 * i, loadU(s + 16 * i));
}

void streamBlocks64(const uint8_t* s, uint8_t* d, int64_t n) {
    // CopyRow8u aligns d to 16 bytes only, so a block may straddle two cache lines; streamRow
    // aligns to 64, so each block fills one.
    for (int64_t i = 0; i < n; ++i, s += 64, d += 64) {
        const __m128i a = loadU(s), b = loadU(s + 16), c = loadU(s + 32), e = loadU(s + 48);
        stream(d, a);
        stream(d + 16, b);
        stream(d + 32, c);
        stream(d + 48, e);
    }
}

// Streaming stores are weakly ordered; without the fence another thread could see a later "done"
// flag before the copied bytes.
void storeFence() { _mm_sfence(); }

}  // namespace vrqcc::vec

#endif  // VRQCC_SIMD
