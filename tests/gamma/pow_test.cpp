// The vector power function: its general path against an oracle of the same
// arithmetic, its unusual elements and special exponents with their codes,
// its kernels against their scalar lanes at every level, and the
// floating-point environment it keeps.
#include "gamma/pow.h"

#include <gtest/gtest.h>
#include <xmmintrin.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "entry/conventions.h"
#include "gamma/pow_kernels.h"
#include "gamma/pow_scalar.h"
#include "gamma/pow_tables_data.h"
#include "simd/dispatch.h"
#include "support/guarded.h"
#include "support/sse_control.h"

namespace {

using namespace vrqcc::gamma;
using vrqcc::test::SseControlTest;

uint32_t bits(float x) { return std::bit_cast<uint32_t>(x); }
float fromBits(uint32_t b) { return std::bit_cast<float>(b); }
const float kInf = std::numeric_limits<float>::infinity();
const float kNaN = fromBits(0x7FC00000u);
// The NaN that SSE arithmetic produces for an invalid operation has its sign bit set. It therefore
// differs from kNaN in a bitwise comparison, and a test can tell a generated NaN from one passed
// through.
const uint32_t kDefaultNaN = 0xFFC00000u;
const float kFwd = fromBits(0x3EE66666u), kInv = fromBits(0x400E38E4u);  // 0.45 and 1 / 0.45

::testing::AssertionResult sameBits(float got, float want) {
    // Comparing patterns separates +0 from -0 and lets equal NaNs match, neither of which the
    // floating-point == would do.
    if (bits(got) == bits(want)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hexfloat << got << " (0x" << std::hex << bits(got) << "), want "
                                         << std::hexfloat << want << " (0x" << std::hex << bits(want) << ")";
}

// x^y correctly rounded to single precision (double pow then one rounding).
float rounded(float x, float y) { return static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(y))); }

// ---------------------------------------------------------------------------
// The general path's arithmetic, written out plainly: the oracle.
// ---------------------------------------------------------------------------
struct Lane {
    float value;
    bool flagged;
};
// Writes x as 2^e * m, takes ln x from a table row and a short polynomial as a high part h and a
// low part l, multiplies by y in split form, and rebuilds e^(y ln x) from a whole power of two and
// a polynomial in the remainder. The tests compare bit for bit, so the grouping of each expression
// is part of the contract: an algebraically equal rewrite may round differently. The value of a
// flagged lane is not meant to be used.
Lane generalOracle(float x, float y) {
    const uint32_t b = bits(x);
    // One signed comparison passes just the patterns 0x00800000 to 0x7F7FFFFE. The subtraction
    // wraps, so 0x7F7FFFFE gives -16777218 and passes, while 0x7F7FFFFF gives -16777217 and is
    // flagged. Zeros, denormals, infinities, NaNs and negative values all land above the bound
    // too.
    const bool baseFlag = static_cast<int32_t>(b - 0x80800000u) >= -16777217;
    // True for x strictly between 0.9921875 and 1.015625. The sum runs past 0x7FFFFFFF for larger
    // patterns and turns negative, which closes the range from above with the same comparison.
    const bool nearOne = static_cast<int32_t>(b + 0x407E0000u) > 0x7FFC0000;
    const float m = fromBits((b & 0x007FFFFFu) | 0x3F800000u);
    const float e = static_cast<float>(static_cast<int32_t>(b >> 23) - 127);
    // Rounds the top seven mantissa bits to the nearest of 64 steps, giving 0 to 64. For x = 3, m
    // is 1.5 and k is 32, whose R of 0.66796875 makes m * R = 1.001953125, close enough to one for
    // the short polynomial.
    const uint32_t k = ((b & 0x007F0000u) + 0x00010000u) >> 17;
    const float A = tables::kPowLog[k][0], B = tables::kPowLog[k][1], R = tables::kPowLog[k][2];
    // mh keeps ten significant bits and R is a multiple of 1/256 no larger than one, so mh * R - 1
    // is exact and the rounding error is left to the small term ml * R.
    const float mh = fromBits(bits(m) & 0x7FFFC000u), ml = m - mh;
    const float th = mh * R - 1.0f, tl = ml * R, t = th + tl;
    const float p = ((-0.25f * t + fromBits(0x3EAAAAABu)) * t - 0.5f) * (t * t);
    const float hs = (A + th) + e * fromBits(0x3F317000u);
    // The constant multiplied by e is the high part of ln 2, short enough for an exact product.
    // Just below one, e is -1 and row 64 holds the same two parts of ln 2, so they cancel exactly
    // and leave only the small logarithm.
    const float ls = p + (B + e * fromBits(0x3805FDF4u));
    // Near one the logarithm itself is small, so tl joins the high part; elsewhere it is small
    // beside hs and goes to the low part.
    const float h = nearOne ? hs + tl : hs, l = nearOne ? ls : ls + tl;
    // Adding and removing 4097 * s rounds s to about twelve bits. sl then gathers what sh dropped
    // together with l, so the products with the halves of y lose little.
    const float s = h + l, c = 4097.0f * s, sh = (s + c) - c, sl = (h - sh) + l;
    const float d = 4097.0f * y, yh = d - (d - y), yl = y - yh;
    const float P = sh * yh, Q = (sl * yl + sh * yl) + sl * yh;
    // Adding 1.5 * 2^23 pushes the fraction out of the float, which leaves the nearest integer in
    // the low bits of K and, after the subtraction, in kf. For 4^0.45 the scaled product is about
    // 0.9, so kf is 1 and r is about 0.624 - 0.693 = -0.069.
    const float K = P * fromBits(0x3FB8AA3Bu) + 12582912.0f, kf = K - 12582912.0f;
    const float r = ((P - kf * fromBits(0x3F317200u)) - kf * fromBits(0x35BFBE8Eu)) + Q;
    const float q = r * ((((fromBits(0x3C07D9FEu) * r + fromBits(0x3D2B8392u)) * r + fromBits(0x3E2AACACu)) * r +
                          fromBits(0x3EFFFF34u)) *
                             r +
                         fromBits(0x3F7FFFFEu)) +
                    1.0f;
    // The shift drops all but the low nine bits of K and puts the integer on the exponent field. A
    // negative integer works through unsigned wraparound: -1 becomes 0xFF800000 and lowers the
    // exponent by one. In the 4^0.45 example q is about 0.933, doubled to 1.866.
    const float result = fromBits(bits(q) + (bits(K) << 23));
    // With the sign cleared, float patterns order as integers, so this tests |P| above about
    // 64.81, and a NaN product passes it too. The bound keeps the integer in K within about 94 of
    // zero, where adjusting the exponent field cannot leave the normal range.
    const bool large = static_cast<int32_t>(bits(P) & 0x7FFFFFFFu) > 0x42819F00;
    const bool expFlag = (bits(y) & 0x7FFFFFFFu) >= 0x7F800000u;
    return {result, baseFlag || large || expFlag};
}

