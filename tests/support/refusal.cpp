#include "support/refusal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

namespace vrqcc::test {

namespace {

struct Case {
    std::string what;
    RoiSize roi;
    Check null;
    int element = -1;  // for Elements: the plane that is null
    bool hasNull = false;
    StatusCode want;
    // A row step below 1 (a Step check), besides the null or the size.
    bool hasStep = false;
    Check step = {};
    int32_t stepValue = 0;
};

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
        case CheckKind::Size:
            break;
    }
    return "";
}

std::string sizeText(RoiSize r) { return std::to_string(r.width) + "x" + std::to_string(r.height); }

}  // namespace

void checkRefusals(const CallShape& shape) {
    const int w = std::max(4, shape.minWidth), h = std::max(4, shape.minHeight);
    const RoiSize good{w, h};
    std::vector<RoiSize> bad = {{0, h}, {w, 0},         {-1, h},        {w, -3},
                                {0, 0}, {INT32_MIN, h}, {w, INT32_MIN}, {INT32_MIN, INT32_MIN}};
    if (shape.minWidth > 1) bad.push_back({shape.minWidth - 1, h});
    if (shape.minHeight > 1) bad.push_back({w, shape.minHeight - 1});

    const auto sizeAt = std::find_if(shape.checks.begin(), shape.checks.end(),
                                     [](const Check& c) { return c.kind == CheckKind::Size; });
    ASSERT_NE(sizeAt, shape.checks.end()) << shape.name << ": the check order names no size check";

    std::vector<Case> cases;
    for (const RoiSize& r : bad) cases.push_back({"size " + sizeText(r), r, {}, -1, false, BadSize});
    for (auto it = shape.checks.begin(); it != shape.checks.end(); ++it) {
        const Check& c = *it;
        if (c.kind == CheckKind::Size || c.kind == CheckKind::Step) continue;
        const bool beforeSize = it < sizeAt;
        const size_t planes = (c.side == Side::Src ? shape.src : shape.dst).size();
        const int elements = c.kind == CheckKind::Elements ? static_cast<int>(planes) : 1;
        for (int e = 0; e < elements; ++e) {
            const int element = c.kind == CheckKind::Elements ? e : -1;
            cases.push_back({describe(c, element), good, c, element, true, NullPointer});
            for (const RoiSize& r : bad)
                cases.push_back({describe(c, element) + ", size " + sizeText(r), r, c, element, true,
                                 beforeSize ? StatusCode{NullPointer} : StatusCode{BadSize}});
        }
    }

    // A row step below 1 where the export checks it: alone, with each size
    // below the minimum, and with each null argument; the first failing
    // check in the export's order gives the status.
    for (auto it = shape.checks.begin(); it != shape.checks.end(); ++it) {
        if (it->kind != CheckKind::Step) continue;
        const bool stepBeforeSize = it < sizeAt;
        for (int32_t v : {0, -1, INT32_MIN}) {
            const std::string what = describe(*it, -1) + " " + std::to_string(v);
            Case base{what, good, {}, -1, false, it->refusal, true, *it, v};
            cases.push_back(base);
            for (const RoiSize& r : bad) {
                Case k = base;
                k.what += ", size " + sizeText(r);
                k.roi = r;
                k.want = stepBeforeSize ? it->refusal : StatusCode{BadSize};
                cases.push_back(k);
            }
            for (auto n = shape.checks.begin(); n != shape.checks.end(); ++n) {
                if (n->kind == CheckKind::Size || n->kind == CheckKind::Step) continue;
                const size_t planes = (n->side == Side::Src ? shape.src : shape.dst).size();
                const int elements = n->kind == CheckKind::Elements ? static_cast<int>(planes) : 1;
                for (int e = 0; e < elements; ++e) {
                    Case k = base;
                    k.element = n->kind == CheckKind::Elements ? e : -1;
                    k.what += ", " + describe(*n, k.element);
                    k.null = *n;
                    k.hasNull = true;
                    k.want = n < it ? StatusCode{NullPointer} : it->refusal;
                    cases.push_back(k);
                }
            }
        }
    }

    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(shape.name) + ": " + k.what);
        Images src = makeImages(shape.srcGeoms(w, h), StepKind::Tight, 7);
        Images dst = makeImages(shape.dstGeoms(w, h), StepKind::Tight, 8);
        PlaneBytes before;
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
                    break;
            }
        }
        if (k.hasStep)
            (k.step.side == Side::Src ? a.srcSteps : a.dstSteps).at(static_cast<size_t>(k.step.index)) = k.stepValue;
        EXPECT_EQ(shape.call(a), k.want);
        for (size_t i = 0; i < dst.planes.size(); ++i) {
            EXPECT_TRUE(dst.planes[i].sentinelsIntact()) << "destination plane " << i;
            EXPECT_TRUE(dst.planes[i].roi() == before[i]) << "destination plane " << i << " was written";
        }
        for (size_t i = 0; i < src.planes.size(); ++i) EXPECT_TRUE(src.planes[i].sentinelsIntact());
        if (::testing::Test::HasFailure()) return;
    }
}

}  // namespace vrqcc::test
