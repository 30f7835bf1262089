// Statistics of 32f images: known sums and maxima, every result against a model
// of its lanes (bit for bit, rows at every start offset), plain oracles where
// the result does not depend on the lanes, and the argument checks.
#include "entry/stats32f.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "support/guarded.h"

namespace {

using namespace vrqcc;
using vrqcc::test::GuardedPlane;
using vrqcc::test::GuardSide;
using vrqcc::test::PlaneShape;
using vrqcc::test::Rng;

uint32_t bitsOf(float v) {
    uint32_t b;
    std::memcpy(&b, &v, 4);
    return b;
}
uint64_t bitsOf(double v) {
    uint64_t b;
    std::memcpy(&b, &v, 8);
    return b;
}
float floatOf(uint32_t b) {
    float v;
    std::memcpy(&v, &b, 4);
    return v;
}

// ---------------------------------------------------------------------------
// The model: which running value every element of a row goes to, written as
// a list of lanes per element, then the running values in element order.
// ---------------------------------------------------------------------------

unsigned offsetOf(const unsigned char* row) { return static_cast<unsigned>(reinterpret_cast<uintptr_t>(row) % 16); }

float elementAt(const unsigned char* row, int i) {
    float v;
    std::memcpy(&v, row + 4 * i, 4);
    return v;
}

// Single-precision sum. Lanes 0-3 are A0-A3, 4-7 B, 8-11 C, 12-15 D.
std::vector<int> sumLanesOf(int width, unsigned offset) {
    std::vector<int> lanes;
    auto put = [&](std::initializer_list<int> ls) { lanes.insert(lanes.end(), ls); };
    int left = width;
    if (offset % 4 != 0) {
        for (; left >= 4; left -= 4) put({0, 1, 2, 3});
    } else {
        const int k = offset == 0 ? 0 : static_cast<int>(16 - offset) / 4;
        if (k > 0 && width >= k) {
            if (k == 1) put({4});
            if (k == 2) put({0, 1});
            if (k == 3) put({0, 1, 4});
            left -= k;
        }
        for (; left >= 16; left -= 16) put({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
        if (left >= 8) put({0, 1, 2, 3, 4, 5, 6, 7}), left -= 8;
        if (left >= 4) put({8, 9, 10, 11}), left -= 4;
    }
    if (left >= 2) put({12, 13}), left -= 2;
    if (left >= 1) put({8});
    return lanes;
}

double modelSumSingle(const std::vector<const unsigned char*>& rows, int width) {
    double total = 0.0;
    for (const unsigned char* row : rows) {
        const std::vector<int> lanes = sumLanesOf(width, offsetOf(row));
        EXPECT_EQ(static_cast<int>(lanes.size()), width);
        float lane[16] = {};
        for (int i = 0; i < width; ++i) lane[lanes[i]] += elementAt(row, i);
        float t[4];
        for (int l = 0; l < 4; ++l) t[l] = (lane[l] + lane[4 + l]) + (lane[8 + l] + lane[12 + l]);
        total += static_cast<double>(t[0] + t[2]);
        total += static_cast<double>(t[1] + t[3]);
    }
    return total;
}

// Double-precision pair sum: even and odd column sums carried over rows;
// in the whole blocks of 8 pairs of a row, column 2j goes to e[j % 8] (e0
// continuing the even sum) and column 2j + 1 to o[j % 2] (o0 continuing the
// odd sum).
double modelSumDouble(const std::vector<const unsigned char*>& rows, int width) {
    double even = 0.0, odd = 0.0;
    const int pairs = width / 2, blockColumns = 16 * (pairs / 8);
    for (const unsigned char* row : rows) {
        if (blockColumns > 0) {
            double e[8] = {even}, o[2] = {odd};
            for (int i = 0; i < blockColumns; ++i) {
                const double x = elementAt(row, i);
                if (i % 2 == 0)
                    e[(i / 2) % 8] += x;
                else
                    o[(i / 2) % 2] += x;
            }
            even = ((e[0] + e[2]) + (e[4] + e[6])) + ((e[1] + e[3]) + (e[5] + e[7]));
            odd = o[0] + o[1];
        }
        for (int i = blockColumns; i < width; ++i) {
            if (i % 2 == 0)
                even += elementAt(row, i);
            else
                odd += elementAt(row, i);
        }
    }
    return odd + even;
}

// Maximum. Lanes 0-3 are P0-P3, 4-7 Q0-Q3.
std::vector<int> maxLanesOf(int width, unsigned offset) {
    std::vector<int> lanes;
    auto put = [&](std::initializer_list<int> ls) { lanes.insert(lanes.end(), ls); };
    int left = width;
    if (offset % 4 == 0 && offset != 0) {
        const int k = static_cast<int>(16 - offset) / 4;
        if (width > k) {
            if (k == 1) put({0});
            if (k == 2) put({0, 1});
            if (k == 3) put({0, 1, 0});
            left -= k;
        }
    }
    for (; left >= 8; left -= 8) put({0, 1, 2, 3, 4, 5, 6, 7});
    if (left >= 4) put({0, 1, 2, 3}), left -= 4;
    if (left >= 2) put({0, 1}), left -= 2;
    if (left >= 1) put({0});
    return lanes;
}

float keepGreater(float m, float x) { return m > x ? m : x; }

float modelMax(const std::vector<const unsigned char*>& rows, int width) {
    float lane[8];
    std::fill(lane, lane + 8, -FLT_MAX);
    for (const unsigned char* row : rows) {
        const std::vector<int> lanes = maxLanesOf(width, offsetOf(row));
        EXPECT_EQ(static_cast<int>(lanes.size()), width);
        for (int i = 0; i < width; ++i) lane[lanes[i]] = keepGreater(lane[lanes[i]], elementAt(row, i));
    }
    float p[4];
    for (int l = 0; l < 4; ++l) p[l] = keepGreater(lane[l], lane[4 + l]);
    p[0] = keepGreater(p[0], p[2]);
    p[1] = keepGreater(p[1], p[3]);
    return keepGreater(p[1], p[0]);
}

// ---------------------------------------------------------------------------
// Images
// ---------------------------------------------------------------------------

// Where row 0 starts (offset from a 16-byte boundary, -1: at the guard) and
// the step, from the row's bytes rounded up to 16.
struct Layout {
    const char* name;
    int align;
    int32_t (*step)(int r16, int rowBytes);
};
const Layout kLayouts[] = {
    {"at 0", 0, [](int r16, int) { return r16 + 16; }},
    {"at 4", 4, [](int r16, int) { return r16 + 16; }},
    {"at 8", 8, [](int r16, int) { return r16 + 16; }},
    {"at 12", 12, [](int r16, int) { return r16 + 16; }},
    {"rows at 0, 4, 8, 12", 0, [](int r16, int) { return r16 + 20; }},
    {"rows at 8, 4, 0, 12", 8, [](int r16, int) { return r16 + 28; }},
    {"rows at 1", 1, [](int r16, int) { return r16 + 16; }},
    {"rows at 3, 4, 5, 6", 3, [](int r16, int) { return r16 + 17; }},
    {"tight at the guard", -1, [](int, int rowBytes) { return rowBytes; }},
    {"upward rows at 4, 0, 12, 8", 4, [](int r16, int) { return -(r16 + 20); }},
};

float randomElement(Rng& rng) {
    const uint64_t v = rng.next();
    if (v % 41 == 0) return (v >> 63) ? -0.0f : 0.0f;
    const float m = 1.0f + static_cast<float>((v >> 8) & 0xFFFFFF) / 16777216.0f;
    const float x = std::ldexp(m, static_cast<int>((v >> 40) % 61) - 30);
    return (v >> 63) ? -x : x;
}

// With NaNs of distinct payloads and infinities sprinkled in.
float randomElementWithSpecials(Rng& rng, uint32_t& nanCount) {
    const uint64_t v = rng.next();
    switch (v % 23) {
        case 0:
            return floatOf(((v >> 63) ? 0xFFC00000u : 0x7FC00000u) | (++nanCount & 0x3FFFFF));
        case 1:
            return (v >> 62) & 1 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
        default:
            return randomElement(rng);
    }
}

struct Image {
    GuardedPlane plane;
    int width, height;
    std::vector<const unsigned char*> rows() const {
        std::vector<const unsigned char*> r;
        for (int y = 0; y < height; ++y) r.push_back(plane.row(y));
        return r;
    }
    const float* src() const { return reinterpret_cast<const float*>(plane.data()); }
    int32_t step() const { return plane.step(); }
};

Image makeImage(int width, int height, const Layout& layout, const std::vector<float>& values) {
    const int rowBytes = 4 * width, r16 = (rowBytes + 15) / 16 * 16;
    Image im{GuardedPlane(PlaneShape{rowBytes, height, layout.step(r16, rowBytes), GuardSide::After, layout.align}),
             width, height};
    for (int y = 0; y < height; ++y)
        std::memcpy(im.plane.row(y), values.data() + static_cast<size_t>(y) * width, static_cast<size_t>(rowBytes));
    return im;
}

const std::vector<int>& sweepWidths() {
    static const std::vector<int> w = [] {
        std::vector<int> v;
        for (int i = 1; i <= 40; ++i) v.push_back(i);
        for (int i : {47, 48, 49, 63, 64, 65, 100, 255, 256, 257}) v.push_back(i);
        return v;
    }();
    return w;
}
constexpr int kSweepHeights[] = {1, 2, 3, 5};

std::string where(const Layout& l, int w, int h) {
    return std::string(l.name) + ", " + std::to_string(w) + " x " + std::to_string(h);
}

// ---------------------------------------------------------------------------
// Against the model
// ---------------------------------------------------------------------------

TEST(ImageSum32f, MatchesTheLaneModelBitForBit) {
    Rng rng(0x5EED5u);
    for (const Layout& layout : kLayouts)
        for (int w : sweepWidths())
            for (int h : kSweepHeights) {
                std::vector<float> values(static_cast<size_t>(w) * h);
                for (float& v : values) v = randomElement(rng);
                Image im = makeImage(w, h, layout, values);
                const auto before = im.plane.roi();
                const double single = modelSumSingle(im.rows(), w);
                const double pairs = modelSumDouble(im.rows(), w);
                for (int32_t hint : {1, 2, 0, 7}) {
                    double sum = -1.0;
                    ASSERT_EQ(ImageSum32f(im.src(), im.step(), w, h, &sum, hint), Success);
                    const double want = hint == 2 ? pairs : single;
                    ASSERT_EQ(bitsOf(sum), bitsOf(want))
                        << where(layout, w, h) << ", hint " << hint << ": got " << sum << ", want " << want;
                    double mean = -1.0;
                    ASSERT_EQ(ImageMean32f(im.src(), im.step(), w, h, &mean, hint), Success);
                    ASSERT_EQ(bitsOf(mean), bitsOf(want / (static_cast<double>(w) * h)))
                        << where(layout, w, h) << ", hint " << hint;
                }
                ASSERT_EQ(im.plane.roi(), before) << where(layout, w, h) << ": source changed";
                ASSERT_TRUE(im.plane.sentinelsIntact()) << where(layout, w, h);
            }
}

TEST(ImageMax32f, MatchesTheLaneModelWithNaNsInEveryLane) {
    Rng rng(0xA11A5u);
    uint32_t nanCount = 0;
    for (const Layout& layout : kLayouts)
        for (int w : sweepWidths())
            for (int h : kSweepHeights)
                for (bool specials : {false, true}) {
                    std::vector<float> values(static_cast<size_t>(w) * h);
                    for (float& v : values)
                        v = specials ? randomElementWithSpecials(rng, nanCount) : randomElement(rng);
                    Image im = makeImage(w, h, layout, values);
                    const auto before = im.plane.roi();
                    float got = 0.0f;
                    ASSERT_EQ(ImageMax32f(im.src(), im.step(), w, h, &got), Success);
                    const float want = modelMax(im.rows(), w);
                    ASSERT_EQ(bitsOf(got), bitsOf(want)) << where(layout, w, h) << (specials ? " with NaNs" : "")
                                                         << ": got " << got << ", want " << want;
                    if (!specials) {
                        // Without NaN the lanes do not matter: the plain maximum.
                        ASSERT_EQ(got, *std::max_element(values.begin(), values.end())) << where(layout, w, h);
                    }
                    ASSERT_EQ(im.plane.roi(), before) << where(layout, w, h) << ": source changed";
                    ASSERT_TRUE(im.plane.sentinelsIntact()) << where(layout, w, h);
                }
    EXPECT_GT(nanCount, 1000u);
}

// Small integers sum exactly in every lane, so both schemes give the exact
// sum wherever the rows start.
TEST(ImageSum32f, SmallIntegersSumExactly) {
    Rng rng(77u);
    for (const Layout& layout : kLayouts)
        for (int w : {1, 3, 16, 17, 33, 255}) {
            const int h = 3;
            std::vector<float> values(static_cast<size_t>(w) * h);
            double exact = 0.0;
            for (float& v : values) exact += v = static_cast<float>(rng.uniform(-1000, 1000));
            Image im = makeImage(w, h, layout, values);
            for (int32_t hint : {1, 2}) {
                double sum = 0.0;
                ASSERT_EQ(ImageSum32f(im.src(), im.step(), w, h, &sum, hint), Success);
                EXPECT_EQ(sum, exact) << where(layout, w, h) << ", hint " << hint;
            }
        }
}

// ---------------------------------------------------------------------------
// Documented facts
// ---------------------------------------------------------------------------

TEST(ImageStatistics, OneElement) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float element, max;
        double sum;
    };
    const Case cases[] = {{3.5f, 3.5f, 3.5},
                          {-2.25f, -2.25f, -2.25},
                          {FLT_MAX, FLT_MAX, FLT_MAX},
                          {-inf, -FLT_MAX, -static_cast<double>(inf)},
                          {inf, inf, inf}};
    for (const Case& c : cases) {
        float m = 0.0f;
        ASSERT_EQ(ImageMax32f(&c.element, 4, 1, 1, &m), Success);
        EXPECT_EQ(m, c.max) << c.element;
        for (int32_t hint : {1, 2}) {
            double sum = 0.0, mean = 0.0;
            ASSERT_EQ(ImageSum32f(&c.element, 4, 1, 1, &sum, hint), Success);
            ASSERT_EQ(ImageMean32f(&c.element, 4, 1, 1, &mean, hint), Success);
            EXPECT_EQ(sum, c.sum) << c.element << ", hint " << hint;
            EXPECT_EQ(mean, c.sum) << c.element << ", hint " << hint;
        }
    }
}

// The single-precision row sum of 2^24, 0, 1, 1 depends on where the row
// starts: from a 16-byte boundary C0..C3 take the four elements and fold to
// (2^24 + 1) + (0 + 1), the first addition rounding 2^24 + 1 down to 2^24;
// 4 bytes past it the first three go to A0, A1, B0 and the last to C0, and
// T0 = (2^24 + 1) + 1 rounds down twice. The double sum is exact at both.
TEST(ImageSum32f, RowStartDecidesTheSingleSum) {
    const std::vector<float> row = {16777216.0f, 0.0f, 1.0f, 1.0f};
    struct Case {
        int align;
        double hint1, hint2;
    };
    const Case cases[] = {{0, 16777217.0, 16777218.0}, {4, 16777216.0, 16777218.0}};
    for (const Case& c : cases) {
        Image im = makeImage(4, 1, Layout{"", c.align, [](int r16, int) { return r16; }}, row);
        double s1 = 0.0, s2 = 0.0;
        ASSERT_EQ(ImageSum32f(im.src(), im.step(), 4, 1, &s1, 1), Success);
        ASSERT_EQ(ImageSum32f(im.src(), im.step(), 4, 1, &s2, 2), Success);
        EXPECT_EQ(s1, c.hint1) << "row at " << c.align;
        EXPECT_EQ(s2, c.hint2) << "row at " << c.align;
    }
}

// The total rounds to a 53-bit significand at every addition: a column of
// 2^53, 1, 1 gives 2^53 in both schemes (2^53 + 1 is a tie that rounds to
// even, twice), where a wider accumulator would reach 2^53 + 2.
TEST(ImageSum32f, TotalRoundsTo53Bits) {
    const float column[3] = {9007199254740992.0f, 1.0f, 1.0f};
    for (int32_t hint : {1, 2}) {
        double sum = 0.0;
        ASSERT_EQ(ImageSum32f(column, 4, 1, 3, &sum, hint), Success);
        EXPECT_EQ(sum, 9007199254740992.0) << "hint " << hint;
    }
}

// 1..8 with one element replaced by NaN. From a 16-byte boundary a NaN as
// the last element of lane Q2 (element 6) makes the result NaN, one in Q3
// (element 7) drops the 8 and gives 7; 4 bytes past the boundary element 6
// goes to P3 instead and the 8 survives.
TEST(ImageMax32f, NaNFollowsItsLane) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        int align, nanAt;
        float want;
    };
    const Case cases[] = {{0, 0, 8.0f}, {0, 3, 8.0f}, {0, 6, nan}, {0, 7, 7.0f},
                          {4, 6, 8.0f}, {4, 7, 7.0f}, {1, 6, nan}, {8, 6, 8.0f}};
    for (const Case& c : cases) {
        std::vector<float> row = {1, 2, 3, 4, 5, 6, 7, 8};
        row[static_cast<size_t>(c.nanAt)] = nan;
        Image im = makeImage(8, 1, Layout{"", c.align, [](int r16, int) { return r16; }}, row);
        float got = 0.0f;
        ASSERT_EQ(ImageMax32f(im.src(), im.step(), 8, 1, &got), Success);
        if (std::isnan(c.want)) {
            EXPECT_TRUE(std::isnan(got)) << "NaN at " << c.nanAt << ", row at " << c.align << ": got " << got;
        } else {
            EXPECT_EQ(got, c.want) << "NaN at " << c.nanAt << ", row at " << c.align;
        }
    }
}

