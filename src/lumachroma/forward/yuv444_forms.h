// The five pixel forms of RGB to analog YUV 4:4:4, named for their
// arithmetic.
//
// Every form maps one pixel R, G, B (0..255) to Y, U, V bytes with the analog
// YUV model Y = 0.299 R + 0.587 G + 0.114 B, U = 0.492 (B - Y) + 128,
// V = 0.877 (R - Y) + 128, each in its own fixed-point arithmetic. The forms
// differ by one in a sample for some inputs; which columns take which form is
// decided by the row drivers in yuv444.cpp. `>>` is an arithmetic shift
// (floor division by a power of two, also for negative values).
#pragma once

#include "entry/clamp_table.h"
#include "lumachroma/forward/linear_forms.h"
#include "lumachroma/images.h"

namespace vrqcc::lc::fwd::yuv444 {

// Luma weights in Q16: summing to 65,536 (white gives 255 when rounded) and
// to 65,535 (the truncating forms: white gives 254).
inline constexpr int kYr = 19595, kYg = 38470, kYb = 7471;
inline constexpr int kYgTrunc = 38469;
// 0.492 and 0.877 in Q16, applied to the integer differences B - Y and R - Y.
inline constexpr int kUScale = 32244, kVScale = 57475;

// rounding difference (scalar):
//   L = 19595 R + 38470 G + 7471 B,  Y = (L + 32768) >> 16,
//   dB = (65536 B - L + 32768) >> 16,  dR = (65536 R - L + 32768) >> 16,
//   U = ((32244 dB) >> 16) + 128 (always 16..239, no clamp),
//   V = Sat(((57475 dR) >> 16) + 128).
constexpr Triple roundingDifference(int r, int g, int b) {
    const int l = kYr * r + kYg * g + kYb * b;
    const int y = (l + 32768) >> 16;
    const int db = (65536 * b - l + 32768) >> 16;
    const int dr = (65536 * r - l + 32768) >> 16;
    const int u = ((kUScale * db) >> 16) + 128;
    const int v = ((kVScale * dr) >> 16) + 128;  // -96..351
    return {static_cast<uint8_t>(y), static_cast<uint8_t>(u), clampTable8u(v)};
}

// truncating difference (scalar): L as in the rounding difference, Y = L >> 16,
// and the differences
// rounded with 32767 in place of 32768.
constexpr Triple truncatingDifference(int r, int g, int b) {
    const int l = kYr * r + kYg * g + kYb * b;
    const int y = l >> 16;
    const int db = (65536 * b - l + 32767) >> 16;
    const int dr = (65536 * r - l + 32767) >> 16;
    const int u = ((kUScale * db) >> 16) + 128;
    const int v = ((kVScale * dr) >> 16) + 128;
    return {static_cast<uint8_t>(y), static_cast<uint8_t>(u), clampTable8u(v)};
}

// Direct chroma matrix in Q15: 0.492 (-0.299, -0.587, 0.886) and
// 0.877 (0.701, -0.587, -0.114).
inline constexpr int kUr = -4816, kUg = -9469, kUb = 14286;
inline constexpr int kVr = 20152, kVg = -16875, kVb = -3276;

// direct matrix (scalar), luma weights summing to 65,535:
//   Y = (19595 R + 38469 G + 7471 B) >> 16,
//   U = Sat(((-4816 R - 9469 G + 14286 B) >> 15) + 128),
//   V = Sat(((20152 R - 16875 G - 3276 B) >> 15) + 128).
inline constexpr LinearForm directMatrix{"direct matrix",
                                         {kYr, kYgTrunc, kYb, Product::Exact, 0, Negative::Add, 0, 16},
                                         {kUr, kUg, kUb, Product::Exact, 0, Negative::Add, 0, 15, 128},
                                         {kVr, kVg, kVb, Product::Exact, 0, Negative::Add, 0, 15, 128}};

// truncating high halves (vector), as the scalar emulation of its 16-bit
// lanes. Each product is the high half of a 16x16-bit multiplication: luma on
// the sample times 256 (unsigned), chroma on the sample times 128 (signed),
// so each term is floored before the terms are added:
//   Y = (floor(19595 R / 256) + floor(38469 G / 256) + floor(7471 B / 256)) >> 8,
//   U = Sat(((floor(-4816 R / 512) + floor(-9469 G / 512) + floor(14286 B / 512)) >> 6) + 128),
//   V likewise with 20152, -16875, -3276.
// The luma sum stays below 65,536 and the chroma sums within 16 bits.
inline constexpr LinearForm truncatingHighHalves{"truncating high halves",
                                                 {kYr, kYgTrunc, kYb, Product::Floor, 8, Negative::Add, 0, 8},
                                                 {kUr, kUg, kUb, Product::Floor, 9, Negative::Add, 0, 6, 128},
                                                 {kVr, kVg, kVb, Product::Floor, 9, Negative::Add, 0, 6, 128}};

// Halved weights in Q15: luma summing to 32,769, U and V scales 0.492 and
// 0.877 in units of 2^-15.
inline constexpr int kYrHalf = 9798, kYgHalf = 19235, kYbHalf = 3736;
inline constexpr int kUScaleHalf = 16121, kVScaleHalf = 28737;

// halved (vector), as the scalar emulation of its lanes:
//   S = floor(9798 R / 16384) + floor(19235 G / 16384) + floor(3736 B / 16384)
//       (twice the luma, in units of 1/2),
//   Y = (S + 1) >> 1,
//   U = Sat(floor((2 B - S - 1) 16121 / 65536) + 128),
//   V = Sat(floor((2 R - S - 1) 28737 / 65536) + 128).
constexpr Triple halved(int r, int g, int b) {
    const int s = ((r << 2) * kYrHalf >> 16) + ((g << 2) * kYgHalf >> 16) + ((b << 2) * kYbHalf >> 16);
    const int y = (s + 1) >> 1;
    const int u = (((2 * b - s - 1) * kUScaleHalf) >> 16) + 128;
    const int v = (((2 * r - s - 1) * kVScaleHalf) >> 16) + 128;
    return {static_cast<uint8_t>(y), sat8(u), sat8(v)};
}

}  // namespace vrqcc::lc::fwd::yuv444
