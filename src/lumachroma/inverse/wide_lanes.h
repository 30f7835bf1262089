// Lane helpers of the kernels on 16-bit samples: gathers of packed 16-bit
// samples into 32-bit lanes, and the scatter of three 16-bit channels back
// into packed three-sample pixels. Level code: included only by *_simd.cpp
// files, after simd/layer.h, and defined in the level's namespace.
//
// Every helper works per 128-bit block, on the pixels that one block of an
// SSE step holds; a wider vector converts one such step per block.
#pragma once

#include <cstdint>

#include "lumachroma/lanes.h"

namespace vrqcc::VRQCC_LEVEL_NS::lc {

// Mask that gathers 16-bit sample `ch` of pixels first..first+3 (pixels of n
// samples) from the 16-byte block `block` into the low halves of four 32-bit
// lanes, zero-extended; the lanes whose sample lies in another block stay
// zero.
constexpr Mask gather16To32Mask(int n, int ch, int block, int first) {
    Mask m{};
    for (int i = 0; i < 4; ++i) {
        const int src = 2 * ((first + i) * n + ch);
        const bool here = src / 16 == block;
        m[4 * i] = here ? static_cast<int8_t>(src % 16) : int8_t{-1};
        m[4 * i + 1] = here ? static_cast<int8_t>(src % 16 + 1) : int8_t{-1};
        m[4 * i + 2] = m[4 * i + 3] = -1;
    }
    return m;
}

// The three channels of eight packed three-sample 16-bit pixels (48 bytes in
// the blocks a, b, d of one step) as 32-bit lanes: lo(c) holds channel c of
// pixels 0..3 (from a and b), hi(c) of pixels 4..7 (from b and d).
struct GatherC3x16Masks {
    Mask m[3][4];  // [channel][lo from a, lo from b, hi from b, hi from d]
};
constexpr GatherC3x16Masks gatherC3x16Masks() {
    GatherC3x16Masks t{};
    for (int c = 0; c < 3; ++c) {
        t.m[c][0] = gather16To32Mask(3, c, 0, 0);
        t.m[c][1] = gather16To32Mask(3, c, 1, 0);
        t.m[c][2] = gather16To32Mask(3, c, 1, 4);
        t.m[c][3] = gather16To32Mask(3, c, 2, 4);
    }
    return t;
}
inline constexpr GatherC3x16Masks kGatherC3x16 = gatherC3x16Masks();

template <class V>
struct GatherC3x16 {
    V m[3][4];
    GatherC3x16() {
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < 4; ++i) m[c][i] = broadcast<V>(kGatherC3x16.m[c][i]);
    }
    // With four pixels only (24 bytes), b may hold just its low 8 bytes.
    V lo(int c, V a, V b) const { return or_(shuffleBytes(a, m[c][0]), shuffleBytes(b, m[c][1])); }
    V hi(int c, V b, V d) const { return or_(shuffleBytes(b, m[c][2]), shuffleBytes(d, m[c][3])); }
};

// Where element j of output block `block` of eight packed three-sample
// 16-bit pixels comes from, given the packed registers
//   P0 = [position 0 of pixels 0..3 | position 1 of pixels 0..3]
//   P1 = [position 2 of pixels 0..3 | position 0 of pixels 4..7]
//   P2 = [position 1 of pixels 4..7 | position 2 of pixels 4..7]
// (16-bit lanes): the bytes of its lane in register `reg`, or zero.
constexpr Mask c3x16ScatterMask(int block, int reg) {
    Mask m{};
    for (int j = 0; j < 8; ++j) {
        const int e = 8 * block + j, px = e / 3, pos = e % 3;
        int from, lane;
        if (px < 4) {
            from = pos == 2 ? 1 : 0, lane = pos == 1 ? 4 + px : px;
        } else {
            from = pos == 0 ? 1 : 2, lane = pos == 2 ? px : pos == 0 ? px : px - 4;
        }
        m[2 * j] = from == reg ? static_cast<int8_t>(2 * lane) : int8_t{-1};
        m[2 * j + 1] = from == reg ? static_cast<int8_t>(2 * lane + 1) : int8_t{-1};
    }
    return m;
}

// Eight packed three-sample 16-bit pixels from P0, P1, P2 as above: block 0
// holds pixels 0..2 (from P0, P1), block 1 pixels 2..5 (P0, P1, P2), block 2
// pixels 5..7 (P1, P2). With four pixels only, blocks 0 and the low 8 bytes
// of block 1 come from P0 and P1 alone.
template <class V>
struct ScatterC3x16 {
    V m[7];
    ScatterC3x16() {
        static constexpr Mask k[7] = {c3x16ScatterMask(0, 0), c3x16ScatterMask(0, 1), c3x16ScatterMask(1, 0),
                                      c3x16ScatterMask(1, 1), c3x16ScatterMask(1, 2), c3x16ScatterMask(2, 1),
                                      c3x16ScatterMask(2, 2)};
        for (int i = 0; i < 7; ++i) m[i] = broadcast<V>(k[i]);
    }
    V block0(V p0, V p1) const { return or_(shuffleBytes(p0, m[0]), shuffleBytes(p1, m[1])); }
    V block1Low(V p0, V p1) const { return or_(shuffleBytes(p0, m[2]), shuffleBytes(p1, m[3])); }
    V block1(V p0, V p1, V p2) const { return or_(block1Low(p0, p1), shuffleBytes(p2, m[4])); }
    V block2(V p1, V p2) const { return or_(shuffleBytes(p1, m[5]), shuffleBytes(p2, m[6])); }
};

}  // namespace vrqcc::VRQCC_LEVEL_NS::lc
