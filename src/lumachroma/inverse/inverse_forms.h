// The inverse luma-chroma sets and every fixed-point pixel form of the
// conversions from YUV and YCbCr back to RGB.
//
// A pixel form maps one pixel's luma Y and chroma samples (U, V or Cb, Cr;
// "first" and "second" chroma below) to R, G, B bytes. Every form has the
// same shape, so each is held as data and evaluated by one routine:
//
//   luma  = floor(lumaK * (Y - lumaOffset) / 2^lumaShift)
//   term  = floor(k * x / 2^termShift),   x = chroma - chromaOffset
//   R/G/B = Sat((luma +- term [+- term] + bias) >> shift)
//
// A vector form (16-bit lanes) floors each product term by itself: the term is
// the high half of the signed 16x16-bit product of x * 2^(16 - termShift) and
// k. Its G channel either adds terms with negative constants,
// floor(-k x / 2^s), or subtracts terms with positive ones, -floor(k x / 2^s);
// the two differ by one whenever k x is not a multiple of 2^s, and each form
// keeps its own. A scalar form (32-bit) multiplies exactly (termShift 0, so
// the sign rule does not matter) and floors once, in the final shift. `>>` is
// an arithmetic shift (floor division by a power of two, also for negative
// values). Sat holds a value to 0..255.
//
// Every intermediate of a vector form fits a signed 16-bit lane and every
// intermediate of a scalar form a signed 32-bit integer. The shifted sums
// reach -289..547 (the 709CSC forms), beyond the -210..629 of ClampTable8u at
// the low end, so the forms saturate by comparison (sat8), never through the
// table.
//
// Forms are picked by name: evalForm<roundingQ16Yuv> is the per-pixel
// function, and the vector kernels take the same Form as a template argument.
#pragma once

#include "entry/clamp_table.h"
#include "lumachroma/images.h"