// What PowConst32f gives an element of the general path.
float generalElement(float x, float y) {
    const Lane l = generalOracle(x, y);
    if (!l.flagged) return l.value;
    float r;
    PowSpecialCaseHandler(&x, &y, &r);
    return r;
}

std::vector<float> seededValues(uint64_t seed, size_t n, float lo, float hi) {
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<float> u(lo, hi);
    std::vector<float> v(n);
    for (auto& x : v) x = u(rng);
    return v;
}

// Random patterns: every class of element, weighted towards the ordinary.
std::vector<float> seededPatterns(uint64_t seed, size_t n) {
    std::mt19937_64 rng(seed);
    std::vector<float> v(n);
    const float specials[] = {0.0f,
                              -0.0f,
                              kInf,
                              -kInf,
                              kNaN,
                              fromBits(0x7FA00001u),
                              1.0f,
                              -1.0f,
                              -2.0f,
                              fromBits(1),
                              fromBits(0x7F7FFFFFu),
                              fromBits(0x007FFFFFu),
                              1e-40f,
                              3e38f,
                              0.999f,
                              1.01f};
    for (auto& x : v) {
        // The low three bits choose the class and higher bits choose the value, so the two do not
        // follow each other. One element in eight is a listed special, one is any pattern at all,
        // and six are positive normals below the largest finite value, which the general path
        // accepts unless the power is too large.
        const uint64_t r = rng();
        if (r % 8 == 0)
            x = specials[(r >> 8) % std::size(specials)];
        else if (r % 8 == 1)
            x = fromBits(static_cast<uint32_t>(r >> 32));
        else
            x = fromBits(0x00800000u + static_cast<uint32_t>((r >> 32) % (0x7F7FFFFFu - 0x00800000u)));
    }
    return v;
}

TEST(PowTables, LogTableRowsAndRule) {
    // Telling rows k = 0, 1, 32, 64 as (A, B, R) bit patterns.
    const uint32_t rows[][4] = {{0, 0, 0, 0x3F800000u},
                                {1, 0x3C810000u, 0x35ACB127u, 0x3F7C0000u},
                                {32, 0x3ECE9800u, 0x372FA858u, 0x3F2B0000u},
                                {64, 0x3F317000u, 0x3805FDF4u, 0x3F000000u}};
    for (const auto& r : rows)
        for (int i = 0; i < 3; ++i) EXPECT_EQ(bits(tables::kPowLog[r[0]][i]), r[i + 1]) << "row " << r[0];
    for (int k = 0; k <= 64; ++k) {
        // R is 64 / (64 + k) rounded to a multiple of 1/256. For k = 1, 16384 / 65 is about
        // 252.06, so R is 252 / 256 = 0.984375, the 0x3F7C0000 of the rows above.
        const double rk = std::nearbyint(16384.0 / (64 + k)) / 256;
        const long double l = -std::log(static_cast<long double>(rk));
        // A is -ln R cut down to 14 fractional bits and B is the remainder, so A + B carries more
        // digits than one float. Row 1 has -ln R * 16384 of about 258.02, so A is 258 / 16384.
        const double a = std::floor(static_cast<double>(l) * 16384) / 16384;
        EXPECT_EQ(tables::kPowLog[k][2], static_cast<float>(rk)) << k;
        EXPECT_EQ(tables::kPowLog[k][0], static_cast<float>(a)) << k;
        EXPECT_EQ(tables::kPowLog[k][1], static_cast<float>(l - a)) << k;
    }
    EXPECT_EQ(tables::kR1[1], 0.969696044921875);
    EXPECT_EQ(tables::kR1[32], 0.5);
    EXPECT_EQ(tables::kR2[1], 0.998046875);
    EXPECT_EQ(tables::kR2[0], 1.0);
    EXPECT_EQ(tables::kR2[32], 1.0);
    EXPECT_EQ(tables::kR3[0], 0x1.7154740000000p0);
    EXPECT_EQ(tables::kR3[128], 0x1.7154740000000p0);
    EXPECT_EQ(bits(tables::kThreeHalvesReciprocal[0]), 0xBF7C0FC1u);
    // These two expected values are decimals, so they are compared within four units in the last
    // place, unlike the exact entries around them.
    EXPECT_FLOAT_EQ(tables::kThreeHalvesPower[0][0], 1.0235288143f);
    EXPECT_FLOAT_EQ(tables::kThreeHalvesPower[0][1], 1.3861684e-9f);
    EXPECT_EQ(tables::kRsqrtSpecial[1], 0.9847412109375);
    EXPECT_EQ(tables::kRsqrtSpecial[32], 0.7071533203125);
    EXPECT_EQ(tables::kRsqrtSpecial[64], 0.5);
}

