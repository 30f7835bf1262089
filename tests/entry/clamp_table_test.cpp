#include <gtest/gtest.h>

#include "entry/clamp_table.h"

namespace {

using vrqcc::ClampTable8u;

TEST(ClampTable, HoldsEveryIndexToAByte) {
    struct Fact {
        int index, value;
    };
    const Fact facts[] = {{-210, 0}, {-1, 0}, {0, 0}, {1, 1}, {128, 128}, {255, 255}, {256, 255}, {629, 255}};
    for (const Fact& f : facts) EXPECT_EQ(ClampTable8u[f.index], f.value) << "index " << f.index;
    for (int i = vrqcc::kClampTableMin; i <= vrqcc::kClampTableMax; ++i)
        ASSERT_EQ(ClampTable8u[i], vrqcc::sat8(i)) << "index " << i;
    EXPECT_EQ(vrqcc::kClampTableMin, -210);
    EXPECT_EQ(vrqcc::kClampTableMax, 629);
}

TEST(ClampTable, ReadThroughElement128AddsTheChromaOffset) {
    const uint8_t* biased = ClampTable8u + 128;
    EXPECT_EQ(biased[-128], 0);
    EXPECT_EQ(biased[0], 128);
    EXPECT_EQ(biased[127], 255);
    EXPECT_EQ(biased[-338], 0);
    EXPECT_EQ(biased[501], 255);
}

}  // namespace
