// PhotoYCC: its coefficients, and every pixel form of the conversions from
// RGB to PhotoYCC and back, for 8u, 16u, 16s and 32f samples.
//
// PhotoYCC keeps luma scaled by 1/1.402 and two colour differences offset by
// 156/255 and 137/255 of full scale. Each sample type has its own forms; the
// 8-bit and 16u conversions, and 16s towards PhotoYCC, convert the first
// columns of a row (the vector span, a count that depends on the width alone)
// with one form and the rest with another, and the two can differ by one in a
// sample (photoycc.cpp says which form converts which columns).
//
// The single-precision forms compute every product and sum in single
// precision in the order written, in the caller's SSE rounding mode (none of
// them changes it): rne() converts to the nearest integer in that mode
// (cvtss2si, cvtps2dq in the kernels), trunc() drops the fraction (truncate()
// here). Each constant is the float nearest to the decimal written. `>>` is an
// arithmetic shift (floor division by a power of two, also for negative
// values).
#pragma once

#include <xmmintrin.h>

#include <algorithm>
#include <cstdint>

#include "entry/clamp_table.h"
#include "lumachroma/images.h"

namespace vrqcc::lc::ycc {

// ---------------------------------------------------------------------------
// PhotoYCCCoefficients, on the scale 0..1:
//   Y  = 0.299 R + 0.587 G + 0.114 B
//   y  = Y / 1.402 (0.7132668 Y)
//   c1 = 0.4368627 (B - Y) + 156/255,  c2 = 0.5319216 (R - Y) + 137/255
// and back:
//   L = 1.3584 y,  C1 = 2.2179 (c1 - 156/255),  C2 = 1.8215 (c2 - 137/255),
//   R = L + C2,  G = L - 0.194 C1 - 0.509 C2,  B = L + C1.
// The offsets are 156 and 137 on 8-bit samples, 40092 and 35209 (156/255 and
// 137/255 of 65535) on 16-bit ones and 0.6117647 and 0.5372549 on floats.
// ---------------------------------------------------------------------------
struct PhotoYCCCoefficients {
    static constexpr float kLumaR = 0.299f, kLumaG = 0.587f, kLumaB = 0.114f;
    static constexpr float kY = 0.7132668f, kC1 = 0.4368627f, kC2 = 0.5319216f;
    static constexpr float kL = 1.3584f, kC1Gain = 2.2179f, kC2Gain = 1.8215f;
    static constexpr float kGFromC1 = 0.194f, kGFromC2 = 0.509f;
    static constexpr int kC1Offset8 = 156, kC2Offset8 = 137;
    static constexpr int kC1Offset16 = 40092, kC2Offset16 = 35209;
    static constexpr float kC1Offset32f = 0.6117647f, kC2Offset32f = 0.5372549f;

