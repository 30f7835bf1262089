// The fixed-point encodings of RGB to BT.601 studio-range YCbCr, as linear
// forms at every granule size:
//
//   Y  = 16 + 0.257 R + 0.504 G + 0.098 B
//   Cb = 128 - 0.148 R - 0.291 G + 0.439 B
//   Cr = 128 + 0.439 R - 0.368 G - 0.071 B
//
// Luma is always one pixel's; chroma is one pixel's (4:4:4) or taken on the
// channel sums of a pair (4:2:2) or a 2x2 block (4:2:0), the same weights
// with one more shift per doubling of the summed pixels. An encoding fixes
// the weights' scale (Q14, Q15 or Q16: units of 2^-14 .. 2^-16), how each
// product is taken (exactly in 32 bits, or as a 16-bit lane's floored or
// rounded high half), the sign rule of its negative weights, and its offsets
// and where they enter (as a bias before the shift, or added after it).
// linear_forms.h evaluates every one; the families name their forms from
// the builders below.
#pragma once

#include "lumachroma/forward/linear_forms.h"

namespace vrqcc::lc::fwd::ycbcr {

// The weights of one output channel on R, G, B.
struct Weights {
    int r, g, b;
};

inline constexpr Weights kLumaQ16{16843, 33030, 6423};
inline constexpr Weights kCbQ16{-9699, -19071, 28770};
inline constexpr Weights kCrQ16{28770, -24117, -4653};
inline constexpr Weights kLumaQ15{8422, 16515, 3212};
inline constexpr Weights kLumaQ14{4211, 8258, 1606};
inline constexpr Weights kCbQ14{-2425, -4768, 7193};
inline constexpr Weights kCrQ14{7193, -6029, -1163};

// Doublings of the summed pixels: 1, 2 or 4 pixels give 0, 1 or 2 more shifts.
constexpr int doublings(int pixels) { return pixels == 4 ? 2 : pixels == 2 ? 1 : 0; }

// Exact products of Qq weights and the sums over `pixels` pixels, one floor
// in the final shift by q plus the doublings; `bias` in the sum's units.
constexpr LinearChannel exactChannel(Weights w, int q, int pixels, int bias) {
    return {w.r, w.g, w.b, Product::Exact, 0, Negative::Add, bias, q + doublings(pixels), 0, 0, 255, pixels};
}

// Each product of a Qq weight and a sum over `pixels` pixels floored or
// rounded to units of 2^-fraction by itself (a lane's high half), the sum of
// the terms and `bias` shifted by `fraction`, then `offset` added.
constexpr LinearChannel laneChannel(Weights w, int q, int pixels, Product product, Negative negative, int fraction,
                                    int bias, int offset) {
    return {w.r, w.g, w.b, product, q + doublings(pixels) - fraction, negative, bias, fraction, offset, 0, 255, pixels};
}

// Q16 scalar: 32-bit products, the offsets 16.5 (luma) and 128 plus
// `chromaEighths` / 8 - 128 (chroma: 1028 for 128.5, 1025 for 128.125) as
// biases in the sum's units:
//   Y  = (16843 R + 33030 G + 6423 B + 0x108000) >> 16
//   Cb = (-9699 SR - 19071 SG + 28770 SB + c 2^(16+d)) >> (16 + d)
//   Cr = (28770 SR - 24117 SG - 4653 SB + c 2^(16+d)) >> (16 + d)
// c the chroma offset, d the doublings of the summed pixels.
constexpr LinearForm q16Scalar(const char* name, int pixels, int chromaEighths) {
    const int chromaBias = chromaEighths << (13 + doublings(pixels));
    return {name, exactChannel(kLumaQ16, 16, 1, 0x108000), exactChannel(kCbQ16, 16, pixels, chromaBias),
            exactChannel(kCrQ16, 16, pixels, chromaBias)};
}

// Q14 rounded: every product rounded half up (the rounding high half of a
// signed lane product) to units of 2^-6, the negative weights' magnitudes
// subtracted, the offsets as biases in units of 2^-6 (`lumaBias` 1056 for
// 16.5 or 1026; `chromaBias` 8194 for 128 + 2/64 or 8224 for 128.5):
//   Y  = (T(R, 4211) + T(G, 8258) + T(B, 1606) + lumaBias) >> 6
//   Cb = (T(SB, 7193) - T(SG, 4768) - T(SR, 2425) + chromaBias) >> 6
//   Cr = (T(SR, 7193) - T(SG, 6029) - T(SB, 1163) + chromaBias) >> 6
// with T(x, k) = floor((k x + 2^(7+d)) / 2^(8+d)).
constexpr LinearForm q14Rounded(const char* name, int pixels, int lumaBias, int chromaBias) {
    return {name, laneChannel(kLumaQ14, 14, 1, Product::Round, Negative::Subtract, 6, lumaBias, 0),
            laneChannel(kCbQ14, 14, pixels, Product::Round, Negative::Subtract, 6, chromaBias, 0),
            laneChannel(kCrQ14, 14, pixels, Product::Round, Negative::Subtract, 6, chromaBias, 0)};
}

// Q15 luma, Q16 chroma, truncating: every product floored to units of 2^-7,
// the negative weights' magnitudes subtracted (-floor(k x / 2^s)), the
// offsets 16.5 and 128.125 as biases in units of 2^-7:
//   Y  = (floor(8422 R/256) + floor(16515 G/256) + floor(3212 B/256) + 2112) >> 7
//   Cb = (floor(28770 SB/2^(9+d)) - floor(9699 SR/2^(9+d)) - floor(19071 SG/2^(9+d)) + 16400) >> 7
//   Cr = (floor(28770 SR/2^(9+d)) - floor(24117 SG/2^(9+d)) - floor(4653 SB/2^(9+d)) + 16400) >> 7
constexpr LinearForm q15Truncating(const char* name, int pixels) {
    return {name, laneChannel(kLumaQ15, 15, 1, Product::Floor, Negative::Subtract, 7, 2112, 0),
            laneChannel(kCbQ16, 16, pixels, Product::Floor, Negative::Subtract, 7, 16400, 0),
            laneChannel(kCrQ16, 16, pixels, Product::Floor, Negative::Subtract, 7, 16400, 0)};
}

// Q16 high halves: every product floored to units of 2^-8 (luma, the
// unsigned high half of the sample times 256) or 2^-7 (chroma, the signed
// high half of the sample times 128), negative weights added as floored
// negative products (floor(-k x / 2^s), one below -floor(k x / 2^s) unless
// k x is a multiple of 2^s); half a unit before the shift, the offset after:
//   Y  = ((floor(16843 R/256) + floor(33030 G/256) + floor(6423 B/256) + 128) >> 8) + 16
//   Cb = ((floor(-9699 SR/2^(9+d)) + floor(-19071 SG/2^(9+d)) + floor(28770 SB/2^(9+d)) + 64) >> 7) + 128
//   Cr = ((floor(28770 SR/2^(9+d)) + floor(-24117 SG/2^(9+d)) + floor(-4653 SB/2^(9+d)) + 64) >> 7) + 128
constexpr LinearForm q16HighHalves(const char* name, int pixels) {
    return {name, laneChannel(kLumaQ16, 16, 1, Product::Floor, Negative::Add, 8, 128, 16),
            laneChannel(kCbQ16, 16, pixels, Product::Floor, Negative::Add, 7, 64, 128),
            laneChannel(kCrQ16, 16, pixels, Product::Floor, Negative::Add, 7, 64, 128)};
}

}  // namespace vrqcc::lc::fwd::ycbcr
