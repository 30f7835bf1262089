// Lane helpers of the luma-chroma kernels: the byte gathers of packed pixels
// into 16-bit lanes. Level code: included only by *_simd.cpp files, after
// simd/layer.h, and defined in the level's namespace.
//
// Every helper works per 128-bit block, on the 16 pixels (or 8) that one
// block of an SSE step holds; a wider vector converts one such step per
// block, its blocks loaded from and stored to addresses a step apart.
#pragma once

#include <array>
#include <cstdint>

namespace vrqcc::VRQCC_LEVEL_NS::lc {

using Mask = Block16;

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

// The three channels of 16 packed three-byte pixels (48 bytes in the blocks
// a, b, d of one step) as 16-bit lanes with the sample in the high byte:
// lo(i) gathers pixels 0..7 and hi(i) pixels 8..15 of the channel at byte
// offset Ci, each from its two blocks with one shuffle apiece.
template <class V, int C0, int C1, int C2>
struct GatherWords3x16 {
    V m[3][4];  // [channel][lo from a, lo from b, hi from b, hi from d]
    GatherWords3x16() {
        static constexpr int kCh[3] = {C0, C1, C2};
        for (int c = 0; c < 3; ++c) {
            m[c][0] = broadcast<V>(gatherWordsHighMask(3, kCh[c], 0, 0));
            m[c][1] = broadcast<V>(gatherWordsHighMask(3, kCh[c], 1, 0));
            m[c][2] = broadcast<V>(gatherWordsHighMask(3, kCh[c], 1, 8));
            m[c][3] = broadcast<V>(gatherWordsHighMask(3, kCh[c], 2, 8));
        }
    }
    // With eight pixels only (24 bytes), b may hold just its low 8 bytes.
    V lo(int c, V a, V b) const { return or_(shuffleBytes(a, m[c][0]), shuffleBytes(b, m[c][1])); }
    V hi(int c, V b, V d) const { return or_(shuffleBytes(b, m[c][2]), shuffleBytes(d, m[c][3])); }
};

// The 48 bytes of 16 packed three-byte pixels at p, as the three blocks of
// one step in every block: block k from p + 48 k.
template <class V>
struct Packed3x16 {
    V a, b, d;
    explicit Packed3x16(const uint8_t* p)
        : a(loadBlocks<V>(p, 48)), b(loadBlocks<V>(p + 16, 48)), d(loadBlocks<V>(p + 32, 48)) {}
};

}  // namespace vrqcc::VRQCC_LEVEL_NS::lc
