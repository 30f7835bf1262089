// Planes at any step, as a caller may lay them out: which planes of an
// export share one step argument, how many bytes a plane spans at a step
// (0, shorter than a row and negative included) and where its row 0 lies in
// them. Nothing here needs the test framework: the fuzz target builds its
// planes with it too.
#pragma once

#include <cstddef>
#include <cstdint>

#include "support/geometry.h"
#include "support/shapes.h"

namespace vrqcc::test {

// Whether the planes of one side take a single step between them: a
// plane-pointer array without a step array. With a step array, or with
// separate plane pointers, each plane has its own step. Every array an
// export reads is named by its order of checks, the step array included.
bool sharesOneStep(const CallShape& shape, Side side);

// The bytes of a plane whose rows y = 0 .. height-1 start at row0 + y * step
// and are rowBytes long each. With |step| < rowBytes the rows overlap; with
// a negative step row 0 is the highest in memory.
struct PlaneSpan {
    size_t bytes = 0;  // from the lowest byte of any row to the highest; 0 without rows or columns
    size_t row0 = 0;   // where row 0 starts, from the lowest byte
};
PlaneSpan planeSpan(const PlaneGeom& g, int32_t step);

// A step as a caller would give it in bytes, for a plane of its export's step
// rule: the distance between the rows in memory and the argument passed. An
// export that rounds a byte step toward zero to whole samples finds its rows
// that far apart; one that takes a count of samples gets the step rounded
// away from zero to whole samples, counted.
struct RowStep {
    int32_t bytes;
    int32_t arg;
};
RowStep rowStep(const PlaneGeom& g, int32_t given);

}  // namespace vrqcc::test
