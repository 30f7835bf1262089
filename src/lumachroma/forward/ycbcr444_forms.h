// The three pixel forms of RGB to YCbCr 4:4:4 (BT.601 studio range), each
// one pixel's Y, Cb and Cr in its own fixed-point arithmetic (ycbcr_forms.h
// gives the encodings). Every form keeps Y in 16..235 and Cb, Cr in 16..240
// for every input, so no clamp ever acts; the vector forms still saturate as
// they pack. The forms differ by one in a sample for some inputs; which
// columns take which form is decided by the drivers in ycbcr444.cpp.
#pragma once

#include "lumachroma/forward/ycbcr_forms.h"

namespace vrqcc::lc::fwd::ycbcr444 {

// Q16 (scalar), offsets 16.5 and 128.5:
//   Y  = (16843 R + 33030 G + 6423 B + 0x108000) >> 16
//   Cb = (-9699 R - 19071 G + 28770 B + 0x808000) >> 16
//   Cr = (28770 R - 24117 G - 4653 B + 0x808000) >> 16
inline constexpr LinearForm q16 = ycbcr::q16Scalar("Q16", 1, 1028);

// rounded Q14 (vector), T(x, k) = floor((k x + 128) / 256), each product
// rounded before the sum:
//   Y  = (T(R, 4211) + T(G, 8258) + T(B, 1606) + 1056) >> 6      1056 = 16.5 * 64
//   Cb = (T(B, 7193) - T(G, 4768) - T(R, 2425) + 8194) >> 6      8194 = 128 * 64 + 2
//   Cr = (T(R, 7193) - T(G, 6029) - T(B, 1163) + 8194) >> 6
// Its chroma tops out one below the Q16 form's: pure red gives Cr 239, not 240.
inline constexpr LinearForm rounded = ycbcr::q14Rounded("rounded Q14", 1, 1056, 8194);

// Q16 high halves (vector), each product floored before the sum, negative
// weights as floored negative products:
//   Y  = ((floor(16843 R/256) + floor(33030 G/256) + floor(6423 B/256) + 128) >> 8) + 16
//   Cb = ((floor(-9699 R/512) + floor(-19071 G/512) + floor(28770 B/512) + 64) >> 7) + 128
//   Cr = ((floor(28770 R/512) + floor(-24117 G/512) + floor(-4653 B/512) + 64) >> 7) + 128
inline constexpr LinearForm highHalves = ycbcr::q16HighHalves("Q16 high halves", 1);

}  // namespace vrqcc::lc::fwd::ycbcr444
