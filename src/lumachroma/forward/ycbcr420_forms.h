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

#include <cstdint>

#include "entry/clamp_table.h"

namespace vrqcc::lc::fwd::ycbcr420 {

// Q16 scalar form, 32-bit, weights in Q16 (chroma on a 2x2 sum, so shifted by 18):
//   Y  = (16843 R + 33030 G + 6423 B + 0x108000) >> 16          0x108000 = 16.5 * 2^16
//   Cb = (28770 SB - 9699 SR - 19071 SG + 0x2008000) >> 18      0x2008000 = 128.125 * 2^18
//   Cr = (28770 SR - 24117 SG - 4653 SB + 0x2008000) >> 18
// The results always lie in 16..235 (Y) and 16..240 (Cb, Cr): no clamp.
struct Q16Form {
    static constexpr uint8_t luma(int r, int g, int b) {
        return static_cast<uint8_t>((16843 * r + 33030 * g + 6423 * b + 0x108000) >> 16);
    }
    static constexpr uint8_t c1(int sr, int sg, int sb) {
        return static_cast<uint8_t>((28770 * sb - 9699 * sr - 19071 * sg + 0x2008000) >> 18);
    }
    static constexpr uint8_t c2(int sr, int sg, int sb) {
        return static_cast<uint8_t>((28770 * sr - 24117 * sg - 4653 * sb + 0x2008000) >> 18);
    }
};

// floor(k x / 2^s): the high half of the unsigned 16-bit product of x * 2^(16-s)
// and k, as the truncating vector form's lanes compute it.
constexpr int floorProduct(int k, int x, int s) { return (k * x) >> s; }
// floor((k x + 2^(s-1)) / 2^s): the rounded high half of the signed product of
// x * 2^(15-s) and k (pmulhrsw), as the rounding vector form's lanes compute it.
constexpr int roundedProduct(int k, int x, int s) { return (k * x + (1 << (s - 1))) >> s; }

// Truncating vector form, as the scalar emulation of its 16-bit lanes. Each
// product is floored by itself before the terms are added; luma weights in
// Q15 on the sample (times 256 in the lane), chroma weights in Q16 on the sum
// (times 32 in the lane):
//   Y  = (floor(8422 R/256) + floor(16515 G/256) + floor(3212 B/256) + 2112) >> 7      2112 = 16.5 * 128
//   Cb = (floor(28770 SB/2048) - floor(9699 SR/2048) - floor(19071 SG/2048) + 16400) >> 7   16400 = 128.125 * 128
//   Cr = (floor(28770 SR/2048) - floor(24117 SG/2048) - floor(4653 SB/2048) + 16400) >> 7
// Every term is non-negative and every sum fits 15 bits; the bytes are
// stored with saturation, which the ranges never reach.
struct TruncatingForm {
    static constexpr uint8_t luma(int r, int g, int b) {
        return sat8((floorProduct(8422, r, 8) + floorProduct(16515, g, 8) + floorProduct(3212, b, 8) + 2112) >> 7);
    }
    static constexpr uint8_t c1(int sr, int sg, int sb) {
        return sat8((floorProduct(28770, sb, 11) - floorProduct(9699, sr, 11) - floorProduct(19071, sg, 11) + 16400) >>
                    7);
    }
    static constexpr uint8_t c2(int sr, int sg, int sb) {
        return sat8((floorProduct(28770, sr, 11) - floorProduct(24117, sg, 11) - floorProduct(4653, sb, 11) + 16400) >>
                    7);
    }
};

// Rounding vector form, as the scalar emulation of its 16-bit lanes. Each
// product is rounded to the nearest integer, halves upward, before the terms
// are added; weights in Q14, the luma offset L in units of 2^-6 (1056 = 16.5 * 64
// or 1026 = 16 * 64 + 2, by export):
//   Y  = (floor((4211 R + 128)/256) + floor((8258 G + 128)/256) + floor((1606 B + 128)/256) + L) >> 6
//   Cb = (floor((7193 SB + 512)/1024) - floor((2425 SR + 512)/1024) - floor((4768 SG + 512)/1024) + 8194) >> 6
//   Cr = (floor((7193 SR + 512)/1024) - floor((6029 SG + 512)/1024) - floor((1163 SB + 512)/1024) + 8194) >> 6
// with 8194 = 128 * 64 + 2. Every term is non-negative and every sum fits 14
// bits; the bytes are stored with saturation, which the ranges never reach.
template <int LumaOffset>
struct RoundingForm {
    static_assert(LumaOffset == 1056 || LumaOffset == 1026);
    static constexpr int kLumaOffset = LumaOffset;
    static constexpr uint8_t luma(int r, int g, int b) {
        return sat8(
            (roundedProduct(4211, r, 8) + roundedProduct(8258, g, 8) + roundedProduct(1606, b, 8) + LumaOffset) >> 6);
    }
    static constexpr uint8_t c1(int sr, int sg, int sb) {
        return sat8(
            (roundedProduct(7193, sb, 10) - roundedProduct(2425, sr, 10) - roundedProduct(4768, sg, 10) + 8194) >> 6);
    }
    static constexpr uint8_t c2(int sr, int sg, int sb) {
        return sat8(
            (roundedProduct(7193, sr, 10) - roundedProduct(6029, sg, 10) - roundedProduct(1163, sb, 10) + 8194) >> 6);
    }
};

}  // namespace vrqcc::lc::fwd::ycbcr420
