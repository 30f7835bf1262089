// The power function's unusual elements, one at a time.
#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "gamma/pow.h"
#include "gamma/pow_tables_data.h"

namespace vrqcc::gamma {

namespace {

using namespace tables;

constexpr uint32_t kDefaultNaN = 0xFFC00000u;  // 0.0 / 0.0

uint32_t bitsOf(float x) { return std::bit_cast<uint32_t>(x); }
float floatOf(uint32_t b) { return std::bit_cast<float>(b); }
uint64_t bitsOf(double x) { return std::bit_cast<uint64_t>(x); }
double doubleOf(uint64_t b) { return std::bit_cast<double>(b); }
uint32_t high(double x) { return static_cast<uint32_t>(bitsOf(x) >> 32); }
int biasedExponent(double x) { return static_cast<int>((bitsOf(x) >> 52) & 0x7FF); }

// A NaN made quiet, its payload kept: what an arithmetic operation on it
// gives (x + y, x * 1, x / x).
float quiet(float nan) { return floatOf(bitsOf(nan) | 0x00400000u); }

// v = vh + vl, vh of 26 significant bits: the split by 2^27 + 1.
void split(double v, double& vh, double& vl) {
    const double t = 134217729.0 * v;
    vh = t - (t - v);
    vl = v - vh;
}

enum class IntegerClass { Even, Odd, NotInteger };

// Zero and every |y| >= 2^53 are even; infinities and NaNs no integers.
IntegerClass integerClass(double y) {
    if (!std::isfinite(y)) return IntegerClass::NotInteger;
    const double a = std::fabs(y);
    if (a >= 0x1p53) return IntegerClass::Even;
    if (a != std::floor(a)) return IntegerClass::NotInteger;
    return std::fmod(a, 2.0) == 1.0 ? IntegerClass::Odd : IntegerClass::Even;
}

// The recomputation's constants.
constexpr double kL2eh = 0x1.7154740000000p0;  // log2(e) cut to a multiple of 2^-22
constexpr double kG1 = 9.597935033233503e-8, kG2 = -0.3465736568077919, kG3 = 0.16015105075870564,
                 kG4 = -0.08325619496470027;
constexpr double kH1 = 0.6931471805599453, kH2 = 0.24022650695910072, kH3 = 0.05550410866482158,
                 kH4 = 0.009618129107628477, kH5 = 0.0013333558146428443;
constexpr double kShifter = 52776558133248.0;  // 1.5 2^45: rounds to a multiple of 1/128
constexpr double kHuge = 0x1p1023, kTiny = 0x1p-1022;

// sign X^Y for finite, non-zero X > 0 and Y, in double precision: log2 X by
// three table reductions of the significand to near log2(e) and a
// polynomial, carried in two parts; Y log2 X as N / 128 + z; 2^(N / 128)
// from X2 and 2^z by a polynomial.
double recompute(double x, double y, double sign) {
    const uint64_t bx = bitsOf(x);
    int e = biasedExponent(x) - 1023;
    if ((high(x) & 0xFFFFF) >= 0x7C000) ++e;  // significand >= 1.484375: L1 takes the 1 off again
    const double m = doubleOf((bx & 0x000FFFFFFFFFFFFFull) | (1023ull << 52));
    const int j1 = static_cast<int>(((high(m) & 0xFC000) + 0x4000) >> 15);
    const double w1 = kR1[j1] * m;
    const int j2 = static_cast<int>(((high(w1) & 0xFC00) + 0x400) >> 11);
    const double w2 = w1 * kR2[j2];
    const double r12 = kR1[j1] * kR2[j2];
    const int j3 = static_cast<int>(((high(w2) & 0xFF0) + 0x10) >> 5);
    const double w3 = w2 * kR3[j3];
    const double r = r12 * kR3[j3];
    const double t = ((e + kL1[j1][0]) + kL2[j2][0]) + kL3[j3][0];
    double mh, ml, rh, rl;
    split(m, mh, ml);
    split(r, rh, rl);
    const double u0 = w3 - kL2eh;
    const double c = (((mh * rh - w3) + rh * ml) + mh * rl) + ml * rl;  // m r - w3
    const double s = t + u0;
    const double sl = (t - s) + u0;

    // |y log2 x| at least 2^11, or below 2^-60.
    const int range = biasedExponent(s) + biasedExponent(y);
    if (range >= 2057) return (s > 0) == (y > 0) ? sign * (kHuge * kHuge) : sign * (kTiny * kTiny);
    if (range <= 1984) return sign * (1 + kTiny);

    const double u = u0 + c;
    const double p = (((kG4 * u + kG3) * u + kG2) * u + kG1) * u;
    const double low = (kL1[j1][1] + (kL2[j2][1] + kL3[j3][1])) + (c + sl);
    const double a = s + p;
    const double al = (s - a) + p;
    const double b = a + low;
    const double bl = (a - b) + low;  // log2 x = b + (bl + al)

    double bh, bm, yh, ym;
    split(b, bh, bm);
    split(y, yh, ym);
    const double zz = kShifter + yh * bh;
    const int32_t nn = static_cast<int32_t>(static_cast<uint32_t>(bitsOf(zz)));  // 128 yh bh, rounded
    const double nf = zz - kShifter;
    const double z = (yh * bh - nf) + (((yh * bm + bm * ym) + bh * ym) + (bl + al) * y);
    const double q = ((((kH5 * z + kH4) * z + kH3) * z + kH2) * z + kH1) * z;
    const int j = nn & 127;
    const int n = nn >> 7;
    const double v = kX2[j][0] + (q * kX2[j][0] + kX2[j][1]);
    const int k = n + biasedExponent(v) - 1023;
    if (k >= 1024) return sign * (kHuge * kHuge);
    if (k >= -1022) return sign * doubleOf((bitsOf(v) & ~(0x7FFull << 52)) | (static_cast<uint64_t>(k + 1023) << 52));
    return sign * 0.0;  // below the double normal range: zero in single precision
}

}  // namespace

StatusCode PowSpecialCaseHandler(const float* px, const float* py, float* result) {
    const float x = *px, y = *py;
    if (y == 0.0f || x == 1.0f) {
        *result = 1.0f;
        return Success;
    }
    if (std::isnan(x) || std::isnan(y)) {
        *result = quiet(std::isnan(x) ? x : y);  // x + y
        return Success;
    }
    const IntegerClass cls = integerClass(y);
    const bool odd = cls == IntegerClass::Odd;
    if (x == 0.0f) {
        const bool negative = std::signbit(x) && odd;
        if (y > 0) {
            *result = negative ? -0.0f : 0.0f;
            return Success;
        }
        *result = negative ? -INFINITY : INFINITY;
        return MathDomainWarning;
    }
    if (x == -1.0f && (cls != IntegerClass::NotInteger || std::isinf(y))) {
        *result = odd ? -1.0f : 1.0f;
        return Success;
    }
    if (std::isfinite(x) && x < 0 && std::isfinite(y) && cls == IntegerClass::NotInteger) {
        *result = floatOf(kDefaultNaN);
        return MathDomainWarning;
    }
    const double sign = x < 0 && odd ? -1.0 : 1.0;
    const double dx = x, dy = y;
    if (std::isfinite(x) && std::isfinite(y)) {
        *result = static_cast<float>(recompute(std::fabs(dx), dy, sign));
        return Success;
    }
    // x or y infinite, neither a NaN.
    if (std::fabs(dx) >= 1) {
        *result = static_cast<float>(y > 0 ? dx * dx * dy * sign : 0.0 * sign);
        return Success;
    }
    *result = static_cast<float>(y > 0 ? 0.0 : dy * dy);
    return Success;
}

StatusCode ReciprocalSpecialCase(const float* x, float* result) {
    *result = 1.0f / *x;  // +-0: +-infinity
    return DivideByZeroWarning;
}

StatusCode SquareRootSpecialCase(const float* px, float* result) {
    const float x = *px;
    const uint32_t b = bitsOf(x);
    if (b >= 0x00800000u && b <= 0x7F7FFFFFu) {
        *result = std::sqrt(x);
    } else if (x == 0.0f || b == 0x7F800000u) {
        *result = x;  // -0 stays -0
    } else if (std::isnan(x)) {
        *result = quiet(x);
    } else if (std::signbit(x)) {
        *result = floatOf(kDefaultNaN);
        return MathDomainWarning;
    } else {
        *result = std::sqrt(x);  // a positive denormal, not flushed
    }
    return Success;
}

StatusCode ReciprocalSqrtSpecialCase(const float* px, float* result) {
    const float x = *px;
    if (std::isnan(x)) {
        *result = quiet(x);  // x / x
        return Success;
    }
    if (std::isinf(x)) {
        if (x > 0) {
            *result = 0.0f;
            return Success;
        }
        *result = floatOf(kDefaultNaN);
        return MathDomainWarning;
    }
    if (x == 0.0f) {
        *result = static_cast<float>(1.0 / static_cast<double>(x));
        return DivideByZeroWarning;
    }
    if (x < 0) {
        *result = floatOf(kDefaultNaN);
        return MathDomainWarning;
    }
    // A positive denormal (the only class left), in double precision:
    // x = m 2^e = m' 2^(2 kk), r from the table near 1 / sqrt(m'),
    // t = 1 - m' r^2 and 1 / sqrt(x) = r (1 - t)^-1/2 2^-kk by the series.
    const double d = x;
    const int e = biasedExponent(d) - 1023;
    const double m = doubleOf((bitsOf(d) & 0x000FFFFFFFFFFFFFull) | (1023ull << 52));
    const int p = e & 1;
    const int kk = (e - p) / 2;
    const double mp = p ? 2 * m : m;
    const int j = static_cast<int>(32 * (m - 1) + 0.5);
    const double r = kRsqrtSpecial[32 * p + j];
    const double mh = doubleOf(bitsOf(mp) & ~((1ull << 27) - 1));  // the top 26 bits
    const double ml = mp - mh;
    const double r2 = r * r;
    const double t = (1 - mh * r2) - ml * r2;
    double s = 0.19612130511003417;
    for (double c : {0.20955021595391707, 0.2255860271293048, 0.24609374072343038, 0.273437499993323,
                     0.3125000000002777, 0.37500000000000006, 0.5})
        s = s * t + c;
    *result = static_cast<float>((r + r * (s * t)) * std::ldexp(1.0, -kk));
    return Success;
}

StatusCode PowThreeHalvesSpecialCase(const float* px, float* result) {
    const float x = *px;
    const uint32_t b = bitsOf(x);
    if (std::isnan(x)) {
        *result = x;  // the pattern unchanged, a signalling NaN included
        return Success;
    }
    if (b == 0x7F800000u) {
        *result = x;
        return Success;
    }
    if (x == 0.0f) {
        *result = 0.0f;
        return Success;
    }
    if (std::signbit(x)) {
        *result = floatOf(kDefaultNaN);
        return MathDomainWarning;
    }
    if (b > 0x6A214517u || b < 0x0D000000u) {  // beyond the finite powers, or below 2^-101
        *result = x * x;
        return Success;
    }
    const bool scaled = b < 0x16000000u;  // below 2^-83
    const float xs = scaled ? x * 0x1p60f : x;
    const uint32_t bs = bitsOf(xs);
    const int j = static_cast<int>((bs >> 18) & 31);
    const float m = floatOf((bs & 0x007FFFFFu) | 0x3F800000u);
    const float c = 1.0f + static_cast<float>(2 * j + 1) / 64.0f;
    const float t = (c - m) * kThreeHalvesReciprocal[j];  // (m - c) / c
    // The series of (1 + t)^1.5; its fifth coefficient is the one this
    // routine has always held (the series itself would take -0.01171875):
    // with |t| <= 2^-6 it moves a result by less than 0.03 of a unit.
    const float a5 = std::bit_cast<float>(0xBFC00465u);
    const float q = (((a5 * t + 0.02343912050127983f) * t - 0.0625f) * t + 0.375f) * t + 1.5f;
    const int ep = static_cast<int>((bs >> 23) & 0xFF) - 1;
    const float* hl = kThreeHalvesPower[32 * (ep & 1) + j];
    const float v = hl[0] + ((t * q) * hl[0] + hl[1]);
    float r = v * floatOf(static_cast<uint32_t>(3 * (ep >> 1) - 189 + 127) << 23);
    if (scaled) r = r * 0x1p-90f;
    *result = r;
    return Success;
}

__attribute__((noinline)) void PowErrorCallback(StatusCode, int32_t, const float*, const float*, float*, float*,
                                                const char*) {}

}  // namespace vrqcc::gamma
