// The three granule forms of RGB to YCbCr 4:2:0 (BT.601 studio range).
//
// Every form encodes Y = 16 + 0.257 R + 0.504 G + 0.098 B per pixel and
// Cb = 128 - 0.148 R - 0.291 G + 0.439 B, Cr = 128 + 0.439 R - 0.368 G - 0.071 B
// on the mean of a 2x2 granule, each in its own fixed-point arithmetic:
// luma(R, G, B) takes one pixel (0..255 each), c1 (Cb) and c2 (Cr) take the
// sums of each channel over the granule's four pixels (0..1020 each). The forms agree on
// most inputs and differ by one on the others; which columns take which form
// is decided by the span rules in ycbcr420.cpp. `>>` is an arithmetic shift.
#pragma once

#include "lumachroma/forward/linear_forms.h"

namespace vrqcc::lc::fwd::ycbcr420 {

// Q16 scalar form, 32-bit, weights in Q16 (chroma on a 2x2 sum, so shifted by 18):
//   Y  = (16843 R + 33030 G + 6423 B + 0x108000) >> 16          0x108000 = 16.5 * 2^16
//   Cb = (28770 SB - 9699 SR - 19071 SG + 0x2008000) >> 18      0x2008000 = 128.125 * 2^18
//   Cr = (28770 SR - 24117 SG - 4653 SB + 0x2008000) >> 18
// The results always lie in 16..235 (Y) and 16..240 (Cb, Cr): no clamp acts.
inline constexpr LinearForm q16Form{
    "Q16",
    {16843, 33030, 6423, Product::Exact, 0, Negative::Add, 0x108000, 16},
    {-9699, -19071, 28770, Product::Exact, 0, Negative::Add, 0x2008000, 18, 0, 0, 255, 4},
    {28770, -24117, -4653, Product::Exact, 0, Negative::Add, 0x2008000, 18, 0, 0, 255, 4}};

// Truncating vector form: each product floored by itself before the terms
// are added, negative weights by subtracting the floored product of their
// magnitude; luma weights in Q15 on the sample, chroma weights in Q16 on the
// sum:
//   Y  = (floor(8422 R/256) + floor(16515 G/256) + floor(3212 B/256) + 2112) >> 7      2112 = 16.5 * 128
//   Cb = (floor(28770 SB/2048) - floor(9699 SR/2048) - floor(19071 SG/2048) + 16400) >> 7   16400 = 128.125 * 128
//   Cr = (floor(28770 SR/2048) - floor(24117 SG/2048) - floor(4653 SB/2048) + 16400) >> 7
// Every sum fits 15 bits; the bytes are stored with saturation, which the
// ranges never reach.
inline constexpr LinearForm truncatingForm{
    "truncating",
    {8422, 16515, 3212, Product::Floor, 8, Negative::Subtract, 2112, 7},
    {-9699, -19071, 28770, Product::Floor, 11, Negative::Subtract, 16400, 7, 0, 0, 255, 4},
    {28770, -24117, -4653, Product::Floor, 11, Negative::Subtract, 16400, 7, 0, 0, 255, 4}};

// Rounding vector form: each product rounded to the nearest integer, halves
// upward, before the terms are added; weights in Q14, the luma offset L in
// units of 2^-6 (1056 = 16.5 * 64 or 1026 = 16 * 64 + 2, by export):
//   Y  = (floor((4211 R + 128)/256) + floor((8258 G + 128)/256) + floor((1606 B + 128)/256) + L) >> 6
//   Cb = (floor((7193 SB + 512)/1024) - floor((2425 SR + 512)/1024) - floor((4768 SG + 512)/1024) + 8194) >> 6
//   Cr = (floor((7193 SR + 512)/1024) - floor((6029 SG + 512)/1024) - floor((1163 SB + 512)/1024) + 8194) >> 6
// with 8194 = 128 * 64 + 2. Every sum fits 14 bits; the bytes are stored with
// saturation, which the ranges never reach.
constexpr LinearForm roundingForm(const char* name, int lumaOffset) {
    return {name,
            {4211, 8258, 1606, Product::Round, 8, Negative::Subtract, lumaOffset, 6},
            {-2425, -4768, 7193, Product::Round, 10, Negative::Subtract, 8194, 6, 0, 0, 255, 4},
            {7193, -6029, -1163, Product::Round, 10, Negative::Subtract, 8194, 6, 0, 0, 255, 4}};
}
inline constexpr LinearForm rounding1056 = roundingForm("rounding, luma offset 1056", 1056);
inline constexpr LinearForm rounding1026 = roundingForm("rounding, luma offset 1026", 1026);

}  // namespace vrqcc::lc::fwd::ycbcr420