// 2^31 elements (one row of 65536 read 32768 times through a zero step):
// the count does not overflow.
TEST(ImageMean32f, CountsBeyond32Bits) {
    const std::vector<float> row(65536, 1.0f);
    for (int32_t hint : {1, 2}) {
        double mean = 0.0;
        ASSERT_EQ(ImageMean32f(row.data(), 0, 65536, 32768, &mean, hint), Success);
        EXPECT_EQ(mean, 1.0) << "hint " << hint;
    }
}

// ---------------------------------------------------------------------------
// Argument checks: the first failing status, nothing written.
// ---------------------------------------------------------------------------

TEST(ImageStatistics, ArgumentChecks) {
    const float pixels[4] = {1, 2, 3, 4};
    const float* ok = pixels;
    struct Case {
        const char* what;
        const float* src;
        int32_t width, height;
        bool nullResult;
        StatusCode want;
    };
    const Case cases[] = {
        {"null src", nullptr, 2, 2, false, NullPointer},
        {"null result", ok, 2, 2, true, NullPointer},
        {"null src and width 0", nullptr, 0, 2, false, NullPointer},
        {"null result and height 0", ok, 2, 0, true, NullPointer},
        {"width 0", ok, 0, 2, false, BadSize},
        {"height 0", ok, 2, 0, false, BadSize},
        {"width -1", ok, -1, 2, false, BadSize},
        {"height -3", ok, 2, -3, false, BadSize},
    };
    for (const Case& c : cases) {
        float m = 99.0f;
        EXPECT_EQ(ImageMax32f(c.src, 8, c.width, c.height, c.nullResult ? nullptr : &m), c.want) << c.what;
        EXPECT_EQ(m, 99.0f) << c.what;
        for (int32_t hint : {1, 2}) {
            double s = 99.0;
            EXPECT_EQ(ImageSum32f(c.src, 8, c.width, c.height, c.nullResult ? nullptr : &s, hint), c.want)
                << c.what << ", hint " << hint;
            EXPECT_EQ(s, 99.0) << c.what;
        }
    }
}

