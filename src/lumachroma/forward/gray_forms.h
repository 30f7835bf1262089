// The pixel forms of colour to gray: gray = wR R + wG G + wB B, the weights
// applied to the first, second and third channel of a pixel, in the
// arithmetic of each sample type.
//
// The weights are the caller's, or the built-in 0.299, 0.587 and 0.114 (the
// floats nearest to them). 8-bit samples take them as unsigned Q15 weights
// and two fixed-point forms, one for the vector span of a row and one for the
// rest, that can differ by one; 16-bit samples a single-precision sum rounded
// by the caller's SSE rounding mode and held to the type's range; 32f and 64f
// samples the plain sum. Which columns take which form is decided by the row
// drivers in gray.cpp.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "lumachroma/images.h"
#include "vrqcc.h"

namespace vrqcc::lc::fwd::gray {

// ---------------------------------------------------------------------------
// Images
// ---------------------------------------------------------------------------

// R, G, B samples of type T (N = 3), or R, G, B and a fourth sample that is
// never read (N = 4, AC4); one gray sample a pixel.
template <class T, int N>
using ColourSrc = px::Packed<const T, N>;
template <class T>
using GrayDst = px::Gray<T>;

// Samples read and written through byte copies: the 64f rows lie a byte step
// apart and need not be aligned to their samples, and no row of any type is
// assumed to be.
template <class T>
inline T loadSample(const T* p, ptrdiff_t i) {
    T v;
    std::memcpy(&v, reinterpret_cast<const unsigned char*>(p) + i * static_cast<ptrdiff_t>(sizeof(T)), sizeof(T));
    return v;
}
template <class T>
inline void storeSample(T* p, ptrdiff_t i, T v) {
    std::memcpy(reinterpret_cast<unsigned char*>(p) + i * static_cast<ptrdiff_t>(sizeof(T)), &v, sizeof(T));
}

// ---------------------------------------------------------------------------
// Weights
// ---------------------------------------------------------------------------

// The built-in weights: the single-precision values nearest to 0.299, 0.587
// and 0.114.
inline constexpr float kBuiltInR = 0.299f, kBuiltInG = 0.587f, kBuiltInB = 0.114f;

// Weights of the first, second and third channel, resolved once a call.
template <class F>
struct Weights {
    F r, g, b;
};

// The caller's weights, or the built-in ones for null.
inline Weights<float> resolveWeights(const GrayWeights* w) {
    if (!w) return {kBuiltInR, kBuiltInG, kBuiltInB};
    return {w->wR, w->wG, w->wB};
}
// The double weights of the 64f forms: for null, the built-in floats widened
// (0.29899999499320984, 0.5870000123977661, 0.11400000005960464), not the
// doubles nearest to the decimals, so that 64f gray is the 32f gray's sum
// carried in double.
inline Weights<double> resolveWeights(const GrayWeights64f* w) {
    if (!w) return {static_cast<double>(kBuiltInR), static_cast<double>(kBuiltInG), static_cast<double>(kBuiltInB)};
    return {w->wR, w->wG, w->wB};
}

// The weights of the 8-bit forms: unsigned Q15, 0 up to 65535/32768.
struct GrayWeightsQ15 {
    uint16_t r, g, b;
};

// A weight w in Q15: the low 16 bits, unsigned, of trunc(w 32768 + 0.5)
// computed in double from the float. The built-in weights give 9798, 19235
// and 3736 (one more than 32768 together). A weight thus acts modulo 2: a
// negative one as w + 2 (-0.1 as 1.9), 2.0 as 0.
//
// The low 16 bits are those of the exact integer, also when it leaves 32 bits
// (fmod by 65536 is exact in double, and no out-of-range conversion is made);
// a NaN or infinite weight gives 0.
inline uint16_t toQ15(float w) {
    const double t = std::trunc(static_cast<double>(w) * 32768.0 + 0.5);
    if (!std::isfinite(t)) return 0;
    double low = std::fmod(t, 65536.0);  // -65535..65535, the sign of t
    if (low < 0) low += 65536.0;
    return static_cast<uint16_t>(static_cast<uint32_t>(low));
}
inline GrayWeightsQ15 toQ15(const Weights<float>& w) { return {toQ15(w.r), toQ15(w.g), toQ15(w.b)}; }

// ---------------------------------------------------------------------------
// 8-bit forms
// ---------------------------------------------------------------------------

// 8-bit vector form, as the scalar emulation of its 16-bit lanes:
//   S = floor(R qR / 256) + floor(G qG / 256) + floor(B qB / 256),
//   gray = min(255, (S + 64) >> 7),
// each term the high half of the unsigned 16-bit product of 256 x and q.
// With weights summing to more than the built-in ones S passes 65535 (up to
// 3 x 65279); the limit applies to the true sum, so that weights 1, 1, 1 give
// 255 for white.
constexpr uint8_t vectorForm8u(int r, int g, int b, const GrayWeightsQ15& q) {
    const auto term = [](int x, uint16_t w) { return (static_cast<uint32_t>(x) * 256u * w) >> 16; };
    const uint32_t s = term(r, q.r) + term(g, q.g) + term(b, q.b);
    return static_cast<uint8_t>(std::min<uint32_t>(255, (s + 64) >> 7));
}

// 8-bit scalar form, in 32-bit unsigned integers:
//   gray = min(255, (R qR + G qG + B qB + 16384) >> 15).
// It rounds the whole sum once where the vector form floors each term, so
// the two differ by one on some inputs ((0, 5, 119): 17 here, 16 there).
constexpr uint8_t scalarForm8u(int r, int g, int b, const GrayWeightsQ15& q) {
    const uint32_t s =
        static_cast<uint32_t>(r) * q.r + static_cast<uint32_t>(g) * q.g + static_cast<uint32_t>(b) * q.b + 16384u;
    return static_cast<uint8_t>(std::min<uint32_t>(255, s >> 15));
}

// ---------------------------------------------------------------------------
// 16-bit forms
// ---------------------------------------------------------------------------

// A 16-bit sum held to 0..65535 before it is rounded and converted: a NaN
// sum (NaN or infinite weights) gives 0, and a sum at or above 2^31, which an
// integer conversion would turn into the integer-indefinite value, gives
// 65535. For every other sum this is the limit after rounding, the bounds
// being whole. (The kernels reach the same lanes by capping the sum and
// letting the unsigned pack hold what converts below 0.)
inline float limit16(float s) { return std::min(std::max(0.0f, s), 65535.0f); }

// 16u form, in single precision with each sample converted exactly:
//   gray = rne((R wR + G wG) + B wB), held to 0..65535,
// rne being the caller's current SSE rounding mode (nearest-even by default),
// as the kernels' cvtps2dq is.
inline uint16_t form16u(int r, int g, int b, const Weights<float>& w) {
    const float s = (static_cast<float>(r) * w.r + static_cast<float>(g) * w.g) + static_cast<float>(b) * w.b;
    return static_cast<uint16_t>(std::nearbyint(limit16(s)));
}

// 16s form, on the samples offset by 32768 (so that the weights act on the
// unsigned range 0..65535):
//   gray = rne(((R + 32768) wR + (G + 32768) wG) + (B + 32768) wB) - 32768,
// held to -32768..32767: the sum held to 0..65535 as in the 16u form, so a
// NaN sum gives -32768 and a sum past 2^31 gives 32767.
inline int16_t form16s(int r, int g, int b, const Weights<float>& w) {
    const float s = (static_cast<float>(r + 32768) * w.r + static_cast<float>(g + 32768) * w.g) +
                    static_cast<float>(b + 32768) * w.b;
    return static_cast<int16_t>(static_cast<int>(std::nearbyint(limit16(s))) - 32768);
}

// ---------------------------------------------------------------------------
// Floating-point forms
// ---------------------------------------------------------------------------

// A NaN with its quiet bit set, its payload kept.
inline float quieted(float a) { return std::bit_cast<float>(std::bit_cast<uint32_t>(a) | 0x00400000u); }
inline double quieted(double a) { return std::bit_cast<double>(std::bit_cast<uint64_t>(a) | 0x0008000000000000u); }

// a b and a + b as mulps and addps give them: of two NaN operands the first,
// quieted (one NaN operand is the result whichever the order). The compiler
// may exchange the operands of * and +, which would pick the other NaN; the
// rule written out keeps the scalar and vector spans, and every build, to
// the same bytes.
template <class F>
inline F mulInOrder(F a, F b) {
    return a != a ? quieted(a) : a * b;
}
template <class F>
inline F addInOrder(F a, F b) {
    return a != a ? quieted(a) : a + b;
}

// 32f and 64f forms: gray = (R wR + G wG) + B wB in the sample's precision,
// each product and sum rounded in the order written, no limit.
template <class F>
inline F formFloat(F r, F g, F b, const Weights<F>& w) {
    return addInOrder(addInOrder(mulInOrder(r, w.r), mulInOrder(g, w.g)), mulInOrder(b, w.b));
}

}  // namespace vrqcc::lc::fwd::gray
