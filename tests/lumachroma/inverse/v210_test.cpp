// The v210 readers: every export against a reference built from the word
// layout and the colour arithmetic in guarded images (each source row
// ending at its last needed word), the facts of the gray and colour
// readers, the two channel orders, the caller's rounding mode, and the
// argument checks.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "entry/fpcontrol.h"
#include "lumachroma/inverse/v210_forms.h"
#include "support/guarded.h"
#include "support/refusal.h"
#include "support/shapes.h"
#include "support/sse_control.h"
#include "support/sweep.h"
#include "vrqcc.h"

namespace {

using namespace vrqcc::test;
namespace v210 = vrqcc::lc::v210;

enum class Kind { Gray, Rgb, Bgr };

struct Export {
    const char* name;
    Kind kind;
};
void PrintTo(const Export& e, std::ostream* os) { *os << e.name; }

const Export kExports[] = {
    {"vrqiYUV422v210ToGray_709HDTV_32u16u_C3C1", Kind::Gray},
    {"vrqiYUV422v210ToRGB_709HDTV_32u16u_C3", Kind::Rgb},
    {"vrqiYUV422v210ToBGR_709HDTV_32u16u_C3", Kind::Bgr},
};
const Export& exportOf(Kind k) { return kExports[static_cast<int>(k)]; }

std::vector<uint16_t> elementsOf(const std::vector<uint8_t>& bytes) {
    std::vector<uint16_t> e(bytes.size() / 2);
    std::memcpy(e.data(), bytes.data(), e.size() * 2);
    return e;
}

// The expected destination over tight rows: pixel x of a row from group
// x / 6 of its words, its Y alone (gray) or its R, G, B held to 0..1023 in
// the export's order. The tight source row holds only the words of its
// pixels, so a reference reading any other word would leave its vector.
void reference(Kind kind, const PlaneBytes& src, PlaneBytes& dst, int w, int h) {
    const int words = static_cast<int>(v210::rowWords(w)), n = kind == Kind::Gray ? 1 : 3;
    for (int y = 0; y < h; ++y) {
        const std::vector<uint32_t> row(reinterpret_cast<const uint32_t*>(src[0].data()) + y * words,
                                        reinterpret_cast<const uint32_t*>(src[0].data()) + (y + 1) * words);
        for (int x = 0; x < w; ++x) {
            const uint32_t* group = row.data() + 4 * (x / 6);
            uint16_t out[3];
            if (kind == Kind::Gray) {
                out[0] = static_cast<uint16_t>(v210::lumaOf(group, x % 6));
            } else {
                const v210::Samples s = v210::samplesOf(group, x % 6);
                const v210::Rgb c = v210::colourOf(s.y, s.cb, s.cr);
                const uint16_t rgb[3] = {v210::hold10(c.r), v210::hold10(c.g), v210::hold10(c.b)};
                for (int ch = 0; ch < 3; ++ch) out[ch] = rgb[kind == Kind::Rgb ? ch : 2 - ch];
            }
            std::memcpy(&dst[0][(static_cast<size_t>(y) * w + x) * n * 2], out, static_cast<size_t>(n) * 2);
        }
    }
}

const std::vector<StepKind> kPositiveSteps = {StepKind::Tight, StepKind::Padded, StepKind::Aligned,
                                              StepKind::Unaligned};

class V210Sweep : public ::testing::TestWithParam<Export> {};

// Widths 1..40 and across the wider levels' steps, heights 1..9, steps in
// words and elements (positive: the readers refuse the others). At height
// 1 with tight rows, the row's last needed word abuts the guard page.
TEST_P(V210Sweep, MatchesTheFormsInGuardedImages) {
    const Kind kind = GetParam().kind;
    sweepConversion(conversionOf(shapeOf(GetParam().name), [kind](const PlaneBytes& s, PlaneBytes& d, int w,
                                                                  int h) { reference(kind, s, d, w, h); }),
                    standardWidths(), {1, 2, 3, 4, 5, 6, 7, 8, 9}, kPositiveSteps);
}

// Null pointers, sizes below 1 and steps of 0, -1 or INT32_MIN, for the
// source and the destination: the status of the first failing check, and
// nothing written. A null pointer with a zero width is NullPointer.
TEST_P(V210Sweep, RefusesBadArgumentsBeforeWriting) { checkRefusals(shapeOf(GetParam().name)); }

INSTANTIATE_TEST_SUITE_P(Exports, V210Sweep, ::testing::ValuesIn(kExports),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Rows of chosen samples
// ---------------------------------------------------------------------------

struct Pixel {
    int y, cb, cr;
};

// A row of w pixels, pixel x with its Y and (from its pair's first pixel)
// its chroma, in exactly the words of the row; `high` in bits 30, 31.
std::vector<uint32_t> packRow(const std::vector<Pixel>& px, uint32_t high = 0) {
    const int w = static_cast<int>(px.size());
    std::vector<uint32_t> words(static_cast<size_t>(v210::rowWords(w)) + 4, 0);
    const auto put = [&](int group, v210::Field f, int v) {
        words[static_cast<size_t>(4 * group + f.word)] |= static_cast<uint32_t>(v) << f.shift;
    };
    for (int x = 0; x < w; ++x) {
        const int g = x / 6, i = x % 6;
        put(g, v210::V210WordGroup::kY[i], px[static_cast<size_t>(x)].y);
        if (i % 2 == 0) {
            put(g, v210::V210WordGroup::kCb[i / 2], px[static_cast<size_t>(x)].cb);
            put(g, v210::V210WordGroup::kCr[i / 2], px[static_cast<size_t>(x)].cr);
        }
    }
    words.resize(static_cast<size_t>(v210::rowWords(w)));
    for (uint32_t& word : words) word |= high;
    return words;
}

// One row through an export, from a guarded source of exactly its words.
std::vector<uint16_t> readRow(Kind kind, const std::vector<uint32_t>& words, int w) {
    const CallShape& shape = shapeOf(exportOf(kind).name);
    Images src = makeImages(shape.srcGeoms(w, 1), StepKind::Tight, 1);
    Images dst = makeImages(shape.dstGeoms(w, 1), StepKind::Tight, 2);
    std::vector<uint8_t> bytes(words.size() * 4);
    std::memcpy(bytes.data(), words.data(), bytes.size());
    src.planes[0].setRoi(bytes);
    EXPECT_EQ(shape.call(argsFor(shape, src, dst, {w, 1})), Success);
    EXPECT_TRUE(dst.planes[0].sentinelsIntact());
    return elementsOf(dst.planes[0].roi());
}

std::vector<Pixel> uniform(int w, Pixel p) { return std::vector<Pixel>(static_cast<size_t>(w), p); }

// Widths with whole groups only, a partial group of each length, and both.
const int kWidths[] = {1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 29, 100, 101};

TEST(V210Export, GrayIsTheLumaFieldUnchanged) {
    for (int w : kWidths) {
        std::vector<Pixel> px;
        for (int x = 0; x < w; ++x) px.push_back({x % 2 ? 1023 : (37 * x) % 1024, 1023, 1023});
        const auto out = readRow(Kind::Gray, packRow(px), w);
        for (int x = 0; x < w; ++x)
            EXPECT_EQ(out[static_cast<size_t>(x)], px[static_cast<size_t>(x)].y) << "width " << w << " column " << x;
    }
}

// Bits 30 and 31 of every word change nothing.
TEST(V210Export, IgnoresTheTopBitsOfEveryWord) {
    for (const Export& e : kExports)
        for (int w : kWidths) {
            SCOPED_TRACE(std::string(e.name) + " width " + std::to_string(w));
            Rng rng(static_cast<uint64_t>(w));
            std::vector<Pixel> px;
            for (int x = 0; x < w; ++x)
                px.push_back({rng.uniform(0, 1023), rng.uniform(0, 1023), rng.uniform(0, 1023)});
            const auto plain = readRow(e.kind, packRow(px), w);
            EXPECT_EQ(readRow(e.kind, packRow(px, 0xC0000000u), w), plain);
            EXPECT_EQ(readRow(e.kind, packRow(px, 0x80000000u), w), plain);
            EXPECT_EQ(readRow(e.kind, packRow(px, 0x40000000u), w), plain);
        }
}

// R, G, B of uniform rows in each span (whole groups and the partial group):
// luma is not expanded, and each channel is held to 0..1023.
TEST(V210Export, ColourFacts) {
    struct Fact {
        Pixel in;
        std::array<int, 3> rgb;  // as stored
    };
    const Fact facts[] = {
        {{940, 512, 512}, {940, 940, 940}},      // white
        {{64, 512, 512}, {64, 64, 64}},          // black
        {{64, 64, 960}, {754, 0, 0}},            // 754, -60, -750 before they are held
        {{1023, 512, 1023}, {1023, 788, 1023}},  // R 1810
        {{0, 1023, 0}, {0, 141, 928}},           // R -788
        {{512, 0, 1023}, {1023, 371, 0}},        // R 1299, B -418
    };
    for (const Fact& f : facts)
        for (int w : kWidths) {
            SCOPED_TRACE(std::to_string(f.in.y) + "," + std::to_string(f.in.cb) + "," + std::to_string(f.in.cr) +
                         " width " + std::to_string(w));
            const auto rgb = readRow(Kind::Rgb, packRow(uniform(w, f.in)), w);
            const auto bgr = readRow(Kind::Bgr, packRow(uniform(w, f.in)), w);
            ASSERT_EQ(rgb.size(), static_cast<size_t>(3 * w));
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c) {
                    EXPECT_EQ(rgb[static_cast<size_t>(3 * x + c)], f.rgb[static_cast<size_t>(c)]) << "RGB column " << x;
                    EXPECT_EQ(bgr[static_cast<size_t>(3 * x + c)], f.rgb[static_cast<size_t>(2 - c)])
                        << "BGR column " << x;
                }
        }
}

// The two colour readers store the same channels, in the opposite order.
TEST(V210Export, BgrIsRgbWithChannelsZeroAndTwoExchanged) {
    for (int w : kWidths) {
        Rng rng(static_cast<uint64_t>(w) + 99);
        std::vector<uint32_t> words(static_cast<size_t>(v210::rowWords(w)));
        for (uint32_t& word : words) word = static_cast<uint32_t>(rng.next());
        const auto rgb = readRow(Kind::Rgb, words, w), bgr = readRow(Kind::Bgr, words, w);
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(rgb[static_cast<size_t>(3 * x + c)], bgr[static_cast<size_t>(3 * x + 2 - c)])
                    << "width " << w << " column " << x;
    }
}

// ---------------------------------------------------------------------------
// The caller's rounding mode
// ---------------------------------------------------------------------------

constexpr uint32_t kModes[] = {vrqcc::kSseRoundNearest, vrqcc::kSseRoundDown, vrqcc::kSseRoundUp,
                               vrqcc::kSseRoundTowardZero};

class V210Rounding : public SseControlTest {
protected:
    void setMode(uint32_t mode) { loadSseControl((entry() & ~vrqcc::kSseRoundingMask) | mode); }
    void restore() { loadSseControl(entry()); }
};

// The forms under the mode in force; out of line, so that none of their
// arithmetic is moved across the change of mode.
[[gnu::noinline]] v210::Rgb colourInMode(const Pixel& p) { return v210::colourOf(p.y, p.cb, p.cr); }
[[gnu::noinline]] void referenceInMode(Kind kind, const PlaneBytes& src, PlaneBytes& dst, int w, int h) {
    reference(kind, src, dst, w, h);
}

// The last rounding is to nearest, ties to even, in every mode: Y 64, Cb 64,
// Cr 960 gives 754, -60, -750 before storage (753.92, -59.648, -749.568),
// where a conversion in the caller's mode would give 753 (down, toward zero)
// or -59, -749 (up, toward zero); stored, R is 754.
TEST_F(V210Rounding, LastRoundingIgnoresTheMode) {
    for (uint32_t mode : kModes) {
        SCOPED_TRACE(mode);
        setMode(mode);
        const v210::Rgb c = colourInMode({64, 64, 960});
        const auto rgb = readRow(Kind::Rgb, packRow(uniform(13, {64, 64, 960})), 13);
        restore();
        EXPECT_EQ(c.r, 754);
        EXPECT_EQ(c.g, -60);
        EXPECT_EQ(c.b, -750);
        for (int x = 0; x < 13; ++x) EXPECT_EQ(rgb[static_cast<size_t>(3 * x)], 754) << "column " << x;
    }
}

// The products and sums still round in the caller's mode: Y 101, Cr 537
// makes 1.54 Cr' = 38.4999990 round to 38.5 (nearest, up) and R = 139.5 go
// to 140, or to the float below it (down, toward zero) and R to 139.
TEST_F(V210Rounding, ProductsAndSumsFollowTheMode) {
    const int want[] = {140, 139, 140, 139};
    for (int m = 0; m < 4; ++m) {
        SCOPED_TRACE(kModes[m]);
        setMode(kModes[m]);
        const v210::Rgb c = colourInMode({101, 512, 537});
        const auto rgb = readRow(Kind::Rgb, packRow(uniform(13, {101, 512, 537})), 13);
        const auto bgr = readRow(Kind::Bgr, packRow(uniform(13, {101, 512, 537})), 13);
        restore();
        EXPECT_EQ(c.r, want[m]);
        for (int x = 0; x < 13; ++x) {
            EXPECT_EQ(rgb[static_cast<size_t>(3 * x)], want[m]) << "column " << x;
            EXPECT_EQ(bgr[static_cast<size_t>(3 * x + 2)], want[m]) << "column " << x;
        }
    }
}

// Every export in each mode against its reference in the same mode; the
// gray reader gives the same bytes in all of them.
TEST_F(V210Rounding, EveryModeMatchesTheForms) {
    const int w = 6 * 37 + 5, h = 2;
    std::vector<uint16_t> gray[4];
    for (const Export& e : kExports)
        for (int m = 0; m < 4; ++m) {
            SCOPED_TRACE(std::string(e.name) + " mode " + std::to_string(m));
            const CallShape& shape = shapeOf(e.name);
            Images src = makeImages(shape.srcGeoms(w, h), StepKind::Padded, 5);
            Images dst = makeImages(shape.dstGeoms(w, h), StepKind::Padded, 6);
            PlaneBytes s{src.planes[0].roi()}, want{dst.planes[0].roi()};
            setMode(kModes[m]);
            referenceInMode(e.kind, s, want, w, h);
            const StatusCode st = shape.call(argsFor(shape, src, dst, {w, h}));
            restore();
            ASSERT_EQ(st, Success);
            EXPECT_TRUE(dst.planes[0].roi() == want[0]);
            if (e.kind == Kind::Gray) gray[m] = elementsOf(dst.planes[0].roi());
        }
    for (int m = 1; m < 4; ++m) EXPECT_EQ(gray[m], gray[0]);
}

}  // namespace