    // Fixed point of the 8-bit forms: the luma weights in units of 2^-14, and
    // 0.7132668, 0.4368627, 0.5319216 in units of 2^-12.
    static constexpr int kLumaR14 = 4898, kLumaG14 = 9617, kLumaB14 = 1867;
    static constexpr int kY12 = 2921, kC1_12 = 1789, kC2_12 = 2178;
    // Back: 1.3584, 2.2179, 1.8215 in units of 2^-12 (the scalar form) and
    // 0.194, 0.509 in the same units; the vector form keeps 5563/4096,
    // 18168/8192, 14921/8192 and 6357/32768, 16679/32768.
    static constexpr int kL12 = 5564, kC1Gain12 = 9084, kC2Gain12 = 7460;
    static constexpr int kGFromC1_12 = 794, kGFromC2_12 = 2084;
    static constexpr int kLVector = 5563, kC1GainVector = 18168, kC2GainVector = 14921;
    static constexpr int kGFromC1Vector = 6357, kGFromC2Vector = 16679;
};
using K = PhotoYCCCoefficients;

// 16-bit samples as the 16s forms see them: each sample offset by 32768 to
// 0..65535, and each result offset back.
inline constexpr int k16sOffset = 32768;

// ---------------------------------------------------------------------------
// Scalar helpers of the single-precision forms
// ---------------------------------------------------------------------------

// a + b with a the first operand. The compilers take + as commutative and may
// swap its operands, which changes which of two NaN inputs a sum passes on;
// the kernels add in the order written (add32f), and so do the forms here.
inline float addInOrder(float a, float b) {
    __asm__("addss %1, %0" : "+x"(a) : "xm"(b));
    return a;
}

// The nearest integer in the caller's rounding mode (cvtss2si).
inline int rne(float x) { return _mm_cvtss_si32(_mm_set_ss(x)); }
inline int truncate(float x) { return static_cast<int>(x); }

constexpr int clampTo(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }
constexpr int hold16u(int v) { return clampTo(v, 0, 65535); }
constexpr int hold16s(int v) { return clampTo(v, -32768, 32767); }

// (0.299 R + 0.587 G) + 0.114 B.
inline float lumaOf(float r, float g, float b) {
    return addInOrder(addInOrder(K::kLumaR * r, K::kLumaG * g), K::kLumaB * b);
}

// Three results of a single-precision form, in channel order.
template <class W>
using Px = px::Px<W>;

// ---------------------------------------------------------------------------
// RGB to PhotoYCC, 8 bits. The results always lie within 0..255 (y 0..181,
// c1 57..254, c2 41..232) and are stored as they are.
// ---------------------------------------------------------------------------

// 8-bit vector form, luma in units of 1/64 (each product the high half of a
// 16x16-bit product, so floored by itself):
//   Ys = floor(4898 R/256) + floor(9617 G/256) + floor(1867 B/256),
//   y  = floor(2921 Ys / 2^18),
//   c1 = floor(1789 (64 B - Ys) / 2^18) + 156,
//   c2 = floor(2178 (64 R - Ys) / 2^18) + 137.
constexpr Triple forwardVector8(int r, int g, int b) {
    const int ys = ((K::kLumaR14 * r) >> 8) + ((K::kLumaG14 * g) >> 8) + ((K::kLumaB14 * b) >> 8);
    const int y = (K::kY12 * ys) >> 18;
    const int c1 = ((K::kC1_12 * (64 * b - ys)) >> 18) + K::kC1Offset8;
    const int c2 = ((K::kC2_12 * (64 * r - ys)) >> 18) + K::kC2Offset8;
    return {static_cast<uint8_t>(y), static_cast<uint8_t>(c1), static_cast<uint8_t>(c2)};
}

// 8-bit scalar form, luma in units of 2^-14:
//   Y14 = 4898 R + 9617 G + 1867 B,
//   y  = floor(2921 (Y14 >> 10) / 65536),
//   c1 = floor(1789 ((16384 B - Y14) >> 10) / 65536) + 156,
//   c2 = floor(2178 ((16384 R - Y14) >> 10) / 65536) + 137.
constexpr Triple forwardScalar8(int r, int g, int b) {
    const int y14 = K::kLumaR14 * r + K::kLumaG14 * g + K::kLumaB14 * b;
    const int y = (K::kY12 * (y14 >> 10)) >> 16;
    const int c1 = ((K::kC1_12 * ((16384 * b - y14) >> 10)) >> 16) + K::kC1Offset8;
    const int c2 = ((K::kC2_12 * ((16384 * r - y14) >> 10)) >> 16) + K::kC2Offset8;
    return {static_cast<uint8_t>(y), static_cast<uint8_t>(c1), static_cast<uint8_t>(c2)};
}

// ---------------------------------------------------------------------------
// PhotoYCC to RGB, 8 bits. Neither form rounds; Sat holds to 0..255.
// ---------------------------------------------------------------------------

// 8-bit vector form, terms in units of 1/16 of the output (each product the
// high half of a 16x16-bit product, floored by itself):
//   L = floor(5563 y/256),  C1 = floor(18168 (c1 - 156)/512),
//   C2 = floor(14921 (c2 - 137)/512),
//   R = Sat((L + C2) >> 4),  B = Sat((L + C1) >> 4),
//   G = Sat(((L >> 1) + floor(-6357 C1/65536) + floor(-16679 C2/65536)) >> 3).
constexpr Triple inverseVector8(int y, int c1, int c2) {
    const int l = (K::kLVector * y) >> 8;
    const int t1 = (K::kC1GainVector * (c1 - K::kC1Offset8)) >> 9;
    const int t2 = (K::kC2GainVector * (c2 - K::kC2Offset8)) >> 9;
    const int g = ((l >> 1) + ((-K::kGFromC1Vector * t1) >> 16) + ((-K::kGFromC2Vector * t2) >> 16)) >> 3;
    return {sat8((l + t2) >> 4), sat8(g), sat8((l + t1) >> 4)};
}

// 8-bit scalar form, terms in units of 2^-12 (32-bit integers):
//   Y' = 5564 y,  C1' = 9084 c1 - 1417104,  C2' = 7460 c2 - 1022020
//   (9084 (c1 - 156) and 7460 (c2 - 137)),
//   R = Sat((Y' + C2') >> 12),  B = Sat((Y' + C1') >> 12),
//   G = Sat((16 Y' - 794 (C1' >> 8) - 2084 (C2' >> 8)) >> 16).
constexpr Triple inverseScalar8(int y, int c1, int c2) {
    const int l = K::kL12 * y;
    const int t1 = K::kC1Gain12 * c1 - K::kC1Gain12 * K::kC1Offset8;
    const int t2 = K::kC2Gain12 * c2 - K::kC2Gain12 * K::kC2Offset8;
    const int g = (16 * l - K::kGFromC1_12 * (t1 >> 8) - K::kGFromC2_12 * (t2 >> 8)) >> 16;
    return {sat8((l + t2) >> 12), sat8(g), sat8((l + t1) >> 12)};
}

// ---------------------------------------------------------------------------
// RGB to PhotoYCC, 16 bits
// ---------------------------------------------------------------------------

// 16u rounding form (the vector span), on R, G, B as floats:
//   Y = (0.299 R + 0.587 G) + 0.114 B,
//   y = rne(0.7132668 Y),  c1 = rne(0.4368627 (B - Y) + 40092),
//   c2 = rne(0.5319216 (R - Y) + 35209), each held to 0..65535.
// The 16s rounding form is the same arithmetic on samples offset by 32768.
inline Px<int> forwardRounding16(float r, float g, float b) {
    const float l = lumaOf(r, g, b);
    return {rne(K::kY * l), rne(K::kC1 * (b - l) + static_cast<float>(K::kC1Offset16)),
            rne(K::kC2 * (r - l) + static_cast<float>(K::kC2Offset16)), 0};
}
inline Px<int> forwardRounding16u(int r, int g, int b) {
    const Px<int> v = forwardRounding16(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b));
    return {hold16u(v.c0), hold16u(v.c1), hold16u(v.c2), 0};
}