// ---------------------------------------------------------------------------
// General path
// ---------------------------------------------------------------------------
TEST(PowGeneralPath, MatchesTheOracleOverSeededInputs) {
    // 0x40000001 is the float just above 2 and must not be taken for the square, and 10 lies just
    // past the exponents computed as repeated products. Both have to match the general arithmetic.
    const std::vector<float> exps = {kFwd, kInv, 2.5f, -0.7f, 10.0f, fromBits(0x40000001u), 0.1f, -13.25f, 31.0f};
    for (size_t n : {1u, 5u, 7u, 8u, 9u, 31u, 384u, 1000u, 4099u}) {
        const std::vector<float> x = seededPatterns(n * 31 + 7, n);
        for (float y : exps) {
            std::vector<float> got(n);
            PowConst32f(x.data(), y, got.data(), static_cast<int32_t>(n));
            for (size_t i = 0; i < n; ++i)
                ASSERT_TRUE(sameBits(got[i], generalElement(x[i], y)))
                    << "x = " << x[i] << " (0x" << std::hex << bits(x[i]) << "), y = " << y << ", n = " << std::dec << n
                    << ", i = " << i;
        }
    }
}

TEST(PowGeneralPath, FactsOfTheGammaExponents) {
    struct Fact {
        float x, y;
        int ulpsAboveRounded;  // the result minus the correctly rounded one, in units of the last place
    };
    const Fact facts[] = {{4.0f, kFwd, 0}, {2.0f, kFwd, 1}, {0.5f, kFwd, 1}, {3e38f, kFwd, -1},
                          {0.5f, kInv, 0}, {3.0f, kInv, 0}, {0.1f, kInv, 1}};
    for (const Fact& f : facts) {
        float r;
        ASSERT_EQ(PowConst32f(&f.x, f.y, &r, 1), Success);
        // Both values are positive and finite, so the difference of their patterns counts the
        // floats between them: 1 means the next float above. Widening first keeps a negative
        // difference from wrapping.
        EXPECT_EQ(static_cast<int64_t>(bits(r)) - static_cast<int64_t>(bits(rounded(f.x, f.y))), f.ulpsAboveRounded)
            << f.x << "^" << f.y;
    }
    // For x = 1 the table row, e and the reduced argument are all zero, so the logarithm is
    // exactly zero and the result is exactly one whatever finite exponent is used.
    for (float y : {kFwd, kInv, 2.5f, -3.3f}) {
        const float one = 1.0f;
        float r;
        PowConst32f(&one, y, &r, 1);
        EXPECT_EQ(bits(r), 0x3F800000u) << y;
    }
}

// Results beyond about e^+-64.81 are the handler's, correctly rounded (with
// 1 / 0.45, above about 4.61e12 or below about 2.17e-13), and so is the
// largest finite base, though not its predecessor.
TEST(PowGeneralPath, FlaggedElementsComeFromTheHandler) {
    // The first four are flagged by the size of the product: 4.7e12 has a logarithm of about
    // 29.18, and times 1 / 0.45 that is about 64.84, past 64.81. The denormal is flagged by its
    // pattern alone.
    for (float x : {4.7e12f, 1e20f, 2.1e-13f, 1e-30f, fromBits(0x7F7FFFFFu), 1e-40f}) {
        EXPECT_TRUE(generalOracle(x, kInv).flagged) << x;
        float r;
        PowConst32f(&x, kInv, &r, 1);
        EXPECT_TRUE(sameBits(r, rounded(x, kInv))) << x;
    }
    for (float x : {4.5e12f, 2.2e-13f}) EXPECT_FALSE(generalOracle(x, kInv).flagged) << x;
    EXPECT_TRUE(generalOracle(fromBits(0x7F7FFFFFu), kFwd).flagged);
    EXPECT_FALSE(generalOracle(fromBits(0x7F7FFFFEu), kFwd).flagged);
    float big = fromBits(0x7F7FFFFFu), r;
    PowConst32f(&big, kFwd, &r, 1);
    EXPECT_TRUE(sameBits(r, rounded(big, kFwd)));
}

// Negative elements among ordinary ones: NaN and MathDomainWarning for a
// non-integer exponent, a signed power for an integer one; their neighbours
// keep their fast-path results.
TEST(PowGeneralPath, NegativeElementsAmongOrdinaryOnes) {
    std::vector<float> x = seededValues(5, 24, 0.5f, 2.0f);
    // The two negatives sit in the first and third groups of eight, so the middle group has
    // nothing to hand over, while the other two mix handled and ordinary elements.
    x[3] = -2.0f, x[17] = -0.5f;
    std::vector<float> r(x.size());
    EXPECT_EQ(PowConst32f(x.data(), kFwd, r.data(), 24), MathDomainWarning);
    for (size_t i = 0; i < x.size(); ++i) {
        if (i == 3 || i == 17) {
            EXPECT_EQ(bits(r[i]), kDefaultNaN);
        } else {
            EXPECT_TRUE(sameBits(r[i], generalOracle(x[i], kFwd).value)) << i;
        }
    }
    EXPECT_EQ(PowConst32f(x.data(), 10.0f, r.data(), 24), Success);
    EXPECT_EQ(r[3], 1024.0f);
    EXPECT_EQ(r[17], rounded(-0.5f, 10.0f));
}

