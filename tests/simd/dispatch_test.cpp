// The processor-level decision over chosen identification values, on this
// processor, and the forcing of a level.
#include "simd/dispatch.h"

#include <gtest/gtest.h>

#include "levels/levels_main.h"

namespace {

using namespace vrqcc::simd;
using namespace vrqcc::simd::cpuid;

// Identification values of processors at each level, with the operating
// system saving every register they use.
constexpr uint32_t kSseEcx = kSse41 | kSse42;
// The AVX rows start from this full set and clear one bit at a time (kOsxsave, kAvx or kSse42), so
// a wrong level points to the one condition that was dropped.
constexpr uint32_t kAvxEcx = kSseEcx | kOsxsave | kAvx;
// kAvx2 belongs here because Avx512 needs it too: the row that clears it expects Sse41, although
// every AVX-512 bit stays set.
constexpr uint32_t kAvx512Ebx = kAvx2 | kAvx512F | kAvx512Dq | kAvx512Bw | kAvx512Vl;
constexpr uint64_t kAvxState = kXcr0Xmm | kXcr0Ymm | 1;  // bit 0, x87, is always set
// Built on kAvxState, so a row can pair the AVX-512 feature bits with plain kAvxState to model a
// system that saves only the YMM registers; that row expects Avx2.
constexpr uint64_t kAvx512State = kAvxState | kXcr0Opmask | kXcr0ZmmHi256 | kXcr0Hi16Zmm;

TEST(LevelDecision, ChoosesTheWidestLevelTheProcessorAndTheSystemSupport) {
    const LevelSet all = kAllLevels;
    // A LevelSet holds one bit per level, so it can have gaps: noAvx2 still contains Avx512, and a
    // processor with full support then gets Avx512, while one that has only AVX2 drops to Sse41.
    const LevelSet no512 = all & ~levelBit(Level::Avx512);
    const LevelSet noAvx2 = all & ~levelBit(Level::Avx2);
    const LevelSet baseline = levelBit(Level::Sse41);
    struct Case {
        const char* what;
        // Filled in the order highest leaf, the feature bits kSseEcx and kAvxEcx belong to, those
        // of kAvx512Ebx, then XCR0. A highest leaf below 7 must make the third value count for
        // nothing, even when its bits are set.
        Identification id;
        LevelSet allowed;
        Level want;
    };
    const Case cases[] = {
        {"SSE4.2 only", {13, kSseEcx, 0, 0}, all, Level::Sse41},
        {"AVX without AVX2", {13, kAvxEcx, 0, kAvxState}, all, Level::Sse41},
        {"AVX2, OSXSAVE clear (XCR0 not read)", {13, kAvxEcx & ~kOsxsave, kAvx2, kAvxState}, all, Level::Sse41},
        {"AVX2, XCR0 without YMM state", {13, kAvxEcx, kAvx2, kAvxState & ~kXcr0Ymm}, all, Level::Sse41},
        {"AVX2, XCR0 without XMM state", {13, kAvxEcx, kAvx2, kAvxState & ~kXcr0Xmm}, all, Level::Sse41},
        {"AVX2 without the AVX bit", {13, kAvxEcx & ~kAvx, kAvx2, kAvxState}, all, Level::Sse41},
        {"AVX2 without SSE4.2", {13, kAvxEcx & ~kSse42, kAvx2, kAvxState}, all, Level::Sse41},
        {"AVX2 with system support", {13, kAvxEcx, kAvx2, kAvxState}, all, Level::Avx2},
        {"AVX2, highest leaf 6 (leaf 7 not read)", {6, kAvxEcx, kAvx2, kAvxState}, all, Level::Sse41},
        {"AVX2, highest leaf exactly 7", {7, kAvxEcx, kAvx2, kAvxState}, all, Level::Avx2},
        {"AVX-512F without BW", {13, kAvxEcx, kAvx512Ebx & ~kAvx512Bw, kAvx512State}, all, Level::Avx2},
        {"AVX-512F without VL", {13, kAvxEcx, kAvx512Ebx & ~kAvx512Vl, kAvx512State}, all, Level::Avx2},
        {"AVX-512F without DQ", {13, kAvxEcx, kAvx512Ebx & ~kAvx512Dq, kAvx512State}, all, Level::Avx2},
        {"AVX-512 BW, VL, DQ without F", {13, kAvxEcx, kAvx512Ebx & ~kAvx512F, kAvx512State}, all, Level::Avx2},
        {"AVX-512 without AVX2", {13, kAvxEcx, kAvx512Ebx & ~kAvx2, kAvx512State}, all, Level::Sse41},
        {"AVX-512, XCR0 with YMM state only", {13, kAvxEcx, kAvx512Ebx, kAvxState}, all, Level::Avx2},
        {"AVX-512, XCR0 without opmask state", {13, kAvxEcx, kAvx512Ebx, kAvx512State & ~kXcr0Opmask}, all,
         Level::Avx2},
        {"AVX-512, XCR0 without upper ZMM0-15", {13, kAvxEcx, kAvx512Ebx, kAvx512State & ~kXcr0ZmmHi256}, all,
         Level::Avx2},
        {"AVX-512, XCR0 without ZMM16-31", {13, kAvxEcx, kAvx512Ebx, kAvx512State & ~kXcr0Hi16Zmm}, all,
         Level::Avx2},
        {"AVX-512, OSXSAVE clear", {13, kAvxEcx & ~kOsxsave, kAvx512Ebx, kAvx512State}, all, Level::Sse41},
        {"AVX-512 with system support", {13, kAvxEcx, kAvx512Ebx, kAvx512State}, all, Level::Avx512},
        {"AVX-512, highest leaf 6", {6, kAvxEcx, kAvx512Ebx, kAvx512State}, all, Level::Sse41},
        {"AVX-512, the build leaves AVX-512 out", {13, kAvxEcx, kAvx512Ebx, kAvx512State}, no512, Level::Avx2},
        {"AVX-512, the build leaves AVX2 out", {13, kAvxEcx, kAvx512Ebx, kAvx512State}, noAvx2, Level::Avx512},
        {"AVX-512, the build allows the baseline only", {13, kAvxEcx, kAvx512Ebx, kAvx512State}, baseline,
         Level::Sse41},
        {"AVX2, the build leaves AVX2 out", {13, kAvxEcx, kAvx2, kAvxState}, noAvx2, Level::Sse41},
        {"nothing identified", {}, all, Level::Sse41},
    };
    for (const Case& c : cases) {
        // Comparing names rather than enumerators makes a failure print readable levels; the
        // std::string on one side makes it a comparison of text.
        EXPECT_EQ(levelName(chooseLevel(c.id, c.allowed)), std::string(levelName(c.want))) << c.what;
        // The baseline is unconditional: it holds even for the last row, whose identification is
        // all zeros.
        EXPECT_TRUE(supports(c.id, Level::Sse41)) << c.what;
    }
    // Also requires the decision to be usable in constant expressions; a wrong result here stops
    // the build instead of failing a test.
    static_assert(chooseLevel({13, kAvxEcx, kAvx512Ebx, kAvx512State}, kAllLevels) == Level::Avx512);
}

// The decision on this processor against the compiler's own reading of it.
TEST(LevelDecision, OnThisProcessorAgreesWithTheCompilersFeatureTest) {
    // Fills in the feature data that __builtin_cpu_supports reads.
    __builtin_cpu_init();
    const Identification id = identifyProcessor();
    // The builtin returns an int that is nonzero, not necessarily 1, when the feature is present,
    // so it is reduced to a bool before the comparison.
    EXPECT_EQ(supports(id, Level::Avx2), __builtin_cpu_supports("avx2") != 0);
    EXPECT_EQ(supports(id, Level::Avx512), __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                                               __builtin_cpu_supports("avx512vl") &&
                                               __builtin_cpu_supports("avx512dq"));
}

TEST(ActiveLevel, IsTheDecisionUnlessForcedAndRefusesWhatTheProcessorLacks) {
    // Forcing outlives the calls below, so this must be a named local that lasts until the test
    // ends.
    const vrqcc::test::RestoreTestLevel restore;
    const Identification id = identifyProcessor();
    // A level that is already forced would hide the decision compared next.
    clearForcedLevel();
    EXPECT_EQ(activeLevel(), chooseLevel(id, defaultLevels()));
    // Asking again must not change the answer.
    EXPECT_EQ(activeLevel(), activeLevel());
    for (Level l : {Level::Sse41, Level::Avx2, Level::Avx512}) {
        const bool has = supports(id, l);
        // Forcing depends on the processor alone: a level it supports is accepted even if
        // defaultLevels() leaves it out.
        EXPECT_EQ(forceLevel(l), has) << levelName(l);
        if (has) {
            EXPECT_EQ(activeLevel(), l) << levelName(l);
        }
    }
    // The last level accepted in the loop, such as Avx2 on a processor without AVX-512.
    const Level before = activeLevel();
    // Values that name no level are refused, and a refusal must keep the level forced earlier
    // rather than clear it.
    EXPECT_FALSE(forceLevel(static_cast<Level>(0)));
    EXPECT_FALSE(forceLevel(static_cast<Level>(4)));
    EXPECT_EQ(activeLevel(), before);
    clearForcedLevel();
    EXPECT_EQ(activeLevel(), chooseLevel(id, defaultLevels()));
}

TEST(ActiveLevel, DefaultsFollowTheBuildOptions) {
    const LevelSet d = defaultLevels();
    EXPECT_TRUE(d & levelBit(Level::Sse41));
    // Both sides become bools because the masked bit and the build option may be different nonzero
    // numbers.
    EXPECT_EQ((d & levelBit(Level::Avx2)) != 0, VRQCC_TEST_DISPATCH_AVX2 != 0);
    EXPECT_EQ((d & levelBit(Level::Avx512)) != 0, VRQCC_TEST_DISPATCH_AVX512 != 0);
}

}  // namespace
