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
// The tables are computed at compile time (the compiler evaluates pow with
// correct rounding), the 8-bit ones here, the 16-bit ones once in
// gamma_tables.cpp.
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

constexpr double forwardCurve(double x) { return x < 0.018 ? 4.5 * x : 1.099 * __builtin_pow(x, 0.45) - 0.099; }
constexpr double inverseCurve(double y) {
    return y < 0.0812 ? y / 4.5 : __builtin_pow((y + 0.099) / 1.099, 1.0 / 0.45);
}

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

// Defined in gamma_tables.cpp, so that the 2 x 65536 entries are computed once.
extern const std::array<uint16_t, 65536> GammaFwdTable16u;
extern const std::array<uint16_t, 65536> GammaInvTable16u;

}  // namespace vrqcc