// A non-finite exponent sends every element to the handler, and nothing is
// written outside the array.
TEST(PowGeneralPath, NonFiniteExponentsAndTheArrayEnd) {
    for (int n = 1; n <= 20; ++n) {
        vrqcc::test::GuardedPlane srcPlane({4 * n, 1, 4 * n}), dstPlane({4 * n, 1, 4 * n});
        float* x = srcPlane.rowAs<float>(0);
        float* d = dstPlane.rowAs<float>(0);
        // Every third base is one because 1^NaN is 1, so the NaN exponent does not give the same
        // answer for the whole array.
        for (int i = 0; i < n; ++i) x[i] = i % 3 == 0 ? 1.0f : 0.5f + static_cast<float>(i);
        for (float y : {kNaN, kInf, -kInf}) {
            ASSERT_EQ(PowConst32f(x, y, d, n), Success) << y;
            for (int i = 0; i < n; ++i) {
                float want;
                PowSpecialCaseHandler(&x[i], &y, &want);
                ASSERT_TRUE(sameBits(d[i], want)) << "n " << n << " i " << i << " y " << y;
            }
            // The isnan test in the loop condition makes this run for the NaN exponent alone.
            for (int i = 0; i < n && std::isnan(y); ++i) EXPECT_EQ(std::isnan(d[i]), x[i] != 1.0f);
        }
        EXPECT_TRUE(dstPlane.sentinelsIntact());
    }
}

// ---------------------------------------------------------------------------
// Special elements
// ---------------------------------------------------------------------------
TEST(PowSpecialCaseHandler, ResultsAndCodes) {
    const float sNaN = fromBits(0x7FA00001u);
    struct Fact {
        float x, y;
        float want;  // compared bit for bit
        StatusCode code;
    };
    // The rows fix which rule wins when several apply: a zero exponent or a base of one gives 1
    // even against a NaN. Quieting sets bit 0x00400000 and keeps the payload, so 0x7F800123
    // becomes 0x7FC00123. 3.0000002f is the float after 3 and not an integer, so a negative base
    // fails with it. Overflow and underflow report Success; a zero base with a negative exponent
    // is a domain warning here, whereas the shortcuts for negative integer exponents report a
    // division by zero.
    const Fact facts[] = {
        {kNaN, 0.0f, 1.0f, Success},
        {kInf, -0.0f, 1.0f, Success},
        {1.0f, kNaN, 1.0f, Success},
        {sNaN, 2.5f, fromBits(0x7FE00001u), Success},  // x's NaN, quieted
        {2.0f, fromBits(0x7F800123u), fromBits(0x7FC00123u), Success},
        {-0.0f, -3.0f, -kInf, MathDomainWarning},
        {-0.0f, -2.0f, kInf, MathDomainWarning},
        {-0.0f, 3.0f, -0.0f, Success},
        {0.0f, -kInf, kInf, MathDomainWarning},
        {0.0f, 0.45f, 0.0f, Success},
        {-1.0f, kInf, 1.0f, Success},
        {-1.0f, 3.0f, -1.0f, Success},
        {-1.0f, 0.5f, fromBits(kDefaultNaN), MathDomainWarning},
        {-8.0f, 3.0000002f, fromBits(kDefaultNaN), MathDomainWarning},
        {-2.0f, 11.0f, -2048.0f, Success},
        {-2.0f, 24.0f, 16777216.0f, Success},
        {-1.5f, 16777218.0f, kInf, Success},  // 2^24 + 2: an even power
        {0.5f, -kInf, kInf, Success},
        {-0.5f, kInf, 0.0f, Success},
        {-kInf, -3.0f, -0.0f, Success},
        {-kInf, 0.5f, kInf, Success},
        {-kInf, 3.0f, -kInf, Success},
        {2.0f, kInf, kInf, Success},
        {10.0f, 40.0f, kInf, Success},
        {10.0f, -50.0f, 0.0f, Success},
    };
    for (const Fact& f : facts) {
        // The starting value matches no expected result, so a handler that returned a code without
        // storing anything would fail.
        float r = 123.0f;
        EXPECT_EQ(PowSpecialCaseHandler(&f.x, &f.y, &r), f.code) << f.x << "^" << f.y;
        EXPECT_TRUE(sameBits(r, f.want)) << f.x << "^" << f.y;
    }
    // Correctly rounded where the text gives a decimal: the largest finite
    // base to 0.45, a denormal to 0.45, and a denormal result.
    const float cases[][2] = {{3.4028235e38f, 0.45f}, {1e-40f, 0.45f}, {10.0f, -40.0f}};
    for (const auto& c : cases) {
        float r;
        EXPECT_EQ(PowSpecialCaseHandler(&c[0], &c[1], &r), Success);
        EXPECT_TRUE(sameBits(r, rounded(c[0], c[1]))) << c[0] << "^" << c[1];
    }
    float r, x = 1e-40f, y = 0.45f;
    PowSpecialCaseHandler(&x, &y, &r);
    EXPECT_NEAR(r, 1.0e-18f, 0.02e-18f);
}

// The double-precision recomputation against pow over seeded finite pairs,
// negative bases with integer exponents included: the one rounding to
// single precision gives the correctly rounded result.
TEST(PowSpecialCaseHandler, RecomputationIsCorrectlyRounded) {
    std::mt19937_64 rng(99);
    int inexact = 0;
    for (int i = 0; i < 200000; ++i) {
        const float x = fromBits(static_cast<uint32_t>(rng()) & 0x7FFFFFFFu);
        // The mask clears the top exponent bit and keeps the sign, so the exponent field is at
        // most 127 and the magnitude stays below 2.
        float y = fromBits(static_cast<uint32_t>(rng()) & 0xBFFFFFFFu);  // |y| below 2
        if (!std::isfinite(x) || x == 0.0f) continue;
        if (i % 4 == 0) y = static_cast<float>(static_cast<int>(rng() % 61) - 30);
        // Each multiple of eight is also a multiple of four, so a negated base has already been
        // given an integer exponent between -30 and 30.
        const float sx = i % 8 == 0 ? -x : x;
        if (sx < 0 && y != std::floor(y)) continue;
        float r;
        ASSERT_EQ(PowSpecialCaseHandler(&sx, &y, &r), Success);
        const float want = rounded(sx, y);
        if (bits(r) != bits(want)) {
            ++inexact;
            ASSERT_LE(std::abs(static_cast<int64_t>(bits(r)) - static_cast<int64_t>(bits(want))), 1) << sx << "^" << y;
        }
    }
    // The reference is rounded twice, once by pow and once to float. A power very close to the
    // midpoint of two floats can therefore differ by one unit, and a couple of such cases are
    // allowed.
    EXPECT_LE(inexact, 2) << "results one unit from the correctly rounded value";
}

