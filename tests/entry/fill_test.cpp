// The fills: byte images over every step kind, large fills with and without
// streaming stores, when the fills ask for the cache size, 32f fills at every
// address with exact bit patterns, and the argument checks.
#include "entry/fill.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <functional>
#include <vector>

#include "entry/cache.h"
#include "support/cache_answers.h"
#include "support/guarded.h"

namespace {

using namespace vrqcc;
using namespace vrqcc::test;

::testing::AssertionResult allBytes(const GuardedPlane& p, uint8_t value) {
    for (int y = 0; y < p.shape().height; ++y)
        for (int x = 0; x < p.shape().rowBytes; ++x)
            if (p.row(y)[x] != value)
                return ::testing::AssertionFailure()
                       << "byte " << x << " of row " << y << " is " << +p.row(y)[x] << ", want " << +value;
    return p.sentinelsIntact();
}

// n copies of the 4 bytes of `bits` at p.
::testing::AssertionResult allValues(const GuardedPlane& p, uint32_t bits, int n) {
    for (int i = 0; i < n; ++i) {
        uint32_t got;
        std::memcpy(&got, p.data() + 4 * i, 4);
        if (got != bits)
            return ::testing::AssertionFailure()
                   << "value " << i << " of " << n << " is 0x" << std::hex << got << ", want 0x" << bits;
    }
    return p.sentinelsIntact();
}

TEST(FillImage8u, FillsTheRoiOverEveryStepKind) {
    for (StepKind kind : kAllStepKinds)
        for (int w : {1, 2, 15, 16, 17, 31, 63, 64, 65, 100, 129, 300})
            for (int h : {1, 2, 5})
                for (uint8_t value : {uint8_t{0}, uint8_t{0xA5}}) {
                    GuardedPlane p(planeShape(w, h, kind));
                    p.fill(static_cast<uint8_t>(~value));
                    ASSERT_EQ(FillImage8u(value, p.data(), p.step(), w, h), Success);
                    ASSERT_TRUE(allBytes(p, value)) << w << "x" << h << " " << stepKindName(kind);
                }
}

// Above 512 KiB the fill asks for the cache size, once per call, and
// streams when the image is at least that large.
TEST(FillImage8u, LargeImagesGiveTheSameBytesWithAndWithoutStreaming) {
    const int sizes[][2] = {{1031, 600}, {4096, 129}, {524289, 1}};
    for (const auto& sz : sizes)
        for (StepKind kind : {StepKind::Tight, StepKind::Padded, StepKind::Negative, StepKind::Unaligned}) {
            GuardedPlane p(planeShape(sz[0], sz[1], kind));
            underEachCacheAnswer([&](const char* answer) {
                for (uint8_t value : {uint8_t{0x3C}, uint8_t{0}}) {
                    ASSERT_EQ(FillImage8u(value, p.data(), p.step(), sz[0], sz[1]), Success);
                    ASSERT_TRUE(allBytes(p, value))
                        << sz[0] << "x" << sz[1] << " " << stepKindName(kind) << ", " << answer;
                }
            });
        }
}

TEST(FillImage8u, AsksForTheCacheSizeOnlyAbove512KiB) {
    struct Case {
        int w, h;
        StepKind kind;
        int64_t queries;
    };
    const Case cases[] = {
        {1024, 512, StepKind::Tight, 0},  // exactly 524288 bytes
        {1024, 512, StepKind::Padded, 0}, {524288, 1, StepKind::Padded, 0},
        {524289, 1, StepKind::Padded, 1}, {1025, 512, StepKind::Tight, 1},  // one run
        {1025, 512, StepKind::Padded, 1},                                   // 512 rows, still one query
    };
    for (const Case& c : cases) {
        GuardedPlane p(planeShape(c.w, c.h, c.kind));
        ScopedCacheSizeOverride o(0);
        ASSERT_EQ(FillImage8u(7, p.data(), p.step(), c.w, c.h), Success);
        EXPECT_EQ(o.queries(), c.queries) << c.w << "x" << c.h << " " << stepKindName(c.kind);
        EXPECT_TRUE(allBytes(p, 7));
    }
}

// width x height past INT32_MAX (65536 x 32769, rows 0 bytes apart, so all
// 2^31 + 65536 bytes land on one 64 KiB row): the size is formed in 64 bits,
// so the fill asks for the cache size and may stream.
TEST(FillImage8u, ImagePastInt32MaxAsksForTheCacheSize) {
    GuardedPlane p(PlaneShape{65536, 1, 65536, GuardSide::After, 5});
    ScopedCacheSizeOverride o(0);
    ASSERT_EQ(FillImage8u(0xC7, p.data(), 0, 65536, 32769), Success);
    EXPECT_EQ(o.queries(), 1);
    EXPECT_TRUE(allBytes(p, 0xC7));
}

TEST(FillImage8u, BadArgumentsWriteNothing) {
    GuardedPlane p(planeShape(16, 2, StepKind::Padded));
    p.fill(0x42);
    EXPECT_EQ(FillImage8u(1, nullptr, 16, 0, 0), NullPointer);
    EXPECT_EQ(FillImage8u(1, p.data(), p.step(), 0, 2), BadSize);
    EXPECT_EQ(FillImage8u(1, p.data(), p.step(), -4, 2), BadSize);
    EXPECT_EQ(FillImage8u(1, p.data(), p.step(), 16, 0), BadSize);
    EXPECT_TRUE(allBytes(p, 0x42));
}

// Bit patterns with four different bytes, zeros of both signs, signalling and
// quiet NaNs with payloads, an infinity and a denormal.
constexpr uint32_t kPatterns[] = {0x12345678u, 0x80000000u, 0x00000000u, 0x7f800001u,
                                  0xffc0abcdu, 0xff800000u, 0x00000001u};

// Every address modulo 16 (odd, 2 modulo 4, 4-byte aligned), counts around
// the 16- and 64-byte blocks and past the 262144-value streaming threshold.
TEST(Fill32f, WritesExactlyNValuesAtEveryAddress) {
    const int counts[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 15, 16, 17, 20, 31, 32, 33, 63, 64, 65, 100};
    for (int offset = 0; offset < 16; ++offset)
        for (int n : counts)
            for (uint32_t bits : kPatterns) {
                GuardedPlane p(PlaneShape{4 * n, 1, 4 * n, GuardSide::After, offset});
                ASSERT_EQ(Fill32f(std::bit_cast<float>(bits), reinterpret_cast<float*>(p.data()), n), Success);
                ASSERT_TRUE(allValues(p, bits, n)) << "offset " << offset << ", count " << n;
            }
}

TEST(Fill32f, LargeFillsGiveTheSameBytesWithAndWithoutStreaming) {
    const int counts[] = {0x40000, 0x40001, 0x40003, 0x40000 + 37, 0x50000 + 2};
    for (int offset : {0, 1, 2, 3, 4, 6, 13})
        for (int n : counts) {
            GuardedPlane p(PlaneShape{4 * n, 1, 4 * n, GuardSide::After, offset});
            underEachCacheAnswer([&](const char* answer) {
                for (uint32_t bits : {0x12345678u, 0x80000000u}) {
                    ASSERT_EQ(Fill32f(std::bit_cast<float>(bits), reinterpret_cast<float*>(p.data()), n), Success);
                    ASSERT_TRUE(allValues(p, bits, n)) << "offset " << offset << ", count " << n << ", " << answer;
                }
            });
        }
}

// The probe runs only for more than 262144 values still to fill once the
// address has been dealt with: never at an odd address, and at 2 modulo 4
// one value fewer is left.
TEST(Fill32f, ProbesOnlyAbove262144Values) {
    struct Case {
        int offset, n;
        int64_t probes;
    };
    const Case cases[] = {
        {0, 0x40000, 0}, {0, 0x40001, 1}, {4, 0x40001, 1}, {1, 0x50000, 0},
        {2, 0x40001, 0}, {2, 0x40002, 1}, {6, 0x40002, 1},
    };
    for (const Case& c : cases) {
        GuardedPlane p(PlaneShape{4 * c.n, 1, 4 * c.n, GuardSide::After, c.offset});
        ScopedCacheSizeOverride o(0);
        ASSERT_EQ(Fill32f(-0.0f, reinterpret_cast<float*>(p.data()), c.n), Success);
        EXPECT_EQ(o.queries(), c.probes) << "offset " << c.offset << ", count " << c.n;
        EXPECT_TRUE(allValues(p, 0x80000000u, c.n));
    }
}

TEST(Fill32f, BadArgumentsWriteNothing) {
    GuardedPlane p(PlaneShape{16, 1, 16});
    p.fill(0x42);
    EXPECT_EQ(Fill32f(1.0f, nullptr, 4), NullPointer);
    EXPECT_EQ(Fill32f(1.0f, nullptr, 0), NullPointer);
    EXPECT_EQ(Fill32f(1.0f, reinterpret_cast<float*>(p.data()), 0), BadSize);
    EXPECT_EQ(Fill32f(1.0f, reinterpret_cast<float*>(p.data()), -1), BadSize);
    EXPECT_EQ(p.roi(), std::vector<uint8_t>(16, 0x42));
    EXPECT_TRUE(p.sentinelsIntact());
}

}  // namespace
