/*
 * Builds a list of bad calls from an export's check list and then runs them one after another.
 * checkRefusals first collects the null and size cases, then crosses bad steps and empty value
 * ranges with them; firstFailure works out the status of those later combinations by walking the
 * checks in order. In the run, each case starts from fresh images and good arguments, which are
 * then spoiled as the case says, and the call must return the expected status and leave the
 * destination as it was.
 */
#include "support/refusal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <limits>
#include <string>

namespace vrqcc::test {

namespace {

// One bad call: the has... flags say which of the faults below apply, and several may be set
// together. The size has no flag, because roi is passed on as it stands in every case.
struct Case {
    std::string what;
    RoiSize roi;
    Check null;
    int element = -1;  // for Elements: the plane that is null
    bool hasNull = false;
    StatusCode want;
    // A row step below 1 (a Step check of the shape) and its value.
    bool hasBadStep = false;
    Check step = {};
    int32_t stepValue = 0;
    // An empty value range (the shape's Range check): the low and high ends.
    bool hasEmptyRange = false;
    Check range = {};
    double low = 0, high = 0;
};

// Text for the failure trace. element matters for Elements alone; size faults are worded by
// sizeText instead, so Size yields an empty string.
std::string describe(const Check& c, int element) {
    const std::string side = c.side == Side::Src ? "source" : "destination";
    switch (c.kind) {
        case CheckKind::Pointer:
            return "null " + side + " pointer " + std::to_string(c.index);
        case CheckKind::Array:
            return "null " + side + " plane array";
        case CheckKind::Steps:
            return "null " + side + " step array";
        case CheckKind::Elements:
            return "null " + side + " plane " + std::to_string(element);
        case CheckKind::Step:
            return side + " step " + std::to_string(c.index);
        case CheckKind::Range:
            return "value range";
        case CheckKind::Size:
            break;
    }
    return "";
}

// The status of the first check, in the shape's order, that a case fails.
StatusCode firstFailure(const CallShape& shape, const Case& k) {
    // The order of this walk is the rule under test: with a null pointer and width 0, a list that
    // has the pointer before the size gives NullPointer, and the reverse gives BadSize.
    for (const Check& c : shape.checks) {
        switch (c.kind) {
            case CheckKind::Size:
                if (k.roi.width < shape.minWidth || k.roi.height < shape.minHeight) return BadSize;
                break;
            case CheckKind::Step:
                if (k.hasBadStep && k.step.side == c.side && k.step.index == c.index) return c.refusal;
                break;
            case CheckKind::Range:
                if (k.hasEmptyRange) return EmptyValueRange;
                break;
            default:
                // The plane number is not compared, because a null in any plane fails the same
                // Elements check.
                if (k.hasNull && k.null.kind == c.kind && k.null.side == c.side && k.null.index == c.index)
                    return NullPointer;
                break;
        }
    }
    return Success;
}

std::string sizeText(RoiSize r) { return std::to_string(r.width) + "x" + std::to_string(r.height); }

}  // namespace

void checkRefusals(const CallShape& shape) {
    // The good size is at least 4x4 and never below the shape's minimum, so a case with this size
    // fails only through its other faults.
    const int w = std::max(4, shape.minWidth), h = std::max(4, shape.minHeight);
    const RoiSize good{w, h};
    std::vector<RoiSize> bad = {{0, h}, {w, 0},         {-1, h},        {w, -3},
                                {0, 0}, {INT32_MIN, h}, {w, INT32_MIN}, {INT32_MIN, INT32_MIN}};
    if (shape.minWidth > 1) bad.push_back({shape.minWidth - 1, h});
    if (shape.minHeight > 1) bad.push_back({w, shape.minHeight - 1});

    const auto sizeAt = std::find_if(shape.checks.begin(), shape.checks.end(),
                                     [](const Check& c) { return c.kind == CheckKind::Size; });
    // Ends the function on failure. Without a size check, sizeAt would be end() and each null
    // check would count as coming before the size.
    ASSERT_NE(sizeAt, shape.checks.end()) << shape.name << ": the check order names no size check";

    std::vector<Case> cases;
    for (const RoiSize& r : bad) cases.push_back({"size " + sizeText(r), r, {}, -1, false, BadSize});
    for (auto it = shape.checks.begin(); it != shape.checks.end(); ++it) {
        const Check& c = *it;
        if (c.kind == CheckKind::Size || c.kind == CheckKind::Step || c.kind == CheckKind::Range) continue;
        const bool beforeSize = it < sizeAt;
        const size_t planes = (c.side == Side::Src ? shape.src : shape.dst).size();
        // An Elements check expands to one case per plane, so that a null in the last plane is
        // tried as well as one in the first.
        const int elements = c.kind == CheckKind::Elements ? static_cast<int>(planes) : 1;
        for (int e = 0; e < elements; ++e) {
            const int element = c.kind == CheckKind::Elements ? e : -1;
            cases.push_back({describe(c, element), good, c, element, true, NullPointer});
            for (const RoiSize& r : bad)
                cases.push_back({describe(c, element) + ", size " + sizeText(r), r, c, element, true,
                                 beforeSize ? StatusCode{NullPointer} : StatusCode{BadSize}});
        }
    }

    // Steps below 1 and empty value ranges, alone and with every other
    // failure the shape's order puts before or after them.
    std::vector<Case> failures;  // the null and size cases above, as the partners of the new ones
    // Kept as a separate list because add() appends to cases, and growing a vector while iterating
    // over it would invalidate the loop.
    for (const Case& k : cases)
        if (k.hasNull || k.roi.width != good.width || k.roi.height != good.height) failures.push_back(k);
    const auto add = [&](Case k) {
        // Replaces the Success that the new cases carry as a placeholder.
        k.want = firstFailure(shape, k);
        cases.push_back(k);
    };
    for (const Check& c : shape.checks) {
        if (c.kind == CheckKind::Step) {
            for (int32_t v : {0, -1, -4096, INT32_MIN}) {
                Case k{describe(c, -1) + " " + std::to_string(v), good, {}, -1, false, Success};
                k.hasBadStep = true, k.step = c, k.stepValue = v;
                add(k);
                // Taken by copy, so the partner stays unchanged for the next step value.
                for (Case f : failures) {
                    f.what += ", " + k.what;
                    f.hasBadStep = true, f.step = c, f.stepValue = v;
                    add(f);
                }
            }
        } else if (c.kind == CheckKind::Range) {
            // The check's index is the place of the low end in extra; the high end follows it. For
            // a low end of 0 the highs tried are 0, -0.5 and minus infinity, so equal ends count
            // as empty too.
            const double low = shape.extra.at(static_cast<size_t>(c.index));
            for (double high : {low, low - 0.5, -std::numeric_limits<double>::infinity()}) {
                Case k{"value range " + std::to_string(low) + ".." + std::to_string(high), good, {}, -1, false,
                       Success};
                k.hasEmptyRange = true, k.range = c, k.low = low, k.high = high;
                add(k);
                // The step branch pairs steps with nulls and sizes only, so the meeting of a bad
                // step with an empty range is covered here, with one step of 0 per Step check.
                std::vector<Case> partners = failures;
                for (const Check& s : shape.checks)
                    if (s.kind == CheckKind::Step) {
                        Case b{describe(s, -1) + " 0", good, {}, -1, false, Success};
                        b.hasBadStep = true, b.step = s, b.stepValue = 0;
                        partners.push_back(b);
                    }
                for (Case f : partners) {
                    f.what += ", " + k.what;
                    f.hasEmptyRange = true, f.range = c, f.low = low, f.high = high;
                    add(f);
                }
            }
        }
    }

    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(shape.name) + ": " + k.what);
        // Images are made for the good w x h, not for k.roi, which may be zero or negative. New
        // ones for each case keep one call's writes out of the next.
        Images src = makeImages(shape.srcGeoms(w, h), StepKind::Tight, 7);
        Images dst = makeImages(shape.dstGeoms(w, h), StepKind::Tight, 8);
        PlaneBytes before;
        // Snapshot of the destination pixels, compared after the call; the sentinels cover the
        // bytes around them.
        for (const auto& p : dst.planes) before.push_back(p.roi());
        CallArgs a = argsFor(shape, src, dst, k.roi);
        if (k.hasNull) {
            const Check& c = k.null;
            const bool s = c.side == Side::Src;
            switch (c.kind) {
                case CheckKind::Pointer:
                    if (s)
                        a.src.at(static_cast<size_t>(c.index)) = nullptr;
                    else
                        a.dst.at(static_cast<size_t>(c.index)) = nullptr;
                    break;
                case CheckKind::Array:
                    (s ? a.nullSrcArray : a.nullDstArray) = true;
                    break;
                case CheckKind::Steps:
                    (s ? a.nullSrcSteps : a.nullDstSteps) = true;
                    break;
                case CheckKind::Elements:
                    if (s)
                        a.src.at(static_cast<size_t>(k.element)) = nullptr;
                    else
                        a.dst.at(static_cast<size_t>(k.element)) = nullptr;
                    break;
                case CheckKind::Size:
                case CheckKind::Step:
                case CheckKind::Range:
                    break;
            }
        }
        if (k.hasBadStep)
            (k.step.side == Side::Src ? a.srcSteps : a.dstSteps).at(static_cast<size_t>(k.step.index)) = k.stepValue;
        if (k.hasEmptyRange) {
            a.extra.at(static_cast<size_t>(k.range.index)) = k.low;
            a.extra.at(static_cast<size_t>(k.range.index) + 1) = k.high;
        }
        EXPECT_EQ(shape.call(a), k.want);
        for (size_t i = 0; i < dst.planes.size(); ++i) {
            EXPECT_TRUE(dst.planes[i].sentinelsIntact()) << "destination plane " << i;
            EXPECT_TRUE(dst.planes[i].roi() == before[i]) << "destination plane " << i << " was written";
        }
        for (size_t i = 0; i < src.planes.size(); ++i) EXPECT_TRUE(src.planes[i].sentinelsIntact());
        // Stops after the first failing case, since a wrong check order would otherwise repeat the
        // same failure across many combinations.
        if (::testing::Test::HasFailure()) return;
    }
}

}  // namespace vrqcc::test
