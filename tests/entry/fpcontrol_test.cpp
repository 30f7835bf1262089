// SSE rounding-mode control: what each call reads, loads and returns.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "entry/fpcontrol.h"
#include "support/sse_control.h"

namespace {

using namespace vrqcc;
using vrqcc::test::loadSseControl;
using vrqcc::test::readSseControl;

constexpr uint32_t kModes[] = {kSseRoundNearest, kSseRoundDown, kSseRoundUp, kSseRoundTowardZero};

class SseRounding : public vrqcc::test::SseControlTest {};

// Every current mode against every requested one, with flags, DAZ and FTZ
// set beside it: the previous register comes back, and the register holds
// the requested field with every other bit kept.
TEST_F(SseRounding, ReplacesOnlyTheRoundingField) {
    const uint32_t others[] = {0x1F80u, 0x1F80u | 0x21u, 0x1F80u | 0x40u, 0x1F80u | 0x8000u | 0x3Fu};
    for (uint32_t other : others)
        for (uint32_t from : kModes)
            for (uint32_t to : kModes) {
                const uint32_t start = other | from;
                loadSseControl(start);
                const uint32_t previous = SetSseRoundingMode(to);
                const uint32_t now = readSseControl();
                loadSseControl(entry());
                EXPECT_EQ(previous, start) << std::hex << "from 0x" << start << " to 0x" << to;
                EXPECT_EQ(now, (start & ~kSseRoundingMask) | to) << std::hex << "from 0x" << start << " to 0x" << to;
            }
}

TEST_F(SseRounding, DefaultRegisterIsLeftAsItIs) {
    loadSseControl(kSseControlDefault);
    const uint32_t previous = SetSseRoundingMode(kSseRoundNearest);
    const uint32_t now = readSseControl();
    loadSseControl(entry());
    EXPECT_EQ(previous, 0x1F80u);
    EXPECT_EQ(now, 0x1F80u);
}

// From round toward zero: 0x1F80 is loaded and 0x7F80 returned; restoring
// brings the mode back and the flags as they were saved, dropping those
// raised in between.
TEST_F(SseRounding, RestoreBringsBackModeAndFlags) {
    for (uint32_t savedFlags : {0x00u, 0x21u}) {
        loadSseControl(0x7F80u | savedFlags);
        const uint32_t saved = SetSseRoundingMode(kSseRoundNearest);
        const uint32_t during = readSseControl();
        volatile float third = 1.0f;
        third = third / 3.0f;  // inexact: raises the precision flag
        const uint32_t afterWork = readSseControl();
        RestoreSseControl(saved);
        const uint32_t restored = readSseControl();
        loadSseControl(entry());
        EXPECT_EQ(saved, 0x7F80u | savedFlags);
        EXPECT_EQ(during, 0x1F80u | savedFlags);
        EXPECT_EQ(afterWork & 0x20u, 0x20u);
        EXPECT_EQ(restored, 0x7F80u | savedFlags);
    }
}

// The field set is the one the arithmetic then follows.
TEST_F(SseRounding, ArithmeticFollowsTheLoadedMode) {
    struct Case {
        uint32_t mode;
        double pos, neg;  // nearbyint of 2.75 and of -2.75
    };
    const Case cases[] = {{kSseRoundNearest, 3.0, -3.0},
                          {kSseRoundDown, 2.0, -3.0},
                          {kSseRoundUp, 3.0, -2.0},
                          {kSseRoundTowardZero, 2.0, -2.0}};
    for (const Case& c : cases) {
        volatile double x = 2.75;
        const uint32_t saved = SetSseRoundingMode(c.mode);
        volatile double pos = std::nearbyint(x);  // stored before the restore
        volatile double neg = std::nearbyint(-x);
        RestoreSseControl(saved);
        EXPECT_EQ(pos, c.pos) << std::hex << "mode 0x" << c.mode;
        EXPECT_EQ(neg, c.neg) << std::hex << "mode 0x" << c.mode;
    }
}

}  // namespace
