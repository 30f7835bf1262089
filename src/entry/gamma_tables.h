// The BT.709 transfer curve as four constant tables, forward and inverse, for
// 8-bit and 16-bit samples: read by the gamma correction of 8u and 16u images
// and, forward 8-bit, by the gamma-corrected luma-chroma conversion.
//
// Entry i of a table of full scale M (255 or 65535) is M c(i / M), evaluated
// in double precision, rounded to single precision, then to the nearest
// integer with ties to even. Both roundings matter: the single-precision step
// turns values within a few thousandths of a half into exact halves, which
// then go to the even neighbour (GammaFwdTable8u[1] is 4.5 -> 4, not 5).
//   forward c(x) = 4.5 x                     for x < 0.018
//                  1.099 x^0.45 - 0.099      otherwise
//   inverse c(y) = y / 4.5                   for y < 0.0812
//                  ((y + 0.099) / 1.099)^(1 / 0.45)   otherwise
// The inverse switches at 0.0812, not at the forward curve's image of 0.018
// (about 0.081), so it steps down there: GammaInvTable16u[5321] is 1182 and
// [5322] is 1179, the one table that is not monotonic.
//
// The 8-bit tables are computed here at compile time with a pow of our own
// (gamma_rule::pow; the compilers differ in whether they evaluate the
// library's pow in a constant expression): its error, a few units in the last
// place of a double, is far below the distance of every entry's value from a
// single-precision rounding boundary. The 16-bit ones are written out by
// tools/gen_gamma_tables.cpp. The tests check every entry of the four against
// the run-time pow.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vrqcc {

namespace gamma_rule {

// v rounded to single precision, then to the nearest integer, ties to even
// (v is at least 0 and below 2^24).
constexpr int roundViaSingle(double v) {
    const float f = static_cast<float>(v);
    int t = static_cast<int>(f);
    const float rest = f - static_cast<float>(t);  // exact: f is below 2^24
    if (rest > 0.5f || (rest == 0.5f && (t & 1))) ++t;
    return t;
}

// ln 2 split in two: k kLn2Hi is exact for |k| below 2^21, and kLn2Lo
// carries the rest.
inline constexpr double kLn2Hi = 6.93147180369123816490e-01;  // low 21 bits zero
inline constexpr double kLn2Lo = 1.90821492927058770002e-10;

// Natural logarithm of x > 0: x = m 2^e with m in [1/sqrt 2, sqrt 2) (exact
// scalings), then ln m = 2 atanh s, s = (m - 1) / (m + 1), |s| < 0.172, whose
// series has converged below a double's precision by its 16th term.
constexpr double log(double x) {
    int e = 0;
    while (x < 0.70710678118654752) x *= 2, --e;
    while (x >= 1.41421356237309505) x *= 0.5, ++e;
    const double s = (x - 1) / (x + 1);
    const double s2 = s * s;
    double sum = 0;
    for (int k = 31; k >= 1; k -= 2) sum = sum * s2 + 1.0 / k;
    return e * kLn2Hi + (2 * s * sum + e * kLn2Lo);
}

// e^t for |t| below about 700: t = k ln 2 + r with |r| <= ln 2 / 2, e^r by
// its Taylor series (converged by the 22nd term), times 2^k (exact scalings).
constexpr double exp(double t) {
    const double q = t / (kLn2Hi + kLn2Lo);
    const int k = static_cast<int>(q < 0 ? q - 0.5 : q + 0.5);
    const double r = (t - k * kLn2Hi) - k * kLn2Lo;
    double sum = 1;
    for (int n = 22; n >= 1; --n) sum = 1 + sum * r / n;
    for (int i = 0; i < k; ++i) sum *= 2;
    for (int i = 0; i > k; --i) sum *= 0.5;
    return sum;
}

// x^y for x > 0.
constexpr double pow(double x, double y) { return exp(y * log(x)); }

constexpr double forwardCurve(double x) { return x < 0.018 ? 4.5 * x : 1.099 * pow(x, 0.45) - 0.099; }
constexpr double inverseCurve(double y) { return y < 0.0812 ? y / 4.5 : pow((y + 0.099) / 1.099, 1.0 / 0.45); }

// Entry i of the table of full scale m.
constexpr int entry(int i, int m, bool forward) {
    const double x = static_cast<double>(i) / m;
    return roundViaSingle(m * (forward ? forwardCurve(x) : inverseCurve(x)));
}

template <class T, int N>
constexpr std::array<T, N> table(bool forward) {
    std::array<T, N> t{};
    for (int i = 0; i < N; ++i) t[static_cast<std::size_t>(i)] = static_cast<T>(entry(i, N - 1, forward));
    return t;
}

}  // namespace gamma_rule

inline constexpr std::array<uint8_t, 256> GammaFwdTable8u = gamma_rule::table<uint8_t, 256>(true);
inline constexpr std::array<uint8_t, 256> GammaInvTable8u = gamma_rule::table<uint8_t, 256>(false);

// Defined once, in gamma_tables.cpp.
extern const std::array<uint16_t, 65536> GammaFwdTable16u;
extern const std::array<uint16_t, 65536> GammaInvTable16u;

}  // namespace vrqcc
