// The refusal runner: every bad-argument case that an export's order of
// checks implies, each expected to return its status before writing.
#pragma once

#include "support/shapes.h"
#include "support/sweep.h"

namespace vrqcc::test {

// For the shape's checks in their order, the runner calls the export
//  - with each pointer, array, steps array or array element null and a good
//    size: NullPointer;
//  - with the same null and a zero, negative or INT32_MIN width or height:
//    NullPointer if that check comes before the size check, else BadSize;
//  - with no null and each size below the minimum (zero, negative, INT32_MIN,
//    and one below a minimum above 1): BadSize;
//  - with each checked step below 1 (its refusal: BadStep, or BadSize where
//    the export says so) and each empty value range
//    (EmptyValueRange), alone and together with each null and bad size:
//    the status of whichever failing check comes first in the order;
// and expects every destination byte as it was and every sentinel intact.
void checkRefusals(const CallShape& shape);

}  // namespace vrqcc::test