namespace vrqcc::lc::inv {

// ---------------------------------------------------------------------------
// The inverse sets with the real coefficients the constants below encode.
//   R = g (Y - y0) + rFromC2 C2',  G = g (Y - y0) + gFromC1 C1' + gFromC2 C2',
//   B = g (Y - y0) + bFromC1 C1',  with C' = C - 128.
// ---------------------------------------------------------------------------
struct InverseSet {
    const char* name;
    double lumaGain;
    int lumaOffset;
    double rFromC2, gFromC1, gFromC2, bFromC1;
};

inline constexpr InverseSet kYuvInverse{"YUVCoefficients", 1.0, 0, 1.140, -0.394, -0.581, 2.032};
inline constexpr InverseSet kYCbCrInverse{"YCbCrCoefficients", 1.164, 16, 1.596, -0.392, -0.813, 2.017};
inline constexpr InverseSet kYCbCr709CscInverse{"YCbCr709CSCCoefficients", 1.164, 16, 1.793, -0.213, -0.534, 2.115};
inline constexpr InverseSet kYCbCr709HdtvInverse{"YCbCr709HDTVCoefficients", 1.0, 0, 1.540, -0.183, -0.459, 1.816};

// ---------------------------------------------------------------------------
// Forms as data.
// ---------------------------------------------------------------------------
enum class Lanes { Vector16, Scalar32 };

inline constexpr int kNoChroma = 0, kC1 = 1, kC2 = 2;  // C1: U or Cb, C2: V or Cr

struct Term {
    int k = 0;
    int chroma = kNoChroma;
    bool subtract = false;  // -floor(k x / 2^s) in place of +floor(k x / 2^s)
};
constexpr Term plus(int k, int chroma) { return {k, chroma, false}; }
constexpr Term minus(int k, int chroma) { return {k, chroma, true}; }

struct Channel {
    Term t0, t1;
    int bias = 0;  // rounding term, and in the biased forms the offsets' stand-in
};

struct LumaTerm {
    int k = 1;
    int offset = 0;
    int shift = 0;
};

struct Form {
    const char* name;
    const InverseSet* set;
    Lanes lanes;
    LumaTerm luma;
    int chromaOffset;  // 128: terms on C - 128; 0 (the biased forms): on the raw samples
    int termShift;     // s of every chroma term; 0 in the scalar forms
    Channel r, g, b;
    int shift;
};

// The high half of the signed 16x16-bit product, as a lane computes it.
constexpr int mulHi16(int a, int k) { return (a * k) >> 16; }

// One chroma term of form f on the centred (or raw) sample x.
constexpr int termValue(const Form& f, const Term& t, int x1, int x2) {
    if (t.chroma == kNoChroma) return 0;
    const int x = t.chroma == kC1 ? x1 : x2;
    const int v = f.lanes == Lanes::Vector16 ? mulHi16(x * (1 << (16 - f.termShift)), t.k) : t.k * x;
    return t.subtract ? -v : v;
}

// The luma term of form f.
constexpr int lumaValue(const Form& f, int y) {
    const int d = y - f.luma.offset;
    if (f.lanes == Lanes::Vector16 && f.luma.shift > 0) return mulHi16(d * (1 << (16 - f.luma.shift)), f.luma.k);
    return f.luma.k * d;
}

// Each channel's chroma terms plus its bias: what a kernel computes once for
// all pixels that share the chroma samples.
struct ChromaSums {
    int r, g, b;
};

constexpr ChromaSums chromaSums(const Form& f, int c1, int c2) {
    const int x1 = c1 - f.chromaOffset, x2 = c2 - f.chromaOffset;
    auto channel = [&](const Channel& c) { return termValue(f, c.t0, x1, x2) + termValue(f, c.t1, x1, x2) + c.bias; };
    return {channel(f.r), channel(f.g), channel(f.b)};
}

// The shifted sums before saturation.
struct ShiftedSums {
    int r, g, b;
};

constexpr ShiftedSums shiftedSums(const Form& f, int luma, ChromaSums s) {
    return {(luma + s.r) >> f.shift, (luma + s.g) >> f.shift, (luma + s.b) >> f.shift};
}

constexpr Triple saturate(ShiftedSums s) { return {sat8(s.r), sat8(s.g), sat8(s.b)}; }

// One pixel: R, G, B in c0, c1, c2.
constexpr Triple eval(const Form& f, int y, int c1, int c2) {
    return saturate(shiftedSums(f, lumaValue(f, y), chromaSums(f, c1, c2)));
}

// The per-pixel function of a form, for drivers and references.
template <const Form& F>
constexpr Triple evalForm(int y, int c1, int c2) {
    return eval(F, y, c1, c2);
}

// ---------------------------------------------------------------------------
// YUV vector forms. U' = U - 128, V' = V - 128.
// ---------------------------------------------------------------------------

// rounding Q12 YUV:
//   R = (8 Y + floor(4669 V'/512) + 4) >> 3
//   G = (8 Y - floor(1614 U'/512) - floor(2380 V'/512) + 4) >> 3
//   B = (8 Y + floor(8323 U'/512) + 4) >> 3
inline constexpr Form roundingQ12Yuv{"rounding Q12 YUV",
                                     &kYuvInverse,
                                     Lanes::Vector16,
                                     {8, 0, 0},
                                     128,
                                     9,
                                     {plus(4669, kC2), {}, 4},
                                     {minus(1614, kC1), minus(2380, kC2), 4},
                                     {plus(8323, kC1), {}, 4},
                                     3};

// rounding Q13 YUV:
//   R = (16 Y + floor(9338 V'/512) + 8) >> 4
//   G = (16 Y - floor(3227 U'/512) - floor(4759 V'/512) + 8) >> 4
//   B = (16 Y + floor(16646 U'/512) + 8) >> 4
inline constexpr Form roundingQ13Yuv{"rounding Q13 YUV",
                                     &kYuvInverse,
                                     Lanes::Vector16,
                                     {16, 0, 0},
                                     128,
                                     9,
                                     {plus(9338, kC2), {}, 8},
                                     {minus(3227, kC1), minus(4759, kC2), 8},
                                     {plus(16646, kC1), {}, 8},
                                     4};

// truncating Q13 YUV (9339): no rounding term, no halving:
//   R = Y + floor(9339 V'/8192)
//   G = Y + floor(-3228 U'/8192) + floor(-4760 V'/8192)
//   B = Y + floor(16646 U'/8192)
inline constexpr Form truncatingQ13Yuv9339{"truncating Q13 YUV (9339)",
                                           &kYuvInverse,
                                           Lanes::Vector16,
                                           {1, 0, 0},
                                           128,
                                           13,
                                           {plus(9339, kC2), {}, 0},
                                           {plus(-3228, kC1), plus(-4760, kC2), 0},
                                           {plus(16646, kC1), {}, 0},
                                           0};

// halved Q13 YUV: products in units of 2^-12 against twice the luma, the sum
// halved with a floor:
//   R = (2 Y + floor(9338 V'/4096)) >> 1
//   G = (2 Y + floor(-3227 U'/4096) + floor(-4759 V'/4096)) >> 1
//   B = (2 Y + floor(16645 U'/4096)) >> 1
inline constexpr Form halvedQ13Yuv{"halved Q13 YUV",
                                   &kYuvInverse,
                                   Lanes::Vector16,
                                   {2, 0, 0},
                                   128,
                                   12,
                                   {plus(9338, kC2), {}, 0},
                                   {plus(-3227, kC1), plus(-4759, kC2), 0},
                                   {plus(16645, kC1), {}, 0},
                                   1};

// halved Q13 YUV (9339): the same with 9339, -3228, -4760 and 16646.
inline constexpr Form halvedQ13Yuv9339{"halved Q13 YUV (9339)",
                                       &kYuvInverse,
                                       Lanes::Vector16,
                                       {2, 0, 0},
                                       128,
                                       12,
                                       {plus(9339, kC2), {}, 0},
                                       {plus(-3228, kC1), plus(-4760, kC2), 0},
                                       {plus(16646, kC1), {}, 0},
                                       1};

// ---------------------------------------------------------------------------
// YUV scalar forms (32-bit; the shifted sums reach -261..513).
// ---------------------------------------------------------------------------

// rounding Q16 YUV:
//   R = (65536 Y + 74711 V' + 32768) >> 16
//   G = (65536 Y - 25821 U' - 38076 V' + 32768) >> 16
//   B = (65536 Y + 133169 U' + 32768) >> 16
inline constexpr Form roundingQ16Yuv{"rounding Q16 YUV",
                                     &kYuvInverse,
                                     Lanes::Scalar32,
                                     {65536, 0, 0},
                                     128,
                                     0,
                                     {plus(74711, kC2), {}, 32768},
                                     {minus(25821, kC1), minus(38076, kC2), 32768},
                                     {plus(133169, kC1), {}, 32768},
                                     16};

// truncating Q16 YUV: rounding Q16 YUV without the rounding term 32768.
inline constexpr Form truncatingQ16Yuv{"truncating Q16 YUV",
                                       &kYuvInverse,
                                       Lanes::Scalar32,
                                       {65536, 0, 0},
                                       128,
                                       0,
                                       {plus(74711, kC2), {}, 0},
                                       {minus(25821, kC1), minus(38076, kC2), 0},
                                       {plus(133169, kC1), {}, 0},
                                       16};

// truncating Q16 YUV (74710):
//   R = (65536 Y + 74710 V') >> 16
//   G = (65536 Y - 25820 U' - 38075 V') >> 16
//   B = (65536 Y + 133168 U') >> 16
inline constexpr Form truncatingQ16Yuv74710{"truncating Q16 YUV (74710)",
                                            &kYuvInverse,
                                            Lanes::Scalar32,
                                            {65536, 0, 0},
                                            128,
                                            0,
                                            {plus(74710, kC2), {}, 0},
                                            {minus(25820, kC1), minus(38075, kC2), 0},
                                            {plus(133168, kC1), {}, 0},
                                            16};

// truncating scalar Q13 YUV:
//   R = (8192 Y + 9338 V') >> 13
//   G = (8192 Y - 3227 U' - 4759 V') >> 13
//   B = (8192 Y + 16645 U') >> 13
inline constexpr Form truncatingScalarQ13Yuv{"truncating scalar Q13 YUV",
                                             &kYuvInverse,
                                             Lanes::Scalar32,
                                             {8192, 0, 0},
                                             128,
                                             0,
                                             {plus(9338, kC2), {}, 0},
                                             {minus(3227, kC1), minus(4759, kC2), 0},
                                             {plus(16645, kC1), {}, 0},
                                             13};

// ---------------------------------------------------------------------------
// BT.601 vector forms. Cb' = Cb - 128, Cr' = Cr - 128; Ys is the luma term.
// ---------------------------------------------------------------------------

// rounding Q12: Ys = floor(4769 (Y - 16)/512)
//   R = (Ys + floor(6537 Cr'/512) + 4) >> 3
//   G = (Ys - floor(1605 Cb'/512) - floor(3330 Cr'/512) + 4) >> 3
//   B = (Ys + floor(8263 Cb'/512) + 4) >> 3
inline constexpr Form roundingQ12{"rounding Q12",
                                  &kYCbCrInverse,
                                  Lanes::Vector16,
                                  {4769, 16, 9},
                                  128,
                                  9,
                                  {plus(6537, kC2), {}, 4},
                                  {minus(1605, kC1), minus(3330, kC2), 4},
                                  {plus(8263, kC1), {}, 4},
                                  3};

// truncating Q12: rounding Q12 without the rounding term 4.
inline constexpr Form truncatingQ12{"truncating Q12",
                                    &kYCbCrInverse,
                                    Lanes::Vector16,
                                    {4769, 16, 9},
                                    128,
                                    9,
                                    {plus(6537, kC2), {}, 0},
                                    {minus(1605, kC1), minus(3330, kC2), 0},
                                    {plus(8263, kC1), {}, 0},
                                    3};

// truncating Q12 (4767): Ys = floor(4767 (Y - 16)/512)
//   R = (Ys + floor(6537 Cr'/512)) >> 3
//   G = (Ys - floor(1605 Cb'/512) - floor(3330 Cr'/512)) >> 3
//   B = (Ys + floor(8261 Cb'/512)) >> 3
inline constexpr Form truncatingQ12_4767{"truncating Q12 (4767)",
                                         &kYCbCrInverse,
                                         Lanes::Vector16,
                                         {4767, 16, 9},
                                         128,
                                         9,
                                         {plus(6537, kC2), {}, 0},
                                         {minus(1605, kC1), minus(3330, kC2), 0},
                                         {plus(8261, kC1), {}, 0},
                                         3};

// The biased forms take the raw samples; their constant terms stand in for
// the offsets 16 and 128 and are kept exactly as they are.
//
// biased Q12 (4769): Ys = floor(4769 Y/512)
//   R = (Ys + floor(6537 Cr/512) - 1779) >> 3
//   G = (Ys - floor(1605 Cb/512) - floor(3330 Cr/512) + 1089) >> 3
//   B = (Ys + floor(8263 Cb/512) - 2211) >> 3
inline constexpr Form biasedQ12_4769{"biased Q12 (4769)",
                                     &kYCbCrInverse,
                                     Lanes::Vector16,
                                     {4769, 0, 9},
                                     0,
                                     9,
                                     {plus(6537, kC2), {}, -1779},
                                     {minus(1605, kC1), minus(3330, kC2), 1089},
                                     {plus(8263, kC1), {}, -2211},
                                     3};

// biased Q12 (4768): Ys = floor(4768 Y/512); studio white gives G 254, R and B 255.
//   R = (Ys + floor(6537 Cr/512) - 1779) >> 3
//   G = (Ys - floor(1606 Cb/512) - floor(3330 Cr/512) + 1084) >> 3
//   B = (Ys + floor(8262 Cb/512) - 2210) >> 3
inline constexpr Form biasedQ12_4768{"biased Q12 (4768)",
                                     &kYCbCrInverse,
                                     Lanes::Vector16,
                                     {4768, 0, 9},
                                     0,
                                     9,
                                     {plus(6537, kC2), {}, -1779},
                                     {minus(1606, kC1), minus(3330, kC2), 1084},
                                     {plus(8262, kC1), {}, -2210},
                                     3};

// truncating biased Q12 (4768): Ys = floor(4768 Y/512)
//   R = (Ys + floor(6537 Cr/512) - 1783) >> 3
//   G = (Ys - floor(1606 Cb/512) - floor(3330 Cr/512) + 1085) >> 3
//   B = (Ys + floor(8262 Cb/512) - 2214) >> 3
inline constexpr Form truncatingBiasedQ12_4768{"truncating biased Q12 (4768)",
                                               &kYCbCrInverse,
                                               Lanes::Vector16,
                                               {4768, 0, 9},
                                               0,
                                               9,
                                               {plus(6537, kC2), {}, -1783},
                                               {minus(1606, kC1), minus(3330, kC2), 1085},
                                               {plus(8262, kC1), {}, -2214},
                                               3};

// Q13 BT.601: Ys = floor(9535 (Y - 16)/512)
//   R = (Ys + floor(13074 Cr'/512) + 8) >> 4
//   G = (Ys - floor(3211 Cb'/512) - floor(6660 Cr'/512) + 8) >> 4
//   B = (Ys + floor(16523 Cb'/512) + 8) >> 4
inline constexpr Form q13Bt601{"Q13 BT.601",
                               &kYCbCrInverse,
                               Lanes::Vector16,
                               {9535, 16, 9},
                               128,
                               9,
                               {plus(13074, kC2), {}, 8},
                               {minus(3211, kC1), minus(6660, kC2), 8},
                               {plus(16523, kC1), {}, 8},
                               4};

// Q13 BT.601, negative G: G = (Ys + floor(-3211 Cb'/512) + floor(-6660 Cr'/512) + 8) >> 4.
inline constexpr Form q13Bt601NegativeG{"Q13 BT.601, negative G",
                                        &kYCbCrInverse,
                                        Lanes::Vector16,
                                        {9535, 16, 9},
                                        128,
                                        9,
                                        {plus(13074, kC2), {}, 8},
                                        {plus(-3211, kC1), plus(-6660, kC2), 8},
                                        {plus(16523, kC1), {}, 8},
                                        4};

// truncating Q13 (9536): Ys = floor(9536 (Y - 16)/512)
//   R = (Ys + floor(13074 Cr'/512)) >> 4
//   G = (Ys + floor(-3203 Cb'/512) + floor(-6660 Cr'/512)) >> 4
//   B = (Ys + floor(16523 Cb'/512)) >> 4
inline constexpr Form truncatingQ13_9536{"truncating Q13 (9536)",
                                         &kYCbCrInverse,
                                         Lanes::Vector16,
                                         {9536, 16, 9},
                                         128,
                                         9,
                                         {plus(13074, kC2), {}, 0},
                                         {plus(-3203, kC1), plus(-6660, kC2), 0},
                                         {plus(16523, kC1), {}, 0},
                                         4};

// ---------------------------------------------------------------------------
// BT.709 vector forms.
// ---------------------------------------------------------------------------

// Q13 709CSC: Ys = floor(9535 (Y - 16)/512)
//   R = (Ys + floor(14688 Cr'/512) + 8) >> 4
//   G = (Ys + floor(-1745 Cb'/512) + floor(-4375 Cr'/512) + 8) >> 4
//   B = (Ys + floor(17326 Cb'/512) + 8) >> 4
inline constexpr Form q13Csc709{"Q13 709CSC",
                                &kYCbCr709CscInverse,
                                Lanes::Vector16,
                                {9535, 16, 9},
                                128,
                                9,
                                {plus(14688, kC2), {}, 8},
                                {plus(-1745, kC1), plus(-4375, kC2), 8},
                                {plus(17326, kC1), {}, 8},
                                4};

// Q13 709CSC, subtracted G: G = (Ys - floor(1745 Cb'/512) - floor(4375 Cr'/512) + 8) >> 4.
inline constexpr Form q13Csc709SubtractedG{"Q13 709CSC, subtracted G",
                                           &kYCbCr709CscInverse,
                                           Lanes::Vector16,
                                           {9535, 16, 9},
                                           128,
                                           9,
                                           {plus(14688, kC2), {}, 8},
                                           {minus(1745, kC1), minus(4375, kC2), 8},
                                           {plus(17326, kC1), {}, 8},
                                           4};

// Q13 709HDTV: Ys = 16 Y (no luma expansion)
//   R = (Ys + floor(12616 Cr'/512) + 8) >> 4
//   G = (Ys - floor(1499 Cb'/512) - floor(3760 Cr'/512) + 8) >> 4
//   B = (Ys + floor(14877 Cb'/512) + 8) >> 4
inline constexpr Form q13Hdtv709{"Q13 709HDTV",
                                 &kYCbCr709HdtvInverse,
                                 Lanes::Vector16,
                                 {16, 0, 0},
                                 128,
                                 9,
                                 {plus(12616, kC2), {}, 8},
                                 {minus(1499, kC1), minus(3760, kC2), 8},
                                 {plus(14877, kC1), {}, 8},
                                 4};

// Q13 709HDTV, negative G: G = (Ys + floor(-1499 Cb'/512) + floor(-3760 Cr'/512) + 8) >> 4.
inline constexpr Form q13Hdtv709NegativeG{"Q13 709HDTV, negative G",
                                          &kYCbCr709HdtvInverse,
                                          Lanes::Vector16,
                                          {16, 0, 0},
                                          128,
                                          9,
                                          {plus(12616, kC2), {}, 8},
                                          {plus(-1499, kC1), plus(-3760, kC2), 8},
                                          {plus(14877, kC1), {}, 8},
                                          4};

// ---------------------------------------------------------------------------
// YCbCr scalar forms (32-bit). Each channel is Sat((luma term + its terms)
// >> 16), except truncating scalar Q12, shifted by 12. The shifted BT.601
// sums reach -277..534, the 709CSC sums -289..547, the 709HDTV sums -232..486.
// ---------------------------------------------------------------------------

// Q16 BT.601: luma 76284 (Y - 16) + 32768
//   R adds 104595 Cr',  G adds -25690 Cb' - 53281 Cr',  B adds 132186 Cb'
inline constexpr Form q16Bt601{"Q16 BT.601",
                               &kYCbCrInverse,
                               Lanes::Scalar32,
                               {76284, 16, 0},
                               128,
                               0,
                               {plus(104595, kC2), {}, 32768},
                               {minus(25690, kC1), minus(53281, kC2), 32768},
                               {plus(132186, kC1), {}, 32768},
                               16};

// Q16 BT.601 (76282): luma 76282 (Y - 16) + 32768
//   R adds 104593 Cr',  G adds -25689 Cb' - 53279 Cr',  B adds 132184 Cb'
inline constexpr Form q16Bt601_76282{"Q16 BT.601 (76282)",
                                     &kYCbCrInverse,
                                     Lanes::Scalar32,
                                     {76282, 16, 0},
                                     128,
                                     0,
                                     {plus(104593, kC2), {}, 32768},
                                     {minus(25689, kC1), minus(53279, kC2), 32768},
                                     {plus(132184, kC1), {}, 32768},
                                     16};

// Q16 BT.601 (76294): luma 76294 (Y - 16) + 32768
//   R adds 104595 Cr',  G adds -25625 Cb' - 53281 Cr',  B adds 132186 Cb'
inline constexpr Form q16Bt601_76294{"Q16 BT.601 (76294)",
                                     &kYCbCrInverse,
                                     Lanes::Scalar32,
                                     {76294, 16, 0},
                                     128,
                                     0,
                                     {plus(104595, kC2), {}, 32768},
                                     {minus(25625, kC1), minus(53281, kC2), 32768},
                                     {plus(132186, kC1), {}, 32768},
                                     16};

// truncating Q16 BT.601: Q16 BT.601 without the rounding term.
inline constexpr Form truncatingQ16Bt601{"truncating Q16 BT.601",
                                         &kYCbCrInverse,
                                         Lanes::Scalar32,
                                         {76284, 16, 0},
                                         128,
                                         0,
                                         {plus(104595, kC2), {}, 0},
                                         {minus(25690, kC1), minus(53281, kC2), 0},
                                         {plus(132186, kC1), {}, 0},
                                         16};

// biased Q16 BT.601: raw samples, no rounding term; luma 76284 Y
//   R adds 104595 Cr - 14608761
//   G adds -25690 Cb - 53281 Cr + 8887730
//   B adds 132186 Cb - 18140365
inline constexpr Form biasedQ16Bt601{"biased Q16 BT.601",
                                     &kYCbCrInverse,
                                     Lanes::Scalar32,
                                     {76284, 0, 0},
                                     0,
                                     0,
                                     {plus(104595, kC2), {}, -14608761},
                                     {minus(25690, kC1), minus(53281, kC2), 8887730},
                                     {plus(132186, kC1), {}, -18140365},
                                     16};

// Q16 709CSC: luma 76284 (Y - 16) + 32768
//   R adds 117506 Cr',  G adds -13959 Cb' - 34996 Cr',  B adds 138609 Cb'
inline constexpr Form q16Csc709{"Q16 709CSC",
                                &kYCbCr709CscInverse,
                                Lanes::Scalar32,
                                {76284, 16, 0},
                                128,
                                0,
                                {plus(117506, kC2), {}, 32768},
                                {minus(13959, kC1), minus(34996, kC2), 32768},
                                {plus(138609, kC1), {}, 32768},
                                16};

// Q16 709HDTV: luma 65536 Y + 32768
//   R adds 100925 Cr',  G adds -11993 Cb' - 30081 Cr',  B adds 119013 Cb'
inline constexpr Form q16Hdtv709{"Q16 709HDTV",
                                 &kYCbCr709HdtvInverse,
                                 Lanes::Scalar32,
                                 {65536, 0, 0},
                                 128,
                                 0,
                                 {plus(100925, kC2), {}, 32768},
                                 {minus(11993, kC1), minus(30081, kC2), 32768},
                                 {plus(119013, kC1), {}, 32768},
                                 16};

// truncating scalar Q12, the one scalar form shifted by 12:
//   R = (4769 (Y - 16) + 6537 Cr') >> 12
//   G = (4769 (Y - 16) - 1605 Cb' - 3330 Cr') >> 12
//   B = (4769 (Y - 16) + 8263 Cb') >> 12
inline constexpr Form truncatingScalarQ12{"truncating scalar Q12",
                                          &kYCbCrInverse,
                                          Lanes::Scalar32,
                                          {4769, 16, 0},
                                          128,
                                          0,
                                          {plus(6537, kC2), {}, 0},
                                          {minus(1605, kC1), minus(3330, kC2), 0},
                                          {plus(8263, kC1), {}, 0},
                                          12};

// Every form, for tables that walk them all.
inline constexpr const Form* kAllForms[] = {
    &roundingQ12Yuv,
    &roundingQ13Yuv,
    &truncatingQ13Yuv9339,
    &halvedQ13Yuv,
    &halvedQ13Yuv9339,
    &roundingQ16Yuv,
    &truncatingQ16Yuv,
    &truncatingQ16Yuv74710,
    &truncatingScalarQ13Yuv,
    &roundingQ12,
    &truncatingQ12,
    &truncatingQ12_4767,
    &biasedQ12_4769,
    &biasedQ12_4768,
    &truncatingBiasedQ12_4768,
    &q13Bt601,
    &q13Bt601NegativeG,
    &truncatingQ13_9536,
    &q13Csc709,
    &q13Csc709SubtractedG,
    &q13Hdtv709,
    &q13Hdtv709NegativeG,
    &q16Bt601,
    &q16Bt601_76282,
    &q16Bt601_76294,
    &truncatingQ16Bt601,
    &biasedQ16Bt601,
    &q16Csc709,
    &q16Hdtv709,
    &truncatingScalarQ12,
};

}  // namespace vrqcc::lc::inv