// ---------------------------------------------------------------------------
// Special exponents
// ---------------------------------------------------------------------------
TEST(PowSpecialExponents, ShortCuts) {
    const float sNaN = fromBits(0x7FA00001u);
    const std::vector<float> x = {kNaN, -kInf, sNaN, -0.0f, 2.5f, -2.0f, 0x1p64f, 1e-20f};
    std::vector<float> r(x.size());
    for (float zero : {0.0f, -0.0f}) {
        ASSERT_EQ(PowConst32f(x.data(), zero, r.data(), 8), Success);
        for (float v : r) EXPECT_EQ(bits(v), 0x3F800000u);
    }
    ASSERT_EQ(PowConst32f(x.data(), 1.0f, r.data(), 8), Success);
    // The signalling NaN must come back unchanged. Any arithmetic on it, even a multiplication by
    // one, would quiet it and alter its bits.
    for (size_t i = 0; i < x.size(); ++i) EXPECT_EQ(bits(r[i]), bits(x[i])) << "the copy keeps " << i;
    ASSERT_EQ(PowConst32f(x.data(), 2.0f, r.data(), 8), Success);
    EXPECT_EQ(bits(r[3]), 0u) << "(-0)^2 is +0";
    EXPECT_EQ(r[6], kInf);
    EXPECT_EQ(r[7], 1e-20f * 1e-20f) << "a denormal square";
    ASSERT_EQ(PowConst32f(x.data(), 3.0f, r.data(), 8), Success);
    EXPECT_EQ(r[5], -8.0f);
    // Nine factors from the left, over seeded values: ((x x) x) ... x.
    const std::vector<float> v = seededValues(11, 100, 0.5f, 3.0f);
    std::vector<float> p(v.size());
    for (int k = 2; k <= 9; ++k) {
        ASSERT_EQ(PowConst32f(v.data(), static_cast<float>(k), p.data(), 100), Success);
        for (size_t i = 0; i < v.size(); ++i) {
            // The order of the factors shows in the last bit: squaring the square for a fourth
            // power rounds twice, while this chain rounds three times.
            float want = v[i];
            for (int j = 1; j < k; ++j) want = want * v[i];
            ASSERT_TRUE(sameBits(p[i], want)) << k << " factors of " << v[i];
        }
    }
    // The product first: a zero gives infinity with DivideByZeroWarning, an
    // overflowing cube zero without it.
    const float z[3] = {2.0f, 0.0f, 4.0f};
    float zr[3];
    EXPECT_EQ(PowConst32f(z, -2.0f, zr, 3), DivideByZeroWarning);
    EXPECT_EQ(zr[0], 0.25f);
    EXPECT_EQ(zr[1], kInf);
    EXPECT_EQ(zr[2], 0.0625f);
    // The cube is about 1e39, beyond the float range, so it becomes infinity and its reciprocal
    // zero. The true power, about 1e-39, would fit as a denormal, so this shortcut deliberately
    // has a different result from a correctly rounded one.
    const float big = 1e13f;
    float br;
    EXPECT_EQ(PowConst32f(&big, -3.0f, &br, 1), Success);
    EXPECT_EQ(bits(br), 0u);
    EXPECT_EQ(PowConst32f(z, -1.0f, zr, 3), DivideByZeroWarning);
    EXPECT_EQ(zr[0], 0.5f);
}

