// Tests that change the SSE control/status register.
//
// SseControlTest records the register before each test and, after it,
// expects the control bits (everything but the six sticky exception flags,
// which any inexact operation may raise) to be as they were; then it loads
// the recorded value, flags included, so no test passes a changed register
// on to the next one.
#pragma once

#include <gtest/gtest.h>
#include <xmmintrin.h>

#include <cstdint>

namespace vrqcc::test {

inline uint32_t readSseControl() { return _mm_getcsr(); }
inline void loadSseControl(uint32_t v) { _mm_setcsr(v); }

inline constexpr uint32_t kSseFlagBits = 0x3Fu;

class SseControlTest : public ::testing::Test {
protected:
    void SetUp() override { entry_ = readSseControl(); }
    void TearDown() override {
        const uint32_t now = readSseControl();
        loadSseControl(entry_);
        EXPECT_EQ(now & ~kSseFlagBits, entry_ & ~kSseFlagBits)
            << std::hex << "the test left the SSE control register at 0x" << now << ", was 0x" << entry_;
    }
    uint32_t entry() const { return entry_; }

private:
    uint32_t entry_ = 0;
};

}  // namespace vrqcc::test