// 16u truncating form (the scalar span): the products of the matrix taken
// whole, each weight kept to six significant digits (its y row 0.7132668
// times the luma weights, its c1 row 0.4368627 times (-0.299, -0.587, 0.886),
// its c2 row 0.5319216 times (0.701, -0.587, -0.114)), and 0.5 less a little
// in place of rounding:
//   y  = trunc(((0.213267 R + 0.49999) + 0.418688 G) + 0.0813124 B),
//   c1 = trunc(((-0.130621 R + 40092.5) - 0.256437 G) + 0.387058 B),
//   c2 = trunc(((0.372876 R + 35209.5) - 0.312237 G) - 0.0606389 B).
// The results always lie within 0..65535.
inline Px<int> forwardTruncating16u(int r, int g, int b) {
    const float fr = static_cast<float>(r), fg = static_cast<float>(g), fb = static_cast<float>(b);
    return {truncate(((0.213267f * fr + 0.49999f) + 0.418688f * fg) + 0.0813124f * fb),
            truncate(((-0.130621f * fr + 40092.5f) - 0.256437f * fg) + 0.387058f * fb),
            truncate(((0.372876f * fr + 35209.5f) - 0.312237f * fg) - 0.0606389f * fb), 0};
}

// 16s rounding form (the vector span): the 16u rounding form on
// R' = R + 32768, G' = G + 32768, B' = B + 32768, each result less 32768 and
// held to -32768..32767.
inline Px<int> forwardRounding16s(int r, int g, int b) {
    const Px<int> v = forwardRounding16(static_cast<float>(r + k16sOffset), static_cast<float>(g + k16sOffset),
                                        static_cast<float>(b + k16sOffset));
    return {hold16s(v.c0 - k16sOffset), hold16s(v.c1 - k16sOffset), hold16s(v.c2 - k16sOffset), 0};
}