TEST(PowSpecialExponents, RoutinesFacts) {
    {
        const float x[] = {2.0f, -0.0f, kInf, kNaN};
        float r[4];
        EXPECT_EQ(Reciprocal32f(x, r, 4), DivideByZeroWarning);
        EXPECT_EQ(r[0], 0.5f);
        EXPECT_EQ(r[1], -kInf);
        EXPECT_EQ(bits(r[2]), 0u);
        EXPECT_TRUE(std::isnan(r[3]));
    }
    {
        const float x[] = {4.0f, -0.0f, -4.0f, -kInf, kInf};
        float r[5];
        EXPECT_EQ(SquareRoot32f(x, r, 5), MathDomainWarning);
        EXPECT_EQ(r[0], 2.0f);
        EXPECT_EQ(bits(r[1]), 0x80000000u);
        EXPECT_EQ(bits(r[2]), kDefaultNaN);
        EXPECT_EQ(bits(r[3]), kDefaultNaN);
        EXPECT_EQ(r[4], kInf);
        // One negative value in a set of four: the other three correctly rounded.
        const float y[] = {2.0f, -1.0f, 3.0f, 5.0f};
        float s[4];
        EXPECT_EQ(SquareRoot32f(y, s, 4), MathDomainWarning);
        EXPECT_EQ(s[0], std::sqrt(2.0f));
        EXPECT_EQ(s[2], std::sqrt(3.0f));
        EXPECT_EQ(s[3], std::sqrt(5.0f));
        const float maxFinite = fromBits(0x7F7FFFFFu);
        float m;
        EXPECT_EQ(SquareRoot32f(&maxFinite, &m, 1), Success);
        EXPECT_EQ(m, std::sqrt(maxFinite));
    }
    {
        float r;
        const float four = 4.0f, tiny = 1e-40f, inf = kInf;
        EXPECT_EQ(ReciprocalSqrt32f(&four, &r, 1), Success);
        EXPECT_EQ(r, 0.5f);
        EXPECT_EQ(ReciprocalSqrt32f(&tiny, &r, 1), Success);
        // The rsqrtss instruction treats a denormal as zero and would give infinity, so this input
        // needs a route other than the plain estimate.
        EXPECT_TRUE(sameBits(r, static_cast<float>(1 / std::sqrt(static_cast<double>(tiny))))) << "about 1e20";
        EXPECT_EQ(ReciprocalSqrt32f(&inf, &r, 1), Success);
        EXPECT_EQ(bits(r), 0u);
        const float zeros[] = {0.0f, -0.0f};
        float zr[2];
        EXPECT_EQ(ReciprocalSqrt32f(zeros, zr, 2), DivideByZeroWarning);
        EXPECT_EQ(zr[0], kInf);
        EXPECT_EQ(zr[1], -kInf);
        // The last code in array order wins.
        const float a[] = {-1.0f, 0.0f}, b[] = {0.0f, -1.0f};
        EXPECT_EQ(ReciprocalSqrt32f(a, zr, 2), DivideByZeroWarning);
        EXPECT_EQ(ReciprocalSqrt32f(b, zr, 2), MathDomainWarning);
        EXPECT_EQ(bits(zr[1]), kDefaultNaN);
    }
    {
        // These straddle the ends of the range: 2^84 gives exactly 2^126 and the next float
        // follows it, 4.9e25 gives about 3.43e38 and overflows, 1e-28 gives a denormal, and 1e-32
        // gives 1e-48, which rounds to zero. Negative zero yields +0.
        const float x[] = {4.0f, 0x1p84f, fromBits(0x69800001u), 4.9e25f, 1e-28f, 1e-32f, -0.0f, -1.0f};
        float r[8];
        EXPECT_EQ(PowThreeHalves32f(x, r, 8), MathDomainWarning);
        EXPECT_EQ(r[0], 8.0f);
        EXPECT_EQ(r[1], 0x1p126f);
        EXPECT_TRUE(sameBits(r[2], rounded(x[2], 1.5f)));
        EXPECT_EQ(r[3], kInf);
        EXPECT_NEAR(r[4], 1.0e-42f, 0.01e-42f);
        EXPECT_EQ(bits(r[5]), 0u);
        EXPECT_EQ(bits(r[6]), 0u);
        EXPECT_EQ(bits(r[7]), kDefaultNaN);
        // Leaving out the final -1 removes the warning, so neither the overflow to infinity nor
        // the underflow to zero is reported.
        EXPECT_EQ(PowThreeHalves32f(x, r, 7), Success);
    }
}

// The estimate-based routines against their arithmetic written out, with the
// processor's own rsqrtss estimate.
float rsqrtEstimate(float x) { return _mm_cvtss_f32(_mm_rsqrt_ss(_mm_set_ss(x))); }
// Refines the estimate in one cubic step. Clearing fifteen bits leaves y0 nine significant bits,
// so y0 * y0 is exact and e measures how far y0^2 * x is from one. The polynomial holds the first
// terms of (1 + e)^(-1/2) - 1, namely -e/2 + 3e^2/8 - 5e^3/16, and adding the correction to y0
// last keeps its rounding error small.
float reciprocalSqrtOracle(float x) {
    const float y0 = fromBits(bits(rsqrtEstimate(x)) & 0xFFFF8000u);
    const float e = (y0 * y0) * x - 1.0f;
    return y0 + (e * ((-0.3125f * e + 0.375f) * e - 0.5f)) * y0;
}
// Computes x * sqrt(x) with the root carried beyond single precision. One coupled step improves s
// towards sqrt(x) and h towards 1 / (2 sqrt(x)); for x = 4 they approach 2 and 0.25. Splitting s1
// at twelve bits makes sh * sh exact, so r is a close value of x - s1^2, and r * h1 * x is the
// correction still owed to the product. The parts are added with the leading product sh * xh last.
float threeHalvesOracle(float x) {
    const float y = rsqrtEstimate(x), s = y * x, h = y * 0.5f, e = 0.5f - s * h;
    const float s1 = s + e * s, h1 = h + e * h;
    const float sh = fromBits(bits(s1) & 0xFFFFF000u), sl = s1 - sh;
    const float xh = fromBits(bits(x) & 0xFFFFF000u), xl = x - xh;
    const float r = ((x - sh * sh) - sh * sl) - s1 * sl;
    return ((r * (h1 * x) + s1 * xl) + sl * xh) + sh * xh;
}

TEST(PowSpecialExponents, EstimateRoutinesMatchTheirArithmetic) {
    // The lengths fall below, on and above sixteen, and the inputs are positive normals well
    // inside the range, so no special element hides a difference in the arithmetic.
    for (int n : {3, 15, 16, 17, 100, 1000}) {
        std::vector<float> x = seededValues(static_cast<uint64_t>(n), static_cast<size_t>(n), 1e-3f, 1e6f);
        std::vector<float> r(x.size());
        ASSERT_EQ(ReciprocalSqrt32f(x.data(), r.data(), n), Success);
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(sameBits(r[static_cast<size_t>(i)], reciprocalSqrtOracle(x[static_cast<size_t>(i)]))) << i;
        ASSERT_EQ(PowThreeHalves32f(x.data(), r.data(), n), Success);
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(sameBits(r[static_cast<size_t>(i)], threeHalvesOracle(x[static_cast<size_t>(i)]))) << i;
        // Within a few units of the correctly rounded power.
        for (int i = 0; i < n; ++i)
            EXPECT_LE(std::abs(static_cast<int64_t>(bits(r[static_cast<size_t>(i)])) -
                               static_cast<int64_t>(bits(rounded(x[static_cast<size_t>(i)], 1.5f)))),
                      2);
    }
}

