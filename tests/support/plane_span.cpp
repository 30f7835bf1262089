/*
 * Works out how a plane lies in memory at a signed row step. sharesOneStep reads an export's check
 * list, rowStep fits a byte step to the plane's step rule, and planeSpan gives the bytes to
 * allocate and the offset of row 0.
 */
#include "support/plane_span.h"

#include <algorithm>

namespace vrqcc::test {

bool sharesOneStep(const CallShape& shape, Side side) {
    const auto named = [&](CheckKind kind) {
        return std::any_of(shape.checks.begin(), shape.checks.end(),
                           [&](const Check& c) { return c.kind == kind && c.side == side; });
    };
    return named(CheckKind::Array) && !named(CheckKind::Steps);
}

PlaneSpan planeSpan(const PlaneGeom& g, int32_t step) {
    if (g.height < 1 || g.rowBytes() < 1) return {};
    // Widened before the negation, since INT32_MIN has no positive int32_t counterpart.
    const size_t absStep = static_cast<size_t>(step < 0 ? -static_cast<int64_t>(step) : step);
    const size_t reach = static_cast<size_t>(g.height - 1) * absStep;
    return {reach + static_cast<size_t>(g.rowBytes()), step < 0 ? reach : 0};
}

RowStep rowStep(const PlaneGeom& g, int32_t given) {
    const int32_t e = g.sampleBytes;
    switch (g.stepRule) {
        case StepRule::Bytes:
            break;
        case StepRule::WholeElements:
            return {given / e * e, given};
        case StepRule::Samples: {
            // Rounds the magnitude up: with e = 2, 5 becomes 6 bytes and argument 3, and -5
            // becomes -6 and -3.
            const int32_t bytes = given >= 0 ? (given + e - 1) / e * e : -((-given + e - 1) / e * e);
            return {bytes, bytes / e};
        }
    }
    return {given, given};
}

}  // namespace vrqcc::test
