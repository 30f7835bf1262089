// Element steps: positive steps rounded down to whole elements, negative ones
// toward zero, so that rows never leave the span the caller's step describes.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "entry/conventions.h"

namespace {

using vrqcc::elementByteStep;
using vrqcc::elementRowAt;
using vrqcc::elementStep;

TEST(ElementStep, RoundsPositiveStepsDownAndNegativeOnesTowardZero) {
    struct Case {
        int32_t bytes;
        ptrdiff_t halves, quads;  // elements of 2 and of 4 bytes
    };
    const Case cases[] = {
        {0, 0, 0},
        {1, 0, 0},
        {7, 3, 1},
        {8, 4, 2},
        {-1, 0, 0},
        {-7, -3, -1},
        {-8, -4, -2},
        {-9, -4, -2},
        {INT32_MAX, INT32_MAX / 2, INT32_MAX / 4},
        {INT32_MIN, INT32_MIN / 2, INT32_MIN / 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(elementStep<uint16_t>(c.bytes), c.halves) << c.bytes;
        EXPECT_EQ(elementStep<int16_t>(c.bytes), c.halves) << c.bytes;
        EXPECT_EQ(elementStep<float>(c.bytes), c.quads) << c.bytes;
        EXPECT_EQ(elementStep<uint8_t>(c.bytes), c.bytes) << c.bytes;
        EXPECT_EQ(elementByteStep<uint16_t>(c.bytes), 2 * c.halves) << c.bytes;
        EXPECT_EQ(elementByteStep<float>(c.bytes), 4 * c.quads) << c.bytes;
    }
}

// A 16-bit image of 5 rows with step -7 bytes: rows 1..4 lie 3, 6, 9 and 12
// elements up (6, 12, 18, 24 bytes), inside the 28 bytes the caller's step
// spans, where a shifted step (-4 elements) would reach 32.
TEST(ElementStep, NegativeRowsStayInsideTheCallersSpan) {
    uint16_t image[64] = {};
    uint16_t* row0 = image + 60;
    for (int y = 0; y < 5; ++y) {
        const uint16_t* r = elementRowAt(row0, -7, y);
        EXPECT_EQ(row0 - r, 3 * y) << "row " << y;
        EXPECT_LE(reinterpret_cast<const uint8_t*>(row0) - reinterpret_cast<const uint8_t*>(r), 7 * y);
    }
    const uint16_t* c = elementRowAt<const uint16_t>(row0, 9, 2);
    EXPECT_EQ(c - row0, 8);
}

}  // namespace