// ---------------------------------------------------------------------------
// Arguments, kernels, in place
// ---------------------------------------------------------------------------
TEST(PowArguments, CheckedInOrderBeforeAnything) {
    const float x[2] = {2.0f, 3.0f};
    // The exponents reach the fill, the copy, the products, the reciprocals, the roots, the
    // three-halves power and the general path, so the argument checks must hold ahead of the
    // choice between them.
    for (float y : {0.0f, 1.0f, 2.0f, 9.0f, -1.0f, -3.0f, 0.5f, -0.5f, 1.5f, kFwd, kNaN}) {
        float d[2] = {7.0f, 7.0f};
        for (int32_t n : {0, -1, INT32_MIN}) {
            EXPECT_EQ(PowConst32f(x, y, d, n), BadSize) << y;
            // With a bad size and null pointers together the size decides the code, so it has to
            // be checked first.
            EXPECT_EQ(PowConst32f(nullptr, y, nullptr, n), BadSize) << y;
        }
        EXPECT_EQ(PowConst32f(nullptr, y, d, 2), NullPointer) << y;
        EXPECT_EQ(PowConst32f(x, y, nullptr, 2), NullPointer) << y;
        EXPECT_EQ(d[0], 7.0f);
        EXPECT_EQ(d[1], 7.0f);
    }
    using Routine = StatusCode (*)(const float*, float*, int32_t);
    for (Routine r : {Reciprocal32f, SquareRoot32f, ReciprocalSqrt32f, PowThreeHalves32f}) {
        float d = 7.0f;
        EXPECT_EQ(r(x, &d, 0), BadSize);
        EXPECT_EQ(r(nullptr, nullptr, 0), BadSize);
        EXPECT_EQ(r(nullptr, &d, 1), NullPointer);
        EXPECT_EQ(r(x, nullptr, 1), NullPointer);
        EXPECT_EQ(d, 7.0f);
    }
}

// Every kernel at this level against its scalar lanes, results and flags.
template <PowLanes K>
void expectKernelMatchesLanes(const PowLaneArgs& a) {
    const int n = 4096;
    const std::vector<float> x = seededPatterns(static_cast<uint64_t>(K) + 3, n);
    std::vector<float> got(n);
    std::vector<uint8_t> flags(n / 8);
    using Kernel = void (*)(const float*, float*, int32_t, const PowLaneArgs*, uint8_t*);
    const Kernel kernel = VRQCC_KERNEL(gamma::powLanes<K>);
    ASSERT_NE(kernel, nullptr);
    kernel(x.data(), got.data(), n, &a, flags.data());
    for (int i = 0; i < n; ++i) {
        bool flagged;
        const float want = scalar::lane<K>(x[static_cast<size_t>(i)], a, flagged);
        // The flag bytes are compared only for kinds that produce them, one bit per element with
        // the lowest bit first. The check below reads flagged for every kind, so each scalar lane
        // has to set it.
        if (flagsLanes(K)) {
            ASSERT_EQ((flags[static_cast<size_t>(i / 8)] >> (i % 8)) & 1, flagged ? 1 : 0) << i;
        }
        // A flagged element must hold its input unchanged instead of a computed value. The base
        // thus survives an in-place call and can still be given to the special-case handler.
        ASSERT_TRUE(sameBits(got[static_cast<size_t>(i)], flagged ? x[static_cast<size_t>(i)] : want))
            << "lanes " << static_cast<int>(K) << " element " << i << " x 0x" << std::hex
            << bits(x[static_cast<size_t>(i)]);
    }
}

TEST(PowKernels, EveryKernelMatchesItsLanes) {
    if (!vrqcc::kSimd) GTEST_SKIP() << "no vector kernels in this build";
    for (float y : {kFwd, kInv, -2.75f, kNaN}) {
        PowLaneArgs a;
        a.y = y;
        const float d = 4097.0f * y;
        a.yh = d - (d - y);
        a.yl = y - a.yh;
        // A NaN exponent asks for every lane to be flagged, whatever its base, as an all-ones
        // mask; the finite exponents leave the decision to each lane.
        a.flagAll = std::isnan(y) ? -1 : 0;
        expectKernelMatchesLanes<PowLanes::General>(a);
    }
    const PowLaneArgs none{};
    expectKernelMatchesLanes<PowLanes::Reciprocal>(none);
    expectKernelMatchesLanes<PowLanes::SquareRoot>(none);
    expectKernelMatchesLanes<PowLanes::ReciprocalSqrt>(none);
    expectKernelMatchesLanes<PowLanes::ThreeHalves>(none);
    expectKernelMatchesLanes<PowLanes::Product2>(none);
    expectKernelMatchesLanes<PowLanes::Product7>(none);
    expectKernelMatchesLanes<PowLanes::Product9>(none);
}

// In place gives what separate arrays give, at every length across the
// vector spans, for every path.
TEST(PowArrays, InPlaceEqualsSeparateArrays) {
    // One exponent or more for each path. A path that read an element again after overwriting it
    // would differ only in the in-place run.
    for (float y : {kFwd, kInv, 0.0f, 1.0f, 3.0f, 8.0f, -1.0f, -4.0f, 0.5f, -0.5f, 1.5f}) {
        for (int n = 1; n <= 70; ++n) {
            const std::vector<float> x = seededPatterns(static_cast<uint64_t>(n), static_cast<size_t>(n));
            std::vector<float> separate(x.size()), inPlace = x;
            const StatusCode a = PowConst32f(x.data(), y, separate.data(), n);
            const StatusCode b = PowConst32f(inPlace.data(), y, inPlace.data(), n);
            ASSERT_EQ(a, b) << y << " " << n;
            for (int i = 0; i < n; ++i)
                ASSERT_TRUE(sameBits(inPlace[static_cast<size_t>(i)], separate[static_cast<size_t>(i)]))
                    << y << " " << n << " " << i;
        }
    }
}

// ---------------------------------------------------------------------------
// Floating-point environment
// ---------------------------------------------------------------------------
uint16_t x87Control() {
    // The no-wait form reads the word without first raising a pending x87 exception, and volatile
    // keeps two reads around a call from being merged.
    uint16_t cw;
    __asm__ volatile("fnstcw %0" : "=m"(cw));
    return cw;
}
void setX87Control(uint16_t cw) { __asm__ volatile("fldcw %0" : : "m"(cw)); }
uint16_t x87Status() {
    uint16_t sw;
    __asm__ volatile("fnstsw %0" : "=m"(sw));
    return sw;
}

