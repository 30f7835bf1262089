// What every conversion of the call-shape table does with a step of 0, a
// step shorter than a row and a negative step, on either side.
//
// No conversion built so far checks its steps: rows are addressed as the
// plane pointer plus the row index times the step, so
//
//   | step                | source                       | destination                              |
//   | 0                   | every row reads row 0        | every row lands on row 0: the last wins  |
//   | shorter than a row  | rows overlap, read as given  | rows overlap: later rows overwrite       |
//   | negative            | rows go upward from row 0    | rows go upward from row 0                |
//
// and the call returns the status of its size. The reference is the same
// export called one granule row at a time (one row, or two for a layout
// with 2:1 vertical subsampling) on each row's pointers, first row first:
// what a row-by-row walk gives, overwrites included. The cases come from the
// call-shape table, so a new export is covered by its line there. The
// families that check their steps (their order of checks names a row step)
// refuse a step below 1 on that side with that check's status (BadStep, or
// BadSize where the export says so) and write nothing; a step shorter than a
// row they still take as given. Steps an export counts in samples are given
// as whole samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/guarded.h"
#include "support/plane_span.h"
#include "support/shapes.h"

namespace {

using namespace vrqcc::test;

enum class Step { Tight, Zero, Short, Negative };

const char* stepName(Step s) {
    switch (s) {
        case Step::Tight:
            return "tight";
        case Step::Zero:
            return "zero";
        case Step::Short:
            return "short";
        case Step::Negative:
            return "negative";
    }
    return "?";
}

// Half a row (a one-byte row has no positive step shorter than itself, and
// takes 1), or 5 bytes more than a row upward.
int32_t stepOf(Step s, int rowBytes) {
    switch (s) {
        case Step::Tight:
            return rowBytes;
        case Step::Zero:
            return 0;
        case Step::Short:
            return std::max(1, rowBytes / 2);
        case Step::Negative:
            return -(rowBytes + 5);
    }
    return rowBytes;
}

struct Images {
    std::vector<GuardedPlane> planes;
    std::vector<int32_t> steps;  // the step arguments
};

// The planes of one side, each guarded, with its kind of step (a side whose
// planes share one step argument takes its first plane's).
Images planesOf(const CallShape& shape, Side side, int w, int h, Step step, uint64_t seed) {
    const std::vector<PlaneGeom> geoms = side == Side::Src ? shape.srcGeoms(w, h) : shape.dstGeoms(w, h);
    Images im;
    RowStep first{0, 0};
    for (size_t i = 0; i < geoms.size(); ++i) {
        const RowStep s =
            i > 0 && sharesOneStep(shape, side) ? first : rowStep(geoms[i], stepOf(step, geoms[i].rowBytes()));
        if (i == 0) first = s;
        im.planes.emplace_back(PlaneShape{geoms[i].rowBytes(), geoms[i].height, s.bytes, GuardSide::After, -1});
        if (shape.content) {
            // Samples the export's arithmetic expects (floats within a range).
            std::vector<uint8_t> bytes(static_cast<size_t>(geoms[i].rowBytes()) * geoms[i].height);
            shape.content(bytes.data(), bytes.size(), seed * 31 + i);
            im.planes.back().setRoi(bytes);
        } else {
            im.planes.back().fillRandom(seed * 31 + i);
        }
        im.steps.push_back(s.arg);
    }
    return im;
}

// A call on rows first .. first + height - 1 of the full-resolution planes,
// `first` a multiple of granuleRows: each plane starts at the row of its
// own that lies first / granuleRows granule rows down (granuleRows / vDiv
// rows a granule row).
StatusCode callRows(const CallShape& shape, Images& src, Images& dst, int w, int first, int height, int granuleRows) {
    CallArgs a;
    const auto rowOf = [&](const std::vector<PlaneRule>& rules, size_t p) {
        return first / granuleRows * (granuleRows / rules[p].vDiv);
    };
    for (size_t p = 0; p < src.planes.size(); ++p) a.src.push_back(src.planes[p].row(rowOf(shape.src, p)));
    for (size_t p = 0; p < dst.planes.size(); ++p) a.dst.push_back(dst.planes[p].row(rowOf(shape.dst, p)));
    a.srcSteps = src.steps;
    a.dstSteps = dst.steps;
    a.roi = {w, height};
    a.extra = shape.extra;
    a.extraPointer = shape.extraPointer;
    return shape.call(a);
}

void checkSteps(const CallShape& shape, int w, int h, Step srcStep, Step dstStep) {
    SCOPED_TRACE(std::string(shape.name) + " " + std::to_string(w) + "x" + std::to_string(h) + ", source step " +
                 stepName(srcStep) + ", destination step " + stepName(dstStep));
    constexpr uint64_t kSeed = 11;
    Images src = planesOf(shape, Side::Src, w, h, srcStep, kSeed);
    Images dst = planesOf(shape, Side::Dst, w, h, dstStep, kSeed + 1);
    Images ref = planesOf(shape, Side::Dst, w, h, dstStep, kSeed + 1);
    std::vector<std::vector<uint8_t>> srcBefore;
    for (const GuardedPlane& p : src.planes) srcBefore.push_back(p.roi());

    // A side whose row step the export checks refuses a step below 1, with
    // the status of the first such check in the export's order.
    const Check* refusing = nullptr;
    for (const Check& c : shape.checks)
        if (!refusing && c.kind == CheckKind::Step) {
            const Step kind = c.side == Side::Src ? srcStep : dstStep;
            if (kind == Step::Zero || kind == Step::Negative) refusing = &c;
        }
    if (refusing) {
        std::vector<std::vector<uint8_t>> before;
        for (const GuardedPlane& p : dst.planes) before.push_back(p.roi());
        ASSERT_EQ(callRows(shape, src, dst, w, 0, h, 1), refusing->refusal);
        for (size_t p = 0; p < dst.planes.size(); ++p) {
            EXPECT_TRUE(dst.planes[p].sentinelsIntact()) << "destination plane " << p;
            EXPECT_TRUE(dst.planes[p].roi() == before[p]) << "destination plane " << p << " was written";
        }
        return;
    }

    if (shape.wholeImage) {
        // One call on the rows the steps address, laid out tight; its rows
        // then land on the destination as the steps place them, in order.
        Images tightSrc = planesOf(shape, Side::Src, w, h, Step::Tight, kSeed);
        for (size_t p = 0; p < src.planes.size(); ++p) {
            std::vector<uint8_t> rows;
            const int rowBytes = src.planes[p].shape().rowBytes;
            for (int y = 0; y < src.planes[p].shape().height; ++y)
                rows.insert(rows.end(), src.planes[p].row(y), src.planes[p].row(y) + rowBytes);
            tightSrc.planes[p].setRoi(rows);
        }
        Images tightDst = planesOf(shape, Side::Dst, w, h, Step::Tight, kSeed + 1);
        // The rows the steps address are what the statistics see, so the
        // status is the tight call's (overlapping rows can hold any value).
        const int status = callRows(shape, tightSrc, tightDst, w, 0, h, 1);
        ASSERT_EQ(callRows(shape, src, dst, w, 0, h, 1), status);
        for (size_t p = 0; status >= 0 && p < ref.planes.size(); ++p) {
            const int rowBytes = ref.planes[p].shape().rowBytes;
            for (int y = 0; y < ref.planes[p].shape().height; ++y)
                std::copy(tightDst.planes[p].row(y), tightDst.planes[p].row(y) + rowBytes, ref.planes[p].row(y));
        }
    } else {
        ASSERT_EQ(callRows(shape, src, dst, w, 0, h, 1), shape.statusFor(w, h));
        int granuleRows = 1;
        for (const PlaneRule& r : shape.src) granuleRows = std::max(granuleRows, r.vDiv);
        for (const PlaneRule& r : shape.dst) granuleRows = std::max(granuleRows, r.vDiv);
        for (int y = 0; y < h; y += granuleRows)
            callRows(shape, src, ref, w, y, std::min(granuleRows, h - y), granuleRows);
    }

    for (size_t p = 0; p < dst.planes.size(); ++p) {
        EXPECT_TRUE(dst.planes[p].sentinelsIntact()) << "destination plane " << p;
        EXPECT_TRUE(dst.planes[p].roi() == ref.planes[p].roi())
            << "destination plane " << p << " differs from the row-by-row calls";
    }
    for (size_t p = 0; p < src.planes.size(); ++p) {
        EXPECT_TRUE(src.planes[p].sentinelsIntact()) << "source plane " << p;
        EXPECT_TRUE(src.planes[p].roi() == srcBefore[p]) << "source plane " << p << " was written";
    }
}

class Steps : public ::testing::TestWithParam<std::string> {};

// Each kind of step on the source, on the destination and on both, at sizes
// with and without a vector span and with an odd last row.
TEST_P(Steps, ZeroShortAndNegativeStepsAddressRowsAsGiven) {
    const CallShape& shape = shapeOf(GetParam());
    const std::pair<int, int> sizes[] = {
        {std::max(shape.minWidth, 3), std::max(shape.minHeight, 2)}, {19, 4}, {37, 5}, {64, 3}};
    for (Step kind : {Step::Zero, Step::Short, Step::Negative})
        for (const auto& [srcStep, dstStep] :
             {std::pair{kind, Step::Tight}, std::pair{Step::Tight, kind}, std::pair{kind, kind}})
            for (const auto& [w, h] : sizes) {
                checkSteps(shape, w, h, srcStep, dstStep);
                if (HasFailure()) return;
            }
}

std::vector<std::string> shapesWithSteps() {
    std::vector<std::string> names;
    for (const CallShape& s : exportShapes())
        if (!s.derivedSteps) names.push_back(s.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Exports, Steps, ::testing::ValuesIn(shapesWithSteps()),
                         [](const auto& info) { return info.param; });

}  // namespace