// 16s truncating form (the scalar span), on R', G', B' and Y as above:
//   y  = trunc(0.7132668 Y + 0.49999) - 32768,
//   c1 = trunc(0.4368627 (B' - Y) + 40092.5) - 32768,
//   c2 = trunc(0.5319216 (R' - Y) + 35209.5) - 32768.
// The results always lie within -32768..32767.
inline Px<int> forwardTruncating16s(int r, int g, int b) {
    const float fr = static_cast<float>(r + k16sOffset), fg = static_cast<float>(g + k16sOffset),
                fb = static_cast<float>(b + k16sOffset);
    const float l = lumaOf(fr, fg, fb);
    return {truncate(K::kY * l + 0.49999f) - k16sOffset, truncate(K::kC1 * (fb - l) + 40092.5f) - k16sOffset,
            truncate(K::kC2 * (fr - l) + 35209.5f) - k16sOffset, 0};
}

// ---------------------------------------------------------------------------
// RGB to PhotoYCC, single precision: one form on every column, without any
// limit on the results. Its c2 factor is 0.53192, where the 16-bit forms
// keep 0.5319216.
//   Y = (0.299 R + 0.587 G) + 0.114 B,  y = 0.7132668 Y,
//   c1 = 0.4368627 (B - Y) + 0.6117647,  c2 = 0.53192 (R - Y) + 0.5372549.
// ---------------------------------------------------------------------------
inline constexpr float kC2Float = 0.53192f;

inline Px<float> forward32f(float r, float g, float b) {
    const float l = lumaOf(r, g, b);
    return {K::kY * l, K::kC1 * (b - l) + K::kC1Offset32f, kC2Float * (r - l) + K::kC2Offset32f, 0.0f};
}

// ---------------------------------------------------------------------------
// PhotoYCC to RGB, 16 bits
// ---------------------------------------------------------------------------

// 16u rounding form (the vector span):
//   L = 1.3584 y,  C1 = 2.2179 (c1 - 40092),  C2 = 1.8215 (c2 - 35209),
//   R = rne(L + C2),  G = rne((L - 0.194 C1) - 0.509 C2),  B = rne(L + C1),
//   each held to 0..65535.
inline Px<int> inverseRounding16u(int y, int c1, int c2) {
    const float l = K::kL * static_cast<float>(y);
    const float t1 = K::kC1Gain * static_cast<float>(c1 - K::kC1Offset16);
    const float t2 = K::kC2Gain * static_cast<float>(c2 - K::kC2Offset16);
    return {hold16u(rne(l + t2)), hold16u(rne((l - K::kGFromC1 * t1) - K::kGFromC2 * t2)), hold16u(rne(l + t1)), 0};
}

// 16u truncating form (the scalar span), with c1 - 40092 and c2 - 35209
// taken as integers and the G weights as the products 0.194 x 2.2179 and
// 0.509 x 1.8215:
//   L' = 1.3584 y + 0.49999,
//   R = trunc(L' + 1.8215 (c2 - 35209)),
//   G = trunc((L' - 0.4302726 (c1 - 40092)) - 0.92714345 (c2 - 35209)),
//   B = trunc(L' + 2.2179 (c1 - 40092)),
//   each held to 0..65535.
inline Px<int> inverseTruncating16u(int y, int c1, int c2) {
    const float l = K::kL * static_cast<float>(y) + 0.49999f;
    const float d1 = static_cast<float>(c1 - K::kC1Offset16), d2 = static_cast<float>(c2 - K::kC2Offset16);
    return {hold16u(truncate(l + K::kC2Gain * d2)), hold16u(truncate((l - 0.4302726f * d1) - 0.92714345f * d2)),
            hold16u(truncate(l + K::kC1Gain * d1)), 0};
}

