// Uniform random generator: the state record, the sequence of seed 0 on
// -100..100 (-100, -74, -58, -19, -29, 48), an independent model of the
// words, split fills and the argument checks.
#include "entry/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "entry/fpcontrol.h"
#include "support/sse_control.h"

namespace {

using namespace vrqcc;

// The generator as a plain description: a lagged triple s0 (newest), s1,
// s2 with a borrow, a congruential word lcg, and the word w = x + lcg that
// both kinds map onto their range.
class ModelWords {
public:
    // Seed and both derived words come from the same congruential step. The members are declared
    // in the order s0_, s1_, s2_, so s1_ is already set when s2_ reads it; declaring them in
    // another order would break this.
    explicit ModelWords(uint32_t seed) : s0_(seed), s1_(seed * 69069u + 1013904243u), s2_(s1_ * 69069u + 1013904243u) {}
    int32_t next() {
        // Arithmetic is modulo 2^32, and a borrow of -1 is added as 0xFFFFFFFF. For seed 0 the
        // first t is 1013904243 - 924302730 - 1 = 89601512.
        const uint32_t t = s1_ - s2_ + static_cast<uint32_t>(borrow_);
        uint32_t x;
        // The branch goes by the top bit of t, not by whether the subtraction wrapped. Taking off
        // 18 modulo 2^32 is the same as adding 2^32 - 18.
        if (static_cast<int32_t>(t) < 0) {
            x = t - 18u;
            borrow_ = -1;
        } else {
            x = t;
            borrow_ = 0;
        }
        // The oldest word is overwritten first; in the reverse order x would end up in all three
        // places.
        s2_ = s1_;
        s1_ = s0_;
        s0_ = x;
        // The congruential word steps before it is used, so the starting constant itself never
        // enters an output.
        lcg_ = lcg_ * 69069u + 1013904243u;
        // The unsigned sum wraps and is then read as signed, giving -2^31 to 2^31 - 1. For seed 0
        // the first sum, 89601512 + 2061989128 = 2151590640, becomes -2143376656.
        return static_cast<int32_t>(x + lcg_);
    }

private:
    // This is 0x436CBAE9, the value the init test expects at offset 32 whatever the seed.
    uint32_t lcg_ = 1131199209u;
    uint32_t s0_, s1_, s2_;
    // The sequence starts with a borrow pending; the same -1 shows up in the state record as
    // 0xFFFFFFFF at offset 48.
    int32_t borrow_ = -1;
};

// Centres the signed word on the midpoint of the bounds and scales 2^32 steps to their distance.
// Reversed bounds only make the scale negative, and equal bounds make it 0. std::lrint rounds in
// the current mode, so callers need round to nearest in force to get the usual values: on
// -100..100 the word -2143376656 gives -99.81, hence -100.
std::vector<int16_t> model16s(uint32_t seed, int16_t low, int16_t high, int n) {
    ModelWords w(seed);
    const double mean = (static_cast<double>(low) + high) * 0.5;
    const double scale = (static_cast<double>(high) - low) / 4294967296.0;
    std::vector<int16_t> out;
    for (int i = 0; i < n; ++i) out.push_back(static_cast<int16_t>(std::lrint(w.next() * scale + mean)));
    return out;
}

std::vector<float> model32f(uint32_t seed, float low, float high, int n) {
    ModelWords w(seed);
    // Sum and difference are deliberately kept in float before widening. Forming them in double
    // would give other low bits for bounds such as 0.1 and 0.7, and the bitwise comparison would
    // fail.
    const float sum = low + high, diff = high - low;
    const double mean = static_cast<double>(sum) * 0.5;
    const double scale = static_cast<double>(diff) / 4294967296.0;
    std::vector<float> out;
    // The double result is narrowed to float once, at the very end.
    for (int i = 0; i < n; ++i) out.push_back(static_cast<float>(w.next() * scale + mean));
    return out;
}

// Reads a field by byte offset, so the tests pin the layout of the record and not its member
// names. The copy also avoids alignment and aliasing trouble.
template <class T>
T fieldAt(const UniformRandomState& s, size_t offset) {
    T v;
    std::memcpy(&v, reinterpret_cast<const unsigned char*>(&s) + offset, sizeof v);
    return v;
}

// Lets floats be compared bit for bit, where == would accept 0.0 for -0.0. Elements may be at most
// 4 bytes, since each is copied into one uint32_t.
template <class T>
std::vector<uint32_t> bitsOf(const std::vector<T>& v) {
    std::vector<uint32_t> out;
    for (T x : v) {
        uint32_t b = 0;
        std::memcpy(&b, &x, sizeof x);
        out.push_back(b);
    }
    return out;
}

TEST(UniformRandomState, SizeIs56) {
    int32_t size = 0;
    EXPECT_EQ(UniformRandomStateSize(&size), Success);
    EXPECT_EQ(size, 56);
    EXPECT_EQ(UniformRandomStateSize(nullptr), NullPointer);
}

TEST(UniformRandomState, InitWritesTheDocumentedFields) {
    UniformRandomState s;
    // The nonzero filler makes a field that the first init fails to write show up as a mismatch.
    std::memset(&s, 0xA5, sizeof s);
    ASSERT_EQ(UniformRandomInit16s(&s, -100, 100, 0x12345678u), Success);
    const uint32_t seed = 0x12345678u, b = seed * 69069u + 1013904243u, c = b * 69069u + 1013904243u;
    EXPECT_EQ(fieldAt<int32_t>(s, 0), 38);
    EXPECT_EQ(fieldAt<uint32_t>(s, 4), seed);
    EXPECT_EQ(fieldAt<int16_t>(s, 8), -100);
    EXPECT_EQ(fieldAt<int16_t>(s, 10), 100);
    EXPECT_EQ(fieldAt<double>(s, 16), 0.0);
    // Dividing by 2^32 only changes the exponent, so the expected scale is exact and can be
    // compared with ==.
    EXPECT_EQ(fieldAt<double>(s, 24), 200.0 / 4294967296.0);
    EXPECT_EQ(fieldAt<uint32_t>(s, 32), 0x436CBAE9u);
    EXPECT_EQ(fieldAt<uint32_t>(s, 36), seed);
    EXPECT_EQ(fieldAt<uint32_t>(s, 40), b);
    EXPECT_EQ(fieldAt<uint32_t>(s, 44), c);
    EXPECT_EQ(fieldAt<uint32_t>(s, 48), 0xFFFFFFFFu);

    // Float bounds: sum and difference rounded to single precision first.
    // 1 + 2^24 rounds to 2^24, and 2^24 - (-1) to 2^24.
    struct Case {
        float low, high;
        double mean, scale;
    };
    // In the first row the rounded sum 2^24 halves to 8388608, where double arithmetic would give
    // 8388608.5. In the second the sum 16777215 is exact and the difference is what rounds. The
    // third has reversed bounds, so its scale is negative.
    const Case cases[] = {{1.0f, 16777216.0f, 8388608.0, 16777215.0 / 4294967296.0},
                          {-1.0f, 16777216.0f, 8388607.5, 16777216.0 / 4294967296.0},
                          {0.25f, -0.75f, -0.25, -1.0 / 4294967296.0}};
    for (const Case& k : cases) {
        ASSERT_EQ(UniformRandomInit32f(&s, k.low, k.high, 7u), Success);
        EXPECT_EQ(fieldAt<int32_t>(s, 0), 39);
        EXPECT_EQ(fieldAt<uint32_t>(s, 4), 7u);
        EXPECT_EQ(fieldAt<float>(s, 8), k.low);
        EXPECT_EQ(fieldAt<float>(s, 12), k.high);
        EXPECT_EQ(fieldAt<double>(s, 16), k.mean) << k.low << " " << k.high;
        EXPECT_EQ(fieldAt<double>(s, 24), k.scale) << k.low << " " << k.high;
        EXPECT_EQ(fieldAt<uint32_t>(s, 32), 0x436CBAE9u);
        EXPECT_EQ(fieldAt<uint32_t>(s, 36), 7u);
        EXPECT_EQ(fieldAt<uint32_t>(s, 48), 0xFFFFFFFFu);
    }
    EXPECT_EQ(UniformRandomInit16s(nullptr, 0, 1, 0), NullPointer);
    EXPECT_EQ(UniformRandomInit32f(nullptr, 0.0f, 1.0f, 0), NullPointer);
}

// Fixed numbers catch an error that the model and the generator might share. Seed 0 is an ordinary
// seed, because the additive constant makes the other two words nonzero.
TEST(UniformRandom, DocumentedSequence) {
    UniformRandomState s;
    ASSERT_EQ(UniformRandomInit16s(&s, -100, 100, 0), Success);
    int16_t v[6] = {};
    ASSERT_EQ(UniformRandomFill16s(v, 6, &s), Success);
    const int16_t want[6] = {-100, -74, -58, -19, -29, 48};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(v[i], want[i]) << "value " << i;
}

// Both kinds against the model over long runs, in one fill and in fills of
// every split; the state ends the same whatever the split.
TEST(UniformRandom, FillsFollowTheModelHoweverSplit) {
    constexpr int n = 3001;
    // The parts of each split must add up to n, as they fill one buffer of n values back to back.
    const std::vector<std::vector<int>> splits = {
        {n}, {1, n - 1}, {2, n - 2}, {3, 5, 7, n - 15}, {1000, 1000, 1001}, {n - 1, 1}};
    struct Range16 {
        uint32_t seed;
        int16_t low, high;
    };
    // Besides plain ranges these cover the full 16-bit range, reversed bounds, and equal bounds,
    // where the scale is 0 and every value is 5.
    const Range16 ranges16[] = {
        {0, -100, 100}, {0, 0, 1024}, {0xDEADBEEFu, -32768, 32767}, {12345u, 100, -100}, {1u, 5, 5}};
    for (const Range16& r : ranges16) {
        const auto want = model16s(r.seed, r.low, r.high, n);
        UniformRandomState whole;
        std::memset(&whole, 0, sizeof whole);  // bytes 12..15 are not written for 16-bit bounds
        ASSERT_EQ(UniformRandomInit16s(&whole, r.low, r.high, r.seed), Success);
        std::vector<int16_t> once(n);
        ASSERT_EQ(UniformRandomFill16s(once.data(), n, &whole), Success);
        for (int i = 0; i < n; ++i) ASSERT_EQ(once[i], want[i]) << "seed " << r.seed << " value " << i;
        for (const auto& split : splits) {
            UniformRandomState s;
            std::memset(&s, 0, sizeof s);
            ASSERT_EQ(UniformRandomInit16s(&s, r.low, r.high, r.seed), Success);
            std::vector<int16_t> got(n);
            int at = 0;
            for (int part : split) {
                ASSERT_EQ(UniformRandomFill16s(got.data() + at, part, &s), Success);
                at += part;
            }
            EXPECT_EQ(got, once) << "first part " << split[0];
            // The last field checked in the init test ends at byte 52, so the remaining 4 of the
            // 56 bytes are left out of the comparison.
            EXPECT_EQ(0, std::memcmp(&s, &whole, 52)) << "state after first part " << split[0];
        }
    }
    struct Range32 {
        uint32_t seed;
        float low, high;
    };
    const Range32 ranges32[] = {
        {0, -1.0f, 1.0f}, {0, 0.1f, 0.7f}, {99u, -3.0e5f, 1.0e-3f}, {0xFFFFFFFFu, 2.0f, -2.0f}, {3u, 2.5f, 2.5f}};
    for (const Range32& r : ranges32) {
        const auto want = bitsOf(model32f(r.seed, r.low, r.high, n));
        // No clearing is needed here: float bounds occupy bytes 8 to 15 in full, so init writes
        // all of the 52 bytes compared below.
        UniformRandomState whole;
        ASSERT_EQ(UniformRandomInit32f(&whole, r.low, r.high, r.seed), Success);
        std::vector<float> once(n);
        ASSERT_EQ(UniformRandomFill32f(once.data(), n, &whole), Success);
        const auto onceBits = bitsOf(once);
        for (int i = 0; i < n; ++i) ASSERT_EQ(onceBits[i], want[i]) << "seed " << r.seed << " value " << i;
        for (const auto& split : splits) {
            UniformRandomState s;
            ASSERT_EQ(UniformRandomInit32f(&s, r.low, r.high, r.seed), Success);
            std::vector<float> got(n);
            int at = 0;
            // The same state is passed to each part, so every fill must carry on exactly where the
            // previous one stopped.
            for (int part : split) {
                ASSERT_EQ(UniformRandomFill32f(got.data() + at, part, &s), Success);
                at += part;
            }
            EXPECT_EQ(bitsOf(got), onceBits) << "first part " << split[0];
            EXPECT_EQ(0, std::memcmp(&s, &whole, 52)) << "state after first part " << split[0];
        }
    }
}

// Values stay in the range, reversed bounds included, and the integer
// values reach both ends.
TEST(UniformRandom, ValuesStayBetweenTheBounds) {
    constexpr int n = 100000;
    UniformRandomState s;
    std::vector<int16_t> v(n);
    ASSERT_EQ(UniformRandomInit16s(&s, -3, 3, 42u), Success);
    ASSERT_EQ(UniformRandomFill16s(v.data(), n, &s), Success);
    // With rounding to nearest the end values get half the share of the inner ones: -3 takes only
    // -3 to -2.5, 1/12 of the range, or about 8300 of the 100000 draws.
    int seen[7] = {};
    for (int16_t x : v) {
        // These two checks must come before the count, as they keep the index x + 3 within 0 to 6.
        ASSERT_GE(x, -3);
        ASSERT_LE(x, 3);
        ++seen[x + 3];
    }
    for (int k = 0; k < 7; ++k) EXPECT_GT(seen[k], 0) << "value " << k - 3 << " never drawn";
    ASSERT_EQ(UniformRandomInit16s(&s, 100, -100, 42u), Success);
    ASSERT_EQ(UniformRandomFill16s(v.data(), n, &s), Success);
    for (int16_t x : v) {
        ASSERT_GE(x, -100);
        ASSERT_LE(x, 100);
    }
    std::vector<float> f(n);
    ASSERT_EQ(UniformRandomInit32f(&s, -1.5f, 2.5f, 42u), Success);
    ASSERT_EQ(UniformRandomFill32f(f.data(), n, &s), Success);
    for (float x : f) {
        ASSERT_GE(x, -1.5f);
        // The upper bound is inclusive even though the largest word falls short of it: 2.499999999
        // in double rounds to 2.5f.
        ASSERT_LE(x, 2.5f);
    }
}

// Every failing fill writes nothing and leaves the state as it was; the
// count is tested before the kind.
TEST(UniformRandom, FailingFillsWriteNothing) {
    UniformRandomState s16, s32, blank;
    ASSERT_EQ(UniformRandomInit16s(&s16, -100, 100, 0), Success);
    ASSERT_EQ(UniformRandomInit32f(&s32, -1.0f, 1.0f, 0), Success);
    // An all-zero record stands for a state that no init has run on; both fills must refuse it.
    std::memset(&blank, 0, sizeof blank);
    struct Case {
        const char* what;
        bool floatFill;
        bool nullDst;
        int32_t n;
        UniformRandomState* state;
        StatusCode want;
    };
    // Rows with two errors at once pin the order of the checks: a null pointer wins over a bad
    // count, and a bad count over a state of the other kind.
    const Case cases[] = {
        {"16s null dst", false, true, 4, &s16, NullPointer},
        {"16s null state", false, false, 4, nullptr, NullPointer},
        {"16s null dst, n 0", false, true, 0, &s16, NullPointer},
        {"16s n 0", false, false, 0, &s16, BadSize},
        {"16s n -5", false, false, -5, &s16, BadSize},
        {"16s n 0, float state", false, false, 0, &s32, BadSize},
        {"16s float state", false, false, 4, &s32, RandomStateMismatch},
        {"16s uninitialised state", false, false, 4, &blank, RandomStateMismatch},
        {"32f null dst", true, true, 4, &s32, NullPointer},
        {"32f null state", true, false, 4, nullptr, NullPointer},
        {"32f n 0", true, false, 0, &s32, BadSize},
        {"32f n 0, 16-bit state", true, false, 0, &s16, BadSize},
        {"32f 16-bit state", true, false, 4, &s16, RandomStateMismatch},
        {"32f uninitialised state", true, false, 4, &blank, RandomStateMismatch},
    };
    for (const Case& c : cases) {
        unsigned char stateBefore[56] = {};
        if (c.state) std::memcpy(stateBefore, c.state, 56);
        // Both arrays get a marker and both are checked after each call, whichever fill ran.
        int16_t d16[4] = {111, 111, 111, 111};
        float d32[4] = {111.0f, 111.0f, 111.0f, 111.0f};
        const StatusCode got = c.floatFill ? UniformRandomFill32f(c.nullDst ? nullptr : d32, c.n, c.state)
                                           : UniformRandomFill16s(c.nullDst ? nullptr : d16, c.n, c.state);
        EXPECT_EQ(got, c.want) << c.what;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(d16[i], 111) << c.what;
            EXPECT_EQ(d32[i], 111.0f) << c.what;
        }
        if (c.state) {
            EXPECT_EQ(0, std::memcmp(stateBefore, c.state, 56)) << c.what << ": state changed";
        }
    }
    // The states still give the sequence from its start.
    int16_t v[6];
    // Drawing from the 16-bit state after all the refused calls must give the first six values of
    // the seed 0 sequence, so none of them consumed a word.
    ASSERT_EQ(UniformRandomFill16s(v, 6, &s16), Success);
    EXPECT_EQ(v[0], -100);
    EXPECT_EQ(v[5], 48);
}