// Keeps the caller's x87 control word around each test, on top of what the base fixture does for
// the SSE register.
class PowEnvironment : public SseControlTest {
protected:
    void SetUp() override {
        SseControlTest::SetUp();
        cw_ = x87Control();
    }
    void TearDown() override {
        const uint16_t now = x87Control();
        // The word is restored before the check, so a failing test reports the change without
        // passing it on to the next one.
        setX87Control(cw_);
        EXPECT_EQ(now, cw_) << "the x87 control word was left changed";
        SseControlTest::TearDown();
    }
    // One call of each path on values whose results are denormal or inexact.
    static void callEveryPath(std::vector<float>& out) {
        // 1e-20 has a denormal square, 1e-40 is itself denormal, and -2 raises the invalid case
        // with fractional exponents. Flushing or a changed rounding mode would therefore show in
        // the output.
        const float x[5] = {1e-20f, 3.0f, 1e-40f, 0.7f, -2.0f};
        // Twelve exponents with five results each fill the sixty places exactly, so another
        // exponent needs a larger array.
        out.assign(60, 0.0f);
        int k = 0;
        for (float y : {kFwd, kInv, 2.0f, 0.0f, 1.0f, -2.0f, -1.0f, 0.5f, -0.5f, 1.5f, 2.5f, 7.0f}) {
            PowConst32f(x, y, out.data() + k, 5);
            k += 5;
        }
    }

private:
    uint16_t cw_ = 0;
};

// A caller with flush-to-zero, denormals-are-zero and another rounding mode
// gets the results of the default environment, unflushed, and its register
// back exactly, flags included.
TEST_F(PowEnvironment, ChangedRegisterComesBackExactly) {
    std::vector<float> want, got;
    vrqcc::test::loadSseControl(0x1F80);
    callEveryPath(want);
    EXPECT_NE(want[0], 0.0f);
    // The four settings are flush-to-zero with denormals-are-zero, rounding up, the
    // invalid-operation exception unmasked, and rounding down, three of them with flags already
    // raised. Under the third, a negative base with a fractional exponent would trap if the call
    // did not mask exceptions first.
    for (uint32_t caller : {0x9FC0u | 0x01u, 0x5F80u | 0x3Du, 0x1F00u, 0x3F80u | 0x20u}) {
        vrqcc::test::loadSseControl(caller);
        callEveryPath(got);
        const uint32_t after = vrqcc::test::readSseControl();
        // The default returns before anything is checked, so that the test framework does not run
        // under the altered modes.
        vrqcc::test::loadSseControl(0x1F80);
        EXPECT_EQ(after, caller) << std::hex << caller;
        for (size_t i = 0; i < want.size(); ++i)
            EXPECT_TRUE(sameBits(got[i], want[i])) << std::hex << caller << " " << i;
    }
}

// A caller already at 0x1F80 finds its fault flags cleared, the raised ones
// included, and its inexact flag as the call left it.
TEST_F(PowEnvironment, UnchangedRegisterLosesItsFaultFlags) {
    std::vector<float> out;
    for (uint32_t flags : {0x08u, 0x1Fu, 0x20u, 0x00u}) {
        vrqcc::test::loadSseControl(0x1F80u | flags);
        callEveryPath(out);
        const uint32_t after = vrqcc::test::readSseControl();
        // The inexact bit is left out of this comparison because the calls may raise it
        // themselves; every other flag has to be clear.
        EXPECT_EQ(after & ~0x20u, 0x1F80u) << std::hex << flags;
        if (flags & 0x20u) {
            EXPECT_TRUE(after & 0x20u) << "the inexact flag is never cleared";
        }
    }
    vrqcc::test::loadSseControl(0x1F80u | 0x08u);
    const float one = 1.0f;
    float r;
    // A copy does no rounding, so the inexact flag stays clear too and the whole register can be
    // compared.
    PowConst32f(&one, 1.0f, &r, 1);  // even the plain copy
    EXPECT_EQ(vrqcc::test::readSseControl(), 0x1F80u);
}

// Argument failures leave the register alone, flags included.
TEST_F(PowEnvironment, ArgumentFailuresTouchNothing) {
    vrqcc::test::loadSseControl(0x1F80u | 0x08u);
    const float x = 2.0f;
    float r;
    EXPECT_EQ(PowConst32f(&x, kFwd, &r, 0), BadSize);
    EXPECT_EQ(PowConst32f(&x, kFwd, nullptr, 1), NullPointer);
    EXPECT_EQ(vrqcc::test::readSseControl(), 0x1F80u | 0x08u);
}

// Unmasked x87 exceptions stay unmasked for the caller, and pending x87
// exceptions are cleared.
TEST_F(PowEnvironment, X87StateIsRestored) {
    std::vector<float> out;
    setX87Control(0x037F & ~0x0004);  // zero divide unmasked
    callEveryPath(out);
    EXPECT_EQ(x87Control(), 0x037F & ~0x0004);
    setX87Control(0x037F);
    // The volatile operands keep the compiler from folding the quotient, so the division really
    // runs on the x87 unit and raises its flag.
    volatile long double zero = 0.0L;
    volatile long double q = 1.0L / zero;  // a pending (masked) zero-divide flag
    (void)q;
    // Without a flag raised beforehand, the later test for a clear status word would prove
    // nothing.
    ASSERT_NE(x87Status() & 0x04, 0);
    callEveryPath(out);
    // The mask covers the six x87 exception flags and ignores the condition codes and stack
    // position in the same word.
    EXPECT_EQ(x87Status() & 0x3F, 0);
    EXPECT_EQ(x87Control(), 0x037F);
}

}  // namespace
