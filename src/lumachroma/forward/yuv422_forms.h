// The pair forms of RGB to analog YUV 4:2:2, the forms of the last pixel of
// an odd row, and the difference form that the 4:2:0 blocks share.
//
// Every form encodes Y = 0.299 R + 0.587 G + 0.114 B for each pixel and
// U = 0.492 (B - Y) + 128, V = 0.877 (R - Y) + 128 for a pair of pixels
// (columns 2k, 2k + 1 of a row), from the sums of their channels and of
// their luma terms, each in its own fixed-point arithmetic. The forms differ
// by one in a sample for some inputs; which columns take which form is the
// drivers' choice (yuv422.cpp). `>>` is an arithmetic shift (floor division
// by a power of two, also of negative values); Sat holds a value to 0..255.
//
// A form is a type with encode<S>(pixels) -> Granule<S>, what the granule
// walker runs (pixel/walker.h); the vector forms are also the scalar
// emulations of their kernels' lanes.
#pragma once

#include <cstdint>

#include "entry/clamp_table.h"
#include "lumachroma/forward/yuv444_forms.h"
#include "lumachroma/images.h"

namespace vrqcc::lc::fwd::yuv422 {

using yuv444::kUScale;
using yuv444::kVScale;
using yuv444::kYb;
using yuv444::kYg;
using yuv444::kYr;

// ---------------------------------------------------------------------------
// The difference form over 1, 2 or 4 summed pixels (Q16, 32-bit)
// ---------------------------------------------------------------------------
// With L = 19595 R + 38470 G + 7471 B of each pixel and n = 2^d pixels:
//   Y  = (L + lumaRound) >> 16                               each pixel
//   dB = (65536 sum(B) - sum(L) + differenceRound) >> 16     n times B - Y, an integer
//   dR = (65536 sum(R) - sum(L) + differenceRound) >> 16
//   U  = ((32244 dB) >> (16 + d)) + 128                      always 16..239: no clamp
//   V  = Sat(((57475 dR) >> (16 + d)) + 128)                 -96..351, through ClampTable8u
// One pixel with the rounding terms 32768, 32768 is the rounding difference
// of yuv444_forms.h, with 0, 32767 the truncating difference; the 4:2:2 and
// 4:2:0 scalar forms are the same arithmetic on pairs and blocks, one more
// shift per doubling.
template <int Pixels, int LumaRound, int DifferenceRound>
struct Difference {
    static_assert(Pixels == 1 || Pixels == 2 || Pixels == 4);
    static constexpr int kShift = 16 + (Pixels == 4 ? 2 : Pixels == 2 ? 1 : 0);

    static constexpr int luma(const px::Px<>& p) { return kYr * p.c0 + kYg * p.c1 + kYb * p.c2; }

