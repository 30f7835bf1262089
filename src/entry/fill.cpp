// The fills: path choice, heads and tails here; whole vector blocks in
// fill_sse41.cpp (plain moves when VRQCC_SIMD is off, same bytes).
#include "entry/fill.h"

#include <bit>
#include <cstring>

#include "entry/byte_moves.h"
#include "entry/cache.h"
#include "entry/conventions.h"
#include "entry/copy_kernels.h"
#include "entry/fill_kernels.h"

namespace vrqcc {
namespace {

// The byte fill asks for the cache size only above 512 KiB.
constexpr int64_t kImageQueryMin = 0x80000;
// The 32f fill may stream only above 262144 values.
constexpr int64_t kValuesProbeMin = 0x40000;

void blocks64(uint8_t* d, const uint8_t* pattern, int64_t n, bool streaming) {
    if (n <= 0) return;
    if constexpr (kSimd) {
        vec::fillBlocks64(d, pattern, n, streaming);
    } else {
        for (int64_t i = 0; i < 4 * n; ++i) storeBytes<16>(d + 16 * i, pattern);
    }
}

void pieces16(uint8_t* d, const uint8_t* pattern, int64_t n, bool streaming) {
    if (n <= 0) return;
    if constexpr (kSimd) {
        vec::fillPieces16(d, pattern, n, streaming);
    } else {
        for (int64_t i = 0; i < n; ++i) storeBytes<16>(d + 16 * i, pattern);
    }
}

void fence() {
    if constexpr (kSimd) vec::storeFence();
}

// The last 0 to 3 values (0, 4, 8 or 12 bytes) of a 32f fill: overlapping
// 8-byte stores, or one 4-byte store. pattern holds the value four times in
// phase with d.
void fillTail32(uint8_t* d, const uint8_t* pattern, int64_t values) {
    if (values >= 2) {
        storeBytes<8>(d, pattern);
        storeBytes<8>(d + 4 * values - 8, pattern);
    } else if (values == 1) {
        storeBytes<4>(d, pattern);
    }
}

// n values at a 4-byte aligned d with ordinary stores: a span of 16 bytes or
// more gets one unaligned 16-byte store at its start, then aligned 64- and
// 16-byte stores from the next 16-byte boundary (an aligned start stores its
// first 16 bytes twice), then fillTail32; shorter spans are stored value by
// value.
void fillAligned32(uint8_t* d, const uint8_t* pattern, int64_t n) {
    int64_t bytes = 4 * n;
    if (bytes < 16) {
        for (int64_t i = 0; i < n; ++i) storeBytes<4>(d + 4 * i, pattern);
        return;
    }
    storeBytes<16>(d, pattern);
    const int64_t skip = 16 - static_cast<int64_t>(addressOf(d) & 15);
    d += skip, bytes -= skip;
    const int64_t blocks = bytes / 64;
    blocks64(d, pattern, blocks, false);
    d += 64 * blocks, bytes -= 64 * blocks;
    const int64_t pieces = bytes / 16;
    pieces16(d, pattern, pieces, false);
    d += 16 * pieces, bytes -= 16 * pieces;
    fillTail32(d, pattern, bytes / 4);
}

FillPattern16 pattern32(uint32_t v) {
    FillPattern16 p;
    for (int i = 0; i < 4; ++i) std::memcpy(p.bytes + 4 * i, &v, 4);
    return p;
}

}  // namespace

// Up to 64 bytes: unaligned 16-byte stores, then single bytes. From 64: one
// unaligned 16-byte store aligns the destination (overlapping the rest), then
// 64-byte blocks, streaming and fenced when asked, then the same tail.
void FillRow8u(const FillPattern16* pattern, uint8_t* dst, int64_t length, int32_t streaming) {
    const uint8_t* p = pattern->bytes;
    uint8_t* d = dst;
    if (length >= 64) {
        if (!isAligned16(d)) {
            storeBytes<16>(d, p);
            const int64_t skip = 16 - static_cast<int64_t>(addressOf(d) & 15);
            d += skip, length -= skip;
        }
        const int64_t blocks = length / 64;
        blocks64(d, p, blocks, streaming != 0);
        if (streaming != 0) fence();
        d += 64 * blocks, length -= 64 * blocks;
    }
    for (; length >= 16; length -= 16, d += 16) storeBytes<16>(d, p);
    for (; length > 0; --length) *d++ = p[0];
}

StatusCode FillImage8u(uint8_t value, uint8_t* dst, int32_t dstStep, int32_t width, int32_t height) {
    if (!dst) return NullPointer;
    if (width < 1) return BadSize;
    if (height < 1) return BadSize;
    const int64_t area = static_cast<int64_t>(width) * height;
    int64_t rowBytes = width;
    int32_t rows = height;
    if (width == dstStep) {
        rowBytes = area;
        rows = 1;
    }
    bool streaming = false;
    if (area > kImageQueryMin) {
        int32_t cacheBytes = 0;
        streaming = vrqGetMaxCacheSizeB(&cacheBytes) == Success && area >= cacheBytes;
    }
    FillPattern16 pattern;
    std::memset(pattern.bytes, value, sizeof pattern.bytes);
    for (int32_t y = 0; y < rows; ++y) FillRow8u(&pattern, rowAt(dst, dstStep, y), rowBytes, streaming ? 1 : 0);
    return Success;
}

// The 32f fill:
//  1. an odd destination: value by value, unaligned 4-byte stores;
//  2. a destination at 2 modulo 4: the value at the first and the last
//     position, then the remaining count - 1 values from 2 bytes on as the
//     value with its 16-bit halves swapped, 4-byte aligned, which continues
//     the same byte sequence:
//         bytes   b0 b1 b2 b3 b0 b1 b2 b3 ... b0 b1 b2 b3
//         first   [b0 b1 b2 b3]
//         swapped       [b2 b3 b0 b1][b2 b3 b0 b1] ...
//         last                                 [b0 b1 b2 b3]
//  3. up to 262144 values: fillAligned32;
//  4. more: single values up to a 16-byte boundary, then, when the fill is
//     larger than the largest cache the probe knows, streaming 16-byte stores,
//     a fence and fillTail32; else as in 3.
void* FillKernel32f(uint32_t valueBits, void* dst, int32_t count) {
    auto* d = static_cast<uint8_t*>(dst);
    int64_t n = count;
    uint32_t v = valueBits;
    if (n <= 0) return dst;
    if (addressOf(d) & 1) {
        for (int64_t i = 0; i < n; ++i) storeBytes<4>(d + 4 * i, &v);
        return dst;
    }
    if (addressOf(d) & 2) {
        storeBytes<4>(d, &v);
        storeBytes<4>(d + 4 * (n - 1), &v);
        v = std::rotr(v, 16);
        d += 2, n -= 1;
    }
    if (n > kValuesProbeMin) {
        for (; !isAligned16(d); d += 4, --n) storeBytes<4>(d, &v);
        const uint32_t cache = ProbeLargestCacheSize();
        if (cache != CacheSizeUnknown && n > static_cast<int64_t>(cache >> 2)) {
            const FillPattern16 p = pattern32(v);
            const int64_t pieces = n / 4;
            pieces16(d, p.bytes, pieces, true);
            fence();
            fillTail32(d + 16 * pieces, p.bytes, n - 4 * pieces);
            return dst;
        }
    }
    const FillPattern16 p = pattern32(v);
    fillAligned32(d, p.bytes, n);
    return dst;
}

StatusCode Fill32f(float value, float* dst, int32_t n) {
    if (!dst) return NullPointer;
    if (n < 1) return BadSize;
    FillKernel32f(std::bit_cast<uint32_t>(value), dst, n);
    return Success;
}

}  // namespace vrqcc
