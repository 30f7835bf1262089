// The v210 layout and the per-pixel arithmetic of its readers.
//
// V210WordGroup: four little-endian 32-bit words carry six pixels of 10-bit
// 4:2:2 video; bits 30 and 31 of every word are never read.
//
//   word | bits 0-9 | bits 10-19 | bits 20-29
//     0  |   Cb0    |    Y0      |   Cr0
//     1  |   Y1     |    Cb1     |   Y2
//     2  |   Cr1    |    Y3      |   Cb2
//     3  |   Y4     |    Cr2     |   Y5
//
// Pixels 2j and 2j+1 share Cbj and Crj, unfiltered. Group k of a row covers
// pixels 6k..6k+5 in words 4k..4k+3; a width that is not a multiple of 6
// ends in a partial group, of which only the words that hold its pixels are
// read (word 0 for one pixel, words 0-1 for two, 0-2 for three or four, 0-3
// for five).
#pragma once

#include <algorithm>
#include <cstdint>

namespace vrqcc::lc::v210 {

inline constexpr int kGroupPixels = 6, kGroupWords = 4;

// Where a 10-bit field lies: its word in the group and its lowest bit.
struct Field {
    int word, shift;
};
struct V210WordGroup {
    static constexpr Field kY[6] = {{0, 10}, {1, 0}, {1, 20}, {2, 10}, {3, 0}, {3, 20}};
    static constexpr Field kCb[3] = {{0, 0}, {1, 10}, {2, 20}};
    static constexpr Field kCr[3] = {{0, 20}, {2, 0}, {3, 10}};

    static constexpr int read(const uint32_t* group, Field f) {
        return static_cast<int>((group[f.word] >> f.shift) & 0x3FF);
    }
};

// The words of a row of w pixels that hold its pixels: 4 per whole group and
// those of the partial group.
constexpr int wordsOfPartialGroup(int pixels) { return pixels == 0 ? 0 : pixels <= 2 ? pixels : pixels <= 4 ? 3 : 4; }
constexpr int64_t rowWords(int64_t width) {
    return kGroupWords * (width / kGroupPixels) + wordsOfPartialGroup(static_cast<int>(width % kGroupPixels));
}

// The three samples of pixel i (0..5) of a group. Each read touches only
// the word of its field, so a partial group reads only its own words.
struct Samples {
    int y, cb, cr;
};
constexpr int lumaOf(const uint32_t* group, int i) { return V210WordGroup::read(group, V210WordGroup::kY[i]); }
constexpr Samples samplesOf(const uint32_t* group, int i) {
    return {lumaOf(group, i), V210WordGroup::read(group, V210WordGroup::kCb[i / 2]),
            V210WordGroup::read(group, V210WordGroup::kCr[i / 2])};
}

// The colour readers' arithmetic: the inverse of YCbCr709HDTVCoefficients on
// the 10-bit scale, which does not expand luma, in single precision:
//   Cb' = Cb - 512,  Cr' = Cr - 512 (exact),
//   R = Y + 1.54 Cr',  G = (Y + (-0.459) Cr') + (-0.183) Cb',  B = Y + 1.816 Cb',
// G adding its Cr' term first. Every product and sum is rounded to single
// precision in the caller's rounding mode, and nothing is fused; the last
// rounding to an integer is to nearest, ties to even, whatever that mode
// (roundss / roundps with an explicit mode). Each channel is then held to
// 0..1023, the 10-bit scale of the samples (and of the gray reader's output).
inline constexpr float kRFromCr = 1.54f, kGFromCr = -0.459f, kGFromCb = -0.183f, kBFromCb = 1.816f;
inline constexpr int kChromaOffset = 512, kMax10 = 1023;

struct Rgb {
    int r, g, b;
};
// v to the nearest integer, ties to even, in any rounding mode: the part
// below the integer part is exact, so only the comparisons decide (|v| is
// far below 2^31 here).
inline int nearestEven(float v) {
    const int t = static_cast<int>(v);  // toward zero
    const float rest = v - static_cast<float>(t);
    const float away = rest < 0 ? -rest : rest;
    if (away > 0.5f || (away == 0.5f && (t & 1))) return rest < 0 ? t - 1 : t + 1;
    return t;
}
// R, G and B rounded to integers, before they are held to 0..1023.
inline Rgb colourOf(int y, int cb, int cr) {
    const float fy = static_cast<float>(y);
    const float fcb = static_cast<float>(cb - kChromaOffset), fcr = static_cast<float>(cr - kChromaOffset);
    const float r = fy + kRFromCr * fcr;
    const float g = (fy + kGFromCr * fcr) + kGFromCb * fcb;
    const float b = fy + kBFromCb * fcb;
    return {nearestEven(r), nearestEven(g), nearestEven(b)};
}
constexpr uint16_t hold10(int v) { return static_cast<uint16_t>(std::min(std::max(v, 0), kMax10)); }

}  // namespace vrqcc::lc::v210