    template <class S>
    static constexpr px::Granule<S> encode(const px::Px<> (&p)[S::kPixels]) {
        static_assert(S::kPixels == Pixels);
        px::Granule<S> g{};
        int sl = 0, sr = 0, sb = 0;
        for (int i = 0; i < Pixels; ++i) {
            const int l = luma(p[i]);
            g.y[i] = static_cast<uint8_t>((l + LumaRound) >> 16);
            sl += l, sr += p[i].c0, sb += p[i].c2;
        }
        const int db = (65536 * sb - sl + DifferenceRound) >> 16;
        const int dr = (65536 * sr - sl + DifferenceRound) >> 16;
        g.c1 = static_cast<uint8_t>(((kUScale * db) >> kShift) + 128);
        g.c2 = clampTable8u(((kVScale * dr) >> kShift) + 128);
        return g;
    }
};

// rounding Q16 pair: the difference form on a pair, luma and differences
// rounded with 32768.
using RoundingQ16Pair = Difference<2, 32768, 32768>;
// truncating Q16 pair: luma truncated, the differences rounded with 65535.
using TruncatingQ16Pair = Difference<2, 0, 65535>;

// ---------------------------------------------------------------------------
// Vector pair forms, as the scalar emulations of their 16-bit lanes
// ---------------------------------------------------------------------------

// Halved weights in Q15 (luma summing to 32,769), the U and V scales 0.492
// and 0.877 in units of 2^-15.
using yuv444::kUScaleHalf;
using yuv444::kVScaleHalf;
using yuv444::kYbHalf;
using yuv444::kYgHalf;
using yuv444::kYrHalf;

// Twice a pixel's luma (in units of 1/2) as the halved kernels form it: R and
// G weighted together in one 32-bit multiply-add and floored once, B floored
// by itself:
//   q = floor((9798 R + 19235 G) / 16384) + floor(3736 B / 16384).
constexpr int halvedLuma(const px::Px<>& p) {
    return ((kYrHalf * p.c0 + kYgHalf * p.c1) >> 14) + ((kYbHalf * p.c2) >> 14);
}

// halved pair, rounding (Round true) or truncating:
//   Y = (q + 1) >> 1            or  q >> 1
//   M = (q0 + q1 + 2) >> 1      or  (q0 + q1) >> 1   (the pair's luma sum)
//   U = Sat(floor((sum(B) - M) 16121 / 65536) + 128)
//   V = Sat(floor((sum(R) - M) 28737 / 65536) + 128)
template <bool Round>
struct HalvedPair {
    template <class S>
    static constexpr px::Granule<S> encode(const px::Px<> (&p)[2]) {
        static_assert(S::kPixels == 2);
        constexpr int r = Round ? 1 : 0;
        const int q0 = halvedLuma(p[0]), q1 = halvedLuma(p[1]);
        const int m = (q0 + q1 + 2 * r) >> 1;
        px::Granule<S> g{};
        g.y[0] = static_cast<uint8_t>((q0 + r) >> 1);
        g.y[1] = static_cast<uint8_t>((q1 + r) >> 1);
        g.c1 = sat8((((p[0].c2 + p[1].c2 - m) * kUScaleHalf) >> 16) + 128);
        g.c2 = sat8((((p[0].c0 + p[1].c0 - m) * kVScaleHalf) >> 16) + 128);
        return g;
    }
};
using HalvedRoundingPair = HalvedPair<true>;
using HalvedTruncatingPair = HalvedPair<false>;

// widened-sample pair: each sample widened to 0..1023, s(x) = floor(257 x / 64)
// (the byte repeated into a 16-bit lane, shifted down by 6), and each luma
// product floored by itself:
//   q  = floor(9798 s(R) / 65536) + floor(19235 s(G) / 65536) + floor(3736 s(B) / 65536)
//   Y  = q >> 1
//   DU = ((s(B0) + s(B1)) >> 1) - (q0 + q1),   DV likewise with R
//   U  = Sat((floor(DU 16121 / 65536) >> 1) + 128),   V with DV and 28737
struct WidenedSamplePair {
    static constexpr int widened(int x) { return (257 * x) >> 6; }
    static constexpr int luma(const px::Px<>& p) {
        return ((kYrHalf * widened(p.c0)) >> 16) + ((kYgHalf * widened(p.c1)) >> 16) +
               ((kYbHalf * widened(p.c2)) >> 16);
    }
    template <class S>
    static constexpr px::Granule<S> encode(const px::Px<> (&p)[2]) {
        static_assert(S::kPixels == 2);
        const int q0 = luma(p[0]), q1 = luma(p[1]);
        const int du = ((widened(p[0].c2) + widened(p[1].c2)) >> 1) - (q0 + q1);
        const int dv = ((widened(p[0].c0) + widened(p[1].c0)) >> 1) - (q0 + q1);
        px::Granule<S> g{};
        g.y[0] = static_cast<uint8_t>(q0 >> 1);
        g.y[1] = static_cast<uint8_t>(q1 >> 1);
        g.c1 = sat8((((du * kUScaleHalf) >> 16) >> 1) + 128);
        g.c2 = sat8((((dv * kVScaleHalf) >> 16) >> 1) + 128);
        return g;
    }
};

// Q14 weights: luma 4899, 9617, 1868 (summing to 16,384), the U and V
// scales 0.492 and 0.877 in units of 2^-14.
inline constexpr int kYrQ14 = 4899, kYgQ14 = 9617, kYbQ14 = 1868;
inline constexpr int kUScaleQ14 = 8061, kVScaleQ14 = 14369;

// A Q14 luma product rounded to units of 2^-6 (a rounded high half):
// T(x, k) = floor((k x + 128) / 256).
constexpr int roundedTerm(int x, int k) { return (k * x + 128) >> 8; }
// A pixel's luma in units of 1/64.
constexpr int q14Luma(const px::Px<>& p) {
    return roundedTerm(p.c0, kYrQ14) + roundedTerm(p.c1, kYgQ14) + roundedTerm(p.c2, kYbQ14);
}
// floor((d k + 16384) / 32768): a rounded high half of the chroma scale.
constexpr int roundedScale(int d, int k) { return (d * k + 16384) >> 15; }

// Q14 rounded pair:
//   t = T(R, 4899) + T(G, 9617) + T(B, 1868)     the luma in units of 1/64
//   Y = t >> 6,   S = t0 + t1
//   U = Sat((floor(((64 sum(B) - S) 8061 + 16384) / 32768) >> 6) + 128),   V with R and 14369
struct Q14RoundedPair {
    template <class S>
    static constexpr px::Granule<S> encode(const px::Px<> (&p)[2]) {
        static_assert(S::kPixels == 2);
        const int t0 = q14Luma(p[0]), t1 = q14Luma(p[1]), s = t0 + t1;
        px::Granule<S> g{};
        g.y[0] = static_cast<uint8_t>(t0 >> 6);
        g.y[1] = static_cast<uint8_t>(t1 >> 6);
        g.c1 = sat8((roundedScale(64 * (p[0].c2 + p[1].c2) - s, kUScaleQ14) >> 6) + 128);
        g.c2 = sat8((roundedScale(64 * (p[0].c0 + p[1].c0) - s, kVScaleQ14) >> 6) + 128);
        return g;
    }
};

// ---------------------------------------------------------------------------
// The last pixel of an odd row: a chroma pair of its own
// ---------------------------------------------------------------------------
// Each gives the pixel's Y, U and V as granule sample y[0], c1 and c2; a
// packed destination's half group takes Y and U only.

// rounding difference: the difference form on one pixel, rounded with
// 32768 (yuv444_forms.h).
constexpr px::Granule<px::S422> lastRoundingDifference(const px::Px<>& p) {
    const Triple t = yuv444::roundingDifference(p.c0, p.c1, p.c2);
    return {{t.c0, 0}, t.c1, t.c2};
}

// Q15 difference, rounding (Round true) or truncating: with
// L15 = 9798 R + 19235 G + 3736 B,
//   Y = L15 >> 15
//   U = ((((32768 B - L15 + 16383) >> 15) 16121) >> 15) + 128    no clamp: 3..253
//   V = Sat(((((32768 R - L15 + 32767) >> 15) 28737) >> 15) + 128)
// the truncating form without the terms 16383 and 32767.
template <bool Round>
constexpr px::Granule<px::S422> lastQ15Difference(const px::Px<>& p) {
    const int l = kYrHalf * p.c0 + kYgHalf * p.c1 + kYbHalf * p.c2;
    const int db = (32768 * p.c2 - l + (Round ? 16383 : 0)) >> 15;
    const int dr = (32768 * p.c0 - l + (Round ? 32767 : 0)) >> 15;
    return {{static_cast<uint8_t>(l >> 15), 0},
            static_cast<uint8_t>(((db * kUScaleHalf) >> 15) + 128),
            clampTable8u(((dr * kVScaleHalf) >> 15) + 128)};
}

using LastPixelForm = px::Granule<px::S422> (*)(const px::Px<>&);

// The walker's hook for the last pixel of an odd row (granule k, n == 1):
// the pixel through Fn, written as the destination's half granule.
template <LastPixelForm Fn>
struct LastPixel {
    template <class S, class Rows, class Row>
    static void encode(const Rows& f, const Row& s, int k, int n) {
        s.storePart(k, Fn(f[0].load(S::kH * k)), n);
    }
};

}  // namespace vrqcc::lc::fwd::yuv422
