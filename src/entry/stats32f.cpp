// Statistics of 32f images: the row drivers, which split each row into a
// leading part, whole blocks and a tail, and the three primitives.
//
// Where a row starts decides its split. Let o = (row address) mod 16:
//
//   o = 0                 no leading part
//   o = 4, 8, 12          k = (16 - o) / 4 leading elements (3, 2, 1) bring
//                         the blocks to a 16-byte boundary
//   o not a multiple of 4 no leading part; the sum takes blocks of 4
//
// so the same row summed at two addresses can give sums that differ in the
// last bits. The maximum is the same wherever a row starts unless it holds a
// NaN.
#include "entry/stats32f.h"

#include <cfloat>

#include "entry/conventions.h"
#include "entry/stats32f_kernels.h"
#include "entry/stats32f_lanes.h"

// Float and double expressions must be evaluated in their own precision
// (as SSE arithmetic does), or the lane sums would not be the ones above.
static_assert(FLT_EVAL_METHOD == 0);

namespace vrqcc {
namespace {

using stats::loadFloat;
using stats::MaxLanes;
using stats::maxUpdate;
using stats::PairLanes;
using stats::SumLanes;

const unsigned char* rowBytes(const float* src, int32_t srcStep, int32_t y) {
    return rowAt(reinterpret_cast<const unsigned char*>(src), srcStep, y);
}

unsigned offset16(const unsigned char* p) { return static_cast<unsigned>(reinterpret_cast<uintptr_t>(p) & 15u); }

// The leading elements of a row that starts 4, 8 or 12 bytes past a 16-byte
// boundary; 0 for any other start.
int leadingCount(const unsigned char* row) {
    const unsigned o = offset16(row);
    return (o != 0 && (o & 3u) == 0) ? static_cast<int>((16 - o) / 4) : 0;
}

// One row of the maximum.
void maxRow(MaxLanes& m, const unsigned char* row, ptrdiff_t width) {
    ptrdiff_t i = 0;
    // Leading elements, when the row has more than k of them: two into P0
    // and P1 (k = 2, 3), then one into P0 (k = 1, 3).
    const int k = leadingCount(row);
    if (k > 0 && width > k) {
        if (k >= 2) {
            m.p[0] = maxUpdate(m.p[0], loadFloat(row, 0));
            m.p[1] = maxUpdate(m.p[1], loadFloat(row, 1));
            i = 2;
        }
        if (k & 1) {
            m.p[0] = maxUpdate(m.p[0], loadFloat(row, i));
            ++i;
        }
    }
    // Blocks of 8: P0..P3, Q0..Q3.
    const ptrdiff_t blocks = (width - i) / 8;
    if (blocks > 0) {
        if constexpr (kSimd) {
            stats::maxBlocks8Sse(m, row + 4 * i, blocks);
        } else {
            stats::maxBlocks8(m, row + 4 * i, blocks);
        }
        i += 8 * blocks;
    }
    // Tail: 4 into P0..P3, 2 into P0 and P1, 1 into P0.
    if (width - i >= 4) {
        for (int l = 0; l < 4; ++l) m.p[l] = maxUpdate(m.p[l], loadFloat(row, i + l));
        i += 4;
    }
    if (width - i >= 2) {
        m.p[0] = maxUpdate(m.p[0], loadFloat(row, i));
        m.p[1] = maxUpdate(m.p[1], loadFloat(row, i + 1));
        i += 2;
    }
    if (width - i >= 1) m.p[0] = maxUpdate(m.p[0], loadFloat(row, i));
}

// One row of the single-precision sum into fresh lanes; returns the row's
// two folded values.
void sumRow(const unsigned char* row, ptrdiff_t width, float& r0, float& r1) {
    SumLanes s{};
    ptrdiff_t i = 0;
    if ((offset16(row) & 3u) == 0) {
        // Leading elements, when the row has at least k of them: two into A0
        // and A1 (k = 2, 3), then one into B0 (k = 1, 3).
        const int k = leadingCount(row);
        if (k > 0 && width >= k) {
            if (k >= 2) {
                s.a[0] = s.a[0] + loadFloat(row, 0);
                s.a[1] = s.a[1] + loadFloat(row, 1);
                i = 2;
            }
            if (k & 1) {
                s.b[0] = s.b[0] + loadFloat(row, i);
                ++i;
            }
        }
        // Blocks of 16: A, B, C, D.
        const ptrdiff_t blocks = (width - i) / 16;
        if (blocks > 0) {
            if constexpr (kSimd) {
                stats::sumBlocks16Sse(s, row + 4 * i, blocks);
            } else {
                stats::sumBlocks16(s, row + 4 * i, blocks);
            }
            i += 16 * blocks;
        }
        // 8 into A and B, then 4 into C.
        if (width - i >= 8) {
            for (int l = 0; l < 4; ++l) {
                s.a[l] = s.a[l] + loadFloat(row, i + l);
                s.b[l] = s.b[l] + loadFloat(row, i + 4 + l);
            }
            i += 8;
        }
        if (width - i >= 4) {
            for (int l = 0; l < 4; ++l) s.c[l] = s.c[l] + loadFloat(row, i + l);
            i += 4;
        }
    } else {
        // A row off the 4-byte grid: blocks of 4 into A.
        const ptrdiff_t blocks = width / 4;
        if (blocks > 0) {
            if constexpr (kSimd) {
                stats::sumBlocks4Sse(s, row, blocks);
            } else {
                stats::sumBlocks4(s, row, blocks);
            }
            i = 4 * blocks;
        }
    }
    // Both kinds of row end alike: 2 into D0 and D1, then 1 into C0.
    if (width - i >= 2) {
        s.d[0] = s.d[0] + loadFloat(row, i);
        s.d[1] = s.d[1] + loadFloat(row, i + 1);
        i += 2;
    }
    if (width - i >= 1) s.c[0] = s.c[0] + loadFloat(row, i);

    // Fold in single precision: T = (A + B) + (C + D), r0 = T0 + T2, r1 = T1 + T3.
    float t[4];
    for (int l = 0; l < 4; ++l) t[l] = (s.a[l] + s.b[l]) + (s.c[l] + s.d[l]);
    r0 = t[0] + t[2];
    r1 = t[1] + t[3];
}

// The double-precision pair sum. S_E collects the even columns and S_O the
// odd ones, both carried from row to row.
double pairSum(const float* src, int32_t srcStep, int32_t width, int32_t height) {
    double se = 0.0, so = 0.0;
    const ptrdiff_t pairs = width / 2;
    const ptrdiff_t blockPairs = 8 * (pairs / 8);
    for (int32_t y = 0; y < height; ++y) {
        const unsigned char* row = rowBytes(src, srcStep, y);
        if (blockPairs > 0) {
            // Ten partial sums over the whole blocks of 8 pairs; e0 and o0
            // continue the running sums.
            PairLanes s{};
            s.e[0] = se;
            s.o[0] = so;
            if constexpr (kSimd) {
                stats::pairBlocks8Sse(s, row, blockPairs / 8);
            } else {
                stats::pairBlocks8(s, row, blockPairs / 8);
            }
            se = ((s.e[0] + s.e[2]) + (s.e[4] + s.e[6])) + ((s.e[1] + s.e[3]) + (s.e[5] + s.e[7]));
            so = s.o[0] + s.o[1];
        }
        for (ptrdiff_t j = blockPairs; j < pairs; ++j) {
            se = se + static_cast<double>(loadFloat(row, 2 * j));
            so = so + static_cast<double>(loadFloat(row, 2 * j + 1));
        }
        if (width & 1) se = se + static_cast<double>(loadFloat(row, width - 1));
    }
    return so + se;
}

}  // namespace

void ImageMaxKernel32f(const float* src, int32_t srcStep, int32_t width, int32_t height, float* pMax) {
    MaxLanes m;
    for (int l = 0; l < 4; ++l) m.p[l] = m.q[l] = -FLT_MAX;
    for (int32_t y = 0; y < height; ++y) maxRow(m, rowBytes(src, srcStep, y), width);
    // P = max(P, Q) by lane, then P0 and P1 against P2 and P3, then P1 against P0.
    for (int l = 0; l < 4; ++l) m.p[l] = maxUpdate(m.p[l], m.q[l]);
    m.p[0] = maxUpdate(m.p[0], m.p[2]);
    m.p[1] = maxUpdate(m.p[1], m.p[3]);
    *pMax = maxUpdate(m.p[1], m.p[0]);
}

// The total runs in double precision: each row's two single-precision
// values are widened exactly and added one after the other, rounded to a
// 53-bit significand in the current rounding mode. This is also the result
// of an x87 accumulator under a 53-bit precision control: sums of floats
// never leave the double exponent range (no overflow, and every non-zero
// sum is a multiple of 2^-149, far above the double subnormals), so the x87
// unit's wider exponent changes nothing, and the x87 control word is not
// touched.
void ImageSumKernel32f(const float* src, int32_t srcStep, int32_t width, int32_t height, double* pSum) {
    double total = 0.0;
    for (int32_t y = 0; y < height; ++y) {
        float r0, r1;
        sumRow(rowBytes(src, srcStep, y), width, r0, r1);
        total = total + static_cast<double>(r0);
        total = total + static_cast<double>(r1);
    }
    *pSum = total;
}

StatusCode ImageMax32f(const float* src, int32_t srcStep, int32_t width, int32_t height, float* pMax) {
    if (!src || !pMax) return NullPointer;
    if (width < 1 || height < 1) return BadSize;
    ImageMaxKernel32f(src, srcStep, width, height, pMax);
    return Success;
}

StatusCode ImageSum32f(const float* src, int32_t srcStep, int32_t width, int32_t height, double* pSum,
                       int32_t hint) {
    if (!src || !pSum) return NullPointer;
    if (width < 1 || height < 1) return BadSize;
    if (hint == kSumHintDouble) {
        *pSum = pairSum(src, srcStep, width, height);
    } else {
        ImageSumKernel32f(src, srcStep, width, height, pSum);
    }
    return Success;
}

StatusCode ImageMean32f(const float* src, int32_t srcStep, int32_t width, int32_t height, double* pMean,
                        int32_t hint) {
    if (!pMean) return NullPointer;
    double sum;
    const StatusCode status = ImageSum32f(src, srcStep, width, height, &sum, hint);
    if (status != Success) return status;
    // The element count is formed in 64 bits: an image of 2^31 or more
    // elements (a zero or small step can describe one) still divides by its
    // true count.
    *pMean = sum / static_cast<double>(static_cast<int64_t>(width) * height);
    return Success;
}

}  // namespace vrqcc
