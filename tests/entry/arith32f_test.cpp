// Add and subtract a constant over 32f vectors: operand order and rounding,
// the zero-constant copy, NaN constants, every loop path against one
// element-by-element reference, in place, counts past 2^31 bytes, and the
// argument checks.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "entry/arith32f.h"
#include "entry/long_float_copy.h"
#include "support/guarded.h"

namespace {

using namespace vrqcc;
using namespace vrqcc::test;

using Op = StatusCode (*)(const float*, float, float*, int32_t);

float f(uint32_t bits) { return std::bit_cast<float>(bits); }
uint32_t bits(float v) { return std::bit_cast<uint32_t>(v); }

float* floatsAt(uint8_t* p) { return reinterpret_cast<float*>(p); }
float loadAt(const uint8_t* p, int i) {
    float v;
    std::memcpy(&v, p + 4 * i, 4);
    return v;
}
void storeAt(uint8_t* p, int i, float v) { std::memcpy(p + 4 * i, &v, 4); }

TEST(AddSubtractConst32f, OperandOrderAndSinglePrecisionRounding) {
    struct Case {
        float src, value, sum, difference;
    };
    const Case cases[] = {
        {1.0f, 0.5f, 1.5f, 0.5f},
        {0.5f, 1.0f, 1.5f, -0.5f},                        // src - value, not value - src
        {16777216.0f, 1.0f, 16777216.0f, 16777215.0f},    // a tie rounds to even
        {16777216.0f, 3.0f, 16777220.0f, 16777213.0f},    // 16777219 ties up to ...220
        {1.0f, 1e-8f, 1.0f, 1.0f},
        {-2.5f, -2.5f, -5.0f, 0.0f},                      // x - x is +0
        {3.0f, INFINITY, INFINITY, -INFINITY},
        {f(0x00000001u), f(0x00000001u), f(0x00000002u), 0.0f},  // denormals are kept
    };
    for (const Case& c : cases) {
        float out = 0;
        ASSERT_EQ(AddConst32f(&c.src, c.value, &out, 1), Success);
        EXPECT_EQ(bits(out), bits(c.sum)) << c.src << " + " << c.value;
        ASSERT_EQ(SubtractConst32f(&c.src, c.value, &out, 1), Success);
        EXPECT_EQ(bits(out), bits(c.difference)) << c.src << " - " << c.value;
    }
    // inf - inf is a NaN.
    const float inf = INFINITY;
    float out = 0;
    ASSERT_EQ(SubtractConst32f(&inf, INFINITY, &out, 1), Success);
    EXPECT_TRUE(std::isnan(out));
}

// A zero constant of either sign copies: -0 stays -0 (where -0 + 0 would give
// +0) and NaNs keep their payloads, signalling ones included.
TEST(AddSubtractConst32f, ZeroConstantCopiesBitPatterns) {
    const uint32_t patterns[] = {0x80000000u, 0x7f800001u, 0xffc0abcdu, 0x7fbfffffu, 0x00000001u,
                                 0x80000001u, 0xff800000u, 0x3f800000u, 0x00000000u};
    for (Op op : {Op{AddConst32f}, Op{SubtractConst32f}})
        for (float zero : {0.0f, -0.0f})
            for (int n : {1, 9, 10, 11, 40}) {
                GuardedPlane src(PlaneShape{4 * n, 1, 4 * n, GuardSide::After, 0});
                GuardedPlane dst(PlaneShape{4 * n, 1, 4 * n, GuardSide::After, 4});
                for (int i = 0; i < n; ++i) std::memcpy(src.data() + 4 * i, &patterns[i % 9], 4);
                ASSERT_EQ(op(floatsAt(src.data()), zero, floatsAt(dst.data()), n), Success);
                EXPECT_EQ(dst.roi(), src.roi()) << "zero " << bits(zero) << ", count " << n;
                // In place, the same.
                const std::vector<uint8_t> before = src.roi();
                ASSERT_EQ(op(floatsAt(src.data()), zero, floatsAt(src.data()), n), Success);
                EXPECT_EQ(src.roi(), before);
                EXPECT_TRUE(dst.sentinelsIntact());
                EXPECT_TRUE(src.sentinelsIntact());
            }
}

TEST(AddSubtractConst32f, NanConstantGivesNanEverywhere) {
    for (Op op : {Op{AddConst32f}, Op{SubtractConst32f}})
        for (uint32_t nan : {0x7fc00000u, 0xffc01234u, 0x7f800001u})
            for (int n : {1, 10, 11, 100}) {
                std::vector<float> src(static_cast<size_t>(n)), dst(static_cast<size_t>(n), 0.0f);
                for (int i = 0; i < n; ++i) src[static_cast<size_t>(i)] = i % 3 == 0 ? -0.0f : 0.25f * i;
                ASSERT_EQ(op(src.data(), f(nan), dst.data(), n), Success);
                for (int i = 0; i < n; ++i) ASSERT_TRUE(std::isnan(dst[static_cast<size_t>(i)])) << i;
            }
}

// Counts below 11 go element by element; from 11, with dst 4-byte aligned, a
// head up to dst's 16-byte boundary, eight elements a step and a tail. Every
// count, every dst offset (aligned or not) and several src offsets give the
// element-by-element results, in place as well as between arrays.
TEST(AddSubtractConst32f, EveryPathGivesTheElementwiseResult) {
    const float values[] = {0.7f, -1234.5f, f(0x00000003u)};
    std::vector<int> counts;
    for (int n = 1; n <= 40; ++n) counts.push_back(n);
    counts.push_back(257);
    Rng rng(17);
    for (bool subtract : {false, true})
        for (int n : counts)
            for (int srcOffset : {0, 1, 4, 8, 12})
                for (int dstOffset = 0; dstOffset < 16; ++dstOffset) {
                    GuardedPlane src(PlaneShape{4 * n, 1, 4 * n, GuardSide::After, srcOffset});
                    GuardedPlane dst(PlaneShape{4 * n, 1, 4 * n, GuardSide::After, dstOffset});
                    GuardedPlane inPlace(PlaneShape{4 * n, 1, 4 * n, GuardSide::After, dstOffset});
                    for (int i = 0; i < n; ++i) {
                        // Finite values below 2 in magnitude (denormals too), and some NaNs.
                        const uint32_t b = static_cast<uint32_t>(rng.next());
                        storeAt(src.data(), i, i % 13 == 5 ? f(0x7fc00000u | (b & 0xfff)) : f(b & 0xbfffffffu));
                    }
                    const float value = values[n % 3];
                    std::memcpy(inPlace.data(), src.data(), static_cast<size_t>(4 * n));
                    const std::vector<uint8_t> before = src.roi();
                    const Op op = subtract ? Op{SubtractConst32f} : Op{AddConst32f};
                    ASSERT_EQ(op(floatsAt(src.data()), value, floatsAt(dst.data()), n), Success);
                    ASSERT_EQ(op(floatsAt(inPlace.data()), value, floatsAt(inPlace.data()), n), Success);
                    for (int i = 0; i < n; ++i) {
                        const float a = loadAt(before.data(), i);
                        const uint32_t want = bits(subtract ? a - value : a + value);
                        ASSERT_EQ(bits(loadAt(dst.data(), i)), want)
                            << (subtract ? "subtract" : "add") << ", element " << i << " of " << n << ", offsets "
                            << srcOffset << "/" << dstOffset;
                        ASSERT_EQ(bits(loadAt(inPlace.data(), i)), want) << "in place, element " << i << " of " << n;
                    }
                    ASSERT_EQ(src.roi(), before);
                    ASSERT_TRUE(src.sentinelsIntact());
                    ASSERT_TRUE(dst.sentinelsIntact());
                    ASSERT_TRUE(inPlace.sentinelsIntact());
                }
}

// The zero-constant copies of 0x20000400 floats (2^31 + 4096 bytes): the
// subtraction's Copy32f and the addition's CopyLarge32f copy every byte.
TEST(AddSubtractConst32f, ZeroConstantCopiesPast2GiB) {
    LongFloatCopy c;
    ASSERT_EQ(SubtractConst32f(c.src(), 0.0f, c.dst(), LongFloatCopy::kFloats), Success);
    EXPECT_TRUE(c.copiedWhole()) << "SubtractConst32f";
    c.reset();
    ASSERT_EQ(AddConst32f(c.src(), -0.0f, c.dst(), LongFloatCopy::kFloats), Success);
    EXPECT_TRUE(c.copiedWhole()) << "AddConst32f";
}

TEST(AddSubtractConst32f, BadArgumentsWriteNothing) {
    GuardedPlane p(PlaneShape{16, 1, 16});
    p.fill(0x42);
    float* d = floatsAt(p.data());
    const float s[4] = {1, 2, 3, 4};
    for (Op op : {Op{AddConst32f}, Op{SubtractConst32f}}) {
        EXPECT_EQ(op(nullptr, 1.0f, d, 4), NullPointer);
        EXPECT_EQ(op(s, 1.0f, nullptr, 4), NullPointer);
        EXPECT_EQ(op(s, 0.0f, nullptr, 0), NullPointer);
        EXPECT_EQ(op(s, 1.0f, d, 0), BadSize);
        EXPECT_EQ(op(s, 0.0f, d, -1), BadSize);
    }
    EXPECT_EQ(p.roi(), std::vector<uint8_t>(16, 0x42));
    EXPECT_TRUE(p.sentinelsIntact());
}

}  // namespace