// 16s form (every column), on y' = y + 32768 and the integers c1 - 7324 and
// c2 - 2441 (c1 + 32768 - 40092 and c2 + 32768 - 35209):
//   L = 1.3584 y',  C1 = 2.2179 (c1 - 7324),  C2 = 1.8215 (c2 - 2441),
//   R = trunc(L + C2) - 32768,  G = trunc((L - 0.194 C1) - 0.509 C2) - 32768,
//   B = trunc(L + C1) - 32768, each held to -32768..32767. It truncates where
// the 16u forms round.
inline Px<int> inverse16s(int y, int c1, int c2) {
    const float l = K::kL * static_cast<float>(y + k16sOffset);
    const float t1 = K::kC1Gain * static_cast<float>(c1 + k16sOffset - K::kC1Offset16);
    const float t2 = K::kC2Gain * static_cast<float>(c2 + k16sOffset - K::kC2Offset16);
    return {hold16s(truncate(l + t2) - k16sOffset),
            hold16s(truncate((l - K::kGFromC1 * t1) - K::kGFromC2 * t2) - k16sOffset),
            hold16s(truncate(l + t1) - k16sOffset), 0};
}

// ---------------------------------------------------------------------------
// PhotoYCC to RGB, single precision: one form on every column.
//   C1 = (c1 - 0.6117647) 2.2179,  L = 1.3584 y,  C2 = (c2 - 0.5372549) 1.8215,
//   R = L + C2,  G = (L - 0.194 C1) - 0.509 C2,  B = L + C1,
// each held to 0..1. A NaN (from a NaN or infinite input, or from finite
// inputs whose terms overflow: y = c1 = 3e38 gives G = inf - inf) gives 0, so
// that no result leaves 0..1 whatever the input: the lower limit is taken
// first, as max(v, 0), which gives its second operand when v is NaN
// (maxss and maxps alike), and the upper one after it.
// ---------------------------------------------------------------------------
inline float hold01(float v) {
    // maxss v, 0 (0 for a NaN v), then minss with 1: as the kernels do, and
    // without the branches the compilers make of v > 0 ? v : 0.
    const __m128 low = _mm_max_ss(_mm_set_ss(v), _mm_setzero_ps());
    return _mm_cvtss_f32(_mm_min_ss(low, _mm_set_ss(1.0f)));
}

inline Px<float> inverse32f(float y, float c1, float c2) {
    const float t1 = (c1 - K::kC1Offset32f) * K::kC1Gain;
    const float l = K::kL * y;
    const float t2 = (c2 - K::kC2Offset32f) * K::kC2Gain;
    return {hold01(l + t2), hold01((l - K::kGFromC1 * t1) - K::kGFromC2 * t2), hold01(l + t1), 0.0f};
}

// ---------------------------------------------------------------------------
// Adaptors for the granule walker: a form of three samples on a pixel.
// ---------------------------------------------------------------------------
template <Px<int> (*Fn)(int, int, int)>
struct IntForm {
    static Px<int> encodePixel(const Px<int>& p) { return Fn(p.c0, p.c1, p.c2); }
    static Px<int> decodePixel(int y, int c1, int c2) { return Fn(y, c1, c2); }
};
template <Px<float> (*Fn)(float, float, float)>
struct FloatForm {
    static Px<float> encodePixel(const Px<float>& p) { return Fn(p.c0, p.c1, p.c2); }
    static Px<float> decodePixel(float y, float c1, float c2) { return Fn(y, c1, c2); }
};

}  // namespace vrqcc::lc::ycc
