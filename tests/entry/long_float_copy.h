// A float copy of 0x20000400 values (2^31 + 4096 bytes) between repeated
// mappings: about 8 MiB of memory, no gigabytes allocated.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "support/guarded.h"
#include "support/repeated_mapping.h"

namespace vrqcc::test {

class LongFloatCopy {
public:
    static constexpr int32_t kFloats = 0x20000400;
    static constexpr size_t kFront = size_t{1} << 31;
    static constexpr size_t kPeriod = size_t{4} << 20;
    static constexpr size_t kTailCopied = 4 * static_cast<size_t>(kFloats) - kFront;  // 4096

    LongFloatCopy() {
        Rng(11).fill(src_.buffer(), kPeriod);
        Rng(12).fill(src_.tail(), kTailCopied);
        reset();
    }

    const float* src() { return reinterpret_cast<const float*>(src_.data()); }
    float* dst() { return reinterpret_cast<float*>(dst_.data()); }

    void reset() {
        std::memset(dst_.buffer(), 0, kPeriod);
        std::memset(dst_.tail(), 0xEE, dst_.tailBytes());
    }

    // The destination holds all 4 x kFloats source bytes and nothing more:
    // its repeated buffer equals the source's, its tail starts with the
    // source's last 4096 bytes and keeps its filler after them.
    ::testing::AssertionResult copiedWhole() {
        if (std::memcmp(dst_.buffer(), src_.buffer(), kPeriod) != 0)
            return ::testing::AssertionFailure() << "the first 2^31 bytes are not all copied";
        if (std::memcmp(dst_.tail(), src_.tail(), kTailCopied) != 0)
            return ::testing::AssertionFailure() << "the bytes past 2^31 are not copied";
        for (size_t i = kTailCopied; i < dst_.tailBytes(); ++i)
            if (dst_.tail()[i] != 0xEE)
                return ::testing::AssertionFailure() << "byte " << kFront + i << " past the copy was written";
        return ::testing::AssertionSuccess();
    }

private:
    RepeatedMapping src_{kFront, kPeriod, kTailCopied};  // an inaccessible page right after the last float
    RepeatedMapping dst_{kFront, kPeriod, 2 * kTailCopied};
};

}  // namespace vrqcc::test
