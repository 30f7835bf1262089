// Lane records of the 32f image statistics and the scalar forms of their
// block steps.
//
// The results of the maximum and of both sums depend on which running value
// (lane) each element is added to and in which order, so the lanes are named
// records here and every step says exactly which elements go to which lanes.
// The vector kernels in stats32f_sse41.cpp do the same block steps with the
// same bits; the drivers in stats32f.cpp decide where blocks start and end.
//
// Rows are addressed as bytes: a row step need not be a multiple of 4, so a
// row may start at any byte, and elements are read with memcpy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vrqcc::stats {

inline float loadFloat(const unsigned char* row, ptrdiff_t i) {
    float v;
    std::memcpy(&v, row + 4 * i, sizeof v);
    return v;
}

// One update of a running maximum: keeps m only when m > x, so a NaN element
// replaces m and a NaN m is replaced by the next element (both comparisons
// with a NaN are false). This is the lane rule of the SSE maximum.
inline float maxUpdate(float m, float x) { return m > x ? m : x; }

// Running maxima: lanes P0..P3 and Q0..Q3.
struct MaxLanes {
    float p[4];
    float q[4];
};

// Single-precision partial sums of one row: four groups of four lanes.
//   A0 A1 A2 A3 | B0 B1 B2 B3 | C0 C1 C2 C3 | D0 D1 D2 D3
struct SumLanes {
    float a[4];
    float b[4];
    float c[4];
    float d[4];
};

// Double-precision partial sums of the pair scheme: e[r] takes the even
// element of every pair j with j mod 8 = r, o[r] the odd element of every
// pair j with j mod 2 = r.
struct PairLanes {
    double e[8];
    double o[2];
};

// Blocks of 8 elements: elements 0..3 into P0..P3, 4..7 into Q0..Q3.
inline void maxBlocks8(MaxLanes& m, const unsigned char* row, ptrdiff_t blocks) {
    for (ptrdiff_t k = 0; k < blocks; ++k, row += 32)
        for (int l = 0; l < 4; ++l) {
            m.p[l] = maxUpdate(m.p[l], loadFloat(row, l));
            m.q[l] = maxUpdate(m.q[l], loadFloat(row, 4 + l));
        }
}

// Blocks of 16 elements: 0..3 into A, 4..7 into B, 8..11 into C, 12..15 into D.
inline void sumBlocks16(SumLanes& s, const unsigned char* row, ptrdiff_t blocks) {
    for (ptrdiff_t k = 0; k < blocks; ++k, row += 64)
        for (int l = 0; l < 4; ++l) {
            s.a[l] = s.a[l] + loadFloat(row, l);
            s.b[l] = s.b[l] + loadFloat(row, 4 + l);
            s.c[l] = s.c[l] + loadFloat(row, 8 + l);
            s.d[l] = s.d[l] + loadFloat(row, 12 + l);
        }
}

// Blocks of 4 elements into A0..A3 (rows that do not start on a 4-byte
// boundary).
inline void sumBlocks4(SumLanes& s, const unsigned char* row, ptrdiff_t blocks) {
    for (ptrdiff_t k = 0; k < blocks; ++k, row += 16)
        for (int l = 0; l < 4; ++l) s.a[l] = s.a[l] + loadFloat(row, l);
}

// Blocks of 8 pairs (16 elements), every element widened to double exactly:
// pair r of the block adds its even element to e[r] and its odd element to
// o[r mod 2].
inline void pairBlocks8(PairLanes& s, const unsigned char* row, ptrdiff_t blocks) {
    for (ptrdiff_t k = 0; k < blocks; ++k, row += 64)
        for (int r = 0; r < 8; ++r) {
            s.e[r] = s.e[r] + static_cast<double>(loadFloat(row, 2 * r));
            s.o[r & 1] = s.o[r & 1] + static_cast<double>(loadFloat(row, 2 * r + 1));
        }
}

}  // namespace vrqcc::stats