// The mean tests its result pointer first, then passes on the sum's checks.
TEST(ImageMean32f, ChecksItsResultFirst) {
    const float pixels[4] = {1, 2, 3, 4};
    struct Case {
        const char* what;
        const float* src;
        int32_t width, height;
        bool nullMean;
        StatusCode want;
    };
    const Case cases[] = {
        {"null mean", pixels, 2, 2, true, NullPointer},
        {"null mean, null src", nullptr, 2, 2, true, NullPointer},
        {"null mean, width 0", pixels, 0, 2, true, NullPointer},
        {"null mean, null src, size 0 x 0", nullptr, 0, 0, true, NullPointer},
        {"null src", nullptr, 2, 2, false, NullPointer},
        {"null src, width 0", nullptr, 0, 2, false, NullPointer},
        {"width 0", pixels, 0, 2, false, BadSize},
        {"height 0", pixels, 2, 0, false, BadSize},
    };
    for (const Case& c : cases)
        for (int32_t hint : {1, 2}) {
            double mean = 99.0;
            EXPECT_EQ(ImageMean32f(c.src, 8, c.width, c.height, c.nullMean ? nullptr : &mean, hint), c.want)
                << c.what << ", hint " << hint;
            EXPECT_EQ(mean, 99.0) << c.what;
        }
    double mean = 0.0;
    ASSERT_EQ(ImageMean32f(pixels, 8, 2, 2, &mean, 1), Success);
    EXPECT_EQ(mean, 2.5);
}

}  // namespace