// The 16-bit values are rounded in the current SSE rounding mode. With
// bounds -100..100 every v = w * 200 / 2^32 is exact, so each mode gives the
// plain rounding of the same v.
class UniformRandomRounding : public vrqcc::test::SseControlTest {};

TEST_F(UniformRandomRounding, SixteenBitValuesFollowTheRoundingMode) {
    constexpr int n = 4000;
    std::vector<double> exact;
    ModelWords w(0);
    // The product needs at most 31 + 8 = 39 significant bits, well within a double's 53, and the
    // mean of these bounds is 0, so nothing is rounded before the final conversion to integer.
    for (int i = 0; i < n; ++i) exact.push_back(w.next() * (200.0 / 4294967296.0));
    struct Case {
        uint32_t mode;
        double (*round)(double);
    };
    // std::nearbyint follows the current mode, unlike the other three, so this table is right only
    // when used with round to nearest in force.
    const Case cases[] = {{kSseRoundNearest, [](double v) { return std::nearbyint(v); }},
                          {kSseRoundDown, [](double v) { return std::floor(v); }},
                          {kSseRoundUp, [](double v) { return std::ceil(v); }},
                          {kSseRoundTowardZero, [](double v) { return std::trunc(v); }}};
    for (const Case& c : cases) {
        UniformRandomState s;
        ASSERT_EQ(UniformRandomInit16s(&s, -100, 100, 0), Success);
        std::vector<int16_t> got(n);
        // The mode is changed around the fill alone. The status is kept and asserted after the
        // restore, because a failing ASSERT returns at once and would leave the changed mode
        // loaded for the comparisons and the rest of the test.
        const uint32_t saved = SetSseRoundingMode(c.mode);
        const StatusCode status = UniformRandomFill16s(got.data(), n, &s);
        RestoreSseControl(saved);
        ASSERT_EQ(status, Success);
        int differFromNearest = 0;
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(got[i], static_cast<int16_t>(c.round(exact[i])))
                << std::hex << "mode 0x" << c.mode << std::dec << " value " << i;
            differFromNearest += got[i] != static_cast<int16_t>(std::nearbyint(exact[i]));
        }
        // Shows that the mode really had an effect: the first value, -99.81, is -100 to nearest
        // but -99 when rounded up or toward zero. Nearest itself is skipped, as its count is 0.
        if (c.mode != kSseRoundNearest) {
            EXPECT_GT(differFromNearest, 0) << std::hex << "mode 0x" << c.mode;
        }
    }
}

}  // namespace
