// The copies: every short length at every alignment, large copies with and
// without streaming stores, planes and blocks over every step kind, the
// cache-probe rules (which copies ask, above which size they stream), counts
// past 2^31 bytes and the argument checks.
#include "entry/copy.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include "entry/cache.h"
#include "entry/long_float_copy.h"
#include "support/cache_answers.h"
#include "support/compare.h"
#include "support/guarded.h"
#include "support/sweep.h"

namespace {

using namespace vrqcc;
using namespace vrqcc::test;

constexpr int32_t MiB = 1 << 20;

// Sets dst's first n bytes to the complement of src's, so every byte of a
// correct copy changes.
void prime(const uint8_t* src, uint8_t* dst, int64_t n) {
    for (int64_t i = 0; i < n; ++i) dst[i] = static_cast<uint8_t>(~src[i]);
}

::testing::AssertionResult sameBytes(const uint8_t* got, const uint8_t* want, int64_t n) {
    for (int64_t i = 0; i < n; ++i)
        if (got[i] != want[i])
            return ::testing::AssertionFailure()
                   << "first mismatch at byte " << i << " of " << n << ": got " << +got[i] << ", want " << +want[i];
    return ::testing::AssertionSuccess();
}

const float* asFloats(const uint8_t* p) { return reinterpret_cast<const float*>(p); }
float* asFloats(uint8_t* p) { return reinterpret_cast<float*>(p); }

// Every copy routine as a copy of len bytes (a multiple of `unit`).
struct Routine {
    const char* name;
    int unit;
    StatusCode (*copy)(const uint8_t* s, uint8_t* d, int len);
};
const Routine kRoutines[] = {
    {"CopyBytes8u", 1, [](const uint8_t* s, uint8_t* d, int n) { return CopyBytes8u(s, d, n); }},
    {"Copy32f", 4, [](const uint8_t* s, uint8_t* d, int n) { return Copy32f(asFloats(s), asFloats(d), n / 4); }},
    {"CopyLarge32f", 4,
     [](const uint8_t* s, uint8_t* d, int n) { return CopyLarge32f(asFloats(s), asFloats(d), n / 4); }},
    {"CopyRow8u", 1,
     [](const uint8_t* s, uint8_t* d, int n) {
         CopyRow8u(s, d, n, 0);
         return StatusCode{Success};
     }},
    {"CopyRow8u streaming", 1,
     [](const uint8_t* s, uint8_t* d, int n) {
         CopyRow8u(s, d, n, 1);
         return StatusCode{Success};
     }},
    {"CopyBlock8u", 1, [](const uint8_t* s, uint8_t* d, int n) { return CopyBlock8u(s, n, d, n, n, 1); }},
    {"CopyPlane8u", 1, [](const uint8_t* s, uint8_t* d, int n) { return CopyPlane8u(s, n, d, n, n, 1); }},
    {"CopyPlane8u rows", 1, [](const uint8_t* s, uint8_t* d, int n) { return CopyPlane8u(s, n + 1, d, n, n, 1); }},
    // The piece loops with small pieces: 7 bytes, and 3 floats above 5.
    {"copyBytesInPieces", 1, [](const uint8_t* s, uint8_t* d, int n) { return copyBytesInPieces(s, d, n, 7); }},
    {"copyFloatsInPieces", 4,
     [](const uint8_t* s, uint8_t* d, int n) {
         copyFloatsInPieces(asFloats(s), asFloats(d), n / 4, 5, 3);
         return StatusCode{Success};
     }},
};

// Lengths 1..300, source and destination at every offset 0..15 from a 16-byte
// boundary, and each also right after a guard page; the far end abuts its
// guard page where the offset allows. Every byte of the destination changes
// to the source's, nothing around it does, and the source stays as it was.
TEST(Copies, EveryLengthAtEveryAlignmentCopiesExactlyTheSource) {
    for (int len = 1; len <= 300; ++len) {
        std::vector<GuardedPlane> srcs, dsts;
        srcs.reserve(17), dsts.reserve(17);
        for (int a = -1; a < 16; ++a) {
            const PlaneShape shape{len, 1, len, a < 0 ? GuardSide::Before : GuardSide::After, a};
            srcs.emplace_back(shape);
            dsts.emplace_back(shape);
            srcs.back().fillRandom(static_cast<uint64_t>(len) * 64 + static_cast<uint64_t>(a + 1));
        }
        std::vector<std::vector<uint8_t>> before;
        for (const GuardedPlane& s : srcs) before.push_back(s.roi());
        for (const Routine& r : kRoutines) {
            if (len % r.unit != 0) continue;
            for (GuardedPlane& d : dsts) {
                for (const GuardedPlane& s : srcs) {
                    prime(s.data(), d.data(), len);
                    ASSERT_EQ(r.copy(s.data(), d.data(), len), Success) << r.name;
                    ASSERT_TRUE(sameBytes(d.data(), s.data(), len))
                        << r.name << ", length " << len << ", source offset " << s.shape().align
                        << ", destination offset " << d.shape().align;
                }
                ASSERT_TRUE(d.sentinelsIntact()) << r.name << ", length " << len << ", offset " << d.shape().align;
            }
        }
        for (size_t i = 0; i < srcs.size(); ++i) {
            ASSERT_TRUE(srcs[i].sentinelsIntact()) << "length " << len;
            ASSERT_EQ(srcs[i].roi(), before[i]) << "source changed, length " << len;
        }
    }
}

// From 1 MiB the byte copy may stream: whole 256 KiB blocks, a last partial
// block and a tail below 16 bytes. Every path gives the source's bytes.
TEST(Copies, LargeCopiesGiveTheSameBytesWithAndWithoutStreaming) {
    const int32_t lengths[] = {MiB - 1, MiB, MiB + 0x40000 + 77, 3 * MiB / 2 - 15};
    const int offsets[][2] = {{0, 0}, {0, 1}, {1, 0}, {3, 3}, {5, 12}, {15, 15}, {8, 4}};
    for (int32_t len : lengths)
        for (const auto& o : offsets) {
            GuardedPlane src(PlaneShape{len, 1, len, GuardSide::After, o[0]});
            GuardedPlane dst(PlaneShape{len, 1, len, GuardSide::After, o[1]});
            src.fillRandom(static_cast<uint64_t>(len) + 16u * static_cast<uint64_t>(o[0]));
            underEachCacheAnswer([&](const char* answer) {
                for (const Routine& r : kRoutines) {
                    if (len % r.unit != 0) continue;
                    prime(src.data(), dst.data(), len);
                    ASSERT_EQ(r.copy(src.data(), dst.data(), len), Success);
                    ASSERT_TRUE(sameBytes(dst.data(), src.data(), len))
                        << r.name << ", " << answer << ", length " << len << ", offsets " << o[0] << "/" << o[1];
                }
            });
            EXPECT_TRUE(dst.sentinelsIntact());
            EXPECT_TRUE(src.sentinelsIntact());
        }
}

// The byte copy asks the probe only for a remainder of 1 MiB or more after
// aligning the destination, and only when the destination was aligned from
// the start or the source is off a 16-byte boundary after that step.
TEST(Copies, ByteCopyProbesOnlyWhereItMayStream) {
    struct Case {
        int32_t length;
        int srcOffset, dstOffset;
        int64_t probes;
    };
    const Case cases[] = {
        {MiB, 0, 0, 1},       {MiB, 7, 0, 1},
        {MiB - 1, 0, 0, 0},   {MiB + 100, 3, 3, 0},  // source aligned once the destination is
        {MiB + 100, 4, 3, 1}, {MiB + 12, 5, 3, 0},   // 13 bytes go to the alignment: below 1 MiB
    };
    for (const Case& c : cases) {
        GuardedPlane src(PlaneShape{c.length, 1, c.length, GuardSide::After, c.srcOffset});
        GuardedPlane dst(PlaneShape{c.length, 1, c.length, GuardSide::After, c.dstOffset});
        src.fillRandom(5);
        ScopedCacheSizeOverride o(0);
        ASSERT_EQ(CopyBytes8u(src.data(), dst.data(), c.length), Success);
        EXPECT_EQ(o.queries(), c.probes) << "length " << c.length << ", offsets " << c.srcOffset << "/" << c.dstOffset;
        EXPECT_TRUE(sameBytes(dst.data(), src.data(), c.length));
    }
}

TEST(Copies, FloatCopiesKeepEveryBitPattern) {
    const uint32_t patterns[] = {0x80000000u, 0x00000000u, 0x7f800001u, 0xffc0abcdu, 0x7fffffffu,
                                 0x00000001u, 0x807fffffu, 0xff800000u, 0x3f800000u};
    constexpr int n = 40;
    GuardedPlane src(PlaneShape{4 * n, 1, 4 * n, GuardSide::After, 0});
    for (int i = 0; i < n; ++i) std::memcpy(src.data() + 4 * i, &patterns[i % 9], 4);
    for (int count = 1; count <= n; ++count)
        for (int dstOffset : {0, 2, 4, 7}) {
            GuardedPlane a(PlaneShape{4 * count, 1, 4 * count, GuardSide::After, dstOffset});
            GuardedPlane b(PlaneShape{4 * count, 1, 4 * count, GuardSide::After, dstOffset});
            ASSERT_EQ(Copy32f(asFloats(src.data()), asFloats(a.data()), count), Success);
            ASSERT_EQ(CopyLarge32f(asFloats(src.data()), asFloats(b.data()), count), Success);
            ASSERT_TRUE(samplesEqual<uint32_t>("Copy32f", a.data(), 0, src.data(), 0, count, 1, 1));
            ASSERT_TRUE(samplesEqual<uint32_t>("CopyLarge32f", b.data(), 0, src.data(), 0, count, 1, 1));
            ASSERT_TRUE(a.sentinelsIntact());
            ASSERT_TRUE(b.sentinelsIntact());
        }
}

// Copy32f forms its byte count in 64 bits and CopyLarge32f copies 0x1ffffff8
// floats, then the rest: both copy all of 0x20000400 floats (2^31 + 4096
// bytes), and not a byte more.
TEST(Copies, FloatCopiesPast2GiBCopyEveryByte) {
    LongFloatCopy c;
    ASSERT_EQ(Copy32f(c.src(), c.dst(), LongFloatCopy::kFloats), Success);
    EXPECT_TRUE(c.copiedWhole()) << "Copy32f";
    c.reset();
    ASSERT_EQ(CopyLarge32f(c.src(), c.dst(), LongFloatCopy::kFloats), Success);
    EXPECT_TRUE(c.copiedWhole()) << "CopyLarge32f";
}

// The plane and block copies over widths that cover one and several 64-byte
// blocks with every tail, every step kind (tight, padded, negative,
// aligned, unaligned) for source and destination.
Conversion planeCopy(const char* name,
                     StatusCode (*copy)(const uint8_t*, int32_t, uint8_t*, int32_t, int32_t, int32_t)) {
    Conversion c;
    c.name = name;
    c.srcGeometry = fullPlanes(1, 1);
    c.dstGeometry = fullPlanes(1, 1);
    c.call = [copy](Images& s, Images& d, RoiSize roi) {
        return copy(s.ptr(), s.step(), d.ptr(), d.step(), roi.width, roi.height);
    };
    c.reference = [](const PlaneBytes& s, PlaneBytes& d, int, int) { d = s; };
    return c;
}

TEST(Copies, PlaneAndBlockCopiesOverEveryStepKind) {
    const std::vector<int> widths = {1, 3, 15, 16, 17, 31, 63, 64, 65, 127, 128, 129, 300};
    const std::vector<int> heights = {1, 2, 7};
    sweepConversion(planeCopy("CopyPlane8u", CopyPlane8u), widths, heights);
    sweepConversion(planeCopy("CopyBlock8u", CopyBlock8u), widths, heights);
}

// Planes large enough to ask the probe, as one run (steps equal to the
// width) and row by row, with streaming stores and without.
TEST(Copies, LargePlanesGiveTheSameBytesWithAndWithoutStreaming) {
    const int sizes[][2] = {{700, 200}, {1000, 1000}, {63, 2200}, {4096, 33}};
    for (const auto& sz : sizes)
        for (StepKind kind : kAllStepKinds) {
            const StepKind dstKind = kind == StepKind::Tight ? StepKind::Tight : StepKind::Unaligned;
            GuardedPlane src(planeShape(sz[0], sz[1], kind));
            GuardedPlane dst(planeShape(sz[0], sz[1], dstKind));
            src.fillRandom(static_cast<uint64_t>(sz[0]) * 7 + static_cast<uint64_t>(kind));
            const std::vector<uint8_t> want = src.roi();
            underEachCacheAnswer([&](const char* answer) {
                dst.fill(0);
                ASSERT_EQ(CopyPlane8u(src.data(), src.step(), dst.data(), dst.step(), sz[0], sz[1]), Success);
                ASSERT_TRUE(bytesEqual(std::string("CopyPlane8u, ") + answer + ", " + stepKindName(kind), dst.roi(),
                                       want, sz[0], sz[1], 1));
            });
            EXPECT_TRUE(dst.sentinelsIntact());
            EXPECT_TRUE(src.sentinelsIntact());
            EXPECT_EQ(src.roi(), want);
        }
}

// A plane whose steps equal its width is copied as one run; the result is
// the row-by-row copy's.
TEST(Copies, PlaneAsOneRunEqualsRowByRow) {
    constexpr int w = 333, h = 401;
    GuardedPlane src(planeShape(w, h, StepKind::Tight));
    GuardedPlane oneRun(planeShape(w, h, StepKind::Tight));
    GuardedPlane rows(planeShape(w, h, StepKind::Padded));
    src.fillRandom(99);
    underEachCacheAnswer([&](const char* answer) {
        oneRun.fill(0);
        rows.fill(0);
        ASSERT_EQ(CopyPlane8u(src.data(), w, oneRun.data(), w, w, h), Success);
        ASSERT_EQ(CopyPlane8u(src.data(), w, rows.data(), rows.step(), w, h), Success);
        EXPECT_TRUE(bytesEqual(std::string("one run against rows, ") + answer, oneRun.roi(), rows.roi(), w, h, 1));
        EXPECT_TRUE(bytesEqual(std::string("one run against source, ") + answer, oneRun.roi(), src.roi(), w, h, 1));
    });
    EXPECT_TRUE(oneRun.sentinelsIntact());
    EXPECT_TRUE(rows.sentinelsIntact());
}

// The plane copy asks the probe only for planes above 128 KiB whose row (the
// whole plane when it is one run) is at least 64 bytes long.
TEST(Copies, PlaneCopyProbesOnlyLargePlanesOfLongRows) {
    struct Case {
        int w, h;
        StepKind kind;
        int64_t probes;
    };
    const Case cases[] = {
        {512, 256, StepKind::Tight, 0},  // exactly 128 KiB
        {512, 257, StepKind::Tight, 1},  {512, 257, StepKind::Padded, 1},
        {63, 2200, StepKind::Padded, 0},  // rows below 64 bytes
        {63, 2200, StepKind::Tight, 1},   // ... but one run of 138600 bytes
    };
    for (const Case& c : cases) {
        GuardedPlane src(planeShape(c.w, c.h, c.kind));
        GuardedPlane dst(planeShape(c.w, c.h, c.kind));
        src.fillRandom(3);
        ScopedCacheSizeOverride o(0);
        ASSERT_EQ(CopyPlane8u(src.data(), src.step(), dst.data(), dst.step(), c.w, c.h), Success);
        EXPECT_EQ(o.queries(), c.probes) << c.w << "x" << c.h << " " << stepKindName(c.kind);
        EXPECT_TRUE(bytesEqual("plane", dst.roi(), src.roi(), c.w, c.h, 1));
    }
}

// width x height past INT32_MAX (65536 x 32769): every row streams without
// asking the probe. Both steps are 0, so the 2^31 + 65536 bytes go through
// one 64 KiB row of each image.
TEST(Copies, PlaneCopyPastInt32MaxStreamsEveryRow) {
    constexpr int w = 65536, h = 32769;
    GuardedPlane src(PlaneShape{w, 1, w, GuardSide::After, 3});
    GuardedPlane dst(PlaneShape{w, 1, w, GuardSide::After, 9});
    src.fillRandom(8);
    ScopedCacheSizeOverride o(-1);  // would forbid streaming, were it asked
    ASSERT_EQ(CopyPlane8u(src.data(), 0, dst.data(), 0, w, h), Success);
    EXPECT_EQ(o.queries(), 0);
    EXPECT_TRUE(sameBytes(dst.data(), src.data(), w));
    EXPECT_TRUE(dst.sentinelsIntact());
}

TEST(Copies, BlockCopyOfOneByteAndUpwardRows) {
    GuardedPlane one(PlaneShape{1, 1, 1}), oneDst(PlaneShape{1, 1, 1});
    one.fill(0x5A);
    ASSERT_EQ(CopyBlock8u(one.data(), 1, oneDst.data(), 1, 1, 1), Success);
    EXPECT_EQ(oneDst.data()[0], 0x5A);
    EXPECT_TRUE(oneDst.sentinelsIntact());

    // Negative steps: rows 1 and 2 lie above row 0 in memory.
    GuardedPlane src(planeShape(20, 3, StepKind::Negative)), dst(planeShape(20, 3, StepKind::NegativeBefore));
    src.fillRandom(4);
    ASSERT_EQ(CopyBlock8u(src.data(), src.step(), dst.data(), dst.step(), 20, 3), Success);
    for (int y = 0; y < 3; ++y) EXPECT_TRUE(sameBytes(dst.row(y), src.row(y), 20)) << "row " << y;
    EXPECT_TRUE(dst.sentinelsIntact());
}

// The row copy streams its 64-byte blocks when asked, except when the source
// starts 16 to 320 bytes below the destination modulo 64 KiB; both sides of
// both window edges give the source's bytes.
TEST(Copies, RowCopyAcrossTheAliasingWindow) {
    const int32_t gaps[] = {65536 + 15, 65536 + 16, 65536 + 320, 65536 + 321, 336, 320};
    for (int32_t gap : gaps)
        for (int32_t len : {64, 200, 4000})
            for (int32_t nonTemporal : {0, 1}) {
                if (len > gap) continue;
                // Row 0 is the source, row 1 (gap bytes further) the destination.
                GuardedPlane p(PlaneShape{len, 2, gap, GuardSide::After, 0});
                p.fillRandom(static_cast<uint64_t>(gap));
                prime(p.row(0), p.row(1), len);
                CopyRow8u(p.row(0), p.row(1), len, nonTemporal);
                EXPECT_TRUE(sameBytes(p.row(1), p.row(0), len)) << "gap " << gap << ", length " << len;
                EXPECT_TRUE(p.sentinelsIntact());
            }
    GuardedPlane src(PlaneShape{8, 1, 8}), dst(PlaneShape{8, 1, 8});
    dst.fill(0x11);
    CopyRow8u(src.data(), dst.data(), 0, 1);  // a length of 0 copies nothing
    EXPECT_EQ(dst.roi(), std::vector<uint8_t>(8, 0x11));
}

TEST(Copies, BadArgumentsWriteNothing) {
    GuardedPlane src(PlaneShape{64, 1, 64}), dst(PlaneShape{64, 1, 64});
    src.fillRandom(1);
    dst.fill(0x77);
    const uint8_t* s = src.data();
    uint8_t* d = dst.data();
    struct Case {
        const char* what;
        StatusCode got, want;
    };
    const Case cases[] = {
        {"CopyBytes8u null src", CopyBytes8u(nullptr, d, 8), NullPointer},
        {"CopyBytes8u null dst, length 0", CopyBytes8u(s, nullptr, 0), NullPointer},
        {"CopyBytes8u length 0", CopyBytes8u(s, d, 0), BadSize},
        {"CopyBytes8u length -1", CopyBytes8u(s, d, -1), BadSize},
        {"Copy32f null src", Copy32f(nullptr, asFloats(d), 4), NullPointer},
        {"Copy32f null dst, n 0", Copy32f(asFloats(s), nullptr, 0), NullPointer},
        {"Copy32f n 0", Copy32f(asFloats(s), asFloats(d), 0), BadSize},
        {"CopyLarge32f null dst", CopyLarge32f(asFloats(s), nullptr, 4), NullPointer},
        {"CopyLarge32f n -3", CopyLarge32f(asFloats(s), asFloats(d), -3), BadSize},
        {"CopyBlock8u null src", CopyBlock8u(nullptr, 8, d, 8, 8, 1), NullPointer},
        {"CopyBlock8u null dst, width 0", CopyBlock8u(s, 8, nullptr, 8, 0, 1), NullPointer},
        {"CopyBlock8u width 0", CopyBlock8u(s, 8, d, 8, 0, 1), BadSize},
        {"CopyBlock8u height 0", CopyBlock8u(s, 8, d, 8, 8, 0), BadSize},
        {"CopyPlane8u null dst", CopyPlane8u(s, 8, nullptr, 8, 8, 1), NullPointer},
        {"CopyPlane8u width -1", CopyPlane8u(s, 8, d, 8, -1, 1), BadSize},
        {"CopyPlane8u height 0", CopyPlane8u(s, 8, d, 8, 8, 0), BadSize},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
    EXPECT_EQ(dst.roi(), std::vector<uint8_t>(64, 0x77));
    EXPECT_TRUE(dst.sentinelsIntact());
}

}  // namespace
