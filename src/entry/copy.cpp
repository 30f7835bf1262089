// The copies: path choice, heads and tails here; whole vector blocks in
// copy_sse41.cpp (plain moves when VRQCC_SIMD is off, same bytes).
#include "entry/copy.h"

#include <climits>
#include <cstring>

#include "entry/byte_moves.h"
#include "entry/cache.h"
#include "entry/conventions.h"
#include "entry/copy_kernels.h"

namespace vrqcc {
namespace {

// A byte copy streams from 1 MiB, and then only when it is at least half the
// largest cache; its streaming blocks are 256 KiB, each read one byte per
// 64-byte line before it is copied, so that the loads of the copy hit lines
// already on their way in.
constexpr int64_t kStreamingCopyMin = 0x100000;
constexpr int64_t kStreamingBlock = 0x40000;
constexpr int64_t kLine = 64;
// A plane copy asks the probe only above 128 KiB.
constexpr int64_t kPlaneProbeMin = 0x20000;

// --- Whole blocks: SSE kernels, or plain moves of the same bytes -----------

void blocks64(const uint8_t* s, uint8_t* d, int64_t n, bool backwards) {
    if (n <= 0) return;
    if constexpr (kSimd) {
        vec::copyBlocks64(s, d, n, backwards);
    } else {
        std::memmove(d, s, static_cast<size_t>(n) * 64);
    }
}

void streamed16(const uint8_t* s, uint8_t* d, int64_t n) {
    if (n <= 0) return;
    if constexpr (kSimd) {
        vec::streamPieces16(s, d, n);
    } else {
        std::memmove(d, s, static_cast<size_t>(n) * 16);
    }
}

void streamed64(const uint8_t* s, uint8_t* d, int64_t n) {
    if (n <= 0) return;
    if constexpr (kSimd) {
        vec::streamBlocks64(s, d, n);
    } else {
        std::memmove(d, s, static_cast<size_t>(n) * 64);
    }
}

void fence() {
    if constexpr (kSimd) vec::storeFence();
}

// Reads one byte of every 64-byte line of s[0, n), from the front or from the
// back, so that the lines are in cache before the copy loads them.
void touchLines(const uint8_t* s, int64_t n, bool fromEnd) {
    const volatile uint8_t* p = s;
    if (fromEnd) {
        for (int64_t off = n; off >= kLine; off -= kLine) (void)p[off - kLine];
    } else {
        for (int64_t off = 0; off < n; off += kLine) (void)p[off];
    }
}

// Moves N bytes and advances both pointers past them; returns N.
template <int N>
inline int64_t moveOn(const uint8_t*& s, uint8_t*& d) {
    moveBytes<N>(d, s);
    s += N;
    d += N;
    return N;
}

// --- CopyBytesKernel ---------------------------------------------------------

// Below 64 bytes: a 32-, 16-, 8- and 4-byte piece from the front as the bits
// of the length ask, then the last one to three bytes.
void copySmall(const uint8_t* s, uint8_t* d, int64_t n) {
    if (n & 32) moveOn<32>(s, d);
    if (n & 16) moveOn<16>(s, d);
    if (n & 8) moveOn<8>(s, d);
    if (n & 4) moveOn<4>(s, d);
    for (int64_t i = 0; i < (n & 3); ++i) d[i] = s[i];
}

// Streams n >= 16 bytes from s to d (16-byte aligned): whole 256 KiB blocks
// read front to back, then the last partial block read back to front; then
// one fence. Returns the bytes copied, n rounded down to 16.
int64_t streamCopy(const uint8_t* s, uint8_t* d, int64_t n) {
    int64_t done = 0;
    for (; n - done >= kStreamingBlock; done += kStreamingBlock) {
        touchLines(s + done, kStreamingBlock, false);
        streamed16(s + done, d + done, kStreamingBlock / 16);
    }
    const int64_t last = (n - done) & ~int64_t{15};
    touchLines(s + done, last, true);
    streamed16(s + done, d + done, last / 16);
    done += last;
    fence();
    return done;
}

// The ordinary blocks of an aligned source run forwards when the source's
// offset in its 4 KiB page leads the destination's by 1 to 160 bytes or trails
// it by 3937 to 4095 bytes, and backwards from the end otherwise. The order
// only keeps the loads clear of the page offsets of recent stores; the bytes
// are the same either way.
bool copyForwards(const uint8_t* s, const uint8_t* d) {
    const int64_t lead = static_cast<int64_t>(addressOf(s) & 4095) - static_cast<int64_t>(addressOf(d) & 4095);
    return (lead >= 1 && lead <= 160) || (lead >= -4095 && lead <= -3937);
}

bool streamsForCache(int64_t bytes) {
    const uint32_t cache = ProbeLargestCacheSize();
    return cache != CacheSizeUnknown && bytes >= static_cast<int64_t>(cache >> 1);
}

// --- CopyPlaneKernel8u -------------------------------------------------------

// A streaming row: single bytes until the destination is 64-byte aligned,
// 64-byte blocks with streaming stores, then the last bytes singly.
void streamRow(const uint8_t* s, uint8_t* d, int64_t n) {
    int64_t head = static_cast<int64_t>((64 - (addressOf(d) & 63)) & 63);
    if (head > n) head = n;
    for (int64_t i = 0; i < head; ++i) d[i] = s[i];
    const int64_t blocks = (n - head) / 64;
    streamed64(s + head, d + head, blocks);
    for (int64_t i = head + 64 * blocks; i < n; ++i) d[i] = s[i];
}

// An ordinary row: rows of 16 bytes or more first align the destination with
// 1-, 2-, 4- and 8-byte moves; then 64-byte blocks, then 32-, 16-, 8- and
// 4-byte pieces and the last one to three bytes.
void copyPlaneRow(const uint8_t* s, uint8_t* d, int64_t n) {
    if (n >= 16) {
        if (addressOf(d) & 1) n -= moveOn<1>(s, d);
        if (addressOf(d) & 2) n -= moveOn<2>(s, d);
        if (addressOf(d) & 4) n -= moveOn<4>(s, d);
        if (addressOf(d) & 8) n -= moveOn<8>(s, d);
    }
    const int64_t blocks = n / 64;
    blocks64(s, d, blocks, false);
    s += 64 * blocks, d += 64 * blocks, n -= 64 * blocks;
    copySmall(s, d, n);
}

void copyRows(const uint8_t* src, int32_t srcStep, uint8_t* dst, int32_t dstStep, int64_t rowBytes, int32_t rows,
              bool streaming) {
    for (int32_t y = 0; y < rows; ++y) {
        const uint8_t* s = rowAt(src, srcStep, y);
        uint8_t* d = rowAt(dst, dstStep, y);
        if (streaming)
            streamRow(s, d, rowBytes);
        else
            copyPlaneRow(s, d, rowBytes);
    }
    if (streaming) fence();
}

// --- CopyRow8u -----------------------------------------------------------------

// Below 64 bytes: 8-byte pieces, then 4, 2 and 1 bytes.
void copyRowTail(const uint8_t* s, uint8_t* d, int64_t n) {
    for (; n >= 8; n -= 8) moveOn<8>(s, d);
    if (n & 4) moveOn<4>(s, d);
    if (n & 2) moveOn<2>(s, d);
    if (n & 1) moveOn<1>(s, d);
}

}  // namespace

// The byte copy:
//  1. below 64 bytes, copySmall;
//  2. otherwise a destination off a 16-byte boundary gets one unaligned
//     16-byte piece, and the copy goes on from the next boundary (the piece
//     and the rest overlap by up to 15 bytes, written twice with the same
//     values); a rest below 64 bytes goes to copySmall;
//  3. from 1 MiB, when the destination was aligned from the start or the
//     source is off a boundary now, the probe decides: streaming when the
//     copy is at least half the largest cache;
//  4. otherwise 64-byte blocks with aligned stores; then copySmall.
// Unaligned sources are read with unaligned loads, never with aligned loads
// that would reach bytes before the source range.
void* CopyBytesKernel(const void* src, void* dst, int64_t length) {
    const auto* s = static_cast<const uint8_t*>(src);
    auto* d = static_cast<uint8_t*>(dst);
    if (length >= 64) {
        const bool dstAlignedAtStart = isAligned16(d);
        if (!dstAlignedAtStart) {
            moveBytes<16>(d, s);
            const int64_t skip = 16 - static_cast<int64_t>(addressOf(d) & 15);
            s += skip, d += skip, length -= skip;
        }
        if (length >= 64) {
            if (length >= kStreamingCopyMin && (dstAlignedAtStart || !isAligned16(s)) && streamsForCache(length)) {
                const int64_t done = streamCopy(s, d, length);
                s += done, d += done, length -= done;
            } else {
                const int64_t blocks = length / 64;
                blocks64(s, d, blocks, isAligned16(s) && !copyForwards(s, d));
                s += 64 * blocks, d += 64 * blocks, length -= 64 * blocks;
            }
        }
    }
    copySmall(s, d, length);
    return dst;
}

StatusCode CopyBytes8u(const uint8_t* src, uint8_t* dst, int32_t length) {
    if (!src || !dst) return NullPointer;
    if (length < 1) return BadSize;
    CopyBytesKernel(src, dst, length);
    return Success;
}

// The byte count 4n is formed in 64 bits: every positive n is copied whole.
StatusCode Copy32f(const float* src, float* dst, int32_t n) {
    if (!src || !dst) return NullPointer;
    if (n < 1) return BadSize;
    CopyBytesKernel(src, dst, 4 * static_cast<int64_t>(n));
    return Success;
}

void copyFloatsInPieces(const float* src, float* dst, int64_t n, int64_t limit, int64_t piece) {
    for (; n > limit; n -= piece, src += piece, dst += piece) CopyBytesKernel(src, dst, 4 * piece);
    CopyBytesKernel(src, dst, 4 * n);
}

StatusCode CopyLarge32f(const float* src, float* dst, int32_t n) {
    if (!src || !dst) return NullPointer;
    if (n < 1) return BadSize;
    copyFloatsInPieces(src, dst, n, 0x1fffffff, 0x1ffffff8);
    return Success;
}

StatusCode copyBytesInPieces(const uint8_t* src, uint8_t* dst, int32_t length, int32_t piece) {
    for (; length > piece; length -= piece, src += piece, dst += piece)
        if (const StatusCode st = CopyBytes8u(src, dst, piece); st != Success) return st;
    return CopyBytes8u(src, dst, length);
}

StatusCode CopyBlock8u(const uint8_t* src, int32_t srcStep, uint8_t* dst, int32_t dstStep, int32_t widthBytes,
                       int32_t height) {
    if (!src || !dst) return NullPointer;
    if (widthBytes < 1 || height < 1) return BadSize;
    for (int32_t y = 0; y < height; ++y) {
        const StatusCode st = copyBytesInPieces(rowAt(src, srcStep, y), rowAt(dst, dstStep, y), widthBytes, 1 << 30);
        if (st != Success) return st;
    }
    return Success;
}

// The plane copy:
//  1. width x height past INT32_MAX: every row streams, without the probe;
//  2. width equal to both steps: the plane is one row of width x height bytes;
//  3. rows of 64 bytes or more in a plane above 128 KiB ask the probe, and
//     stream when the plane exceeds half the largest cache;
//  4. streaming rows end with one fence after the last row.
void CopyPlaneKernel8u(const uint8_t* src, int32_t srcStep, uint8_t* dst, int32_t dstStep, int32_t width,
                       int32_t height) {
    const int64_t area = static_cast<int64_t>(width) * height;
    if (area > INT32_MAX) {
        copyRows(src, srcStep, dst, dstStep, width, height, true);
        return;
    }
    int64_t rowBytes = width;
    int32_t rows = height;
    if (width == srcStep && width == dstStep) {
        rowBytes = area;
        rows = 1;
    }
    bool streaming = false;
    if (rowBytes >= 64 && area > kPlaneProbeMin) {
        const uint32_t cache = ProbeLargestCacheSize();
        streaming = cache != CacheSizeUnknown && area > static_cast<int64_t>(cache >> 1);
    }
    copyRows(src, srcStep, dst, dstStep, rowBytes, rows, streaming);
}

StatusCode CopyPlane8u(const uint8_t* src, int32_t srcStep, uint8_t* dst, int32_t dstStep, int32_t width,
                       int32_t height) {
    if (!src || !dst) return NullPointer;
    if (width < 1 || height < 1) return BadSize;
    CopyPlaneKernel8u(src, srcStep, dst, dstStep, width, height);
    return Success;
}

// The row copy: below 64 bytes copyRowTail; otherwise the destination is
// aligned with one unaligned 16-byte piece as in CopyBytesKernel, then
// 64-byte blocks (streaming when asked and the source does not start 16 to
// 320 bytes below the destination modulo 64 KiB), then copyRowTail.
void CopyRow8u(const uint8_t* src, uint8_t* dst, int32_t length, int32_t nonTemporal) {
    const uint8_t* s = src;
    uint8_t* d = dst;
    int64_t n = length;
    if (n >= 64) {
        if (!isAligned16(d)) {
            moveBytes<16>(d, s);
            const int64_t skip = 16 - static_cast<int64_t>(addressOf(d) & 15);
            s += skip, d += skip, n -= skip;
        }
        if (n >= 64) {
            const int64_t blocks = n / 64;
            const uintptr_t lead = (addressOf(s) - addressOf(d)) & 0xFFFF;
            if (nonTemporal != 0 && (lead < 0xFEC0 || lead > 0xFFF0)) {
                streamed64(s, d, blocks);
                fence();
            } else {
                blocks64(s, d, blocks, false);
            }
            s += 64 * blocks, d += 64 * blocks, n -= 64 * blocks;
        }
    }
    copyRowTail(s, d, n);
}

}  // namespace vrqcc
